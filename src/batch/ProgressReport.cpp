#include "ProgressReport.h"

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr int kBarWidth = 30;
constexpr qint64 kRedrawMs = 100;

QString minutesAndSeconds(qint64 seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

ProgressReport::ProgressReport(std::FILE *stream, bool terminal, const QStringList &names)
    : m_stream(stream)
    , m_terminal(terminal)
    , m_names(names)
{
    m_clock.start();
}

bool ProgressReport::isTerminal(std::FILE *stream)
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

void ProgressReport::update(qsizetype done, qsizetype total)
{
    if (!m_terminal) {
        if (done == 0)
            return;
        const QString line = QStringLiteral("%1/%2 %3\n").arg(done).arg(total).arg(m_names.value(done - 1));
        std::fputs(line.toLocal8Bit().constData(), m_stream);
        std::fflush(m_stream);
        return;
    }
    // A bar redrawn for every card of a fast batch would cost more than the
    // cards: at most ten times a second, and always for the last card.
    const qint64 now = m_clock.elapsed();
    if (done < total && m_lastDrawn >= 0 && now - m_lastDrawn < kRedrawMs)
        return;
    m_lastDrawn = now;
    drawBar(done, total);
}

void ProgressReport::drawBar(qsizetype done, qsizetype total)
{
    const int filled = total > 0 ? static_cast<int>(kBarWidth * done / total) : kBarWidth;
    QString line = QStringLiteral("\r[%1%2] %3/%4 cards")
                       .arg(QString(filled, u'#'), QString(kBarWidth - filled, u'-'))
                       .arg(done)
                       .arg(total);
    if (done > 0 && done < total) {
        const qint64 left = m_clock.elapsed() * (total - done) / done / 1000;
        line += QStringLiteral(", %1 left").arg(minutesAndSeconds(left));
    } else if (done == total) {
        line += QStringLiteral(" in %1").arg(minutesAndSeconds(m_clock.elapsed() / 1000));
    }
    line += QStringLiteral("\x1b[K"); // clear what a longer earlier line left
    std::fputs(line.toLocal8Bit().constData(), m_stream);
    std::fflush(m_stream);
    m_barShown = true;
}

void ProgressReport::finish()
{
    if (m_barShown) {
        std::fputs("\n", m_stream);
        std::fflush(m_stream);
        m_barShown = false;
    }
}
