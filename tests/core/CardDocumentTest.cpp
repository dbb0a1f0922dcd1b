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

TextObjectClass withName(const QString &name)
{
    TextObjectClass object;
    object.name = name;
    return object;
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
        {"Rename", [](CardDocument &d) { d.changeTextObject(1, ObjectProperty::Name, withName("Call")); }},
        {"Set Color",
         [](CardDocument &d) {
             TextObjectClass c;
             c.textRed = 200;
             c.textBlue = 7;
             d.changeTextObject(0, ObjectProperty::Color, c);
         }},
        {"Move", [](CardDocument &d) { d.moveTextObject(1, -4, 900); }},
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
        document.changeTextObject(0, ObjectProperty::Name, withName(typed));
    EXPECT_EQ(document.undoStack()->count(), 3); // two adds and one rename
    // Another field or another object starts a step of its own.
    TextObjectClass text;
    text.text = "Hi";
    document.changeTextObject(0, ObjectProperty::Text, text);
    document.changeTextObject(1, ObjectProperty::Name, withName("B"));
    EXPECT_EQ(document.undoStack()->count(), 5);
    document.changeTextObject(1, ObjectProperty::Name, withName("Bo"));
    EXPECT_EQ(document.undoStack()->count(), 5);
    // After the field lost the focus, typing there again is a new step.
    document.endMergedEdit();
    document.changeTextObject(1, ObjectProperty::Name, withName("Bob"));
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
    document.changeTextObject(0, ObjectProperty::Name, withName("X"));
    document.changeTextObject(0, ObjectProperty::Name, withName("Untitled"));
    EXPECT_EQ(document.undoStack()->count(), 0);
    // A change to the value the object has is no step at all.
    document.changeTextObject(0, ObjectProperty::Name, withName("Untitled"));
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
    document.endMergedEdit(); // the press
    for (int i = 1; i <= 50; ++i)
        document.moveTextObject(0, 50 + i, 50 + 2 * i);
    document.endMergedEdit(); // the release
    EXPECT_EQ(document.undoStack()->count(), 1);
    EXPECT_EQ(document.undoStack()->undoText(), "Move");
    EXPECT_EQ(document.textObjects()[0].xPos, 100);
    document.undo();
    EXPECT_EQ(document.textObjects()[0].xPos, 50);
    EXPECT_EQ(document.textObjects()[0].yPos, 50);
    document.redo();
    EXPECT_EQ(document.textObjects()[0].yPos, 150);

    // A second drag is a second step; one that ends where it began is none.
    document.endMergedEdit();
    document.moveTextObject(0, 1, 1);
    document.endMergedEdit();
    document.moveTextObject(0, 5, 5);
    document.moveTextObject(0, 1, 1);
    document.endMergedEdit();
    EXPECT_EQ(document.undoStack()->count(), 2);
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
    document.moveTextObject(1, 3, 4);
    document.deleteTextObject(0);
    document.undo();
    document.setBackground(picture(Qt::green));
    document.importReport("$$A: bc");
    document.setQslText("9");
    EXPECT_EQ(added.size(), 3);
    EXPECT_EQ(added.at(2).at(0).toLongLong(), 0);
    EXPECT_EQ(removed.size(), 1);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toLongLong(), 1);
    EXPECT_EQ(background.size(), 1);
    EXPECT_EQ(macros.size(), 1);
    EXPECT_EQ(qsl.size(), 1);

    // Edits of objects that are not there change nothing and make no step.
    const int steps = document.undoStack()->count();
    document.deleteTextObject(7);
    document.moveTextObject(-1, 0, 0);
    document.changeTextObject(2, ObjectProperty::Name, withName("x"));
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
    for (int i = 0; i < 100; ++i) {
        document.endMergedEdit();
        document.moveTextObject(0, i, i);
    }
    EXPECT_EQ(document.design().backgroundImage.constBits(), large.constBits());
    document.undoStack()->setIndex(0);
    EXPECT_FALSE(document.design().hasBackground());
    document.undoStack()->setIndex(1);
    EXPECT_EQ(document.design().backgroundImage.constBits(), large.constBits());
}
