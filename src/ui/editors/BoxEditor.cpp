/*
 * Builds the property panel's editor for a box. It has fill and outline colour controls, plus spin
 * boxes for the outline width and the corner radius. These are placed in the base editor's form,
 * and each is bound to one object property, so edits go to the document and a show refreshes them.
 */
#include "ui/editors/BoxEditor.h"

#include "core/ObjectProperty.h"
#include "ui/editors/ColorControl.h"

#include <QFormLayout>
#include <QSpinBox>

BoxEditor::BoxEditor(CardDocument *document, ObjectSelection *selection, QWidget *parent)
    : ObjectEditor(ObjectKind::Box, document, selection, parent)
{
    setObjectName(QStringLiteral("BoxEditor"));
    // The fill's opacity can be edited; the outline colour's cannot.
    auto *fill = new ColorControl(QStringLiteral("BoxFill"), tr("Fill Colour"), ColorControl::Opacity::Editable);
    auto *outline = new ColorControl(QStringLiteral("BoxOutline"), tr("Outline Colour"), ColorControl::Opacity::Fixed);
    // Outline width runs from 0 to 1000 and the radius from 0 to 10000, both in card pixels.
    QSpinBox *outlineWidth = numberBox(QStringLiteral("BoxOutlineWidth"), 0, 1000, tr(" px"));
    outlineWidth->setToolTip(tr("Outline width in card pixels; 0 draws none"));
    QSpinBox *radius = numberBox(QStringLiteral("BoxCornerRadius"), 0, 10000, tr(" px"));
    radius->setToolTip(tr("Corner radius in card pixels"));

    QFormLayout *form = panelForm();
    addPanelRow(form, tr("Fill:"), sideBySide({fill}));
    addPanelRow(form, tr("Outline:"), sideBySide({outline, outlineWidth}));
    addPanelRow(form, tr("Corners:"), sideBySide({radius}));

    bindColor(fill, ObjectProperty::FillColor);
    bindColor(outline, ObjectProperty::OutlineColor);
    bindNumber(outlineWidth, ObjectProperty::OutlineWidth);
    bindNumber(radius, ObjectProperty::CornerRadius);
    // Fills the controls from the current object as soon as they are bound.
    showCurrent();
}
