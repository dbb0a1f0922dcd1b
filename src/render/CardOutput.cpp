#include "render/CardOutput.h"

#include "core/OutputGuard.h"
#include "render/CardRenderer.h"
#include "render/PageRenderer.h"
#include "render/PictureFileSink.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

CardOutput::CardOutput(CardsRequest request)
    : m_request(std::move(request))
    , m_engine(m_request.jobs)
{
    if (const auto *pictures = std::get_if<PictureFolder>(&m_request.output)) {
        const AdifLog noLog;
        const AdifLog &log = m_request.cards.log() ? *m_request.cards.log() : noLog;
        m_fileNames = CardFileNames::forCards(pictures->namePattern, pictures->format, m_request.cards.cards(), log);
    } else {
        const QString path = destination();
        m_fileNames = QStringList(count(), path.isEmpty() ? QString() : QFileInfo(path).fileName());
    }
}

QStringList CardOutput::outputPaths() const
{
    if (pages())
        return destination().isEmpty() ? QStringList() : QStringList{destination()};
    const QString folder = destination();
    QStringList paths = {folder};
    for (const QString &name : m_fileNames)
        paths.append(QDir(folder).filePath(name));
    return paths;
}

QString CardOutput::destination() const
{
    if (const PageOutput *sheets = pages())
        return sheets->sink->path();
    return std::get<PictureFolder>(m_request.output).folder;
}

Result CardOutput::checkFits() const
{
    if (const PageOutput *sheets = pages())
        return pageRenderer(*sheets).checkFits();
    return Result::success();
}

Result CardOutput::prepare() const
{
    if (pages())
        return checkFits();
    return makeFolder(destination());
}

bool CardOutput::preparePage(QPagedPaintDevice &device) const
{
    const PageOutput *sheets = pages();
    return sheets && pageRenderer(*sheets).preparePage(device);
}

void CardOutput::cancel()
{
    m_cancelled.store(true);
    m_engine.cancel();
}

CardsOutcome CardOutput::run()
{
    CardsOutcome outcome;
    outcome.cards = m_request.cards.cards();
    outcome.destination = destination();
    if (const PageOutput *sheets = pages())
        drawPages(*sheets, outcome);
    else
        writePictures(std::get<PictureFolder>(m_request.output), outcome);
    return outcome;
}

PageRenderer CardOutput::pageRenderer(const PageOutput &pages) const
{
    return PageRenderer(pages.setup, m_request.printSize, m_request.cards.pixels());
}

void CardOutput::writePictures(const PictureFolder &folder, CardsOutcome &outcome)
{
    PictureFileSink sink(folder.folder, folder.format, m_fileNames);
    sink.setPrintSize(m_request.printSize);
    m_engine.setProgressHandler(m_progress);
    const CardList &cards = m_request.cards;
    const BatchOutcome written = m_engine.run(
        cards.size(), [&cards](qsizetype index) { return cards.at(index); }, sink);
    outcome.result = written.result;
    outcome.cancelled = written.cancelled;
    outcome.finishedCount = written.writtenCount();
}

void CardOutput::drawPages(const PageOutput &sheets, CardsOutcome &outcome)
{
    PageSink &sink = *sheets.sink;
    const CardList &cards = m_request.cards;
    outcome.wholeFile = !sink.path().isEmpty();
    if (outcome.result = sink.open(m_request.printSize, cards.pixels()); !outcome.result)
        return;
    const PageRenderer renderer = pageRenderer(sheets);
    renderer.preparePage(sink.device());
    // One card after another, each over the same background picture, which
    // a PDF then holds once.
    const PageRenderOutcome drawn = renderer.render(
        sink.device(), static_cast<int>(cards.size()),
        [&cards](QPainter &painter, int index) { drawFullSizeCard(painter, cards.at(index)); },
        [this](int done, int total) {
            if (m_progress)
                m_progress(done, total);
            return !isCancelled();
        },
        [&sink] { sink.abort(); });
    outcome.cancelled = drawn.cancelled;
    outcome.result = sink.finish(drawn);
    if (outcome.result && !outcome.cancelled)
        outcome.finishedCount = cards.size();
}
