#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <cstdio>

// Shows a batch's progress on standard error: on a terminal a bar with the
// cards done, the total and the time left, redrawn in place; otherwise (a
// log file, a pipe) one plain line per card written.
class ProgressReport
{
public:
    // names: the file name of each card, in card order.
    ProgressReport(std::FILE *stream, bool terminal, const QStringList &names);

    // Whether the stream is a terminal.
    static bool isTerminal(std::FILE *stream);

    void update(qsizetype done, qsizetype total);
    // Ends the bar's line, so that later messages start on a line of their own.
    void finish();

private:
    void drawBar(qsizetype done, qsizetype total);

    std::FILE *m_stream;
    bool m_terminal;
    QStringList m_names;
    QElapsedTimer m_clock;
    qint64 m_lastDrawn = -1; // ms on m_clock of the last bar drawn
    bool m_barShown = false;
};
