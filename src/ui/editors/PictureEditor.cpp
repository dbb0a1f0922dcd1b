#include "ui/editors/PictureEditor.h"

#include "core/BoundedFile.h"
#include "core/CardDocument.h"
#include "render/PictureDecoding.h"
#include "ui/CommandDialogs.h"
#include "ui/ObjectSelection.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Where an inserted picture's top left corner goes, in card pixels.
constexpr qint64 kInsertAt = 50;

QString pictureFilter()
{
    return PictureEditor::tr("Pictures (*.png *.jpg *.jpeg *.svg);;All Files (*)");
}

// size scaled down, keeping its ratio, until it fits into card; unchanged
// when it fits already or there is no card.
QSize fittedSize(QSize size, const QSize &card)
{
    if (!card.isEmpty() && (size.width() > card.width() || size.height() > card.height()))
        size = size.scaled(card, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return size;
}

} // namespace

PictureEditor::PictureEditor(CardDocument *document, ObjectSelection *selection, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_selection(selection)
{
    setObjectName(QStringLiteral("PictureEditor"));
    setAutoFillBackground(true);
    m_opacity = new QSpinBox;
    m_opacity->setObjectName(QStringLiteral("PictureOpacity"));
    m_opacity->setRange(0, 100);
    m_opacity->setSuffix(QStringLiteral(" %"));
    m_opacity->setKeyboardTracking(false);
    m_keepAspect = new QCheckBox(tr("Keep Aspect"));
    m_keepAspect->setObjectName(QStringLiteral("PictureKeepAspect"));
    auto *replace = new QPushButton(tr("Replace..."));
    replace->setObjectName(QStringLiteral("PictureReplace"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(tr("Opacity:")), 0, 0);
    grid->addWidget(m_opacity, 0, 1);
    grid->addWidget(m_keepAspect, 1, 0, 1, 2);
    grid->addWidget(replace, 2, 0, 1, 2, Qt::AlignLeft);
    grid->setRowStretch(3, 1);

    connect(m_opacity, &QSpinBox::valueChanged, this,
            [this](int value) { change(ObjectProperty::Opacity, qint64(value)); });
    connect(m_keepAspect, &QCheckBox::toggled, this,
            [this](bool checked) { change(ObjectProperty::KeepAspect, checked); });
    connect(replace, &QPushButton::clicked, this, &PictureEditor::replacePicture);
    connect(selection, &ObjectSelection::currentChanged, this, &PictureEditor::showPicture);
    connect(document, &CardDocument::objectChanged, this, &PictureEditor::showPicture);
    connect(document, &CardDocument::designReset, this, &PictureEditor::showPicture);
    showPicture();
}

std::optional<PictureData> PictureEditor::readPictureFile(const QString &path, QWidget *parent)
{
    const QString title = tr("Insert Picture");
    const BoundedRead read = readBoundedFile(path, PictureData::kMaxBytes);
    const QString problem = boundedReadProblem(read, tr("picture"), path, tr("16 MB"));
    if (!problem.isEmpty()) {
        CommandDialogs::instance().showError(parent, title, problem);
        return std::nullopt;
    }
    const std::optional<PictureData> picture = PictureData::fromBytes(read.bytes);
    if (!picture || naturalPictureSize(*picture).isEmpty()) {
        CommandDialogs::instance().showError(
            parent, title,
            tr("Could not use the picture “%1”: it is not a PNG, JPEG or SVG file that can be read, or it is too "
               "large (at most 16 MB, an SVG at most 2 MB that refers to no other file, and %2 million pixels).")
                .arg(QFileInfo(path).fileName())
                .arg(kMaxPicturePixels / 1000000));
        return std::nullopt;
    }
    return picture;
}

ObjectRef PictureEditor::insertPicture(CardDocument &document, const QString &path, QWidget *parent)
{
    const std::optional<PictureData> picture = readPictureFile(path, parent);
    if (!picture)
        return {};
    PictureObject object;
    object.name = QFileInfo(path).completeBaseName();
    object.picture = *picture;
    const QSize size = fittedSize(naturalPictureSize(*picture), document.design().cardPixels());
    object.rect = CardRect{kInsertAt, kInsertAt, size.width(), size.height()};
    return document.addObject(object);
}

ObjectRef PictureEditor::choosePicture(CardDocument &document, QWidget *parent)
{
    const std::optional<QString> path = CommandDialogs::instance().openFile(parent, pictureFilter());
    return path ? insertPicture(document, *path, parent) : ObjectRef();
}

const PictureObject *PictureEditor::currentPicture() const
{
    const ObjectRef ref = m_selection->current();
    if (ref.kind != ObjectKind::Picture || !m_document->design().isValidRef(ref))
        return nullptr;
    return &m_document->design().objects.pictureObjects.at(ref.index);
}

void PictureEditor::showPicture()
{
    const PictureObject *picture = currentPicture();
    setVisible(picture != nullptr);
    if (!picture)
        return;
    raise();
    m_showing = true;
    m_opacity->setValue(static_cast<int>(picture->opacity));
    m_keepAspect->setChecked(picture->keepAspect);
    m_showing = false;
}

void PictureEditor::change(ObjectProperty property, const QVariant &value)
{
    if (m_showing || !currentPicture())
        return;
    m_document->setObjectProperty(m_selection->current(), property, value, EditMerge::Separate);
}

void PictureEditor::replacePicture()
{
    if (!currentPicture())
        return;
    const std::optional<QString> path = CommandDialogs::instance().openFile(this, pictureFilter());
    if (!path)
        return;
    if (const std::optional<PictureData> picture = readPictureFile(*path, this))
        change(ObjectProperty::Picture, QVariant::fromValue(*picture));
}
