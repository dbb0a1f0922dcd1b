#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>

// One drawing operation as the painter handed it to the paint engine.
struct PaintOperation
{
    enum Kind { Fill, Image, Text } kind;
    QRectF rect; // Fill: the rectangle; Image: the target
    QColor color; // Fill: the brush; Text: the pen
    QPointF point; // Text: left end of the baseline
    QString text; // Text
    QFont font; // Text
};

// A paint device that draws nothing and records every operation, with a
// resolution of 72 dots per inch so that point sizes equal pixel sizes.
class RecordingPaintDevice : public QPaintDevice
{
public:
    RecordingPaintDevice(int width, int height);
    ~RecordingPaintDevice() override;

    QPaintEngine *paintEngine() const override;
    QList<PaintOperation> operations;

    QList<PaintOperation> texts() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_width;
    int m_height;
    std::unique_ptr<QPaintEngine> m_engine;
};
