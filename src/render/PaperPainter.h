#pragma once

#include "core/Result.h"
#include "render/PageSetup.h"

#include <QFont>
#include <QRectF>
#include <QStringList>

#include <functional>

class PageSink;
class QPagedPaintDevice;
class QPainter;

// Painting on paper in millimetres: from the paper's top left corner, even
// where the device's own origin sits inside a printer's margins.
namespace PaperPainter {

// Begins painter on device with millimetres as its units; false when the
// device cannot be painted on.
bool begin(QPainter &painter, QPagedPaintDevice &device);

// Draws lines one under another, left-aligned from the top of area (in
// millimetres), in font at a line height of at most lineMm: smaller where
// that is needed for every line to fit. Returns the box the text took.
QRectF drawLinesToFit(QPainter &painter, const QRectF &area, const QStringList &lines, QFont font, double lineMm);

// Draws one thing (a label, an envelope) into the place given, in millimetres.
using PlaceDrawer = std::function<void(QPainter &painter, int index, const QRectF &placeMm)>;

// Opens sink for pages laid out as setup says, each place sizeMm large (at
// 300 dpi in a PDF), draws count things one after another in their places,
// and finishes the sink; its result.
Result drawPages(PageSink &sink, const PageSetup &setup, const QSizeF &sizeMm, int count, const PlaceDrawer &draw);

} // namespace PaperPainter
