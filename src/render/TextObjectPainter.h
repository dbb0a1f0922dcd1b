#pragma once

#include "core/TextObjectClass.h"

#include <QFont>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRgb>
#include <QTransform>
#include <QString>
#include <QtGlobal>

class QPainter;
class QPaintDevice;

// The box of a drawn text in the painter's pixels: from h above the baseline
// down to the baseline, from the left end of the text over its measured width.
struct TextBox
{
    qint64 x = 0;
    qint64 y = 0;
    qint64 w = 0;
    qint64 h = 0;

    // Whether (px, py) lies in the box, its right and bottom edges included.
    bool contains(qint64 px, qint64 py) const { return x <= px && px <= x + w && y <= py && py <= y + h; }
};

// Draws text objects onto one painter at one scale. The canvas and the
// full-size card both draw their texts through it, so the two can never differ
// in anything but the scale and the editor's highlight.
class TextObjectPainter
{
public:
    TextObjectPainter(QPainter &painter, double scale);

    // The font of object at this scale: its family, the text size times the
    // scale in pixels of the painter's device (fractional sizes allowed), and
    // each style switched on only by the value 1.
    QFont fontFor(const TextObjectClass &object) const;

    // Draws the resolved text t of object with the left end of its baseline
    // at (xPos, yPos) times the scale, truncated toward zero, without wrapping.
    // With highlight, first measures t and fills its box in the highlight
    // colour; returns that box (a zero box without highlight).
    TextBox draw(const TextObjectClass &object, const QString &t, bool highlight);
    // The box that draw() highlights, without drawing.
    TextBox measure(const TextObjectClass &object, const QString &t) const;
    // A rectangle in the painter's pixels outside which draw(object, t,
    // false) changes no pixel: the letters' ink, underline, outline, shadow
    // and box, turned, with room for antialiasing.
    QRectF reach(const TextObjectClass &object, const QString &t) const;

    // The box behind a text, where it covers whole pixels.
    struct FilledBox
    {
        QRect pixels; // in the painter's pixels, within its device; empty for none
        QRgb color = 0; // premultiplied, as the painter blends it
    };
    // The pixels that draw(object, t, false) first of all fills with the
    // box behind the text, covering each of them whole: an untransformed
    // painter that blends over (at full opacity, unclipped) gives them
    // color over what they held. Empty for a text without a box, or a
    // turned one.
    FilledBox filledBox(const TextObjectClass &object, const QString &t) const;
    // The next draw() leaves the box out within pixels (in the painter's
    // pixels), which the caller has filled as filledBox() says.
    void skipBoxWithin(const QRect &pixels) { m_boxFilled = pixels; }

    // A card position or size times the scale, truncated toward zero; values
    // beyond the 64-bit range end at its limits instead of overflowing.
    static qint64 scaled(qint64 value, double scale);

    // The editor's highlight behind the current object.
    static constexpr QRgb kHighlightColor = 0xFFFAFAC8; // (250, 250, 200)

private:
    // A text whose look is not plain (TextObjectLook.cpp): where its parts
    // stand before it is turned about its anchor, and the turn.
    struct LookGeometry
    {
        QTransform transform; // from the text's own frame, anchor at (0, 0)
        QRectF textRect; // the text's box, baseline at y = 0
        QRectF backgroundRect; // the text's box with its padding
    };
    LookGeometry lookGeometry(const TextObjectClass &object, const QString &t) const;
    TextBox measureWithLook(const TextObjectClass &object, const QString &t) const;
    // Whether draw() draws object at all: a size above zero, a place in range.
    bool isDrawn(const TextObjectClass &object) const;
    // Whether draw() draws object through drawWithLook().
    bool drawsWithLook(const TextObjectClass &object) const;
    void drawWithLook(const TextObjectClass &object, const QString &t);
    double cornerRadius(const LookGeometry &geometry, const TextLook &look) const;
    void fillBox(const LookGeometry &geometry, const TextLook &look);
    // Draws t in the painter's font and pen, the left end of its baseline at
    // baseline: from kept glyphs where it can, else through Qt.
    void drawLetters(QPointF baseline, const QString &t);

    QPainter &m_painter;
    double m_scale;
    double m_dpiY;
    QPaintDevice *m_device;
    QRect m_boxFilled; // for the next draw()
};
