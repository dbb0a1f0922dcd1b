#include "core/CardDocument.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

namespace {

QImage picture(QColor color)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QVariant at(qint64 x, qint64 y)
{
    return QVariant::fromValue(CardPoint{x, y});
}

void rename(CardDocument &document, qint64 index, const QString &name)
{
    document.setObjectProperty(index, ObjectProperty::Name, name);
}

// The parts of a document that an edit may change.
struct State
{
    QList<TextObjectClass> objects;
    qint64 backgroundKey;
    QStringList macros;
    QString qsl;
    bool operator==(const State &) const = default;
};

State stateOf(const CardDocument &document)
{
    return {document.textObjects(), document.design().backgroundImage.cacheKey(),
            document.design().macroName + document.design().macroString, document.qslText()};
}

} // namespace

// Every kind of edit is one step that undo takes back and redo makes again,
// with the undo text the Edit menu shows.
TEST(CardDocument, EveryEditUndoesAndRedoesAsOneStep)
{
    struct Case
    {
        const char *undoText;
        std::function<void(CardDocument &)> edit;
    };
    const Case cases[] = {
        {"Add Text Object", [](CardDocument &d) { d.addTextObject(); }},
        {"Delete", [](CardDocument &d) { d.deleteTextObject(0); }},
        {"Rename", [](CardDocument &d) { rename(d, 1, "Call"); }},
        {"Set Color",
         [](CardDocument &d) {
             d.setObjectProperty(0, ObjectProperty::Color, QVariant::fromValue(ColorChannels{200, 0, 7}),
                                 EditMerge::Separate);
         }},
        {"Move", [](CardDocument &d) { d.setObjectProperty(1, ObjectProperty::Position, at(-4, 900)); }},
        {"Set Background Image", [](CardDocument &d) { d.setBackground(picture(Qt::blue)); }},
        {"Import Report", [](CardDocument &d) { d.importReport("$$NAME: Ann\r\n$$QTH: Oslo"); }},
        {"Change QSL Number", [](CardDocument &d) { d.setQslText("77"); }},
        {"Increment QSL Number", [](CardDocument &d) { d.incrementQslNumber(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.undoText);
        CardDocument document;
        document.addTextObject();
        document.addTextObject();
        document.setBackground(picture(Qt::red));
        document.setQslText("12");
        document.undoStack()->clear();
        const State before = stateOf(document);

        c.edit(document);
        const State after = stateOf(document);
        EXPECT_FALSE(after == before);
        EXPECT_EQ(document.undoStack()->count(), 1);
        EXPECT_EQ(document.undoStack()->undoText(), c.undoText);
        EXPECT_TRUE(document.isModified());

        document.undo();
        EXPECT_TRUE(stateOf(document) == before);
        EXPECT_FALSE(document.isModified());
        document.redo();
        EXPECT_TRUE(stateOf(document) == after);
    }
}

TEST(CardDocument, TypingMergesPerFieldUntilTheEditEnds)
{
    CardDocument document;
    document.addTextObject();
    document.addTextObject();
    for (const char *typed : {"U", "Un", "Unt"})
        rename(document, 0, typed);
    EXPECT_EQ(document.undoStack()->count(), 3); // two adds and one rename
    // Another field or another object starts a step of its own.
    document.setObjectProperty(0, ObjectProperty::Text, QStringLiteral("Hi"));
    rename(document, 1, "B");
    EXPECT_EQ(document.undoStack()->count(), 5);
    rename(document, 1, "Bo");
    EXPECT_EQ(document.undoStack()->count(), 5);
    // After the field lost the focus, typing there again is a new step.
    document.endEditStep();
    rename(document, 1, "Bob");
    EXPECT_EQ(document.undoStack()->count(), 6);

    document.undo();
    EXPECT_EQ(document.textObjects()[1].name, "Bo");
    document.undo();
    EXPECT_EQ(document.textObjects()[1].name, "Untitled");
    document.undo();
    document.undo();
    EXPECT_EQ(document.textObjects()[0].name, "Untitled");

    // Typing back to where the step began leaves no step behind.
    document.undoStack()->clear();
    rename(document, 0, "X");
    rename(document, 0, "Untitled");
    EXPECT_EQ(document.undoStack()->count(), 0);
    // A change to the value the object has is no step at all.
    rename(document, 0, "Untitled");
    EXPECT_EQ(document.undoStack()->count(), 0);

    // Typed QSL digits merge the same way; increments do not.
    document.setQslText("4");
    document.setQslText("42");
    EXPECT_EQ(document.undoStack()->count(), 1);
    document.incrementQslNumber();
    document.incrementQslNumber();
    EXPECT_EQ(document.qslText(), "44");
    EXPECT_EQ(document.undoStack()->count(), 3);
    document.undo();
    document.undo();
    document.undo();
    EXPECT_EQ(document.qslText(), "");
}

TEST(CardDocument, ADragIsOneStepFromPressToRelease)
{
    CardDocument document;
    document.addTextObject();
    document.undoStack()->clear();
    {
        const CardDocument::EditStep drag(document); // from the press to the release
        for (int i = 1; i <= 50; ++i)
            document.setObjectProperty(0, ObjectProperty::Position, at(50 + i, 50 + 2 * i));
    }
    EXPECT_EQ(document.undoStack()->count(), 1);
    EXPECT_EQ(document.undoStack()->undoText(), "Move");
    EXPECT_EQ(document.textObjects()[0].xPos, 100);
    document.undo();
    EXPECT_EQ(document.textObjects()[0].xPos, 50);
    EXPECT_EQ(document.textObjects()[0].yPos, 50);
    document.redo();
    EXPECT_EQ(document.textObjects()[0].yPos, 150);

    // A second drag is a second step; one that ends where it began is none.
    {
        const CardDocument::EditStep drag(document);
        document.setObjectProperty(0, ObjectProperty::Position, at(1, 1));
    }
    {
        const CardDocument::EditStep drag(document);
        document.setObjectProperty(0, ObjectProperty::Position, at(5, 5));
        document.setObjectProperty(0, ObjectProperty::Position, at(1, 1));
    }
    EXPECT_EQ(document.undoStack()->count(), 2);
}

// A separate edit is a step of its own, and the edit after it starts
// another, even when it changed nothing (a colour dialog cancelled).
TEST(CardDocument, SeparateEditsEndTheOpenStep)
{
    CardDocument document;
    document.addTextObject();
    document.undoStack()->clear();
    rename(document, 0, "A");
    document.setObjectProperty(0, ObjectProperty::Name, QStringLiteral("AB"), EditMerge::Separate);
    rename(document, 0, "ABC");
    EXPECT_EQ(document.undoStack()->count(), 3);
    document.setObjectProperty(0, ObjectProperty::Color, document.objectProperty(0, ObjectProperty::Color),
                               EditMerge::Separate);
    EXPECT_EQ(document.undoStack()->count(), 3);
    rename(document, 0, "ABCD");
    EXPECT_EQ(document.undoStack()->count(), 4);

    document.setQslText("5");
    document.setQslText("6", EditMerge::Separate);
    document.setQslText("7");
    EXPECT_EQ(document.undoStack()->count(), 7);
    document.undo();
    EXPECT_EQ(document.qslText(), "6");
}

// Every property reads back as it was set, changes only its own fields, and
// undo puts back the exact value a design file held, also one that is out
// of the range the window offers (colour channels over 255, positions far
// beyond 32 bits, a style value of 2).
TEST(CardDocument, PropertiesChangeTheirOwnFieldsAndUndoExactly)
{
    TextObjectClass original = CardDesign::defaultTextObject();
    original.textRed = 300;
    original.textGreen = -5;
    original.textBlue = 1000;
    original.xPos = qint64(1) << 40;
    original.yPos = -(qint64(1) << 35);
    original.textBold = 2;
    original.textSize = qint64(1) << 33;

    struct Case
    {
        ObjectProperty property;
        QVariant value;
        std::function<void(TextObjectClass &)> expected;
    };
    const Case cases[] = {
        {ObjectProperty::Name, QStringLiteral("Call"), [](TextObjectClass &o) { o.name = "Call"; }},
        {ObjectProperty::Text, QStringLiteral("$$NUM"), [](TextObjectClass &o) { o.text = "$$NUM"; }},
        {ObjectProperty::Font, QStringLiteral("Serif"), [](TextObjectClass &o) { o.font = "Serif"; }},
        {ObjectProperty::Size, qint64(40), [](TextObjectClass &o) { o.textSize = 40; }},
        {ObjectProperty::Bold, qint64(1), [](TextObjectClass &o) { o.textBold = 1; }},
        {ObjectProperty::Italic, qint64(1), [](TextObjectClass &o) { o.textItalic = 1; }},
        {ObjectProperty::Underline, qint64(1), [](TextObjectClass &o) { o.textUnderline = 1; }},
        {ObjectProperty::Color, QVariant::fromValue(ColorChannels::of(QColor(1, 2, 3))),
         [](TextObjectClass &o) {
             o.textRed = 1;
             o.textGreen = 2;
             o.textBlue = 3;
         }},
        {ObjectProperty::Position, at(7, -9),
         [](TextObjectClass &o) {
             o.xPos = 7;
             o.yPos = -9;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(changeText(c.property).toStdString());
        CardDesign design;
        design.textObjects = {CardDesign::defaultTextObject(), original};
        CardDocument document;
        document.replaceDesign(design, "1");

        document.setObjectProperty(1, c.property, c.value);
        TextObjectClass expected = original;
        c.expected(expected);
        EXPECT_TRUE(document.textObjects()[1] == expected);
        EXPECT_EQ(document.objectProperty(1, c.property), c.value);
        EXPECT_TRUE(document.textObjects()[0] == CardDesign::defaultTextObject());
        EXPECT_EQ(document.undoStack()->undoText(), changeText(c.property));

        document.undo();
        EXPECT_TRUE(document.textObjects()[1] == original);
        document.redo();
        EXPECT_TRUE(document.textObjects()[1] == expected);
    }
}

// Add and delete are the same change run one way or the other: undoing a
// delete puts the very object back at its place.
TEST(CardDocument, DeleteAndAddUndoToTheSameObjects)
{
    CardDocument document;
    for (const char *name : {"a", "b", "c"}) {
        const qint64 index = document.addTextObject();
        rename(document, index, name);
    }
    document.setObjectProperty(1, ObjectProperty::Position, at(-3, qint64(1) << 40));
    const QList<TextObjectClass> before = document.textObjects();
    const int steps = document.undoStack()->count();
    document.deleteTextObject(1);
    ASSERT_EQ(document.textObjects().size(), 2);
    EXPECT_EQ(document.textObjects()[1].name, "c");
    document.undo();
    EXPECT_TRUE(document.textObjects() == before);
    document.redo();
    document.undo();
    EXPECT_TRUE(document.textObjects() == before);

    document.undoStack()->setIndex(0);
    EXPECT_TRUE(document.textObjects().isEmpty());
    document.undoStack()->setIndex(steps);
    EXPECT_TRUE(document.textObjects() == before);
}

TEST(CardDocument, SignalsNameWhatChanged)
{
    CardDocument document;
    QSignalSpy added(&document, &CardDocument::objectAdded);
    QSignalSpy removed(&document, &CardDocument::objectRemoved);
    QSignalSpy changed(&document, &CardDocument::objectChanged);
    QSignalSpy background(&document, &CardDocument::backgroundChanged);
    QSignalSpy macros(&document, &CardDocument::macrosChanged);
    QSignalSpy qsl(&document, &CardDocument::qslTextChanged);

    document.addTextObject();
    document.addTextObject();
    document.setObjectProperty(1, ObjectProperty::Position, at(3, 4));
    document.deleteTextObject(0);
    document.undo();
    document.setBackground(picture(Qt::green));
    document.importReport("$$A: bc");
    document.setQslText("9");
    EXPECT_EQ(added.size(), 3);
    EXPECT_EQ(added.at(2).at(0).value<ObjectRef>(), ObjectRef::text(0));
    EXPECT_EQ(removed.size(), 1);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<ObjectRef>(), ObjectRef::text(1));
    EXPECT_EQ(background.size(), 1);
    EXPECT_EQ(macros.size(), 1);
    EXPECT_EQ(qsl.size(), 1);

    // Edits of objects that are not there change nothing and make no step.
    const int steps = document.undoStack()->count();
    document.deleteTextObject(7);
    document.setObjectProperty(-1, ObjectProperty::Position, at(0, 0));
    rename(document, 2, "x");
    EXPECT_EQ(document.undoStack()->count(), steps);
}

TEST(CardDocument, ModifiedFollowsEditsUndoAndSave)
{
    QTemporaryDir dir;
    CardDocument document;
    QSignalSpy modified(&document, &CardDocument::modifiedChanged);
    EXPECT_FALSE(document.isModified());
    document.addTextObject();
    EXPECT_TRUE(document.isModified());
    document.undo();
    EXPECT_FALSE(document.isModified());
    document.redo();
    EXPECT_TRUE(document.isModified());

    // A failed save keeps the mark and takes no file.
    EXPECT_FALSE(document.save(dir.filePath("missing/card.qsl")).isOk());
    EXPECT_TRUE(document.isModified());
    EXPECT_TRUE(document.fileName().isEmpty());

    const QString path = dir.filePath("card.qsl");
    QSignalSpy file(&document, &CardDocument::fileNameChanged);
    ASSERT_TRUE(document.save(path).isOk());
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.fileName(), path);
    EXPECT_EQ(file.size(), 1);

    // Undo past the save is a change again, redo back to it is clean.
    document.undo();
    EXPECT_TRUE(document.isModified());
    document.redo();
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(modified.size(), 6);

    CardDocument opened;
    const DesignReadOutcome outcome = opened.load(path);
    ASSERT_TRUE(outcome.result.isOk());
    EXPECT_EQ(opened.textObjects().size(), 1);
    EXPECT_EQ(opened.fileName(), path);
    EXPECT_FALSE(opened.isModified());
    EXPECT_EQ(opened.undoStack()->count(), 0);
}

// A step holds what changed; the background picture is shared, not copied,
// however many steps there are.
TEST(CardDocument, StepsShareTheBackgroundPicture)
{
    CardDocument document;
    QImage large(2000, 1000, QImage::Format_RGB32);
    large.fill(Qt::white);
    document.setBackground(large);
    document.addTextObject();
    for (int i = 0; i < 100; ++i)
        document.setObjectProperty(0, ObjectProperty::Position, at(i, i), EditMerge::Separate);
    EXPECT_EQ(document.design().backgroundImage.constBits(), large.constBits());
    document.undoStack()->setIndex(0);
    EXPECT_FALSE(document.design().hasBackground());
    document.undoStack()->setIndex(1);
    EXPECT_EQ(document.design().backgroundImage.constBits(), large.constBits());
}
