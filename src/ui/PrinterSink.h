#pragma once

#include "render/PageSink.h"

class CardOutput;
class QPrinter;

// The pages of a card output on a printer the user has chosen (or in the
// file the print dialog named). A cancel aborts the print job; an error the
// printing system reports after the last page is a failure.
class PrinterSink : public PageSink
{
public:
    // printer: kept by the caller until the output has finished.
    explicit PrinterSink(QPrinter &printer);

    Result open(const CardSize &, const QSize &) override { return Result::success(); }
    QPagedPaintDevice &device() override;
    void abort() override;
    Result finish(const PageRenderOutcome &drawn) override;

    // Readies printer for output before the print dialog shows it: the whole
    // paper, the document's name, and the output's sheet.
    static void setUp(QPrinter &printer, const CardOutput &output, const QString &documentName);

private:
    QPrinter &m_printer;
};
