#include "core/SameOnEveryCard.h"

#include <gtest/gtest.h>

namespace {

TextObjectClass text(const char *value)
{
    TextObjectClass object;
    object.text = QString::fromUtf8(value);
    return object;
}

QrCodeObject code(const char *content)
{
    QrCodeObject object;
    object.content = QString::fromUtf8(content);
    return object;
}

// A card holding one object of each kind and one more text and code.
CardSnapshot cardOf(const TextObjectClass &t, const QrCodeObject &qr)
{
    CardSnapshot card;
    card.textObjects = {t};
    card.objects.qrCodes = {qr};
    card.objects.boxObjects = {BoxObject()};
    card.objects.lineObjects = {LineObject()};
    card.objects.pictureObjects = {PictureObject()};
    card.objects.qsoTables = {QsoTableObject::standard()};
    // Whatever the table holds, a text naming it is still the card's own.
    card.macroName = {QStringLiteral("$$MYCALL")};
    card.macroString = {QStringLiteral("DL1ABC")};
    return card;
}

} // namespace

TEST(SameOnEveryCard, OnlyObjectsWithoutAnythingOfTheCardAreShared)
{
    const struct
    {
        const char *value; // a text's text and a code's content
        bool same;
    } cases[] = {
        {"73 and good DX", true},
        {"", true},
        {"Price: $5, $ 10", true}, // a lone dollar is text
        {"QSL No. $$NUM", false},
        {"$$MYCALL", false}, // a macro of the table, the same on every card today
        {"To: $$CALL", false},
        {"$$DATE.2 $$UTC.2", false}, // a second QSO row: drawn or not by card
        {"$${via $$QSL_VIA}", false},
        {"$$ADIF", false},
        {"$$", false},
    };
    for (const auto &c : cases) {
        const CardSnapshot card = cardOf(text(c.value), code(c.value));
        EXPECT_EQ(drawsSameOnEveryCard(card, ObjectRef::text(0)), c.same) << c.value;
        EXPECT_EQ(drawsSameOnEveryCard(card, ObjectRef{ObjectKind::QrCode, 0}), c.same) << c.value;
    }

    const CardSnapshot card = cardOf(text("x"), code("x"));
    const struct
    {
        ObjectRef ref;
        bool same;
    } kinds[] = {
        {{ObjectKind::Box, 0}, true},     {{ObjectKind::Line, 0}, true},
        {{ObjectKind::Picture, 0}, true}, {{ObjectKind::QsoTable, 0}, false}, // its rows are the card's QSOs
        {{ObjectKind::Box, 1}, false}, // no such object
        {{ObjectKind::Text, -1}, false},
    };
    for (const auto &k : kinds)
        EXPECT_EQ(drawsSameOnEveryCard(card, k.ref), k.same) << static_cast<int>(k.ref.kind) << " " << k.ref.index;
}

TEST(SameOnEveryCard, TheSharedRunEndsAtTheFirstObjectOfTheCard)
{
    CardSnapshot card = cardOf(text("To: $$CALL"), code("https://example.org"));
    card.textObjects.append(text("73"));
    const ObjectRef box{ObjectKind::Box, 0};
    const ObjectRef picture{ObjectKind::Picture, 0};
    const ObjectRef qr{ObjectKind::QrCode, 0};
    const ObjectRef table{ObjectKind::QsoTable, 0};
    const ObjectRef call = ObjectRef::text(0);
    const ObjectRef greeting = ObjectRef::text(1);
    const struct
    {
        QList<ObjectRef> order;
        qsizetype run;
    } cases[] = {
        {{}, 0},
        {{picture, box, qr, greeting}, 4},
        {{picture, box, call, greeting, qr}, 2}, // nothing over the card's text is shared
        {{call, picture, box}, 0},
        {{box, table, picture}, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sameOnEveryCardRun(card, c.order), c.run);
}
