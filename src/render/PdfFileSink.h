#pragma once

#include "render/PageSink.h"

#include <QString>

#include <memory>

class QPdfWriter;
class SaveFile;

// A PDF file of cards: each card at its physical size, its texts as text in
// their embedded fonts, its picture at full resolution. The PDF's resolution
// is the card's, so a card pixel is a pixel of the PDF's coordinates. The
// file is written atomically: it appears only when complete, and a failed or
// cancelled output leaves an earlier file as it was. Failures name the file.
class PdfFileSink : public PageSink
{
public:
    // title: the document's title, shown by PDF viewers.
    PdfFileSink(const QString &path, const QString &title);
    ~PdfFileSink() override;

    Result open(const CardSize &cardSize, const QSize &cardPixels) override;
    QPagedPaintDevice &device() override;
    Result finish(const PageRenderOutcome &drawn) override;
    QString path() const override { return m_path; }

private:
    QString m_path;
    QString m_title;
    std::unique_ptr<SaveFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
};
