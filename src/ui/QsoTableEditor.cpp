/*
 * Builds the property panel's editor for a QSO table. Each control is made, placed in the panel's
 * form and tied to one object property, so that a user edit becomes a document change and the
 * onShow callbacks refresh the controls from the current table. Plain values use the base editor's
 * bind helpers. The width and height, the header and row text looks, and the column list are
 * composite values: their handlers read the whole current value, change one part and send it back
 * as one change. The column grid is refilled by showColumns under a flag, so that its own
 * cellChanged signals are not taken as edits.
 */
#include "ui/QsoTableEditor.h"

#include "core/CardDocument.h"
#include "ui/editors/ColorControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {

// The column grid's columns in display order; kColumnCount sizes both the grid and each row's list
// of texts.
enum Column { kHeader, kCell, kWidth, kAlign, kColumnCount };

// Centre is returned after the switch, so any value the switch does not name also shows as Centre.
QString alignText(QsoTableColumn::Align align)
{
    switch (align) {
    case QsoTableColumn::Align::Left: return QsoTableEditor::tr("Left");
    case QsoTableColumn::Align::Right: return QsoTableEditor::tr("Right");
    case QsoTableColumn::Align::Centre: break;
    }
    return QsoTableEditor::tr("Centre");
}

// Reads a typed Align cell back by its prefix, ignoring case. "RIGHT" or "left edge" match, but
// "L" or "middle" do not begin with a whole word and so give Centre, as an empty cell does.
QsoTableColumn::Align alignOf(const QString &text)
{
    if (text.startsWith(QsoTableEditor::tr("Left"), Qt::CaseInsensitive))
        return QsoTableColumn::Align::Left;
    if (text.startsWith(QsoTableEditor::tr("Right"), Qt::CaseInsensitive))
        return QsoTableColumn::Align::Right;
    return QsoTableColumn::Align::Centre;
}

} // namespace

QsoTableEditor::QsoTableEditor(CardDocument *document, ObjectSelection *selection, QWidget *parent)
    : ObjectEditor(ObjectKind::QsoTable, document, selection, parent)
{
    setObjectName(QStringLiteral("QsoTableEditor"));
    // QSO rows run from 0 to the table's row limit, so rows + 1 in insertTable is never zero for a
    // value set here.
    QSpinBox *rows = numberBox(QStringLiteral("QsoTableRows"), 0, QsoTableLimits::kMaxRows);
    auto *header = new QCheckBox(tr("Header"));
    header->setObjectName(QStringLiteral("QsoTableHeader"));
    auto *grid = new QComboBox;
    grid->setObjectName(QStringLiteral("QsoTableGrid"));
    grid->addItems({tr("No lines"), tr("Frame"), tr("All lines")});
    // Width and height boxes run from 1 to 100000; the onShow handler below clamps the stored rect
    // into this range.
    QSpinBox *width = numberBox(QStringLiteral("QsoTableWidth"), 1, 100000);
    QSpinBox *height = numberBox(QStringLiteral("QsoTableHeight"), 1, 100000);
    QSpinBox *lineWidth = numberBox(QStringLiteral("QsoTableLineWidth"), 0, QsoTableLimits::kMaxLineWidth);
    auto *lineColor =
        new ColorControl(QStringLiteral("QsoTableLineColor"), tr("Grid Line Colour"), ColorControl::Opacity::Fixed);
    auto *rowFill =
        new ColorControl(QStringLiteral("QsoTableRowFill"), tr("Row Fill Colour"), ColorControl::Opacity::Editable);
    // Starts with no rows; showColumns sets the count from the table's columns.
    m_columns = new QTableWidget(0, kColumnCount);
    m_columns->setObjectName(QStringLiteral("QsoTableColumns"));
    m_columns->setHorizontalHeaderLabels({tr("Header"), tr("Cell"), tr("Width"), tr("Align")});
    m_columns->verticalHeader()->hide();
    m_columns->verticalHeader()->setDefaultSectionSize(20);
    m_columns->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto *add = new QPushButton(tr("+"));
    add->setObjectName(QStringLiteral("QsoTableAddColumn"));
    add->setToolTip(tr("Add a column"));
    auto *remove = new QPushButton(tr("−"));
    remove->setObjectName(QStringLiteral("QsoTableRemoveColumn"));
    remove->setToolTip(tr("Remove the selected column"));
    for (QPushButton *button : {add, remove})
        button->setFixedWidth(26);
    for (QSpinBox *box : {rows, lineWidth})
        box->setMaximumWidth(48);
    width->setToolTip(tr("Width in card pixels"));
    height->setToolTip(tr("Height in card pixels"));
    lineWidth->setToolTip(tr("Line width in card pixels"));

    QFormLayout *form = panelForm();
    form->setVerticalSpacing(2);
    addPanelRow(form, tr("QSO rows:"), sideBySide({rows, header, grid}));
    addPanelRow(form, tr("Size:"), sideBySide({width, height, add, remove}));
    // The header and the rows each get their own font, size, bold and colour controls, bound to
    // one whole text-look property.
    addPanelRow(form, tr("Header:"), textControls(QStringLiteral("Header"), ObjectProperty::TableHeaderText));
    addPanelRow(form, tr("Rows:"), textControls(QStringLiteral("Body"), ObjectProperty::TableBodyText));
    addPanelRow(form, tr("Lines:"), sideBySide({lineWidth, lineColor, new QLabel(tr("Fill:")), rowFill}));
    form->addRow(m_columns);

    bindNumber(rows, ObjectProperty::TableRows);
    bindCheck(header, ObjectProperty::TableHeaderShown);
    bindChoice(grid, ObjectProperty::TableGrid);
    // The grid lines' width and colour are kept as the object's outline width and colour, and the
    // row fill as its fill colour.
    bindNumber(lineWidth, ObjectProperty::OutlineWidth);
    bindColor(lineColor, ObjectProperty::OutlineColor);
    bindColor(rowFill, ObjectProperty::FillColor);
    // Width and height are two parts of the one Rect property. A change in either box sends a rect
    // that keeps the table's current x and y and takes both boxes' values, with EditMerge::Merge.
    // Example: a table at (40, 300), width raised to 520, gives {40, 300, 520, height}.
    for (QSpinBox *side : {width, height}) {
        mergeSteps(side);
        connect(side, &QSpinBox::valueChanged, this, [this, width, height] {
            // With no current table the change is dropped.
            if (const QsoTableObject *table = currentTable()) {
                const CardRect rect{table->rect.x, table->rect.y, width->value(), height->value()};
                change(ObjectProperty::Rect, QVariant::fromValue(rect), EditMerge::Merge);
            }
        });
    }
    onShow([this, width, height] {
        // Rect sides are qint64, so they are clamped before narrowing to int. A width of 250000
        // shows as 100000, and a width of 0 shows as 1.
        const CardRect rect = value(ObjectProperty::Rect).value<CardRect>();
        width->setValue(static_cast<int>(std::clamp<qint64>(rect.width, 1, width->maximum())));
        height->setValue(static_cast<int>(std::clamp<qint64>(rect.height, 1, height->maximum())));
    });
    // The column grid is rebuilt on each show as well.
    onShow([this] { showColumns(); });
    // cellChanged also fires while showColumns writes the cells; columnEdited drops those signals
    // through m_showingColumns.
    connect(m_columns, &QTableWidget::cellChanged, this, &QsoTableEditor::columnEdited);
    connect(add, &QPushButton::clicked, this, &QsoTableEditor::addColumn);
    connect(remove, &QPushButton::clicked, this, &QsoTableEditor::removeColumn);
    // Fills every control from the current object as soon as they exist.
    showCurrent();
}

QWidget *QsoTableEditor::textControls(const QString &name, ObjectProperty property)
{
    auto *font = new QComboBox;
    font->setObjectName(QStringLiteral("QsoTable%1Font").arg(name));
    // Offers the font families installed on this system; onShow adds a stored family that is not
    // among them.
    font->addItems(QFontDatabase::families());
    font->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    font->setMinimumContentsLength(4);
    font->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The text size runs from 1 to the table's text size limit.
    QSpinBox *size = numberBox(QStringLiteral("QsoTable%1Size").arg(name), 1, QsoTableLimits::kMaxTextSize);
    size->setToolTip(tr("Text size in card pixels"));
    size->setMaximumWidth(56);
    auto *bold = new QCheckBox(tr("B"));
    bold->setToolTip(tr("Bold"));
    QFont boldFont = bold->font();
    boldFont.setBold(true);
    bold->setFont(boldFont);
    bold->setObjectName(QStringLiteral("QsoTable%1Bold").arg(name));
    auto *color =
        new ColorControl(QStringLiteral("QsoTable%1Color").arg(name), tr("Text Colour"), ColorControl::Opacity::Fixed);

    // Each control changes its part of the text look the table holds.
    const auto edit = [this, property](auto setPart, EditMerge merge) {
        // Reads the text look fresh on each edit, so the parts set by the other three controls are
        // kept; setPart changes only its own part.
        QsoTableText text = value(property).value<QsoTableText>();
        setPart(text);
        change(property, QVariant::fromValue(text), merge);
    };
    // Font, bold and colour changes are sent as separate undo steps; only the size is sent with
    // EditMerge::Merge.
    connect(font, &QComboBox::currentTextChanged, this, [edit](const QString &family) {
        edit([&](QsoTableText &text) { text.font = family; }, EditMerge::Separate);
    });
    mergeSteps(size);
    connect(size, &QSpinBox::valueChanged, this,
            [edit](int points) { edit([&](QsoTableText &text) { text.size = points; }, EditMerge::Merge); });
    connect(bold, &QCheckBox::toggled, this,
            [edit](bool on) { edit([&](QsoTableText &text) { text.bold = on; }, EditMerge::Separate); });
    const auto pick = [edit](const QColor &chosen) {
        edit([&](QsoTableText &text) { text.color = chosen; }, EditMerge::Separate);
    };
    connect(color, &ColorControl::colorPicked, this, pick);
    onShow([this, property, font, size, bold, color] {
        const QsoTableText text = value(property).value<QsoTableText>();
        // A stored family missing from the list is appended as an item. Without it, setCurrentText
        // would not select it and the pop-up would show another font than the table's.
        if (font->findText(text.font) < 0)
            font->addItem(text.font);
        font->setCurrentText(text.font);
        font->setToolTip(tr("Font: %1").arg(text.font));
        // The size box's range limits the value it shows.
        size->setValue(static_cast<int>(text.size));
        bold->setChecked(text.bold);
        color->showColor(text.color);
    });
    return sideBySide({font, size, bold, color});
}

ObjectRef QsoTableEditor::insertTable(CardDocument &document, QsoTableObject preset)
{
    const QSize card = document.design().cardPixels();
    // With an empty card size the preset keeps its own rect and text sizes.
    if (!card.isEmpty()) {
        // Across the card below its middle, with room for the rows.
        preset.rect = CardRect{card.width() / 20, card.height() / 2, card.width() * 9 / 10, card.height() * 2 / 5};
        // The rect's height is shared by the QSO rows plus the header row, and the text takes
        // 11/20 of one row, at least 1. Example: a 1400 x 900 card gives the rect {70, 450, 1260,
        // 360}; with 5 rows the row height is 360 / 6 = 60 and the text size is 60 * 11 / 20 = 33.
        const qint64 rowHeight = preset.rect.height / (preset.rows + 1);
        preset.headerText.size = std::max<qint64>(1, rowHeight * 11 / 20);
        preset.bodyText.size = preset.headerText.size;
    }
    return document.addObject(preset);
}

const QsoTableObject *QsoTableEditor::currentTable() const
{
    // Null when nothing is current; otherwise the entry at the ref's index in the design's list of
    // QSO tables.
    const ObjectRef ref = current();
    return ref.isNull() ? nullptr : &document()->design().objects.qsoTables.at(ref.index);
}

void QsoTableEditor::showColumns()
{
    const QsoTableObject *table = currentTable();
    // Set while the cells are written, so that the cellChanged signals this causes are not sent
    // back as edits.
    m_showingColumns = true;
    m_columns->setRowCount(static_cast<int>(table->columns.size()));
    for (int row = 0; row < table->columns.size(); ++row) {
        const QsoTableColumn &column = table->columns.at(row);
        const QStringList texts{column.header, column.cell, QString::number(column.width), alignText(column.align)};
        for (int c = 0; c < kColumnCount; ++c) {
            // setRowCount keeps the items of the rows that remain, so items are made only for
            // cells that have none.
            if (!m_columns->item(row, c))
                m_columns->setItem(row, c, new QTableWidgetItem);
            m_columns->item(row, c)->setText(texts.at(c));
        }
    }
    m_showingColumns = false;
}

void QsoTableEditor::columnEdited(int row, int column)
{
    const QsoTableObject *table = currentTable();
    // Ignores signals caused by showColumns, the case of no current table, and a row past the
    // table's columns.
    if (m_showingColumns || !table || row >= table->columns.size())
        return;
    // Works on a copy: one field of one column is changed, and the whole list is sent as one
    // TableColumns change.
    QsoTableColumns columns = table->columns;
    const QString text = m_columns->item(row, column)->text();
    QsoTableColumn &edited = columns[row];
    switch (column) {
    case kHeader: edited.header = text; break;
    case kCell: edited.cell = text; break;
    // Non-numeric text parses as 0, and the result is clamped to 0..kMaxColumnWidth. "abc" or "-5"
    // keep 0.
    case kWidth: edited.width = std::clamp<qint64>(text.toLongLong(), 0, QsoTableLimits::kMaxColumnWidth); break;
    // Any column other than the three above is the Align column.
    default: edited.align = alignOf(text); break;
    }
    change(ObjectProperty::TableColumns, QVariant::fromValue(columns), EditMerge::Separate);
    showCurrent(); // a width or alignment typed shows as it is kept
}

void QsoTableEditor::addColumn()
{
    // Nothing happens with no current table or once the table has kMaxColumns columns.
    if (const QsoTableObject *table = currentTable(); table && table->columns.size() < QsoTableLimits::kMaxColumns) {
        QsoTableColumns columns = table->columns;
        // The new column has the translated header "Note", a fixed cell text, width 10, and left
        // alignment.
        columns.append(QsoTableColumn{tr("Note"), QStringLiteral("$$COMMENT"), 10, QsoTableColumn::Align::Left});
        change(ObjectProperty::TableColumns, QVariant::fromValue(columns), EditMerge::Separate);
    }
}

void QsoTableEditor::removeColumn()
{
    const QsoTableObject *table = currentTable();
    if (!table || table->columns.isEmpty())
        return;
    QsoTableColumns columns = table->columns;
    const int row = m_columns->currentRow();
    // Removes the grid's current row when it names a column, otherwise the last column. With 3
    // columns and no current row (-1), column 2 goes.
    columns.removeAt(row >= 0 && row < columns.size() ? row : columns.size() - 1);
    change(ObjectProperty::TableColumns, QVariant::fromValue(columns), EditMerge::Separate);
}
