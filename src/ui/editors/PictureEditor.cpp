/*
 * Edits the current picture's opacity and aspect lock, and reads, checks and places picture files
 * for the Replace... button and for the static insert commands. readPictureFile is the only path
 * from a file to picture data: it first reads within a byte bound and then decodes, showing a
 * message over parent for each refusal. insertPicture and replacePicture act only on what it
 * returns. A new picture gets its natural size, shrunk to fit the card.
 */
#include "ui/editors/PictureEditor.h"

#include "core/BoundedFile.h"
#include "core/CardDocument.h"
#include "core/ObjectProperty.h"
#include "render/PictureDecoding.h"
#include "ui/CommandDialogs.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Where an inserted picture's top left corner goes, in card pixels.
constexpr qint64 kInsertAt = 50;

QString pictureFilter()
{
    // Translated in PictureEditor's context, since this function belongs to no class.
    return PictureEditor::tr("Pictures (*.png *.jpg *.jpeg *.svg);;All Files (*)");
}

// size scaled down, keeping its ratio, until it fits into card; unchanged
// when it fits already or there is no card.
QSize fittedSize(QSize size, const QSize &card)
{
    // A 2000 x 1000 picture on a 1050 x 600 card becomes 1050 x 525. A very thin one such as 5000
    // x 1 would scale to a height of 0, so each side is kept at least 1.
    if (!card.isEmpty() && (size.width() > card.width() || size.height() > card.height()))
        size = size.scaled(card, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return size;
}

} // namespace

PictureEditor::PictureEditor(CardDocument *document, ObjectSelection *selection, QWidget *parent)
    : ObjectEditor(ObjectKind::Picture, document, selection, parent)
{
    setObjectName(QStringLiteral("PictureEditor"));
    QSpinBox *opacity = numberBox(QStringLiteral("PictureOpacity"), 0, 100, QStringLiteral(" %"));
    opacity->setToolTip(tr("Opacity"));
    auto *keepAspect = new QCheckBox(tr("Keep Aspect"));
    keepAspect->setObjectName(QStringLiteral("PictureKeepAspect"));
    keepAspect->setToolTip(tr("A resize keeps the picture's width to height"));
    auto *replace = new QPushButton(tr("Replace..."));
    replace->setObjectName(QStringLiteral("PictureReplace"));
    replace->setAutoDefault(false);

    QFormLayout *form = panelForm();
    addPanelRow(form, tr("Opacity:"), sideBySide({opacity}));
    addPanelRow(form, tr("Picture:"), sideBySide({keepAspect, replace}));

    bindNumber(opacity, ObjectProperty::Opacity);
    bindCheck(keepAspect, ObjectProperty::KeepAspect);
    connect(replace, &QPushButton::clicked, this, &PictureEditor::replacePicture);
    showCurrent();
}

std::optional<PictureData> PictureEditor::readPictureFile(const QString &path, QWidget *parent)
{
    const QString title = tr("Insert Picture");
    const BoundedRead read = readBoundedFile(path, PictureData::kMaxBytes);
    // A non-empty text is the reason the read failed, and it is shown as it is.
    const QString problem = boundedReadProblem(read, tr("picture"), path, tr("16 MB"));
    if (!problem.isEmpty()) {
        CommandDialogs::instance().showError(parent, title, problem);
        return std::nullopt;
    }
    const std::optional<PictureData> picture = PictureData::fromBytes(read.bytes);
    // A picture that decodes but has an empty natural size is refused as well, since it could not
    // be placed.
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
    // The name is the file name up to its last dot: "logo.final.png" names the object
    // "logo.final".
    object.name = QFileInfo(path).completeBaseName();
    object.picture = *picture;
    // With an empty card size, fittedSize leaves the natural size as it is.
    const QSize size = fittedSize(naturalPictureSize(*picture), document.design().cardPixels());
    object.rect = CardRect{kInsertAt, kInsertAt, size.width(), size.height()};
    return document.addObject(object);
}

ObjectRef PictureEditor::choosePicture(CardDocument &document, QWidget *parent)
{
    const std::optional<QString> path = CommandDialogs::instance().openFile(parent, pictureFilter());
    return path ? insertPicture(document, *path, parent) : ObjectRef();
}

void PictureEditor::replacePicture()
{
    // The button does nothing unless a picture is current, and no file dialog opens then.
    if (current().isNull())
        return;
    const std::optional<QString> path = CommandDialogs::instance().openFile(this, pictureFilter());
    if (!path)
        return;
    if (const std::optional<PictureData> picture = readPictureFile(*path, this))
        change(ObjectProperty::Picture, QVariant::fromValue(*picture), EditMerge::Separate);
}
