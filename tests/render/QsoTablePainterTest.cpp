// The QSO table drawn for a card: one QSO per row, empty rows left empty,
// the design's field style in the cells, and its lines.

#include "../core/QsoFixture.h"

#include "render/QsoTablePainter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

CardSnapshot cardWithTwoQsos()
{
    CardSnapshot card;
    card.qslText = QStringLiteral("12");
    card.cardQsos = {qso({{"CALL", "DL0ABC"}, {"QSO_DATE", "20261212"}, {"MODE", "MFSK"}, {"SUBMODE", "FT4"}}),
                     qso({{"CALL", "DL0ABC"}, {"QSO_DATE", "20261213"}, {"MODE", "CW"}})};
    card.fieldStyle = FieldStyle{FieldStyle::DateFormat::DayMonthYearDots, true};
    return card;
}

} // namespace

TEST(QsoTablePainter, EachRowHoldsItsQsoAndRowsWithoutOneStayEmpty)
{
    const CardSnapshot card = cardWithTwoQsos();
    const QsoTableColumn date{"Date", "$$DATE", 10, QsoTableColumn::Align::Centre};
    const QsoTableColumn call{"Call", "$$CALL $$QSLMODE #$$NUM", 10, QsoTableColumn::Align::Left};
    EXPECT_EQ(QsoTablePainter::cellText(date, 0, card), QStringLiteral("12.12.2026"));
    EXPECT_EQ(QsoTablePainter::cellText(date, 1, card), QStringLiteral("13.12.2026"));
    EXPECT_EQ(QsoTablePainter::cellText(date, 2, card), QString());
    EXPECT_EQ(QsoTablePainter::cellText(call, 0, card), QStringLiteral("DLØABC FT4 #12"));
    EXPECT_EQ(QsoTablePainter::cellText(call, 1, card), QStringLiteral("DLØABC CW #12"));
    // A design without a log shows what its cells hold, in the first row.
    CardSnapshot plain;
    plain.qslText = QStringLiteral("3");
    EXPECT_EQ(QsoTablePainter::cellText(call, 0, plain), QStringLiteral("$$CALL $$QSLMODE #3"));
    EXPECT_EQ(QsoTablePainter::cellText(call, 1, plain), QString());
}

TEST(QsoTablePainter, GridLinesFollowTheColumnsAndRows)
{
    QsoTableObject table = QsoTableObject::standard();
    table.rect = CardRect{10, 10, 580, 200};
    table.rows = 3;
    table.lineWidth = 2;
    table.lineColor = QColor(Qt::red);
    table.columns = {{"A", "", 1, QsoTableColumn::Align::Left}, {"B", "", 1, QsoTableColumn::Align::Left}};
    const auto draw = [&table] {
        QImage picture(600, 220, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        QsoTablePainter(painter, 1.0).draw(table, CardSnapshot());
        return picture;
    };
    QImage all = draw();
    EXPECT_EQ(all.pixel(300, 30), qRgb(255, 0, 0)); // between the columns
    EXPECT_EQ(all.pixel(150, 60), qRgb(255, 0, 0)); // below the header
    EXPECT_EQ(all.pixel(10, 100), qRgb(255, 0, 0)); // the frame
    table.grid = QsoTableGrid::Frame;
    QImage frame = draw();
    EXPECT_EQ(frame.pixel(300, 30), qRgb(255, 255, 255));
    EXPECT_EQ(frame.pixel(10, 100), qRgb(255, 0, 0));
    table.grid = QsoTableGrid::None;
    EXPECT_EQ(draw().pixel(10, 100), qRgb(255, 255, 255));
}

// The canvas keeps a drawn table as a picture: drawn again it is the same,
// and a changed cell is drawn anew, never taken from the picture kept.
TEST(QsoTablePainter, TheCanvasDrawsAKeptTableAgainOnlyWhileNothingChanged)
{
    QsoTableObject table = QsoTableObject::standard();
    table.rect = CardRect{10, 10, 580, 200};
    const auto draw = [&table](const CardSnapshot &card, bool onCanvas) {
        QImage picture(600, 220, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        QsoTablePainter(painter, 0.9).draw(table, card, false, onCanvas);
        return picture;
    };
    CardSnapshot card = cardWithTwoQsos();
    const QImage first = draw(card, true);
    EXPECT_EQ(draw(card, true), first);
    card.cardQsos[1] = qso({{"CALL", "DL0ABC"}, {"QSO_DATE", "20261214"}, {"MODE", "SSB"}});
    const QImage changed = draw(card, true);
    EXPECT_NE(changed, first);
    table.rows = 2;
    EXPECT_NE(draw(card, true), changed);
}
