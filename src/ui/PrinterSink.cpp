#include "ui/PrinterSink.h"

#include "render/CardOutput.h"
#include "render/PageRenderer.h"

#include <QFileInfo>
#include <QPrinter>

PrinterSink::PrinterSink(QPrinter &printer)
    : m_printer(printer)
{
}

QPagedPaintDevice &PrinterSink::device()
{
    return m_printer;
}

void PrinterSink::abort()
{
    m_printer.abort();
}

Result PrinterSink::finish(const PageRenderOutcome &drawn)
{
    if (drawn.cancelled || (drawn.result && m_printer.printerState() != QPrinter::Error))
        return drawn.result;
    const QString where = m_printer.outputFileName().isEmpty()
        ? QStringLiteral("the printer “%1”").arg(m_printer.printerName())
        : QStringLiteral("“%1”").arg(QFileInfo(m_printer.outputFileName()).fileName());
    const QString why =
        drawn.result ? QStringLiteral("The printing system reported an error.") : drawn.result.message();
    return Result::failure(QStringLiteral("Could not print to %1. %2").arg(where, why));
}

void PrinterSink::setUp(QPrinter &printer, const CardOutput &output, const QString &documentName)
{
    printer.setFullPage(true);
    printer.setDocName(documentName);
    printer.setCreator(QStringLiteral("Dornvale"));
    output.preparePage(printer);
}
