#pragma once

#include "core/ObjectProperty.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtGlobal>

// One column of a QSO table: its header, the text of its cells with macros
// for the row's QSO ("$$DATE", "$$RST_SENT", any field), its share of the
// table's width and the alignment of its texts.
struct QsoTableColumn
{
    enum class Align : quint8 { Left = 0, Centre = 1, Right = 2 };

    QString header;
    QString cell;
    qint64 width = 10; // a share: the column gets width / (all widths) of the table
    Align align = Align::Centre;

    bool operator==(const QsoTableColumn &) const = default;
};

using QsoTableColumns = QList<QsoTableColumn>;

// How a QSO table draws its lines.
enum class QsoTableGrid : quint8 { None = 0, Frame = 1, All = 2 };

// The look of one kind of row: font, size (card pixels) and colour.
struct QsoTableText
{
    QString font = QStringLiteral("Helvetica");
    qint64 size = 24;
    bool bold = false;
    QColor color = QColor(Qt::black);

    bool operator==(const QsoTableText &) const = default;
};

// The limits a table keeps, whatever a file or an edit says.
namespace QsoTableLimits {
constexpr qint64 kMaxRows = 50;
constexpr qsizetype kMaxColumns = 20;
constexpr qint64 kMaxLineWidth = 100;
constexpr qint64 kMaxTextSize = 1000;
constexpr qint64 kMaxColumnWidth = 1000;
} // namespace QsoTableLimits

// The layout that a table's rows and columns take in its rectangle.
struct QsoTableLayout
{
    QList<double> columnEdges; // left edge of every column, then the right edge
    double rowHeight = 0;
    int headerRows = 0; // 1 with the header shown
};

// A table of the QSOs on the card: one row per QSO, in card order, and the
// columns the user chose. The number of rows is part of the design and
// counts toward the QSOs per card; rows without a QSO stay empty, so the
// layout never moves. A card without QSOs (a design without a log) shows
// the cell texts as written in its first row.
struct QsoTableObject
{
    QString name = QStringLiteral("QSO table");
    CardRect rect{50, 50, 1200, 400};
    QsoTableColumns columns;
    qint64 rows = 3;
    bool headerShown = true;
    QsoTableGrid grid = QsoTableGrid::All;
    qint64 lineWidth = 2; // card pixels
    QColor lineColor = QColor(Qt::black);
    QsoTableText headerText{QStringLiteral("Helvetica"), 24, true, QColor(Qt::black)};
    QsoTableText bodyText{QStringLiteral("Helvetica"), 24, false, QColor(Qt::black)};
    QColor rowFill = QColor(Qt::transparent); // behind the QSO rows; alpha 0 = none

    // Date / UTC / MHz / Mode / RST / QSL.
    static QsoTableObject standard();
    // For satellite QSOs: Date / UTC / Satellite / Prop / Mode / RST.
    static QsoTableObject satellite();

    // The columns' edges and the rows' height in card pixels.
    QsoTableLayout layout() const;
    // The values brought into the limits (QsoTableLimits).
    QsoTableObject bounded() const;

    bool operator==(const QsoTableObject &) const = default;
};

// The value of property, as ObjectProperty names its type; no value for a
// property a table does not have.
QVariant propertyValue(const QsoTableObject &table, ObjectProperty property);
// Sets property to value; false when that changes nothing.
bool setPropertyValue(QsoTableObject &table, ObjectProperty property, const QVariant &value);

Q_DECLARE_METATYPE(QsoTableColumn)
Q_DECLARE_METATYPE(QsoTableColumns)
Q_DECLARE_METATYPE(QsoTableText)
