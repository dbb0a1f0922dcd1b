#include "RecordingPaintDevice.h"

#include "../core/QsoFixture.h"

#include "core/CardDesign.h"
#include "core/log/CardGrouping.h"
#include "core/log/QsoFilter.h"
#include "render/BatchEngine.h"
#include "render/CardFileNames.h"
#include "render/CardRenderer.h"
#include "render/PictureExport.h"
#include "render/PictureFileSink.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TextObjectClass textObject(const QString &text, qint64 x, qint64 y)
{
    TextObjectClass object;
    object.text = text;
    object.name = QStringLiteral("Untitled");
    object.font = QStringLiteral("DejaVu Sans");
    object.textSize = 24;
    object.textBold = 1;
    object.textRed = 200;
    object.xPos = x;
    object.yPos = y;
    return object;
}

// A design with a row table of three: each row drawn only when the card has it.
CardDesign mergeDesign()
{
    QImage background(480, 300, QImage::Format_RGB32);
    QPainter painter(&background);
    QLinearGradient gradient(0, 0, 480, 300);
    gradient.setColorAt(0, QColor(30, 90, 200));
    gradient.setColorAt(1, QColor(250, 210, 60));
    painter.fillRect(background.rect(), gradient);
    painter.end();

    CardDesign design;
    design.setBackground(background);
    design.textObjects = {textObject(QStringLiteral("To $$CALL, QSL No. $$NUM ($$QSOS QSOs)"), 10, 40),
                          textObject(QStringLiteral("$$DATE $$UTC $$BAND $$MODE $$RST_SENT"), 10, 100),
                          textObject(QStringLiteral("$$DATE.2 $$UTC.2 $$BAND.2 $$MODE.2 $$RST_SENT.2"), 10, 140),
                          textObject(QStringLiteral("$$DATE.3 $$UTC.3 $$BAND.3 $$MODE.3 $$RST_SENT.3"), 10, 180),
                          textObject(QStringLiteral("73, $$MYNAME"), 10, 260)};
    design.importReport(QStringLiteral("$$MYNAME: Ann"));
    return design;
}

AdifLog mergeLog()
{
    return logOf({
        qso({{"CALL", "EA8/DL1ABC"},
             {"QSO_DATE", "20261212"},
             {"TIME_ON", "1820"},
             {"BAND", "20m"},
             {"MODE", "SSB"},
             {"RST_SENT", "59"}}),
        qso({{"CALL", "K1ABC"},
             {"QSO_DATE", "20261212"},
             {"TIME_ON", "1900"},
             {"BAND", "40m"},
             {"MODE", "CW"},
             {"RST_SENT", "599"}}),
        qso({{"CALL", "EA8/DL1ABC"},
             {"QSO_DATE", "20261213"},
             {"TIME_ON", "0705"},
             {"BAND", "15m"},
             {"MODE", "FT8"},
             {"RST_SENT", "-12"}}),
    });
}

// The card as the window's export makes it: the QSOs merged into its design,
// composed at full size and marked with the resolution it prints at.
QImage windowCard(const CardDesign &design, const QList<QsoRecord> &rows, const QString &qslText)
{
    CardSnapshot merged = design.snapshot(qslText);
    merged.cardQsos = rows;
    QImage card = composeFinalImage(merged);
    setPrintResolution(card, design.physicalSize());
    return card;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(MergedCard, ATextNamingARowBeyondTheCardsQsosIsDrawnInNeitherPass)
{
    CardSnapshot merged = mergeDesign().snapshot(QStringLiteral("7"));
    merged.cardQsos = {mergeLog().records.at(0), mergeLog().records.at(2)};
    CanvasView view;
    view.currentObjectNum = 3; // the current object still records its place
    RecordingPaintDevice canvas(480, 300);
    {
        QPainter painter(&canvas);
        CardRenderer().paintCanvas(painter, QSizeF(480, 300), merged, view);
    }
    const QStringList expected{"To EA8/DL1ABC, QSL No. 7 (2 QSOs)", "2026-12-12 18:20 20m SSB 59",
                               "2026-12-13 07:05 15m FT8 -12", "73, Ann"};
    QStringList drawn;
    for (const PaintOperation &text : canvas.texts())
        drawn << text.text;
    EXPECT_EQ(drawn, expected);

    RecordingPaintDevice card(480, 300);
    {
        QPainter painter(&card);
        drawFullSizeCard(painter, merged);
    }
    drawn.clear();
    for (const PaintOperation &text : card.texts())
        drawn << text.text;
    EXPECT_EQ(drawn, expected);
}

TEST(MergedCard, APlainDesignDrawsEveryTextAsBefore)
{
    CardDesign design = mergeDesign();
    RecordingPaintDevice canvas(480, 300);
    {
        QPainter painter(&canvas);
        CanvasView view;
        CardRenderer().paintCanvas(painter, QSizeF(480, 300), design.snapshot(QStringLiteral("7")), view);
    }
    ASSERT_EQ(canvas.texts().size(), 5);
    EXPECT_EQ(canvas.texts().at(3).text, QStringLiteral("$$DATE.3 $$UTC.3 $$BAND.3 $$MODE.3 $$RST_SENT.3"));
}

// The batch composes each card exactly as the window's export does, so the
// files are the same to the byte.
TEST(MergedCard, TheBatchWritesTheBytesTheWindowsExportWrites)
{
    const CardDesign design = mergeDesign();
    const AdifLog log = mergeLog();
    const CardGrouping grouping = CardGrouping::group(log, QsoFilter().chosen(log), 3, 41);
    ASSERT_EQ(grouping.cards.size(), 2); // EA8/DL1ABC with two QSOs, K1ABC with one
    const CardSnapshot snapshot = design.snapshot(QStringLiteral("41"));

    for (const ExportFormat format : {ExportFormat::Jpeg, ExportFormat::Png, ExportFormat::Gif}) {
        SCOPED_TRACE(exportFileType(format).name.toStdString());
        QTemporaryDir dir;
        const QStringList names = CardFileNames::forCards(CardFileNames::kDefaultPattern, format, grouping.cards, log);
        PictureFileSink sink(dir.path(), format, names);
        sink.setPrintSize(design.physicalSize());
        const BatchOutcome outcome = BatchEngine(2).run(
            grouping.cards.size(), [&](qsizetype i) { return mergedCard(snapshot, grouping.cards.at(i), log); }, sink);
        ASSERT_TRUE(outcome.result) << outcome.result.message().toStdString();

        for (qsizetype i = 0; i < grouping.cards.size(); ++i) {
            const QslCard &card = grouping.cards.at(i);
            QList<QsoRecord> rows;
            for (qsizetype index : card.records)
                rows.append(log.records.at(index));
            const QString exported = dir.filePath(QStringLiteral("window-%1").arg(i));
            ASSERT_TRUE(exportPicture(format, windowCard(design, rows, QString::number(card.number)), exported));
            const QByteArray batch = readAll(dir.filePath(names.at(i)));
            EXPECT_FALSE(batch.isEmpty());
            EXPECT_TRUE(batch == readAll(exported)) << names.at(i).toStdString();
        }
    }
}
