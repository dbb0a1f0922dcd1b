#pragma once

#include "ui/log/DirectMailRequest.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class CardDocument;
class LogSession;
class QMainWindow;

// Log ▸ Address Labels and Envelopes: the addresses of the cards shown or
// selected, in card order, on labels or envelopes into a PDF or onto the
// printer, through the same direct mail as dornvale-batch --addresses; says
// what was printed and which cards have no known address. The address book
// chosen is remembered in the settings.
class DirectMailCommand
{
    Q_DECLARE_TR_FUNCTIONS(DirectMailCommand)

public:
    DirectMailCommand(QMainWindow *window, const CardDocument *document, LogSession &session);

    // selected: the records of the QSOs selected in the table; logPath: the
    // log's file, which the PDF may not replace.
    void run(const QList<qsizetype> &selected, const QString &logPath);

private:
    void showError(const QString &message) const;

    QMainWindow *m_window;
    const CardDocument *m_document;
    LogSession &m_session;
    DirectMailRequest m_lastRequest;
};
