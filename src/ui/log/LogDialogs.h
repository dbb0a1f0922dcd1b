#pragma once

#include "ui/log/DirectMailRequest.h"
#include "ui/log/MakeCardsRequest.h"

#include <QString>

#include <optional>

class CardsJob;
class QProgressDialog;
class QWidget;

// The dialogs of the log commands, behind an interface so that tests can
// answer them without a person. Questions and errors go through
// CommandDialogs.
class LogDialogs
{
public:
    virtual ~LogDialogs() = default;

    // The file dialog for an ADIF log; nothing when cancelled.
    virtual std::optional<QString> openLog(QWidget *parent) = 0;
    // The Make Cards dialog, filled with last; nothing when cancelled.
    virtual std::optional<MakeCardsRequest> makeCards(QWidget *parent, const MakeCardsRequest &last,
                                                      qsizetype shownCards, qsizetype selectedQsos) = 0;
    // The Address Labels and Envelopes dialog, filled with last; nothing
    // when cancelled.
    virtual std::optional<DirectMailRequest> directMail(QWidget *parent, const DirectMailRequest &last,
                                                        qsizetype shownCards, qsizetype selectedQsos) = 0;
    // What was made, when it is done.
    virtual void showSummary(QWidget *parent, const QString &title, const QString &text) = 0;
    // The progress of a job has just been set up (for tests to watch it).
    virtual void jobStarted(QProgressDialog &, CardsJob &) { }

    static LogDialogs &instance();
    // nullptr restores the real dialogs; the caller keeps ownership.
    static void setInstance(LogDialogs *dialogs);
};
