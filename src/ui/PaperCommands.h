#pragma once

#include "render/CardsRequest.h"
#include "ui/PrintSettings.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

class CardDocument;
class CardOutput;
class QPrinter;
class QWidget;

// The window's commands for cards on paper: Card Size, Blank Stock, Page Setup, Print,
// Print Preview and Save PDF. They act on the window's document and show their
// dialogs through PaperDialogs and CommandDialogs; failures say why.
class PaperCommands
{
    Q_DECLARE_TR_FUNCTIONS(PaperCommands)

public:
    PaperCommands(QWidget *window, CardDocument &document);

    void cardSize();
    // Makes the card blank stock (Edit ▸ Blank Stock...).
    void blankStock();
    void pageSetup();
    // Print, Print Preview and Save PDF do nothing while there is no card to
    // draw (their menu items are then disabled, as the exports are).
    void print();
    void printPreview();
    void savePdf();
    // The calibration sheet of Page Setup's label sheet, on a printer.
    void printCalibrationSheet();

private:
    // The cards Page Setup asks for, of the card as the document stands,
    // onto the pages of sink.
    CardsRequest request(const PageSetup &page, int cards, std::shared_ptr<PageSink> sink) const;
    // False, with a message under title, when the card does not fit on the
    // sheet.
    bool cardFits(const CardOutput &output, const QString &title) const;
    QString documentTitle() const;

    QWidget *m_window;
    CardDocument &m_document;
};
