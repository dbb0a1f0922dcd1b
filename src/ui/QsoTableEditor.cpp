#include "ui/QsoTableEditor.h"

#include "core/CardDocument.h"
#include "ui/ObjectSelection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>

namespace {

enum Column { kHeader, kCell, kWidth, kAlign, kColumnCount };

QSpinBox *makeSpin(const QString &name, int low, int high)
{
    auto *box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(low, high);
    box->setKeyboardTracking(false);
    return box;
}

QString alignText(QsoTableColumn::Align align)
{
    switch (align) {
    case QsoTableColumn::Align::Left: return QsoTableEditor::tr("Left");
    case QsoTableColumn::Align::Right: return QsoTableEditor::tr("Right");
    case QsoTableColumn::Align::Centre: break;
    }
    return QsoTableEditor::tr("Centre");
}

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
    : QWidget(parent)
    , m_document(document)
    , m_selection(selection)
{
    setObjectName(QStringLiteral("QsoTableEditor"));
    setAutoFillBackground(true);
    m_rows = makeSpin(QStringLiteral("QsoTableRows"), 0, QsoTableLimits::kMaxRows);
    m_header = new QCheckBox(tr("Header"));
    m_header->setObjectName(QStringLiteral("QsoTableHeader"));
    m_grid = new QComboBox;
    m_grid->setObjectName(QStringLiteral("QsoTableGrid"));
    m_grid->addItems({tr("No lines"), tr("Frame"), tr("All lines")});
    m_width = makeSpin(QStringLiteral("QsoTableWidth"), 1, 100000);
    m_height = makeSpin(QStringLiteral("QsoTableHeight"), 1, 100000);
    m_headerSize = makeSpin(QStringLiteral("QsoTableHeaderSize"), 1, QsoTableLimits::kMaxTextSize);
    m_bodySize = makeSpin(QStringLiteral("QsoTableBodySize"), 1, QsoTableLimits::kMaxTextSize);
    m_lineWidth = makeSpin(QStringLiteral("QsoTableLineWidth"), 0, QsoTableLimits::kMaxLineWidth);
    m_columns = new QTableWidget(0, kColumnCount);
    m_columns->setObjectName(QStringLiteral("QsoTableColumns"));
    m_columns->setHorizontalHeaderLabels({tr("Header"), tr("Cell"), tr("Width"), tr("Align")});
    m_columns->verticalHeader()->hide();
    m_columns->horizontalHeader()->setStretchLastSection(true);
    auto *add = new QPushButton(tr("+ Column"));
    add->setObjectName(QStringLiteral("QsoTableAddColumn"));
    auto *remove = new QPushButton(tr("− Column"));
    remove->setObjectName(QStringLiteral("QsoTableRemoveColumn"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(tr("QSO rows:")), 0, 0);
    grid->addWidget(m_rows, 0, 1);
    grid->addWidget(m_header, 0, 2);
    grid->addWidget(m_grid, 0, 3);
    grid->addWidget(new QLabel(tr("Size:")), 1, 0);
    grid->addWidget(m_width, 1, 1);
    grid->addWidget(m_height, 1, 2);
    grid->addWidget(m_lineWidth, 1, 3);
    grid->addWidget(new QLabel(tr("Text:")), 2, 0);
    grid->addWidget(m_headerSize, 2, 1);
    grid->addWidget(m_bodySize, 2, 2);
    grid->addWidget(m_columns, 3, 0, 1, 4);
    grid->addWidget(add, 4, 0, 1, 2);
    grid->addWidget(remove, 4, 2, 1, 2);
    m_width->setToolTip(tr("Width in card pixels"));
    m_height->setToolTip(tr("Height in card pixels"));
    m_lineWidth->setToolTip(tr("Line width in card pixels"));
    m_headerSize->setToolTip(tr("Header text size in card pixels"));
    m_bodySize->setToolTip(tr("Row text size in card pixels"));

    connect(m_rows, &QSpinBox::valueChanged, this,
            [this](int rows) { change(ObjectProperty::TableRows, static_cast<qint64>(rows)); });
    connect(m_header, &QCheckBox::toggled, this, [this](bool on) { change(ObjectProperty::TableHeaderShown, on); });
    connect(m_grid, &QComboBox::currentIndexChanged, this,
            [this](int grid) { change(ObjectProperty::TableGrid, static_cast<qint64>(grid)); });
    connect(m_lineWidth, &QSpinBox::valueChanged, this,
            [this](int width) { change(ObjectProperty::OutlineWidth, static_cast<qint64>(width)); });
    for (QSpinBox *side : {m_width, m_height}) {
        connect(side, &QSpinBox::valueChanged, this, [this] {
            if (const QsoTableObject *table = currentTable()) {
                const CardRect rect{table->rect.x, table->rect.y, m_width->value(), m_height->value()};
                change(ObjectProperty::Rect, QVariant::fromValue(rect));
            }
        });
    }
    for (const auto &[box, property] : {std::pair(m_headerSize, ObjectProperty::TableHeaderText),
                                        std::pair(m_bodySize, ObjectProperty::TableBodyText)}) {
        connect(box, &QSpinBox::valueChanged, this, [this, property](int size) {
            const QsoTableObject *table = currentTable();
            if (!table)
                return;
            QsoTableText text = property == ObjectProperty::TableHeaderText ? table->headerText : table->bodyText;
            text.size = size;
            change(property, QVariant::fromValue(text));
        });
    }
    connect(m_columns, &QTableWidget::cellChanged, this, &QsoTableEditor::columnEdited);
    connect(add, &QPushButton::clicked, this, &QsoTableEditor::addColumn);
    connect(remove, &QPushButton::clicked, this, &QsoTableEditor::removeColumn);

    connect(selection, &ObjectSelection::currentChanged, this, &QsoTableEditor::showTable);
    connect(document, &CardDocument::objectChanged, this, &QsoTableEditor::showTable);
    connect(document, &CardDocument::designReset, this, &QsoTableEditor::showTable);
    showTable();
}

ObjectRef QsoTableEditor::insertTable(CardDocument &document, QsoTableObject preset)
{
    const QSize card = document.design().cardPixels();
    if (!card.isEmpty()) {
        // Across the card below its middle, with room for the rows.
        preset.rect = CardRect{card.width() / 20, card.height() / 2, card.width() * 9 / 10, card.height() * 2 / 5};
        const qint64 rowHeight = preset.rect.height / (preset.rows + 1);
        preset.headerText.size = std::max<qint64>(1, rowHeight * 11 / 20);
        preset.bodyText.size = preset.headerText.size;
    }
    return document.addObject(preset);
}

const QsoTableObject *QsoTableEditor::currentTable() const
{
    const ObjectRef ref = m_selection->current();
    if (ref.kind != ObjectKind::QsoTable || !m_document->design().isValidRef(ref))
        return nullptr;
    return &m_document->design().objects.qsoTables.at(ref.index);
}

void QsoTableEditor::showTable()
{
    const QsoTableObject *table = currentTable();
    setVisible(table != nullptr);
    if (!table)
        return;
    raise();
    m_showing = true;
    const QSignalBlocker blockColumns(m_columns);
    m_rows->setValue(static_cast<int>(table->rows));
    m_header->setChecked(table->headerShown);
    m_grid->setCurrentIndex(static_cast<int>(table->grid));
    m_width->setValue(static_cast<int>(std::min<qint64>(table->rect.width, m_width->maximum())));
    m_height->setValue(static_cast<int>(std::min<qint64>(table->rect.height, m_height->maximum())));
    m_lineWidth->setValue(static_cast<int>(table->lineWidth));
    m_headerSize->setValue(static_cast<int>(table->headerText.size));
    m_bodySize->setValue(static_cast<int>(table->bodyText.size));
    m_columns->setRowCount(static_cast<int>(table->columns.size()));
    for (int row = 0; row < table->columns.size(); ++row) {
        const QsoTableColumn &column = table->columns.at(row);
        const QStringList texts{column.header, column.cell, QString::number(column.width), alignText(column.align)};
        for (int c = 0; c < kColumnCount; ++c) {
            if (!m_columns->item(row, c))
                m_columns->setItem(row, c, new QTableWidgetItem);
            m_columns->item(row, c)->setText(texts.at(c));
        }
    }
    m_showing = false;
}

void QsoTableEditor::change(ObjectProperty property, const QVariant &value)
{
    if (m_showing || !currentTable())
        return;
    m_document->setObjectProperty(m_selection->current(), property, value, EditMerge::Separate);
}

void QsoTableEditor::columnEdited(int row, int column)
{
    const QsoTableObject *table = currentTable();
    if (m_showing || !table || row >= table->columns.size())
        return;
    QsoTableColumns columns = table->columns;
    const QString text = m_columns->item(row, column)->text();
    QsoTableColumn &edited = columns[row];
    switch (column) {
    case kHeader: edited.header = text; break;
    case kCell: edited.cell = text; break;
    case kWidth: edited.width = std::clamp<qint64>(text.toLongLong(), 0, QsoTableLimits::kMaxColumnWidth); break;
    default: edited.align = alignOf(text); break;
    }
    change(ObjectProperty::TableColumns, QVariant::fromValue(columns));
    showTable(); // a width or alignment typed shows as it is kept
}

void QsoTableEditor::addColumn()
{
    if (const QsoTableObject *table = currentTable(); table && table->columns.size() < QsoTableLimits::kMaxColumns) {
        QsoTableColumns columns = table->columns;
        columns.append(QsoTableColumn{tr("Note"), QStringLiteral("$$COMMENT"), 10, QsoTableColumn::Align::Left});
        change(ObjectProperty::TableColumns, QVariant::fromValue(columns));
    }
}

void QsoTableEditor::removeColumn()
{
    const QsoTableObject *table = currentTable();
    if (!table || table->columns.isEmpty())
        return;
    QsoTableColumns columns = table->columns;
    const int row = m_columns->currentRow();
    columns.removeAt(row >= 0 && row < columns.size() ? row : columns.size() - 1);
    change(ObjectProperty::TableColumns, QVariant::fromValue(columns));
}
