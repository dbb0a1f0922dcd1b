/*
 * Builds the line editor's colour and width rows. The colour has no opacity box and the width runs
 * from 1 to 1000, and the two are bound to the outline colour and the outline width.
 */
#include "ui/editors/LineEditor.h"

#include "core/ObjectProperty.h"
#include "ui/editors/ColorControl.h"

#include <QFormLayout>
#include <QSpinBox>

LineEditor::LineEditor(CardDocument *document, ObjectSelection *selection, QWidget *parent)
    : ObjectEditor(ObjectKind::Line, document, selection, parent)
{
    setObjectName(QStringLiteral("LineEditor"));
    auto *color = new ColorControl(QStringLiteral("LineColor"), tr("Line Colour"), ColorControl::Opacity::Fixed);
    QSpinBox *width = numberBox(QStringLiteral("LineWidth"), 1, 1000, tr(" px"));
    width->setToolTip(tr("Line width in card pixels"));

    QFormLayout *form = panelForm();
    addPanelRow(form, tr("Colour:"), sideBySide({color}));
    addPanelRow(form, tr("Width:"), sideBySide({width}));

    bindColor(color, ObjectProperty::OutlineColor);
    bindNumber(width, ObjectProperty::OutlineWidth);
    // Called only after every binding is made, because the show functions that fill the controls
    // are registered by those bindings.
    showCurrent();
}
