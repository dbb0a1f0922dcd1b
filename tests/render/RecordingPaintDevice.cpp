#include "RecordingPaintDevice.h"

#include <QImage>
#include <QPainter>
#include <QTextItem>

namespace {

class RecordingEngine : public QPaintEngine
{
public:
    explicit RecordingEngine(RecordingPaintDevice &device)
        : QPaintEngine(AllFeatures)
        , m_device(device)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
        if (state.state() & DirtyPen)
            m_pen = state.pen();
    }

    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_device.operations.append({PaintOperation::Fill, rects[i], m_brush.color(), {}, {}, {}});
    }
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override
    {
        m_device.operations.append({PaintOperation::Image, r, {}, {}, {}, {}});
    }
    void drawImage(const QRectF &r, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        m_device.operations.append({PaintOperation::Image, r, {}, {}, {}, {}});
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        m_device.operations.append({PaintOperation::Text, {}, m_pen.color(), p, item.text(), item.font()});
    }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }

private:
    RecordingPaintDevice &m_device;
    QBrush m_brush;
    QPen m_pen;
};

} // namespace

RecordingPaintDevice::RecordingPaintDevice(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_engine(std::make_unique<RecordingEngine>(*this))
{
}

RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine *RecordingPaintDevice::paintEngine() const
{
    return m_engine.get();
}

QList<PaintOperation> RecordingPaintDevice::texts() const
{
    QList<PaintOperation> result;
    for (const PaintOperation &operation : operations)
        if (operation.kind == PaintOperation::Text)
            result.append(operation);
    return result;
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_width;
    case PdmHeight: return m_height;
    case PdmWidthMM: return m_width * 254 / 720;
    case PdmHeightMM: return m_height * 254 / 720;
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 72;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    default: return 0;
    }
}
