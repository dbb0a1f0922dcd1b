#include "ui/editors/QrCodeEditor.h"

#include "core/CardDocument.h"
#include "ui/CommandDialogs.h"
#include "ui/ObjectSelection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace {

// The preset combo's entries after its first ("Presets"), in this order.
enum Preset { kNoPreset, kWebPage, kQsosAsAdif };

void showColor(QPushButton *button, const QColor &color)
{
    QPixmap swatch(14, 14);
    swatch.fill(color);
    button->setIcon(QIcon(swatch));
}

} // namespace

QrCodeEditor::QrCodeEditor(CardDocument *document, ObjectSelection *selection, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_selection(selection)
{
    setObjectName(QStringLiteral("QrCodeEditor"));
    setAutoFillBackground(true);
    m_content = new QLineEdit;
    m_content->setObjectName(QStringLiteral("QrCodeContent"));
    m_content->setToolTip(tr("The code's text; macros such as $$CALL or $$ADIF are filled in per card"));
    m_preset = new QComboBox;
    m_preset->setObjectName(QStringLiteral("QrCodePreset"));
    m_preset->addItems({tr("Presets..."), tr("Web page"), tr("QSOs as ADIF")});
    m_level = new QComboBox;
    m_level->setObjectName(QStringLiteral("QrCodeLevel"));
    m_level->addItems({tr("L"), tr("M"), tr("Q"), tr("H")});
    m_level->setToolTip(tr("Error correction: how much of the code may be lost and still read "
                           "(L 7%, M 15%, Q 25%, H 30%)"));
    m_size = new QSpinBox;
    m_size->setObjectName(QStringLiteral("QrCodeSize"));
    m_size->setRange(1, 100000);
    m_size->setKeyboardTracking(false);
    m_size->setToolTip(tr("Side in card pixels"));
    m_quietZone = new QSpinBox;
    m_quietZone->setObjectName(QStringLiteral("QrCodeQuietZone"));
    m_quietZone->setRange(0, static_cast<int>(QrCodeObject::kMaxQuietZone));
    m_quietZone->setKeyboardTracking(false);
    m_quietZone->setToolTip(tr("Quiet zone: empty modules around the code"));
    m_dark = new QPushButton(tr("Dark"));
    m_dark->setObjectName(QStringLiteral("QrCodeDarkColor"));
    m_light = new QPushButton(tr("Light"));
    m_light->setObjectName(QStringLiteral("QrCodeLightColor"));
    m_transparent = new QCheckBox(tr("None"));
    m_transparent->setObjectName(QStringLiteral("QrCodeTransparent"));
    m_transparent->setToolTip(tr("No light colour: the light modules are transparent, so the card shows through"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(tr("Content:")), 0, 0);
    grid->addWidget(m_content, 0, 1, 1, 3);
    grid->addWidget(m_preset, 1, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Level:")), 2, 0);
    grid->addWidget(m_level, 2, 1);
    grid->addWidget(new QLabel(tr("Size:")), 2, 2);
    grid->addWidget(m_size, 2, 3);
    grid->addWidget(new QLabel(tr("Colours:")), 3, 0);
    grid->addWidget(m_dark, 3, 1);
    grid->addWidget(m_light, 3, 2);
    grid->addWidget(m_transparent, 3, 3);
    grid->addWidget(new QLabel(tr("Quiet zone:")), 4, 0);
    grid->addWidget(m_quietZone, 4, 1);
    grid->setRowStretch(5, 1);

    // Only what was typed is an edit: leaving the field after the code
    // shown changed is none.
    connect(m_content, &QLineEdit::editingFinished, this, [this] {
        if (!m_content->isModified())
            return;
        m_content->setModified(false);
        change(ObjectProperty::Text, m_content->text());
    });
    connect(m_preset, &QComboBox::activated, this, &QrCodeEditor::presetChosen);
    connect(m_level, &QComboBox::currentIndexChanged, this,
            [this](int level) { change(ObjectProperty::ErrorCorrection, static_cast<qint64>(level)); });
    connect(m_size, &QSpinBox::valueChanged, this, [this](int side) {
        if (const QrCodeObject *code = currentCode())
            change(ObjectProperty::Rect, QVariant::fromValue(CardRect{code->rect.x, code->rect.y, side, side}));
    });
    connect(m_quietZone, &QSpinBox::valueChanged, this,
            [this](int modules) { change(ObjectProperty::QuietZone, static_cast<qint64>(modules)); });
    connect(m_dark, &QPushButton::clicked, this, [this] { pickColor(ObjectProperty::DarkColor); });
    connect(m_light, &QPushButton::clicked, this, [this] { pickColor(ObjectProperty::LightColor); });
    connect(m_transparent, &QCheckBox::toggled, this, [this](bool clear) {
        if (const QrCodeObject *code = currentCode()) {
            QColor light = code->lightColor;
            light.setAlpha(clear ? 0 : 255);
            change(ObjectProperty::LightColor, light);
        }
    });

    connect(selection, &ObjectSelection::currentChanged, this, &QrCodeEditor::showCode);
    connect(document, &CardDocument::objectChanged, this, &QrCodeEditor::showCode);
    connect(document, &CardDocument::designReset, this, &QrCodeEditor::showCode);
    showCode();
}

ObjectRef QrCodeEditor::insertCode(CardDocument &document)
{
    QrCodeObject code;
    code.name = tr("QR code");
    code.content = QrCodeObject::webPagePreset();
    const QSize card = document.design().cardPixels();
    const qint64 side = card.isEmpty() ? 300 : std::max(card.height() / 4, 50);
    code.rect = CardRect{50, 50, side, side};
    return document.addObject(code);
}

const QrCodeObject *QrCodeEditor::currentCode() const
{
    const ObjectRef ref = m_selection->current();
    if (ref.kind != ObjectKind::QrCode || !m_document->design().isValidRef(ref))
        return nullptr;
    return &m_document->design().objects.qrCodes.at(ref.index);
}

void QrCodeEditor::showCode()
{
    const QrCodeObject *code = currentCode();
    setVisible(code != nullptr);
    if (!code)
        return;
    raise();
    m_showing = true;
    if (m_content->text() != code->content)
        m_content->setText(code->content);
    m_preset->setCurrentIndex(kNoPreset);
    m_level->setCurrentIndex(static_cast<int>(code->errorCorrection));
    m_size->setValue(static_cast<int>(std::clamp<qint64>(code->rect.width, 1, m_size->maximum())));
    m_quietZone->setValue(static_cast<int>(code->quietZone));
    showColor(m_dark, code->darkColor);
    showColor(m_light, code->lightColor);
    m_light->setEnabled(code->lightColor.alpha() > 0);
    m_transparent->setChecked(code->lightColor.alpha() == 0);
    m_showing = false;
}

void QrCodeEditor::change(ObjectProperty property, const QVariant &value)
{
    if (m_showing || !currentCode())
        return;
    m_document->setObjectProperty(m_selection->current(), property, value, EditMerge::Separate);
}

void QrCodeEditor::presetChosen(int index)
{
    if (index == kWebPage)
        change(ObjectProperty::Text, QrCodeObject::webPagePreset());
    else if (index == kQsosAsAdif)
        change(ObjectProperty::Text, QrCodeObject::adifPreset());
    showCode();
}

void QrCodeEditor::pickColor(ObjectProperty property)
{
    const QrCodeObject *code = currentCode();
    if (!code)
        return;
    const QColor initial = property == ObjectProperty::DarkColor ? code->darkColor : code->lightColor;
    const QString prompt = property == ObjectProperty::DarkColor ? tr("Dark Colour") : tr("Light Colour");
    if (const std::optional<QColor> chosen = CommandDialogs::instance().pickColor(this, prompt, initial))
        change(property, *chosen);
}
