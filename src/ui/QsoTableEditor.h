#pragma once

#include "core/objects/ObjectKind.h"
#include "core/objects/QsoTableObject.h"
#include "ui/editors/ObjectEditor.h"

class QTableWidget;

// The property panel's editor of the current QSO table: its QSO rows, header
// row, grid and its lines' width and colour, size, row fill, the font, size
// and colour of the header and of the rows, and, in a small table, its
// columns (header, cell text, width share, alignment). Shown only while a
// table is current; every change is an undo step of the document.
class QsoTableEditor : public ObjectEditor
{
    Q_OBJECT
public:
    QsoTableEditor(CardDocument *document, ObjectSelection *selection, QWidget *parent = nullptr);

    // Puts a table made from preset on the card, sized to it; returns where it is.
    static ObjectRef insertTable(CardDocument &document, QsoTableObject preset);

private:
    // The controls of the header's or the rows' text look (name: "Header", "Body").
    QWidget *textControls(const QString &name, ObjectProperty property);
    void showColumns();
    void columnEdited(int row, int column);
    void addColumn();
    void removeColumn();
    const QsoTableObject *currentTable() const;

    bool m_showingColumns = false;
    QTableWidget *m_columns = nullptr;
};
