#include "core/CardDocument.h"
#include "core/BlockData.h"
#include "core/DesignFile.h"

#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

BoxObject box(const QString &name, qint64 x)
{
    BoxObject object;
    object.name = name;
    object.rect = CardRect{x, 20, 300, 100};
    object.fillColor = QColor(255, 255, 255, 128);
    object.outlineWidth = 3;
    object.cornerRadius = 12;
    return object;
}

LineObject line(const QString &name)
{
    LineObject object;
    object.name = name;
    object.start = CardPoint{10, 500};
    object.end = CardPoint{900, 520};
    object.color = QColor(200, 0, 0);
    object.width = 6;
    return object;
}

// The names of document's objects, bottom first.
QStringList stack(const CardDocument &document)
{
    QStringList names;
    for (const ObjectRef &ref : document.design().drawingOrder())
        names << nameOf(document.design().objectAt(ref));
    return names;
}

void addText(CardDocument &document, const QString &name)
{
    const qint64 index = document.addTextObject();
    document.setObjectProperty(index, ObjectProperty::Name, name, EditMerge::Separate);
}

// Texts a and b, then a box and a line on top of them.
void fillDocument(CardDocument &document)
{
    addText(document, QStringLiteral("a"));
    addText(document, QStringLiteral("b"));
    document.addObject(box(QStringLiteral("box"), 5));
    document.addObject(line(QStringLiteral("line")));
}

// A design with every kind: texts with and without a look, a box under
// them, a line on top.
CardDesign designOfEveryKind()
{
    CardDocument document;
    fillDocument(document);
    document.setObjectProperty(0, ObjectProperty::Alignment, qint64(AlignCentre));
    document.setObjectProperty(0, ObjectProperty::Rotation, qint64(90));
    document.setObjectProperty(1, ObjectProperty::OutlineWidth, qint64(4));
    document.setObjectProperty(1, ObjectProperty::FillColor, QColor(0, 0, 0, 100));
    document.restackObject(ObjectRef{ObjectKind::Box, 0}, StackMove::ToBack);
    QrCodeObject code;
    code.name = QStringLiteral("qr");
    code.rect = CardRect{600, 40, 250, 250};
    code.content = QStringLiteral("73 de $$CALL ✓");
    code.errorCorrection = QrErrorCorrection::Quartile;
    code.darkColor = QColor(0, 0, 120);
    code.lightColor = QColor(Qt::transparent);
    code.quietZone = 4;
    document.addObject(code);
    addText(document, QStringLiteral("plain"));
    return document.design();
}

} // namespace

TEST(CardObjects, StackingMovesAreUndoStepsAndKeepEachKindInOrder)
{
    CardDocument document;
    fillDocument(document);
    ASSERT_EQ(stack(document), QStringList({"a", "b", "box", "line"}));

    // Table: the object moved, the move, the stack after it.
    struct Case
    {
        ObjectRef ref;
        StackMove move;
        QStringList after;
    };
    const Case cases[] = {
        {{ObjectKind::Box, 0}, StackMove::ToBack, {"box", "a", "b", "line"}},
        {{ObjectKind::Line, 0}, StackMove::Backward, {"a", "b", "line", "box"}},
        {ObjectRef::text(0), StackMove::ToFront, {"b", "box", "line", "a"}},
        {ObjectRef::text(1), StackMove::Forward, {"a", "box", "b", "line"}},
    };
    for (const Case &c : cases) {
        const int steps = document.undoStack()->index();
        const QString name = nameOf(document.design().objectAt(c.ref));
        const ObjectRef moved = document.restackObject(c.ref, c.move);
        EXPECT_EQ(stack(document), c.after);
        EXPECT_EQ(nameOf(document.design().objectAt(moved)), name);
        EXPECT_EQ(document.undoStack()->index(), steps + 1);
        // The texts' list follows their stacking order.
        QStringList texts;
        for (const TextObjectClass &text : document.textObjects())
            texts << text.name;
        QStringList stackedTexts = c.after;
        stackedTexts.removeIf([](const QString &name) { return name != "a" && name != "b"; });
        EXPECT_EQ(texts, stackedTexts);
        document.undo();
        EXPECT_EQ(stack(document), QStringList({"a", "b", "box", "line"}));
    }
    // A move that changes nothing is no step.
    const int steps = document.undoStack()->index();
    document.restackObject(ObjectRef{ObjectKind::Line, 0}, StackMove::ToFront);
    document.restackObject(ObjectRef::text(0), StackMove::Backward);
    document.restackObject(ObjectRef{ObjectKind::Box, 7}, StackMove::ToBack);
    EXPECT_EQ(document.undoStack()->index(), steps);
}

TEST(CardObjects, DeletingAnyKindPutsItBackAtItsPlace)
{
    CardDocument document;
    fillDocument(document);
    document.restackObject(ObjectRef{ObjectKind::Box, 0}, StackMove::ToBack);
    const QStringList before = stack(document);
    for (const ObjectRef ref : {ObjectRef{ObjectKind::Box, 0}, ObjectRef::text(1), ObjectRef{ObjectKind::Line, 0}}) {
        document.deleteObject(ref);
        EXPECT_EQ(stack(document).size(), 3);
        document.undo();
        EXPECT_EQ(stack(document), before);
    }
}

TEST(CardObjects, PropertiesOfEveryKindGoThroughOneEdit)
{
    CardDocument document;
    fillDocument(document);
    const ObjectRef boxRef{ObjectKind::Box, 0};
    const ObjectRef lineRef{ObjectKind::Line, 0};
    {
        // A drag: all moves are one step.
        const CardDocument::EditStep drag(document);
        for (qint64 x : {6, 7, 40})
            document.setObjectProperty(boxRef, ObjectProperty::Position, QVariant::fromValue(CardPoint{x, 30}));
    }
    EXPECT_EQ(document.design().objects.boxObjects[0].rect, (CardRect{40, 30, 300, 100}));
    // Moving a line moves both its ends.
    document.setObjectProperty(lineRef, ObjectProperty::Position, QVariant::fromValue(CardPoint{0, 0}),
                               EditMerge::Separate);
    EXPECT_EQ(document.design().objects.lineObjects[0].end, (CardPoint{890, 20}));
    // StartPoint moves the first end alone.
    document.setObjectProperty(lineRef, ObjectProperty::StartPoint, QVariant::fromValue(CardPoint{5, 7}),
                               EditMerge::Separate);
    EXPECT_EQ(document.design().objects.lineObjects[0].start, (CardPoint{5, 7}));
    EXPECT_EQ(document.design().objects.lineObjects[0].end, (CardPoint{890, 20}));
    // A property the kind does not have is no edit.
    const int steps = document.undoStack()->count();
    document.setObjectProperty(lineRef, ObjectProperty::Font, QStringLiteral("Serif"));
    document.setObjectProperty(boxRef, ObjectProperty::Text, QStringLiteral("x"));
    EXPECT_EQ(document.undoStack()->count(), steps);
    EXPECT_FALSE(document.objectProperty(boxRef, ObjectProperty::Rotation).isValid());

    document.undo();
    document.undo();
    document.undo();
    EXPECT_EQ(document.design().objects.boxObjects[0].rect, (CardRect{5, 20, 300, 100}));
    EXPECT_EQ(document.design().objects.lineObjects[0], line("line"));
}

TEST(CardObjectsFile, EveryKindRoundTripsAndWritesTheSameBytesAgain)
{
    const CardDesign design = designOfEveryKind();
    const QByteArray bytes = designData(design, QStringLiteral("7"));
    CardDesign read;
    const DesignReadOutcome outcome = readDesignData(bytes, read);
    ASSERT_TRUE(outcome.result.isOk());
    EXPECT_TRUE(outcome.warning.isEmpty());
    EXPECT_EQ(read.textObjects, design.textObjects);
    EXPECT_EQ(read.objects, design.objects);
    EXPECT_EQ(read.drawingOrder(), design.drawingOrder());
    EXPECT_EQ(designData(read, outcome.qslText), bytes);
}

TEST(CardObjectsFile, TextsWithThePlainLookWriteTodaysBytes)
{
    CardDocument document;
    addText(document, QStringLiteral("a"));
    addText(document, QStringLiteral("b"));
    const QByteArray plain = designData(document.design(), QStringLiteral("1"));
    // The texts' records, then the QSL number, and nothing after it.
    EXPECT_EQ(plain.right(4), QByteArray("\1\0\0\0", 4));
    for (const char *tag : {"TXLK", "BOXS", "LINE", "QRCD", "ORDR"})
        EXPECT_FALSE(plain.contains(tag)) << tag;

    // A look set and taken back, and a box added and deleted, leave no trace.
    document.setObjectProperty(1, ObjectProperty::Rotation, qint64(90));
    document.setObjectProperty(1, ObjectProperty::Rotation, qint64(0), EditMerge::Separate);
    document.addObject(box(QStringLiteral("box"), 1));
    document.restackObject(ObjectRef{ObjectKind::Box, 0}, StackMove::ToBack);
    document.deleteObject(ObjectRef{ObjectKind::Box, 0});
    document.addObject(QrCodeObject());
    document.restackObject(ObjectRef{ObjectKind::QrCode, 0}, StackMove::ToBack);
    document.deleteObject(ObjectRef{ObjectKind::QrCode, 0});
    EXPECT_EQ(designData(document.design(), QStringLiteral("1")), plain);
}

TEST(CardObjectsFile, UnknownBlocksAreSkippedAndCutBlocksLoseOnlyWhatTheyHeld)
{
    const CardDesign design = designOfEveryKind();
    const QByteArray bytes = designData(design, QStringLiteral("7"));

    // A block of a later version before the boxes is skipped.
    QByteArray later = bytes;
    const qsizetype boxes = later.indexOf("BOXS");
    later.insert(boxes, QByteArray("ZZZZ\3\0\0\0abc", 11));
    CardDesign read;
    ASSERT_TRUE(readDesignData(later, read).result.isOk());
    EXPECT_EQ(read.objects, design.objects);

    // Cut inside each block: the texts and every block before the cut are
    // whole, the design opens, and a message says what was lost.
    for (const char *tag : {"TXLK", "BOXS", "LINE", "QRCD", "ORDR"}) {
        const qsizetype at = bytes.indexOf(tag);
        ASSERT_GT(at, 0) << tag;
        for (const qsizetype keep : {qsizetype(10), qsizetype(14)}) {
            CardDesign cut;
            const DesignReadOutcome outcome = readDesignData(bytes.left(at + keep), cut);
            ASSERT_TRUE(outcome.result.isOk()) << tag << keep;
            EXPECT_FALSE(outcome.warning.isEmpty()) << tag << keep;
            EXPECT_EQ(cut.textObjects.size(), design.textObjects.size()) << tag << keep;
            if (QByteArray(tag) == "LINE" || QByteArray(tag) == "QRCD" || QByteArray(tag) == "ORDR") {
                EXPECT_EQ(cut.objects.boxObjects, design.objects.boxObjects) << tag << keep;
            }
            if (QByteArray(tag) == "ORDR") {
                EXPECT_EQ(cut.objects.qrCodes, design.objects.qrCodes) << tag << keep;
            }
            // Whatever was lost, every object drawn is there once.
            EXPECT_EQ(cut.drawingOrder().size(),
                      cut.textObjects.size() + cut.objects.boxObjects.size() + cut.objects.lineObjects.size()
                          + cut.objects.qrCodes.size());
        }
    }
}

TEST(CardObjectsFile, AKindThisVersionDoesNotKnowInTheOrderIsSkipped)
{
    // Kind 6 belongs to no kind this version knows: a later version's.
    const CardDesign design = designOfEveryKind();
    QByteArray bytes = designData(design, QStringLiteral("7"));
    const qsizetype order = bytes.indexOf("ORDR");
    ASSERT_GT(order, 0);
    BlockWriter changed;
    changed.putUInt32(static_cast<quint32>(design.objects.stackingOrder.size() + 1));
    changed.putUInt8(6);
    for (const ObjectKind kind : design.objects.stackingOrder)
        changed.putUInt8(static_cast<quint8>(kind));
    BlockWriter framed;
    framed.putBytes(changed.data());
    bytes = bytes.left(order + 4) + framed.data();
    CardDesign read;
    const DesignReadOutcome outcome = readDesignData(bytes, read);
    ASSERT_TRUE(outcome.result.isOk());
    EXPECT_EQ(read.objects, design.objects);
    EXPECT_EQ(read.drawingOrder(), design.drawingOrder());
    EXPECT_EQ(kindOf(AnyObject(QrCodeObject())), ObjectKind::QrCode);
}
