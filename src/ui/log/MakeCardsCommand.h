#pragma once

#include "core/log/AdifLog.h"
#include "core/sending/SendingPlan.h"
#include "ui/log/MakeCardsRequest.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class CardDocument;
class LogSession;
class QMainWindow;

// Log ▸ Make Cards: asks what to make (the Make Cards dialog, filled as it
// was last answered), makes the cards of the session's log through the one
// card output on a worker thread, with progress and Cancel, says what was
// made, and offers to mark the QSOs of the cards made as sent.
class MakeCardsCommand : public QObject
{
    Q_OBJECT
public:
    MakeCardsCommand(QMainWindow *window, const CardDocument *document, LogSession &session);

    // Makes the cards. selected: the records of the QSOs selected in the
    // table; logPath: the log's file, which no output may replace.
    void run(const QList<qsizetype> &selected, const QString &logPath);

signals:
    // Cards were made; nextNumber is the first QSL number none of them took.
    void cardsMade(qint64 nextNumber);
    // The QSOs of the cards made were marked as sent: log reads as the file now does.
    void logMarked(const std::shared_ptr<AdifLog> &log);

private:
    // The cards in the order they are sent: for the bureau (marked as sent
    // via B, or the table showing the bureau's QSOs) in its order, each with
    // its route (the request's default where the log names none) and bureau
    // key.
    SendingPlan sendingPlan(const AdifLog &log, const QList<QslCard> &cards, const MakeCardsRequest &request) const;
    // What the summary adds about sending: the bundles for the bureau, the
    // cards for countries without one.
    static QString sendingSummary(const SendingPlan &plan);
    // Refuses, with a message, outputs that would land on the design or the log.
    bool outputsAreSafe(const QStringList &outputs, const QString &logPath) const;
    // True when none of the files is in folder yet, or the user agrees to
    // replace those that are.
    bool replaceExisting(const QString &folder, const QStringList &names) const;

    QMainWindow *m_window;
    const CardDocument *m_document;
    LogSession &m_session;
    MakeCardsRequest m_lastRequest;
};
