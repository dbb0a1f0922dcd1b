/*
 * Builds a form of ten spin boxes, two for label counts and eight for millimetre lengths, set out
 * in a grid of five labelled rows with two values each. sheet() reads every box into a LabelSheet,
 * and setSheet() writes a LabelSheet back into the boxes. A user's edit to any box emits changed()
 * once. setSheet() blocks the boxes' signals and emits changed() a single time at the end. The
 * constructor starts the form from a default-constructed LabelSheet.
 */
#include "ui/LabelSheetEditor.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include <utility>

namespace {

// Upper bound for every length box; the lower bound is 0.
constexpr double kMaxMm = 2000.0;

// A length box with two decimals and an "mm" suffix. QDoubleSpinBox clamps and rounds, so a sheet
// value of 2500 would be shown, and read back, as 2000.00.
QDoubleSpinBox *millimetres(const QString &name)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(name);
    box->setDecimals(2);
    box->setRange(0.0, kMaxMm);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

// A count box from 1 to LabelSheet::kMaxLabels, so sheet() always reports at least one column and
// one row.
QSpinBox *count(const QString &name)
{
    auto *box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(1, LabelSheet::kMaxLabels);
    return box;
}

} // namespace

LabelSheetEditor::LabelSheetEditor(QWidget *parent)
    : QWidget(parent)
    , m_columns(count(QStringLiteral("LabelColumns")))
    , m_rows(count(QStringLiteral("LabelRows")))
    , m_pageWidth(millimetres(QStringLiteral("LabelPageWidth")))
    , m_pageHeight(millimetres(QStringLiteral("LabelPageHeight")))
    , m_labelWidth(millimetres(QStringLiteral("LabelWidth")))
    , m_labelHeight(millimetres(QStringLiteral("LabelHeight")))
    , m_pitchAcross(millimetres(QStringLiteral("LabelPitchAcross")))
    , m_pitchDown(millimetres(QStringLiteral("LabelPitchDown")))
    , m_left(millimetres(QStringLiteral("LabelLeftMargin")))
    , m_top(millimetres(QStringLiteral("LabelTopMargin")))
{
    setObjectName(QStringLiteral("LabelSheetEditor"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Each row puts its caption in column 0 and its two boxes in columns 1 and 2.
    const auto addRow = [grid](int row, const QString &text, QWidget *first, QWidget *second) {
        grid->addWidget(new QLabel(text), row, 0);
        grid->addWidget(first, row, 1);
        grid->addWidget(second, row, 2);
    };
    addRow(0, tr("Paper (width, height):"), m_pageWidth, m_pageHeight);
    addRow(1, tr("Labels (across, down):"), m_columns, m_rows);
    addRow(2, tr("Label (width, height):"), m_labelWidth, m_labelHeight);
    addRow(3, tr("Pitch (across, down):"), m_pitchAcross, m_pitchDown);
    addRow(4, tr("First label (left, top):"), m_left, m_top);
    for (QSpinBox *box : {m_columns, m_rows})
        connect(box, &QSpinBox::valueChanged, this, &LabelSheetEditor::changed);
    for (QDoubleSpinBox *box :
         {m_pageWidth, m_pageHeight, m_labelWidth, m_labelHeight, m_pitchAcross, m_pitchDown, m_left, m_top})
        connect(box, &QDoubleSpinBox::valueChanged, this, &LabelSheetEditor::changed);
    // Loads the default sheet, so every box starts from LabelSheet's own values rather than the
    // spin boxes' defaults.
    setSheet(LabelSheet());
}

LabelSheet LabelSheetEditor::sheet() const
{
    LabelSheet sheet;
    sheet.pageMm = QSizeF(m_pageWidth->value(), m_pageHeight->value());
    sheet.columns = m_columns->value();
    sheet.rows = m_rows->value();
    sheet.labelMm = QSizeF(m_labelWidth->value(), m_labelHeight->value());
    sheet.pitchMm = QSizeF(m_pitchAcross->value(), m_pitchDown->value());
    sheet.marginMm = QPointF(m_left->value(), m_top->value());
    return sheet;
}

void LabelSheetEditor::setSheet(const LabelSheet &sheet)
{
    // Signals are blocked so that setting ten boxes does not emit changed up to ten times; the
    // single emit at the end stands for all of them.
    const QSignalBlocker blockColumns(m_columns), blockRows(m_rows);
    m_columns->setValue(sheet.columns);
    m_rows->setValue(sheet.rows);
    // The eight length boxes are paired with their values, so that one loop can block, set and
    // unblock each box in turn.
    const std::pair<QDoubleSpinBox *, double> values[] = {
        {m_pageWidth, sheet.pageMm.width()},    {m_pageHeight, sheet.pageMm.height()},
        {m_labelWidth, sheet.labelMm.width()},  {m_labelHeight, sheet.labelMm.height()},
        {m_pitchAcross, sheet.pitchMm.width()}, {m_pitchDown, sheet.pitchMm.height()},
        {m_left, sheet.marginMm.x()},           {m_top, sheet.marginMm.y()}};
    for (const auto &[box, value] : values) {
        const QSignalBlocker block(box);
        box->setValue(value);
    }
    emit changed();
}
