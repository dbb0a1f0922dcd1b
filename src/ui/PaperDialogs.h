#pragma once

#include "core/BlankStock.h"
#include "core/CardSize.h"
#include "ui/PrintSettings.h"

#include <QSize>

#include <functional>
#include <optional>
#include <utility>

class QPrinter;
class QWidget;

// The dialogs of the paper commands (card size, page setup, printing),
// behind an interface so tests can answer them without a person. The
// default implementation shows the program's and the platform's dialogs.
class PaperDialogs
{
public:
    virtual ~PaperDialogs() = default;

    // The Card Size dialog. Returns nothing when cancelled; otherwise the
    // chosen size, where an empty size is the standard one.
    virtual std::optional<std::optional<CardSize>>
    chooseCardSize(QWidget *parent, const std::optional<CardSize> &current, const QSize &pictureSize) = 0;
    // The Blank Stock dialog: the card's size and the blank's values, or
    // nothing when cancelled.
    virtual std::optional<std::pair<CardSize, BlankStock>>
    chooseBlankStock(QWidget *parent, const CardSize &current, const BlankStock &blank, bool hasPicture) = 0;
    // The Page Setup dialog; nothing when cancelled.
    virtual std::optional<PrintSettings> editPageSetup(QWidget *parent, const PrintSettings &current,
                                                       const CardSize &cardSize) = 0;
    // The platform's print dialog for printer; false when cancelled.
    virtual bool choosePrinter(QWidget *parent, QPrinter &printer) = 0;
    // The print preview of printer; paint draws the job on the printer given.
    virtual void showPreview(QWidget *parent, QPrinter &printer, const std::function<void(QPrinter *)> &paint) = 0;

    // The dialogs in use; the real ones unless a test has set others.
    static PaperDialogs &instance();
    // Sets the dialogs in use (nullptr restores the real ones); the caller keeps ownership.
    static void setInstance(PaperDialogs *dialogs);
};
