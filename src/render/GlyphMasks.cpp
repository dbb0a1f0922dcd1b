#include "render/GlyphMasks.h"

#include "render/GlyphOutline.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>

namespace {

// Below this size the raster engine keeps glyphs of its own.
constexpr int kSmallestPixelSize = 65;
// Above this size a glyph is left to the raster engine, which fills only
// what the picture shows of it: text sizes come from design files, and a
// glyph's picture must stay small.
constexpr int kLargestPixelSize = 1024;
constexpr qint64 kMaxGlyphPixels = 4LL * kLargestPixelSize * kLargestPixelSize;
// Each thread keeps its glyphs in two generations of at most this many bytes
// each: when the newer one is full, the older one is forgotten and the newer
// takes its place. Glyphs still in use move on to the newer generation, so
// the texts every card has stay while those of single cards go.
constexpr qsizetype kGenerationBytes = 6 * 1024 * 1024;
// Glyphs stand on a grid of 1/64 pixel.
constexpr int kSteps = 64;

// Which face a glyph comes from, by value: a key that held the font itself
// would keep its engine alive past the thread or the application that made it.
struct FaceId
{
    QString family;
    QString style;
    double pixelSize = 0;
    int weight = 0;
    int slant = 0;
    QByteArray head; // the face's header table, which tells its files apart

    explicit FaceId(const QRawFont &font)
        : family(font.familyName())
        , style(font.styleName())
        , pixelSize(font.pixelSize())
        , weight(font.weight())
        , slant(font.style())
        , head(font.fontTable("head"))
    {
    }
    bool operator==(const FaceId &) const = default;
};

size_t qHash(const FaceId &face, size_t seed = 0)
{
    return qHashMulti(seed, face.family, face.style, face.pixelSize, face.weight, face.slant, face.head);
}

struct GlyphKey
{
    FaceId face;
    quint32 glyph = 0;
    QRgb colour = 0;
    int stepX = 0;
    int stepY = 0;

    bool operator==(const GlyphKey &) const = default;
};

size_t qHash(const GlyphKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.face, key.glyph, key.colour, key.stepX, key.stepY);
}

// A filled glyph and where its top left lies from the glyph's pixel.
struct GlyphMask
{
    QImage picture;
    QPoint offset;
};

struct ThreadGlyphs
{
    QHash<GlyphKey, GlyphMask> newer;
    QHash<GlyphKey, GlyphMask> older;
    qsizetype bytes = 0; // in newer
};

ThreadGlyphs &threadGlyphs()
{
    thread_local ThreadGlyphs glyphs;
    return glyphs;
}

GlyphMask fillGlyph(const QRawFont &font, const GlyphKey &key)
{
    const QPointF within(double(key.stepX) / kSteps, double(key.stepY) / kSteps);
    const QPainterPath outline = glyphOutline(font, key.glyph).translated(within);
    if (outline.isEmpty())
        return {};
    const QRectF bounds = outline.boundingRect();
    if (bounds.width() * bounds.height() > double(kMaxGlyphPixels))
        return {};
    const QRect box = bounds.toAlignedRect().adjusted(-1, -1, 1, 1);
    GlyphMask mask{QImage(box.size(), QImage::Format_ARGB32_Premultiplied), box.topLeft()};
    mask.picture.fill(Qt::transparent);
    QPainter painter(&mask.picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-box.topLeft());
    painter.fillPath(outline, QColor::fromRgba(key.colour));
    return mask;
}

const GlyphMask &maskFor(const QRawFont &font, const GlyphKey &key)
{
    ThreadGlyphs &glyphs = threadGlyphs();
    if (const auto found = glyphs.newer.constFind(key); found != glyphs.newer.cend())
        return *found;
    GlyphMask mask;
    if (const auto old = glyphs.older.find(key); old != glyphs.older.end()) {
        mask = std::move(*old);
        glyphs.older.erase(old);
    } else {
        mask = fillGlyph(font, key);
    }
    if (glyphs.bytes > kGenerationBytes) {
        glyphs.older = std::move(glyphs.newer);
        glyphs.newer.clear();
        glyphs.bytes = 0;
    }
    glyphs.bytes += mask.picture.sizeInBytes();
    return *glyphs.newer.insert(key, std::move(mask));
}

bool paintsPlainPixels(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    return device && device->devType() == QInternal::Image && painter.paintEngine()
        && painter.paintEngine()->type() == QPaintEngine::Raster
        && painter.deviceTransform().type() <= QTransform::TxTranslate;
}

double pixelSizeOf(const QFont &font, const QPaintDevice &device)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() * device.logicalDpiY() / 72.0;
}

bool fontFits(const QFont &font, const QPaintDevice &device)
{
    const double pixels = pixelSizeOf(font, device);
    return !font.underline() && !font.strikeOut() && !font.overline() && !(font.styleStrategy() & QFont::NoAntialias)
        && font.letterSpacing() == 0 && font.wordSpacing() == 0 && pixels >= kSmallestPixelSize
        && pixels <= kLargestPixelSize;
}

bool runsLeftToRight(const QString &t)
{
    for (const QChar c : t) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSurrogate())
            return false;
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDF:
        case QChar::DirPDI:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirLRI:
        case QChar::DirB:
        case QChar::DirS: return false;
        default: break;
        }
    }
    return true;
}

} // namespace

namespace GlyphMasks {

bool draw(QPainter &painter, QPointF baseline, const QString &t)
{
    const QFont font = painter.font();
    if (!paintsPlainPixels(painter) || !fontFits(font, *painter.device()) || !runsLeftToRight(t))
        return false;
    QTextLayout layout(t, font, painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid())
        return false;
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    const QPointF shift = painter.deviceTransform().map(baseline) - QPointF(0, line.ascent());
    const QRgb colour = painter.pen().color().rgba();
    struct Placed
    {
        QImage picture;
        QPoint at;
    };
    QList<Placed> placed;
    for (const QGlyphRun &run : runs) {
        const QRawFont rawFont = run.rawFont();
        if (rawFont.pixelSize() < kSmallestPixelSize || rawFont.pixelSize() > kLargestPixelSize)
            return false;
        const FaceId face(rawFont);
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const QPointF at = positions.at(i) + shift;
            const double fx = std::floor(at.x() * kSteps) / kSteps;
            const double fy = std::floor(at.y() * kSteps) / kSteps;
            const int pixelX = static_cast<int>(std::floor(fx));
            const int pixelY = static_cast<int>(std::floor(fy));
            const GlyphKey key{face, glyphs.at(i), colour, static_cast<int>((fx - pixelX) * kSteps),
                               static_cast<int>((fy - pixelY) * kSteps)};
            const GlyphMask &mask = maskFor(rawFont, key);
            // A glyph with ink but no outline comes from a colour font.
            if (mask.picture.isNull() && !rawFont.boundingRect(glyphs.at(i)).isEmpty())
                return false;
            if (!mask.picture.isNull())
                placed.append({mask.picture, QPoint(pixelX, pixelY) + mask.offset});
        }
    }
    painter.save();
    painter.resetTransform();
    for (const Placed &glyph : placed)
        painter.drawImage(glyph.at, glyph.picture);
    painter.restore();
    return true;
}

} // namespace GlyphMasks
