#pragma once

#include "render/PdfExport.h"
#include "ui/PrintSettings.h"

#include <QCoreApplication>
#include <QString>

class CardDocument;
class QPrinter;
class QWidget;

// The window's commands for cards on paper: Card Size, Page Setup, Print,
// Print Preview and Save PDF. They act on the window's document and show their
// dialogs through PaperDialogs and CommandDialogs; failures say why.
class PaperCommands
{
    Q_DECLARE_TR_FUNCTIONS(PaperCommands)

public:
    PaperCommands(QWidget *window, CardDocument &document);

    void cardSize();
    void pageSetup();
    // Print, Print Preview and Save PDF do nothing while there is no card to
    // draw (their menu items are then disabled, as the exports are).
    void print();
    void printPreview();
    void savePdf();

private:
    // The job for the card as the document stands.
    PdfJob job(const PrintSettings &settings) const;
    // Prepares printer for the job's sheet; false (with a message) when the
    // card does not fit on it.
    bool preparePrinter(QPrinter &printer, const PdfJob &job, const QString &title) const;
    QString documentTitle() const;

    QWidget *m_window;
    CardDocument &m_document;
};
