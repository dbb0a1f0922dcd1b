// The object list (ListboxObjects): it follows the document's objects and
// the current object, and a row the user selects makes that object current.

#include "ui/DesignerWindow.h"

#include "ui/CardCanvas.h"
#include "ui/ObjectSelection.h"
#include "ui/PropertyPanel.h"

#include <QListWidget>
#include <QSignalBlocker>

void DesignerWindow::updateObjectList()
{
    {
        // Emptying and filling the list is no selection by the user.
        const QSignalBlocker blocker(m_objectList);
        m_objectList->clear();
        for (const TextObjectClass &object : m_document->textObjects())
            m_objectList->addItem(object.name);
        m_objectList->setCurrentRow(-1);
        m_objectList->clearSelection();
    }
    // The list has just been emptied, so this always changes the selection
    // and runs the select operation.
    if (m_document->design().isValidIndex(currentObjectNum()))
        m_objectList->setCurrentRow(static_cast<int>(currentObjectNum()));
    m_canvas1->update();
    updateMenuItems();
}

void DesignerWindow::objectListSelectionChanged()
{
    const QList<QListWidgetItem *> selected = m_objectList->selectedItems();
    const qint64 n = selected.isEmpty() ? -1 : m_objectList->row(selected.constFirst());
    m_selection->setCurrentObjectNum(n);
    m_panel->showObject(n);
    m_canvas1->update();
    updateMenuItems();
}

void DesignerWindow::selectObject(qint64 n)
{
    if (!m_document->design().isValidIndex(n))
        n = -1;
    QListWidgetItem *row = n >= 0 ? m_objectList->item(static_cast<int>(n)) : nullptr;
    if (row && !row->isSelected()) {
        m_objectList->setCurrentRow(static_cast<int>(n)); // runs objectListSelectionChanged
        return;
    }
    if (!row) {
        const QSignalBlocker blocker(m_objectList);
        m_objectList->clearSelection();
    }
    m_selection->setCurrentObjectNum(n);
    m_panel->showObject(n);
}

void DesignerWindow::onObjectAdded(qint64 index)
{
    // A new object, or one brought back by undo, becomes current.
    m_selection->setCurrentObjectNum(index);
    updateObjectList();
}

void DesignerWindow::onObjectRemoved(qint64 index)
{
    // The panel keeps the deleted object's values until another is selected.
    const qint64 current = currentObjectNum();
    if (current == index)
        m_selection->setCurrentObjectNum(-1);
    else if (current > index)
        m_selection->setCurrentObjectNum(current - 1);
    updateObjectList();
}

void DesignerWindow::onObjectChanged(qint64 index)
{
    // Only the object's own row changes; the list is not rebuilt.
    QListWidgetItem *row = m_objectList->item(static_cast<int>(index));
    const QString name = m_document->textObjects().at(index).name;
    if (row && row->text() != name)
        row->setText(name);
}
