#pragma once

#include "render/CardsOutcome.h"

#include <QObject>

class CardOutput;
class QThread;

// A CardOutput run on a worker thread, so that a window keeps painting and
// answers Cancel meanwhile. Progress and the end arrive as signals in the
// job's own thread.
class CardsJob : public QObject
{
    Q_OBJECT
public:
    // output: kept by the caller until the job has finished.
    explicit CardsJob(CardOutput &output, QObject *parent = nullptr);
    ~CardsJob() override;

    // Starts the output on its own thread; finished() follows when it is done.
    void start();
    // Runs until finished, keeping the event loop turning.
    void waitWithEvents();
    bool isRunning() const;
    const CardsOutcome &outcome() const { return m_outcome; }

    // Asks the output to stop after the card in hand. Any thread.
    void cancel();

signals:
    void progress(qsizetype done, qsizetype total);
    void finished();

private:
    CardOutput &m_output;
    CardsOutcome m_outcome;
    QThread *m_thread = nullptr;
};
