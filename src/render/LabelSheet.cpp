#include "render/LabelSheet.h"

#include <QCoreApplication>

#include <cmath>

namespace {

constexpr double kMmPerInch = 25.4;
// Edges that meet exactly (labels without a gap) must not count as overlap.
constexpr double kTolerance = 1e-6;

const QSizeF kA4{210.0, 297.0};
const QSizeF kLetter{8.5 * kMmPerInch, 11.0 * kMmPerInch};

LabelSheet sheet(const char *name, QSizeF page, int columns, int rows, QSizeF label, QSizeF pitch, QPointF margin)
{
    return LabelSheet{QString::fromLatin1(name), page, columns, rows, label, pitch, margin};
}

LabelSheet inches(const char *name, int columns, int rows, QSizeF label, QSizeF pitch, QPointF margin)
{
    return sheet(name, kLetter, columns, rows, label * kMmPerInch, pitch * kMmPerInch, margin * kMmPerInch);
}

} // namespace

bool LabelSheet::isValid() const
{
    const auto finite = [](double value) { return std::isfinite(value); };
    if (columns < 1 || rows < 1 || labelsPerSheet() > kMaxLabels)
        return false;
    for (double value : {pageMm.width(), pageMm.height(), labelMm.width(), labelMm.height(), pitchMm.width(),
                         pitchMm.height(), marginMm.x(), marginMm.y()}) {
        if (!finite(value) || value < 0.0)
            return false;
    }
    if (labelMm.width() <= 0.0 || labelMm.height() <= 0.0)
        return false;
    if ((columns > 1 && pitchMm.width() + kTolerance < labelMm.width())
        || (rows > 1 && pitchMm.height() + kTolerance < labelMm.height()))
        return false;
    const QRectF last = labelRectMm(labelsPerSheet() - 1);
    return last.right() <= pageMm.width() + kTolerance && last.bottom() <= pageMm.height() + kTolerance;
}

QRectF LabelSheet::labelRectMm(int place) const
{
    const int column = columns > 0 ? place % columns : 0;
    const int row = columns > 0 ? place / columns : 0;
    return {marginMm.x() + column * pitchMm.width(), marginMm.y() + row * pitchMm.height(), labelMm.width(),
            labelMm.height()};
}

QString LabelSheet::description() const
{
    QString paper = QCoreApplication::translate("LabelSheet", "a %1 × %2 mm sheet")
                        .arg(QString::number(pageMm.width(), 'g', 5), QString::number(pageMm.height(), 'g', 5));
    if (pageMm == kA4)
        paper = QStringLiteral("A4");
    else if (pageMm == kLetter)
        paper = QStringLiteral("Letter");
    const QString grid =
        QCoreApplication::translate("LabelSheet", "%1 × %2 labels of %3 × %4 mm on %5")
            .arg(columns)
            .arg(rows)
            .arg(QString::number(labelMm.width(), 'g', 5), QString::number(labelMm.height(), 'g', 5), paper);
    return name.isEmpty() ? grid : QStringLiteral("%1: %2").arg(name, grid);
}

const QList<LabelSheet> &LabelSheet::presets()
{
    // Every number is the maker's: the template data sheet published with
    // each product (label size, "top margin", "side margin", "horizontal
    // pitch", "vertical pitch"). The A4 Avery numbers are those of Avery UK's
    // template pages (avery.co.uk, the template data sheets of L7160, L7159,
    // L7163), the Zweckform ones those of Avery Zweckform's product data
    // sheets (avery-zweckform.com, article 3422, 3475, 3664: "Etikettengröße",
    // "Rand oben", "Rand links"), the US ones those of Avery's US templates
    // (avery.com/templates/5160, 5161, 5163: label size, top margin, side
    // margin, pitch), all given there in inches. The gLabels template
    // database (templates/avery-iso-templates.xml, avery-us-templates.xml,
    // zweckform-iso-templates.xml) was used as a cross-check of grid and
    // pitch. Each line: page, columns, rows, label (w × h), pitch (across,
    // down), first label's corner (left, top).
    static const QList<LabelSheet> sheets = {
        // Avery L7160: 21 per sheet, 63.5 × 38.1 mm; top margin 15.15 mm,
        // side margin 7.25 mm, pitch 66.04 × 38.1 mm (avery.co.uk, L7160).
        sheet("L7160", kA4, 3, 7, {63.5, 38.1}, {66.04, 38.1}, {7.25, 15.15}),
        // Avery L7159: 24 per sheet, 63.5 × 33.9 mm; top margin 12.9 mm,
        // side margin 7.25 mm, pitch 66.04 × 33.9 mm (avery.co.uk, L7159).
        sheet("L7159", kA4, 3, 8, {63.5, 33.9}, {66.04, 33.9}, {7.25, 12.9}),
        // Avery L7163: 14 per sheet, 99.1 × 38.1 mm; top margin 15.15 mm,
        // side margin 4.65 mm, pitch 101.6 × 38.1 mm (avery.co.uk, L7163).
        sheet("L7163", kA4, 2, 7, {99.1, 38.1}, {101.6, 38.1}, {4.65, 15.15}),
        // Avery Zweckform 3422: 24 per sheet, 70 × 35 mm, no gaps, edge to
        // edge across; top margin 8.5 mm (avery-zweckform.com, 3422).
        sheet("3422", kA4, 3, 8, {70.0, 35.0}, {70.0, 35.0}, {0.0, 8.5}),
        // Avery Zweckform 3475: 24 per sheet, 70 × 36 mm, no gaps; top
        // margin 4.5 mm (avery-zweckform.com, 3475).
        sheet("3475", kA4, 3, 8, {70.0, 36.0}, {70.0, 36.0}, {0.0, 4.5}),
        // Avery Zweckform 3664: 24 per sheet, 70 × 33.8 mm, no gaps; top
        // margin 13.3 mm (avery-zweckform.com, 3664).
        sheet("3664", kA4, 3, 8, {70.0, 33.8}, {70.0, 33.8}, {0.0, 13.3}),
        // Avery 5160: 30 per sheet, 2 5/8 × 1 in; top margin 0.5 in, side
        // margin 3/16 in, pitch 2 3/4 × 1 in (avery.com/templates/5160).
        inches("5160", 3, 10, {2.625, 1.0}, {2.75, 1.0}, {0.1875, 0.5}),
        // Avery 5161: 20 per sheet, 4 × 1 in; top margin 0.5 in, side
        // margin 5/32 in, pitch 4 3/16 × 1 in (avery.com/templates/5161).
        inches("5161", 2, 10, {4.0, 1.0}, {4.1875, 1.0}, {0.15625, 0.5}),
        // Avery 5163: 10 per sheet, 4 × 2 in; top margin 0.5 in, side
        // margin 5/32 in, pitch 4 3/16 × 2 in (avery.com/templates/5163).
        inches("5163", 2, 5, {4.0, 2.0}, {4.1875, 2.0}, {0.15625, 0.5}),
    };
    return sheets;
}

const LabelSheet *LabelSheet::preset(const QString &name)
{
    for (const LabelSheet &sheet : presets()) {
        if (sheet.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &sheet;
    }
    return nullptr;
}
