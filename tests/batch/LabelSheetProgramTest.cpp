#include "BatchProgramRun.h"
#include "core/CardDesign.h"
#include "core/DesignFile.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRect>
#include <QRegion>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// Label sheets from dornvale-batch, read back from the pixels of the PDF as
// poppler renders it at 300 dpi: every card sits on its label, and the
// labels stand where the maker's template puts them.

namespace {

constexpr double kDpi = 300.0;
constexpr double kMmPerInch = 25.4;
constexpr double kToleranceMm = 0.2;
constexpr int kInk = 128; // darker than this is the card's picture
constexpr int kFrame = 12; // the white frame around the card's picture, in its pixels

// A sheet as its maker publishes it, written here from the template, not
// from the program: label size, pitch, and the first label's corner.
struct PublishedSheet
{
    const char *name;
    int columns;
    int rows;
    double labelW, labelH, pitchX, pitchY, left, top; // mm
    QSize picture; // the card's picture: exactly the label at 300 dpi
    CardSize cardSize;
};

const PublishedSheet kSheets[] = {
    // Avery L7160: 63.5 × 38.1 mm, pitch 66.04 × 38.1, side 7.25, top 15.15.
    {"L7160", 3, 7, 63.5, 38.1, 66.04, 38.1, 7.25, 15.15, {750, 450}, CardSize::fromMillimetres(63.5, 38.1)},
    // Avery 5160: 2 5/8 × 1 in, pitch 2 3/4 × 1 in, side 3/16 in, top 1/2 in.
    {"5160", 3, 10, 66.675, 25.4, 69.85, 25.4, 4.7625, 12.7, {788, 300}, CardSize::fromInches(2.625, 1.0)},
};

void PrintTo(const PublishedSheet &sheet, std::ostream *os)
{
    *os << sheet.name;
}

double pixels(double mm)
{
    return mm * kDpi / kMmPerInch;
}

// The box of dark pixels of image inside area; empty when there are none.
QRect inkBox(const QImage &image, const QRect &area)
{
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (line[x] < kInk) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// A log of count stations, one QSO each: a card each.
QByteArray logOf(int count)
{
    QByteArray log = "<ADIF_VER:5>3.1.4 <EOH>\r\n";
    for (int i = 0; i < count; ++i) {
        const QByteArray call = "DL" + QByteArray::number(i % 10) + "A" + QByteArray(1, char('A' + i / 10))
            + QByteArray(1, char('A' + i % 26));
        log += "<CALL:" + QByteArray::number(call.size()) + ">" + call
            + " <QSO_DATE:8>20261212 <TIME_ON:4>1820 <BAND:3>20m <MODE:3>SSB <EOR>\r\n";
    }
    return log;
}

class LabelSheets : public ::testing::TestWithParam<PublishedSheet>
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            GTEST_SKIP() << "pdftoppm (poppler-utils) is needed to read the PDF";
        ASSERT_TRUE(dir.isValid());
    }

    QImage render(const QString &pdf, int page) const
    {
        return renderPdfPage(pdf, page, dir.filePath(QStringLiteral("page")));
    }

    QTemporaryDir dir;
};

} // namespace

TEST_P(LabelSheets, EveryCardSitsOnItsLabelWhereTheMakerPutsIt)
{
    const PublishedSheet &sheet = GetParam();
    const int perSheet = sheet.columns * sheet.rows;
    const int firstLabel = 5; // a sheet whose first four labels are used
    const int cards = perSheet - firstLabel + 1 + 3; // the rest of the sheet and three on the next

    // A dark card in a white frame, so that cards on labels that touch
    // stay apart in the pixels: each card's ink is its label, inset by the
    // frame.
    CardDesign card;
    QImage background(sheet.picture, QImage::Format_RGB32);
    background.fill(Qt::white);
    QPainter(&background).fillRect(background.rect().adjusted(kFrame, kFrame, -kFrame, -kFrame), QColor(20, 30, 90));
    card.setBackground(background);
    card.cardSize = sheet.cardSize;
    card.addTextObject();
    card.textObjects.last().text = QStringLiteral("$$CALL");
    card.textObjects.last().xPos = sheet.picture.width() / 4;
    card.textObjects.last().yPos = sheet.picture.height() / 2;
    const double insetX = kFrame * sheet.labelW / sheet.picture.width();
    const double insetY = kFrame * sheet.labelH / sheet.picture.height();
    const QString design = dir.filePath(QStringLiteral("label.dsgn"));
    ASSERT_TRUE(SaveDataFile(design, card, QStringLiteral("1")));
    const QString log = dir.filePath(QStringLiteral("log.adi"));
    writeFile(log, logOf(cards));
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));

    const ProgramRun run = runBatchProgram({QStringLiteral("-f"), QStringLiteral("pdf"), QStringLiteral("--sheet"),
                                            QString::fromLatin1(sheet.name), QStringLiteral("--first-label"),
                                            QString::number(firstLabel), QStringLiteral("-o"), pdf, design, log},
                                           dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const double tolerance = pixels(kToleranceMm);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const QImage image = render(pdf, page);
        ASSERT_FALSE(image.isNull());
        const int firstPlace = page == 1 ? firstLabel - 1 : 0;
        const int lastPlace = page == 1 ? perSheet - 1 : 2;
        QImage outside = image;
        for (int place = 0; place < perSheet; ++place) {
            SCOPED_TRACE(place + 1);
            const int column = place % sheet.columns;
            const int row = place / sheet.columns;
            const QRectF published(pixels(sheet.left + column * sheet.pitchX + insetX),
                                   pixels(sheet.top + row * sheet.pitchY + insetY), pixels(sheet.labelW - 2 * insetX),
                                   pixels(sheet.labelH - 2 * insetY));
            const QRect cell = published.toAlignedRect().adjusted(-4, -4, 4, 4);
            const QRect ink = inkBox(image, cell);
            if (place < firstPlace || place > lastPlace) {
                EXPECT_TRUE(ink.isNull()) << "a label that should stay empty has a card";
                continue;
            }
            ASSERT_FALSE(ink.isNull()) << "no card on the label";
            EXPECT_NEAR(ink.left(), published.left(), tolerance);
            EXPECT_NEAR(ink.right() + 1, published.right(), tolerance);
            EXPECT_NEAR(ink.top(), published.top(), tolerance);
            EXPECT_NEAR(ink.bottom() + 1, published.bottom(), tolerance);
            // Blank the label out: what stays dark lies outside every label.
            for (int y = std::max(0, cell.top()); y <= std::min(cell.bottom(), outside.height() - 1); ++y)
                std::fill_n(outside.scanLine(y) + std::max(0, cell.left()),
                            std::min(cell.right(), outside.width() - 1) - std::max(0, cell.left()) + 1, uchar(255));
        }
        EXPECT_TRUE(inkBox(outside, outside.rect()).isNull()) << "ink outside the labels";
    }
}

TEST_P(LabelSheets, TheCalibrationSheetOutlinesEveryLabelAndPlacesItsCross)
{
    const PublishedSheet &sheet = GetParam();
    const QString pdf = dir.filePath(QStringLiteral("calibration.pdf"));
    const ProgramRun run = runBatchProgram({QStringLiteral("--calibration"), QStringLiteral("--sheet"),
                                            QString::fromLatin1(sheet.name), QStringLiteral("-o"), pdf},
                                           dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage image = render(pdf, 1);
    ASSERT_FALSE(image.isNull());
    const auto dark = [&image](double xMm, double yMm) {
        const QPoint at(qRound(pixels(xMm)), qRound(pixels(yMm)));
        // The lines are thin: look one pixel around.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.rect().contains(at + QPoint(dx, dy)) && qGray(image.pixel(at + QPoint(dx, dy))) < kInk)
                    return true;
        return false;
    };
    // Every label's outline: the middle of its top and left edges is inked,
    // the paper just inside them is not.
    for (int place = 0; place < sheet.columns * sheet.rows; ++place) {
        SCOPED_TRACE(place + 1);
        const double x = sheet.left + (place % sheet.columns) * sheet.pitchX;
        const double y = sheet.top + (place / sheet.columns) * sheet.pitchY;
        EXPECT_TRUE(dark(x + sheet.labelW / 4, y));
        EXPECT_TRUE(dark(x, y + sheet.labelH * 3 / 4));
        EXPECT_FALSE(dark(x + sheet.labelW / 4, y + 1.0));
    }
    // The cross's arms meet 20 mm from the top and the left edge.
    EXPECT_TRUE(dark(20.0 - 4.0, 20.0));
    EXPECT_TRUE(dark(20.0, 20.0 + 4.0));

    // Inside the labels there is only each label's number and the cross:
    // the words that explain the cross run across none of them.
    const auto toPixels = [](const QRectF &mm) {
        return QRectF(pixels(mm.left()), pixels(mm.top()), pixels(mm.width()), pixels(mm.height())).toRect();
    };
    const QRect cross = toPixels(QRectF(20.0 - 8.0, 20.0 - 8.0, 16.0, 16.0));
    QRegion labels;
    for (int place = 0; place < sheet.columns * sheet.rows; ++place) {
        SCOPED_TRACE(place + 1);
        const QRectF label(sheet.left + (place % sheet.columns) * sheet.pitchX,
                           sheet.top + (place / sheet.columns) * sheet.pitchY, sheet.labelW, sheet.labelH);
        labels += toPixels(label.adjusted(-0.5, -0.5, 0.5, 0.5));
        const QRect inside = toPixels(label.adjusted(1.0, 1.0, -1.0, -1.0));
        const QRect number = toPixels(QRectF(label.center() - QPointF(6.0, 4.0), QSizeF(12.0, 8.0)));
        int stray = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (!number.contains(x, y) && !cross.contains(x, y) && qGray(image.pixel(x, y)) < kInk)
                    ++stray;
        EXPECT_EQ(stray, 0);
    }
    // They are on the sheet, where no label is.
    bool explained = false;
    for (int y = 0; y < image.height() && !explained; ++y)
        for (int x = 0; x < image.width() && !explained; ++x)
            explained = !labels.contains(QPoint(x, y)) && !cross.contains(x, y) && qGray(image.pixel(x, y)) < kInk;
    EXPECT_TRUE(explained);
}

INSTANTIATE_TEST_SUITE_P(PublishedGeometry, LabelSheets, ::testing::ValuesIn(kSheets),
                         [](const ::testing::TestParamInfo<PublishedSheet> &info) {
                             return std::string("Sheet") + info.param.name;
                         });
