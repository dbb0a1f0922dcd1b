#pragma once

#include "core/CardSnapshot.h"
#include "render/TextObjectPainter.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSize>

#include <functional>

// What a canvas shows under its current object, as one opaque picture in
// the canvas's device pixels: the white canvas, the card's ground and every
// object below the current one (all objects when none is current), with
// their boxes measured for finding them under the pointer. It is kept while
// all of that stays as it was, so a paint with nothing changed, or while the
// current object is dragged, draws this one picture and the objects from the
// current one up. Any change of an object in it, of the texts' macros, the
// ground, the scale, the canvas's size or its device pixel ratio draws it
// afresh. One canvas-sized picture is all it holds.
class CanvasLayer
{
public:
    // What the layer is drawn from: the objects at the places before below
    // in order (the card's drawing order), at scale, on a canvas of pixels
    // device pixels with the painter's font and hints.
    struct Source
    {
        const CardSnapshot &card;
        const QList<ObjectRef> &order;
        qsizetype below = 0;
        double scale = 1;
        QSize pixels;
        double pixelRatio = 1;
        QFont font;
        QPainter::RenderHints hints;
    };

    // The layer of source, drawn first when the kept one was drawn from
    // anything else: drawGround paints the ground (in canvas pixels) onto
    // the white canvas, then come the objects. Null when no picture of the
    // canvas's size can be made.
    const QImage &layerOf(const Source &source, const std::function<void(QPainter &)> &drawGround);
    // The boxes of the layer's objects, bottom first.
    const QList<TextBox> &boxes() const { return m_boxes; }

private:
    bool holds(const Source &source) const;
    void keep(const Source &source);

    QImage m_image;
    QList<TextBox> m_boxes;
    // What the layer was drawn from; the card without its background
    // picture, which only its cache key stands for.
    CardSnapshot m_card;
    qint64 m_backgroundKey = 0;
    QList<ObjectRef> m_order;
    double m_scale = 0;
    double m_pixelRatio = 0;
    QFont m_font;
    QPainter::RenderHints m_hints;
};
