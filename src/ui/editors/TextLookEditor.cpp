/*
 * Builds a tool window for a text's look and binds each control to one property of the current
 * text through the base class binders. Unlike the panel editors, it lays out a plain form of its
 * own. It also overrides kindCurrent to grey the window instead of hiding it, so the window can
 * stay open from one selection to the next. open places the window once near the owning window's
 * top right, and after that only shows and raises it.
 */
#include "ui/editors/TextLookEditor.h"

#include "core/ObjectProperty.h"
#include "ui/editors/ColorControl.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>

TextLookEditor::TextLookEditor(CardDocument *document, ObjectSelection *selection, QWidget *parent)
    : ObjectEditor(ObjectKind::Text, document, selection, parent)
{
    setObjectName(QStringLiteral("TextLookEditor"));
    // A tool window stands on its own over its parent instead of sitting inside it as a child
    // widget.
    setWindowFlag(Qt::Tool);
    setWindowTitle(tr("Text Look"));

    auto *alignment = new QComboBox;
    alignment->setObjectName(QStringLiteral("TextLookAlignment"));
    alignment->addItems({tr("Left"), tr("Centre"), tr("Right")});
    alignment->setToolTip(tr("Where the text stands about its anchor"));
    // The range runs a full turn each way.
    QSpinBox *rotation = numberBox(QStringLiteral("TextLookRotation"), -360, 360, tr("°"));
    rotation->setToolTip(tr("Degrees clockwise about the anchor"));
    auto *outline =
        new ColorControl(QStringLiteral("TextLookOutline"), tr("Outline Colour"), ColorControl::Opacity::Fixed);
    QSpinBox *outlineWidth = numberBox(QStringLiteral("TextLookOutlineWidth"), 0, 1000, tr(" px"));
    outlineWidth->setToolTip(tr("Outline width in card pixels; 0 draws none"));
    // Shadow and background have opacity boxes, while the outline's colour is kept at its stored
    // alpha.
    auto *shadow =
        new ColorControl(QStringLiteral("TextLookShadow"), tr("Shadow Colour"), ColorControl::Opacity::Editable);
    QSpinBox *shadowOffset = numberBox(QStringLiteral("TextLookShadowOffset"), 0, 1000, tr(" px"));
    shadowOffset->setToolTip(tr("How far the shadow falls down and right, in card pixels; 0 draws none"));
    auto *background = new ColorControl(QStringLiteral("TextLookBackground"), tr("Background Colour"),
                                        ColorControl::Opacity::Editable);
    QSpinBox *padding = numberBox(QStringLiteral("TextLookPadding"), 0, 10000, tr(" px"));
    padding->setToolTip(tr("Room between the text and its background's edge, in card pixels"));
    QSpinBox *radius = numberBox(QStringLiteral("TextLookCornerRadius"), 0, 10000, tr(" px"));
    radius->setToolTip(tr("The background's corner radius in card pixels"));

    // A plain form, not panelForm, since the window is not part of the property panel.
    auto *form = new QFormLayout(this);
    form->addRow(tr("Alignment:"), sideBySide({alignment}));
    form->addRow(tr("Rotation:"), sideBySide({rotation}));
    form->addRow(tr("Outline:"), sideBySide({outline, outlineWidth}));
    form->addRow(tr("Shadow:"), sideBySide({shadow, shadowOffset}));
    form->addRow(tr("Background:"), sideBySide({background}));
    form->addRow(tr("Padding:"), sideBySide({padding}));
    form->addRow(tr("Corners:"), sideBySide({radius}));

    bindChoice(alignment, ObjectProperty::Alignment);
    bindNumber(rotation, ObjectProperty::Rotation);
    bindColor(outline, ObjectProperty::OutlineColor);
    bindNumber(outlineWidth, ObjectProperty::OutlineWidth);
    bindColor(shadow, ObjectProperty::ShadowColor);
    bindNumber(shadowOffset, ObjectProperty::ShadowOffset);
    bindColor(background, ObjectProperty::FillColor);
    bindNumber(padding, ObjectProperty::Padding);
    bindNumber(radius, ObjectProperty::CornerRadius);
    // Besides filling the controls, this greys the window when no text is current.
    showCurrent();
}

void TextLookEditor::open()
{
    if (!m_placed && parentWidget()) {
        // At the window's top right, as tool palettes stand, clear of the
        // panel that shows which text it edits.
        const QRect owner = parentWidget()->window()->geometry();
        // adjustSize comes first so that width() is the laid-out width used below. An owner whose
        // right edge is at 1599, with a window 300 wide, puts the window at x 1275.
        adjustSize();
        move(owner.right() - width() - 24, owner.top() + 40);
        // Only the first open places the window; later ones leave it where the user moved it.
        m_placed = true;
    }
    show();
    raise();
    // The window also takes the keyboard focus, so its controls can be used at once.
    activateWindow();
}

void TextLookEditor::kindCurrent(bool isCurrent)
{
    // The base class is not called, so the window is never hidden or raised here; it is only
    // enabled or greyed.
    setEnabled(isCurrent);
}
