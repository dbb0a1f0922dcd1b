// Letters drawn as outlines (turned, underlined, outlined texts and large
// glyphs) must look the same whatever the thread drew before: the font
// engine keeps one face per font file and thread, and a small text placed
// between pixels leaves its offset in that face.

#include "render/TextObjectPainter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <thread>

namespace {

TextObjectClass textOf(const char *text, qint64 size)
{
    TextObjectClass object;
    object.text = QString::fromUtf8(text);
    object.font = QStringLiteral("DejaVu Sans");
    object.textSize = size;
    object.textRed = 20;
    object.textGreen = 40;
    object.textBlue = 160;
    object.xPos = 60;
    object.yPos = 300;
    return object;
}

QImage blank()
{
    QImage picture(1200, 600, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// Draws object on a thread of its own; with drewBefore, after the same text
// (as on the card before) and some small texts.
QImage drawOnFreshThread(const TextObjectClass &object, bool drewBefore)
{
    QImage picture = blank();
    std::thread([&] {
        if (drewBefore) {
            QImage scratch = blank();
            QPainter before(&scratch);
            TextObjectPainter(before, 1.0).draw(object, object.text, false);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(17);
            before.setFont(font);
            before.drawText(QPointF(10.4, 30), QStringLiteral("2026-12-12 01:00 20m SSB 59"));
            before.drawText(QPointF(20.7, 60), QStringLiteral("To DL0AAA, tnx fer QSO"));
            font.setBold(true);
            before.setFont(font);
            before.drawText(QPointF(30.2, 90), QStringLiteral("To DL0AAA, tnx fer QSO"));
        }
        QPainter painter(&picture);
        TextObjectPainter(painter, 1.0).draw(object, object.text, false);
    }).join();
    return picture;
}

} // namespace

TEST(TextOutlinesTest, LettersDoNotDependOnWhatTheThreadDrewBefore)
{
    TextObjectClass turned = textOf("DL0AAA 599", 110);
    turned.look.rotation = 30;
    TextObjectClass underlined = textOf("QSL via bureau", 90);
    underlined.textUnderline = 1;
    TextObjectClass outlined = textOf("Tnx fer QSO 73", 40);
    outlined.look.outlineWidth = 2;
    outlined.look.outlineColor = Qt::yellow;
    TextObjectClass shadowed = textOf("To DL0AAA", 120);
    shadowed.textBold = 1;
    shadowed.look.shadowOffset = 5;
    const struct
    {
        const char *name;
        TextObjectClass object;
    } cases[] = {
        {"turned", turned},
        {"underlined", underlined},
        {"outlined", outlined},
        {"bold with a shadow", shadowed},
        {"plain and large", textOf("2026-12-13 01:01 SSB", 95)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage alone = drawOnFreshThread(c.object, false);
        EXPECT_NE(alone, blank());
        EXPECT_EQ(drawOnFreshThread(c.object, true), alone);
    }
}
