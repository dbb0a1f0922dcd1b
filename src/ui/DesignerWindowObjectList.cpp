// The object list (ListboxObjects): it shows the document's objects of every
// kind in stacking order, bottom first, follows the current object, and a
// row the user selects makes that object current.

#include "ui/DesignerWindow.h"

#include "ui/CardCanvas.h"
#include "ui/ObjectIcons.h"
#include "ui/ObjectSelection.h"
#include "ui/PropertyPanel.h"

#include <QListWidget>
#include <QSignalBlocker>

void DesignerWindow::updateObjectList()
{
    const QList<ObjectRef> order = m_document->design().drawingOrder();
    {
        // Emptying and filling the list is no selection by the user.
        const QSignalBlocker blocker(m_objectList);
        m_objectList->clear();
        for (const ObjectRef &ref : order) {
            m_objectList->addItem(
                new QListWidgetItem(objectIcon(ref.kind), nameOf(m_document->design().objectAt(ref))));
        }
        m_objectList->setCurrentRow(-1);
        m_objectList->clearSelection();
    }
    // The list has just been emptied, so this always changes the selection
    // and runs the select operation.
    const qsizetype row = order.indexOf(m_selection->current());
    if (row >= 0)
        m_objectList->setCurrentRow(static_cast<int>(row));
    m_canvas1->update();
    updateMenuItems();
}

void DesignerWindow::objectListSelectionChanged()
{
    const QList<QListWidgetItem *> selected = m_objectList->selectedItems();
    const qint64 row = selected.isEmpty() ? -1 : m_objectList->row(selected.constFirst());
    const ObjectRef ref = m_document->design().drawingOrder().value(row);
    m_selection->setCurrent(ref);
    m_panel->showObject(ref);
    m_canvas1->update();
    updateMenuItems();
}

void DesignerWindow::selectObject(ObjectRef ref)
{
    if (!m_document->design().isValidRef(ref))
        ref = {};
    const qsizetype n = m_document->design().stackPosition(ref);
    QListWidgetItem *row = n >= 0 ? m_objectList->item(static_cast<int>(n)) : nullptr;
    if (row && !row->isSelected()) {
        m_objectList->setCurrentRow(static_cast<int>(n)); // runs objectListSelectionChanged
        return;
    }
    if (!row) {
        const QSignalBlocker blocker(m_objectList);
        m_objectList->clearSelection();
    }
    m_selection->setCurrent(ref);
    m_panel->showObject(ref);
}

void DesignerWindow::onObjectAdded(ObjectRef ref)
{
    // A new object, or one brought back by undo, becomes current.
    m_selection->setCurrent(ref);
    updateObjectList();
}

void DesignerWindow::onObjectRemoved(ObjectRef ref)
{
    // The panel keeps the deleted object's values until another is selected.
    m_selection->setCurrent(afterRemoval(m_selection->current(), ref));
    updateObjectList();
}

void DesignerWindow::onObjectChanged(ObjectRef ref)
{
    // Only the object's own row changes; the list is not rebuilt.
    QListWidgetItem *row = m_objectList->item(static_cast<int>(m_document->design().stackPosition(ref)));
    const QString name = nameOf(m_document->design().objectAt(ref));
    if (row && row->text() != name)
        row->setText(name);
}

void DesignerWindow::onObjectRestacked(ObjectRef from, ObjectRef to)
{
    const ObjectRef current = m_selection->current();
    m_selection->setCurrent(current == from ? to : afterInsertion(afterRemoval(current, from), to));
    updateObjectList();
}
