#pragma once

#include "core/objects/QrCodeObject.h"
#include "render/TextObjectPainter.h"

#include <QRectF>

class QPainter;
struct QrMatrix;

// Draws QR codes onto one painter at one scale. The dark modules are one
// path, filled once, so a PDF keeps them as vectors; on a picture or the
// screen every module edge lies on a whole pixel where modules are at least
// a pixel wide, so the edges stay sharp.
class QrCodePainter
{
public:
    QrCodePainter(QPainter &painter, double scale);

    // Draws code with its resolved content. Content a QR code cannot hold
    // draws a placeholder that says so; an empty content draws nothing but
    // in the editor (editor), where it draws the placeholder too, and draws
    // from a kept picture where the painter allows it. highlight marks the
    // editor's current object. Returns its box in the painter's pixels.
    TextBox draw(const QrCodeObject &code, const QString &content, bool highlight, bool editor);

private:
    // The square the code with its quiet zone takes in the painter's
    // pixels, the side of one module, and whether module edges are put on
    // whole pixels.
    struct Layout
    {
        QRectF square;
        double module = 0;
        bool onPixels = false;
    };
    // The code, or its placeholder, in area (the painter's pixels).
    void paint(const QrCodeObject &code, const QString &content, const QRectF &area, bool editor);
    Layout layoutOf(const QRectF &area, int modules) const;
    void drawModules(const QrMatrix &matrix, const QrCodeObject &code, const QRectF &area);
    void drawPlaceholder(const QRectF &area, const QString &message);

    QPainter &m_painter;
    double m_scale;
};
