/*
 * Builds the QR code editor's rows and binds them. Level and quiet zone use the base class
 * binders, while size, content, presets and the transparent light colour have their own
 * connections and show functions. The size box writes the whole rect with both sides set to the
 * side, so the code stays square. The content field sends an edit only when the user typed, and
 * the preset combo goes back to its first row after each use. insertCode makes a new code holding
 * the web page preset, sized from the card's height.
 */
#include "ui/editors/QrCodeEditor.h"

#include "core/CardDocument.h"
#include "core/ObjectProperty.h"
#include "core/objects/QrCodeObject.h"
#include "ui/editors/ColorControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace {

// The preset combo's entries after its first ("Presets"), in this order.
enum Preset { kNoPreset, kWebPage, kQsosAsAdif };

} // namespace

QrCodeEditor::QrCodeEditor(CardDocument *document, ObjectSelection *selection, QWidget *parent)
    : ObjectEditor(ObjectKind::QrCode, document, selection, parent)
{
    setObjectName(QStringLiteral("QrCodeEditor"));
    auto *level = new QComboBox;
    level->setObjectName(QStringLiteral("QrCodeLevel"));
    // Through bindChoice the row is the stored value: L is 0, M 1, Q 2 and H 3.
    level->addItems({tr("L"), tr("M"), tr("Q"), tr("H")});
    level->setToolTip(tr("Error correction: how much of the code may be lost and still read "
                         "(L 7%, M 15%, Q 25%, H 30%)"));
    QSpinBox *size = numberBox(QStringLiteral("QrCodeSize"), 1, 100000, tr(" px"));
    size->setToolTip(tr("Side in card pixels"));
    QSpinBox *quietZone =
        numberBox(QStringLiteral("QrCodeQuietZone"), 0, static_cast<int>(QrCodeObject::kMaxQuietZone));
    quietZone->setToolTip(tr("Quiet zone: empty modules around the code"));

    QFormLayout *form = panelForm();
    form->setVerticalSpacing(2);
    addContentRows(form);
    addPanelRow(form, tr("Level:"), sideBySide({level, new QLabel(tr("Quiet zone:")), quietZone}));
    addPanelRow(form, tr("Size:"), sideBySide({size}));
    addPanelRow(form, tr("Colours:"), colorControls());

    bindChoice(level, ObjectProperty::ErrorCorrection);
    bindNumber(quietZone, ObjectProperty::QuietZone);
    // The code stays square: the size is the side of its rect.
    mergeSteps(size);
    connect(size, &QSpinBox::valueChanged, this, [this](int side) {
        // The rect is read again at each step, so the code keeps the x and y it has at that
        // moment.
        const CardRect rect = value(ObjectProperty::Rect).value<CardRect>();
        change(ObjectProperty::Rect, QVariant::fromValue(CardRect{rect.x, rect.y, side, side}), EditMerge::Merge);
    });
    onShow([this, size] {
        const qint64 side = value(ObjectProperty::Rect).value<CardRect>().width;
        // The width is taken as the side, and it is clamped in qint64 before the cast.
        size->setValue(static_cast<int>(std::clamp<qint64>(side, 1, size->maximum())));
    });
    showCurrent();
}

void QrCodeEditor::addContentRows(QFormLayout *form)
{
    auto *content = new QLineEdit;
    content->setObjectName(QStringLiteral("QrCodeContent"));
    content->setToolTip(tr("The code's text; macros such as $$CALL or $$ADIF are filled in per card"));
    auto *preset = new QComboBox;
    preset->setObjectName(QStringLiteral("QrCodePreset"));
    preset->addItems({tr("Presets..."), tr("Web page"), tr("QSOs as ADIF")});

    // Only what was typed is an edit: leaving the field after the code
    // shown changed is none.
    connect(content, &QLineEdit::editingFinished, this, [this, content] {
        // QLineEdit's setText clears the modified flag, so text put in by the show function never
        // counts as an edit.
        if (!content->isModified())
            return;
        // Cleared so that a later loss of focus without typing sends nothing.
        content->setModified(false);
        change(ObjectProperty::Text, content->text(), EditMerge::Separate);
    });
    // activated comes only from the user's choice, not from setCurrentIndex, so the reset to row 0
    // in the show function does not trigger it again.
    connect(preset, &QComboBox::activated, this, [this](int index) {
        if (index == kWebPage)
            change(ObjectProperty::Text, QrCodeObject::webPagePreset(), EditMerge::Separate);
        else if (index == kQsosAsAdif)
            change(ObjectProperty::Text, QrCodeObject::adifPreset(), EditMerge::Separate);
        showCurrent(); // back to "Presets..." even when the content was the preset already
    });
    onShow([this, content, preset] {
        const QString text = value(ObjectProperty::Text).toString();
        // Set only when it differs, so the cursor stays put when another property is redisplayed.
        if (content->text() != text)
            content->setText(text);
        preset->setCurrentIndex(kNoPreset);
    });
    addPanelRow(form, tr("Content:"), content);
    addPanelRow(form, QString(), preset);
}

QWidget *QrCodeEditor::colorControls()
{
    auto *dark = new ColorControl(QStringLiteral("QrCodeDarkColor"), tr("Dark Colour"), ColorControl::Opacity::Fixed);
    auto *light =
        new ColorControl(QStringLiteral("QrCodeLightColor"), tr("Light Colour"), ColorControl::Opacity::Fixed);
    auto *transparent = new QCheckBox(tr("None"));
    transparent->setObjectName(QStringLiteral("QrCodeTransparent"));
    transparent->setToolTip(tr("No light colour: the light modules are transparent, so the card shows through"));

    bindColor(dark, ObjectProperty::DarkColor);
    bindColor(light, ObjectProperty::LightColor);
    // Only the alpha changes: 0 for none and 255 otherwise, while red, green and blue are kept.
    // The toggle fired by the show function sends nothing, since change holds edits back then.
    connect(transparent, &QCheckBox::toggled, this, [this](bool clear) {
        QColor ground = value(ObjectProperty::LightColor).value<QColor>();
        ground.setAlpha(clear ? 0 : 255);
        change(ObjectProperty::LightColor, ground, EditMerge::Separate);
    });
    onShow([this, light, transparent] {
        // An alpha of 0 is the "None" state, and the light colour's button is greyed then.
        const bool clear = value(ObjectProperty::LightColor).value<QColor>().alpha() == 0;
        light->setEnabled(!clear);
        transparent->setChecked(clear);
    });
    return sideBySide({dark, light, transparent});
}

ObjectRef QrCodeEditor::insertCode(CardDocument &document)
{
    QrCodeObject code;
    code.name = tr("QR code");
    code.content = QrCodeObject::webPagePreset();
    const QSize card = document.design().cardPixels();
    // A 1050 x 600 card gives max(150, 50) = 150, a card 100 high gives 50, and an empty card size
    // gives 300.
    const qint64 side = card.isEmpty() ? 300 : std::max(card.height() / 4, 50);
    code.rect = CardRect{50, 50, side, side};
    return document.addObject(code);
}
