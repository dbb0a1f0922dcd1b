#pragma once

#include "core/objects/ObjectKind.h"
#include "core/objects/QsoTableObject.h"

#include <QWidget>

class CardDocument;
class ObjectSelection;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QTableWidget;
enum class ObjectProperty;

// The property panel's editor of the current QSO table: its QSO rows, header
// row, grid, size, text sizes and, in a small table, its columns (header,
// cell text, width share, alignment). Shown only while a table is current;
// every change is an undo step of the document.
class QsoTableEditor : public QWidget
{
    Q_OBJECT
public:
    QsoTableEditor(CardDocument *document, ObjectSelection *selection, QWidget *parent = nullptr);

    // Puts a table made from preset on the card, sized to it; returns where it is.
    static ObjectRef insertTable(CardDocument &document, QsoTableObject preset);

private:
    void showTable();
    void change(ObjectProperty property, const QVariant &value);
    void columnEdited(int row, int column);
    void addColumn();
    void removeColumn();
    const QsoTableObject *currentTable() const;

    CardDocument *m_document;
    ObjectSelection *m_selection;
    bool m_showing = false;
    QSpinBox *m_rows = nullptr;
    QCheckBox *m_header = nullptr;
    QComboBox *m_grid = nullptr;
    QSpinBox *m_width = nullptr;
    QSpinBox *m_height = nullptr;
    QSpinBox *m_headerSize = nullptr;
    QSpinBox *m_bodySize = nullptr;
    QSpinBox *m_lineWidth = nullptr;
    QTableWidget *m_columns = nullptr;
};
