#include "render/PdfFileSink.h"

#include "core/SaveFile.h"
#include "render/PageRenderer.h"

#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace {

// QPdfWriter takes whole dots per inch; the transform takes up the rest.
constexpr int kMinResolution = 72;
constexpr int kMaxResolution = 9600;

} // namespace

PdfFileSink::PdfFileSink(const QString &path, const QString &title)
    : m_path(path)
    , m_title(title)
{
}

PdfFileSink::~PdfFileSink()
{
    // The writer writes into the file: it goes first.
    m_writer.reset();
}

Result PdfFileSink::open(const CardSize &cardSize, const QSize &cardPixels)
{
    m_writer.reset();
    m_file = std::make_unique<SaveFile>(m_path);
    if (const Result opened = m_file->open(); !opened)
        return opened;
    m_writer = std::make_unique<QPdfWriter>(&m_file->device());
    m_writer->setCreator(QStringLiteral("Dornvale"));
    m_writer->setTitle(m_title);
    const QSizeF dpi = cardSize.dotsPerInch(cardPixels);
    const double resolution = std::max(dpi.width(), dpi.height());
    m_writer->setResolution(std::isfinite(resolution)
                                ? std::clamp(static_cast<int>(std::lround(resolution)), kMinResolution, kMaxResolution)
                                : kMinResolution);
    return Result::success();
}

QPagedPaintDevice &PdfFileSink::device()
{
    return *m_writer;
}

Result PdfFileSink::finish(const PageRenderOutcome &drawn)
{
    m_writer.reset();
    if (!m_file)
        return drawn.result;
    const std::unique_ptr<SaveFile> file = std::move(m_file);
    if (drawn.cancelled) {
        file->discard();
        return drawn.result;
    }
    QString reason = drawn.result ? QString() : drawn.result.message();
    if (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return file->commit(reason);
}
