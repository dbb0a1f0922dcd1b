#pragma once

#include "ui/PaperDialogs.h"

#include <QPrinter>
#include <QString>

#include <functional>
#include <optional>

// Answers the paper commands' dialogs without a person and records what was
// asked. Installs itself while it lives.
class TestPaperDialogs : public PaperDialogs
{
public:
    TestPaperDialogs() { PaperDialogs::setInstance(this); }
    ~TestPaperDialogs() override { PaperDialogs::setInstance(nullptr); }

    // An empty outer optional means the dialog was cancelled; an inner empty value asks for the
    // standard size.
    std::optional<std::optional<CardSize>> chooseCardSize(QWidget *, const std::optional<CardSize> &current,
                                                          const QSize &pictureSize) override
    {
        ++cardSizeRequests;
        shownCardSize = current;
        shownPictureSize = pictureSize;
        return cardSizeAnswer;
    }
    std::optional<std::pair<CardSize, BlankStock>> chooseBlankStock(QWidget *, const CardSize &current,
                                                                    const BlankStock &blank, bool hasPicture) override
    {
        ++blankStockRequests;
        shownBlankSize = current;
        shownBlank = blank;
        shownHasPicture = hasPicture;
        return blankStockAnswer;
    }
    std::optional<PrintSettings> editPageSetup(QWidget *, const PrintSettings &current,
                                               const CardSize &cardSize) override
    {
        ++pageSetupRequests;
        shownSettings = current;
        shownCardSizeForPage = cardSize;
        return pageSetupAnswer;
    }
    // A printer name takes precedence over a file name. The result is true when either one is set,
    // so leaving both empty acts as Cancel.
    bool choosePrinter(QWidget *, QPrinter &printer) override
    {
        ++printRequests;
        if (!printerName.isEmpty())
            printer.setPrinterName(printerName);
        else if (!printToFile.isEmpty())
            printer.setOutputFileName(printToFile);
        return !printToFile.isEmpty() || !printerName.isEmpty();
    }
    // No preview window is shown: the output goes to previewToFile and paint runs at once, so a
    // test can check the file it wrote.
    void showPreview(QWidget *, QPrinter &printer, const std::function<void(QPrinter *)> &paint) override
    {
        ++previewRequests;
        printer.setOutputFileName(previewToFile);
        paint(&printer);
    }

    // Empty: cancelled; holding an empty size: the standard size.
    std::optional<std::optional<CardSize>> cardSizeAnswer;
    std::optional<std::pair<CardSize, BlankStock>> blankStockAnswer; // empty: cancelled
    std::optional<PrintSettings> pageSetupAnswer;
    QString printToFile; // the print dialog's answer: print into this PDF file,
    QString printerName; // or to this printer; both empty: Cancel
    QString previewToFile;

    // The number of calls made to each dialog, which tests compare against the number expected.
    int cardSizeRequests = 0, blankStockRequests = 0, pageSetupRequests = 0, printRequests = 0, previewRequests = 0;
    CardSize shownBlankSize;
    BlankStock shownBlank;
    bool shownHasPicture = false;
    std::optional<CardSize> shownCardSize;
    QSize shownPictureSize;
    PrintSettings shownSettings;
    CardSize shownCardSizeForPage;
};
