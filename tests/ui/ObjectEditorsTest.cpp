// The editors of the objects' own properties: each shows while its kind is
// current, each change of a control is one undo step, and undo shows the
// value as it was. The text's look is a tool window opened from the Edit
// menu and from the panel.

#include "UiTestSupport.h"

#include "core/objects/QsoTableObject.h"
#include "ui/ObjectSelection.h"
#include "ui/editors/ColorControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>

#include <functional>
#include <variant>

namespace {

// What the user does to a control.
struct Spin
{
    // Passed to QSpinBox::setValue, so the spin box's own range clamps it before any change
    // reaches the property.
    int value;
};
struct Choose
{
    // Index passed to QComboBox::setCurrentIndex; the rows pair it with the value it stores, so
    // row 2 of the alignment combo gives AlignRight and row 3 of the level combo gives 3.
    int row;
};
struct Tick
{
    // Passed to QCheckBox::setChecked, which signals only when the state really changes, so a row
    // expecting one new undo step must tick into the state the box does not already have.
    bool on;
};
struct Pick
{
    // Queued as the colour dialog's answer before the control's button is clicked, so the dialog
    // opened by that click returns this colour.
    QColor color;
};
using UserAction = std::variant<Spin, Choose, Tick, Pick>;

// One case of the table test: the kind inserted, the object name of the control, what is done to
// it, and the property read back and compared with expected.
struct EditRow
{
    ObjectKind kind;
    const char *control;
    UserAction action;
    ObjectProperty property;
    QVariant expected; // the property's value after the edit, or its part that part takes
    // Defaults to the whole value; rows whose property is a compound value such as QsoTableText or
    // CardRect give a function that keeps only the field the control edits.
    std::function<QVariant(const QVariant &)> part = [](const QVariant &value) { return value; };
};

// These helpers unpack a compound property and return the one field a row compares, wrapped back
// in a QVariant.
QVariant headerSize(const QVariant &text)
{
    return text.value<QsoTableText>().size;
}
QVariant textBold(const QVariant &text)
{
    return text.value<QsoTableText>().bold;
}
QVariant textColor(const QVariant &text)
{
    return text.value<QsoTableText>().color;
}
QVariant rectSize(const QVariant &rect)
{
    // The width and height are truncated to int, so a 200 by 200 rect compares equal to QSize(200,
    // 200).
    const CardRect r = rect.value<CardRect>();
    return QSize(static_cast<int>(r.width), static_cast<int>(r.height));
}

// Made when asked, after the application, as the values hold colours.
std::vector<EditRow> editRows()
{
    // The opacity spins set only the alpha, as a share of 255: 25 gives 25 * 255 / 100 = 63.75,
    // expected as 64, and 50 gives 127.5, expected as 128, while the red, green and blue stay as
    // they were; a picked fill keeps the old alpha, so BoxFill expects 128, and ticking
    // QrCodeTransparent leaves a white with alpha 0.
    return {
        {ObjectKind::Box, "BoxOutlineWidth", Spin{7}, ObjectProperty::OutlineWidth, qint64(7)},
        {ObjectKind::Box, "BoxCornerRadius", Spin{12}, ObjectProperty::CornerRadius, qint64(12)},
        {ObjectKind::Box, "BoxFillOpacity", Spin{25}, ObjectProperty::FillColor, QColor(255, 255, 255, 64)},
        {ObjectKind::Box, "BoxFill", Pick{QColor(10, 20, 30)}, ObjectProperty::FillColor, QColor(10, 20, 30, 128)},
        {ObjectKind::Box, "BoxOutline", Pick{QColor(200, 0, 0)}, ObjectProperty::OutlineColor, QColor(200, 0, 0)},
        {ObjectKind::Line, "LineWidth", Spin{9}, ObjectProperty::OutlineWidth, qint64(9)},
        {ObjectKind::Line, "LineColor", Pick{QColor(0, 0, 255)}, ObjectProperty::OutlineColor, QColor(0, 0, 255)},
        {ObjectKind::Text, "TextLookAlignment", Choose{2}, ObjectProperty::Alignment, qint64(AlignRight)},
        {ObjectKind::Text, "TextLookRotation", Spin{-90}, ObjectProperty::Rotation, qint64(-90)},
        {ObjectKind::Text, "TextLookOutlineWidth", Spin{3}, ObjectProperty::OutlineWidth, qint64(3)},
        {ObjectKind::Text, "TextLookOutline", Pick{QColor(255, 255, 0)}, ObjectProperty::OutlineColor,
         QColor(255, 255, 0)},
        {ObjectKind::Text, "TextLookShadowOffset", Spin{5}, ObjectProperty::ShadowOffset, qint64(5)},
        {ObjectKind::Text, "TextLookShadowOpacity", Spin{100}, ObjectProperty::ShadowColor, QColor(0, 0, 0)},
        // A background that was fully transparent becomes opaque when its colour is picked.
        {ObjectKind::Text, "TextLookBackground", Pick{QColor(0, 128, 0)}, ObjectProperty::FillColor, QColor(0, 128, 0)},
        {ObjectKind::Text, "TextLookPadding", Spin{6}, ObjectProperty::Padding, qint64(6)},
        {ObjectKind::Text, "TextLookCornerRadius", Spin{4}, ObjectProperty::CornerRadius, qint64(4)},
        {ObjectKind::QsoTable, "QsoTableHeaderSize", Spin{40}, ObjectProperty::TableHeaderText, qint64(40), headerSize},
        {ObjectKind::QsoTable, "QsoTableBodyBold", Tick{true}, ObjectProperty::TableBodyText, true, textBold},
        {ObjectKind::QsoTable, "QsoTableHeaderColor", Pick{QColor(0, 0, 128)}, ObjectProperty::TableHeaderText,
         QColor(0, 0, 128), textColor},
        {ObjectKind::QsoTable, "QsoTableLineColor", Pick{QColor(128, 128, 128)}, ObjectProperty::OutlineColor,
         QColor(128, 128, 128)},
        {ObjectKind::QsoTable, "QsoTableRowFillOpacity", Spin{50}, ObjectProperty::FillColor, QColor(0, 0, 0, 128)},
        {ObjectKind::QrCode, "QrCodeLevel", Choose{3}, ObjectProperty::ErrorCorrection, qint64(3)},
        // The code stays square.
        {ObjectKind::QrCode, "QrCodeSize", Spin{200}, ObjectProperty::Rect, QSize(200, 200), rectSize},
        {ObjectKind::QrCode, "QrCodeQuietZone", Spin{6}, ObjectProperty::QuietZone, qint64(6)},
        {ObjectKind::QrCode, "QrCodeDarkColor", Pick{QColor(0, 0, 128)}, ObjectProperty::DarkColor, QColor(0, 0, 128)},
        {ObjectKind::QrCode, "QrCodeLightColor", Pick{QColor(255, 255, 200)}, ObjectProperty::LightColor,
         QColor(255, 255, 200)},
        {ObjectKind::QrCode, "QrCodeTransparent", Tick{true}, ObjectProperty::LightColor, QColor(255, 255, 255, 0)},
    };
}

} // namespace

// Adds helpers that build a window with one object of a given kind and drive its editor controls
// by object name.
class ObjectEditorsTest : public DesignerWindowTest
{
protected:
    // A window on blank stock whose current object is a new one of kind.
    DesignerWindow *windowWith(ObjectKind kind)
    {
        DesignerWindow *window = makeWindow();
        // Every case starts from the same 140 by 90 mm blank card before its object is inserted.
        window->document().setBlankStock(CardSize::fromMillimetres(140, 90), BlankStock());
        insert(window, kind);
        return window;
    }

    // Each kind is inserted the way the user would, through a menu action or the add-text call;
    // Picture has no such path here, so asking for one fails the test.
    static void insert(DesignerWindow *window, ObjectKind kind)
    {
        switch (kind) {
        case ObjectKind::Text: window->editAddTextObject(); break;
        case ObjectKind::Box: window->actions().insertBox->trigger(); break;
        case ObjectKind::Line: window->actions().insertLine->trigger(); break;
        case ObjectKind::QsoTable: window->actions().insertQsoTable->trigger(); break;
        case ObjectKind::QrCode: window->actions().insertQrCode->trigger(); break;
        case ObjectKind::Picture: FAIL() << "a picture comes from a file"; break;
        }
        // The editors follow the current object, so the new object must be current before any
        // control is driven.
        ASSERT_EQ(window->selection().current().kind, kind);
    }

    // Does action to the control named name; returns what the control shows.
    QVariant act(DesignerWindow *window, const char *name, const UserAction &action)
    {
        // Exactly one branch runs, chosen by the alternative the action holds, and each casts the
        // named control to the type that alternative drives.
        if (const auto *spin = std::get_if<Spin>(&action))
            control<QSpinBox>(window, name)->setValue(spin->value);
        else if (const auto *choose = std::get_if<Choose>(&action))
            control<QComboBox>(window, name)->setCurrentIndex(choose->row);
        else if (const auto *tick = std::get_if<Tick>(&action))
            control<QCheckBox>(window, name)->setChecked(tick->on);
        else if (const auto *pick = std::get_if<Pick>(&action)) {
            // The answer goes in first because the click opens the dialog at once.
            dialogs.colorAnswers.push_back(pick->color);
            control<ColorControl>(window, name)->button()->click();
        }
        // Reading back through shown gives what the control holds after it applied the action,
        // clamping included.
        return shown(window, name, action);
    }

    // Picks the control type from the alternative alone, so the value inside the action is
    // ignored; anything not Spin, Choose or Tick is read as a ColorControl.
    static QVariant shown(DesignerWindow *window, const char *name, const UserAction &action)
    {
        if (std::holds_alternative<Spin>(action))
            return control<QSpinBox>(window, name)->value();
        if (std::holds_alternative<Choose>(action))
            return control<QComboBox>(window, name)->currentIndex();
        if (std::holds_alternative<Tick>(action))
            return control<QCheckBox>(window, name)->isChecked();
        return control<ColorControl>(window, name)->color();
    }
};

TEST_F(ObjectEditorsTest, EachControlChangesItsPropertyInOneUndoStepThatUndoShowsBack)
{
    // Each row builds its own window, so no row's edit carries into the next.
    for (const EditRow &row : editRows()) {
        SCOPED_TRACE(row.control);
        DesignerWindow *window = windowWith(row.kind);
        CardDocument &document = window->document();
        const ObjectRef ref = window->selection().current();
        // The property, the control's display and the undo count are all captured before acting,
        // so undo can be checked against them.
        const QVariant before = document.objectProperty(ref, row.property);
        const QVariant shownBefore = shown(window, row.control, row.action);
        const int steps = document.undoStack()->count();

        act(window, row.control, row.action);
        // Only the field given by part is compared after the edit and after redo.
        EXPECT_EQ(row.part(document.objectProperty(ref, row.property)), row.expected);
        // Each control change must add exactly one undo step.
        EXPECT_EQ(document.undoStack()->count(), steps + 1);

        window->actions().editUndo->trigger();
        // Undo is checked on the whole value, not the part, so it must restore every field of a
        // compound property.
        EXPECT_EQ(document.objectProperty(ref, row.property), before);
        // Undo must also refresh the control, not only the document.
        EXPECT_EQ(shown(window, row.control, row.action), shownBefore);
        window->actions().editRedo->trigger();
        EXPECT_EQ(row.part(document.objectProperty(ref, row.property)), row.expected);
        // The window is deleted before the next row makes its own.
        delete window;
    }
}

// Both a held key and a typed number must each land as a single undo step.
TEST_F(ObjectEditorsTest, ASpinBoxHeldDownOrTypedIntoIsOneStep)
{
    DesignerWindow *window = windowWith(ObjectKind::Box);
    CardDocument &document = window->document();
    auto *width = control<QSpinBox>(window, "BoxOutlineWidth");
    const int steps = document.undoStack()->count();

    // The up key held: repeated presses, one release at the end.
    for (int press = 0; press < 4; ++press) {
        // Four presses of Up, the last three marked auto-repeat (press > 0).
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), press > 0);
        QApplication::sendEvent(width, &down);
        // The first three presses are followed by auto-repeat releases, as for a held key; the
        // fourth has none, and the plain release below ends the hold.
        if (press < 3) {
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(width, &up);
        }
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(width, &release);
    const int held = width->value();
    // The width starts at 0, as the final undo shows, so four presses raise it to at least 4.
    EXPECT_GE(held, 4);
    EXPECT_EQ(document.objectProperty(window->selection().current(), ObjectProperty::OutlineWidth), qint64(held));
    // The whole hold, however many steps the value moved, is one undo step.
    EXPECT_EQ(document.undoStack()->count(), steps + 1);

    // A number typed and entered.
    width->selectAll();
    // With all text selected, typing replaces the held value, and Return commits it as the second
    // step.
    QTest::keyClicks(width, "25");
    QTest::keyClick(width, Qt::Key_Return);
    EXPECT_EQ(document.objectProperty(window->selection().current(), ObjectProperty::OutlineWidth), qint64(25));
    EXPECT_EQ(document.undoStack()->count(), steps + 2);
    // Two undos walk back through both steps: first to the held value, then to the starting 0.
    window->actions().editUndo->trigger();
    EXPECT_EQ(width->value(), held);
    window->actions().editUndo->trigger();
    EXPECT_EQ(width->value(), 0);
}

TEST_F(ObjectEditorsTest, EachEditorShowsOnlyWhileItsKindIsCurrent)
{
    struct Row
    {
        ObjectKind kind;
        const char *editor; // nullptr: the text's own controls
    };
    const Row rows[] = {{ObjectKind::Box, "BoxEditor"},
                        {ObjectKind::Line, "LineEditor"},
                        {ObjectKind::QsoTable, "QsoTableEditor"},
                        {ObjectKind::QrCode, "QrCodeEditor"},
                        {ObjectKind::Text, nullptr}};
    // One window is kept for all rows, so each insert makes an object of a new kind current in the
    // same window.
    DesignerWindow *window = windowWith(ObjectKind::Box);
    for (const Row &row : rows) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        insert(window, row.kind);
        // Only the editor named by the row may be visible; a null editor, for text, leaves all
        // five hidden, PictureEditor included, which no row inserts.
        for (const char *editor : {"BoxEditor", "LineEditor", "QsoTableEditor", "QrCodeEditor", "PictureEditor"})
            EXPECT_EQ(control<QWidget>(window, editor)->isVisible(), row.editor && qstrcmp(editor, row.editor) == 0)
                << editor;
        // The text look is checked by enabled rather than visible, since it is its own tool window
        // that stays hidden until opened.
        EXPECT_EQ(control<QWidget>(window, "TextLookEditor")->isEnabled(), row.kind == ObjectKind::Text);
    }
    // An empty ObjectRef leaves no object current, and then every editor is hidden.
    window->selectObject(ObjectRef{});
    for (const char *editor : {"BoxEditor", "LineEditor", "QsoTableEditor", "QrCodeEditor", "PictureEditor"})
        EXPECT_FALSE(control<QWidget>(window, editor)->isVisible()) << editor;
}

TEST_F(ObjectEditorsTest, TextLookOpensFromTheMenuAndTheLookButtonWhileATextIsCurrent)
{
    DesignerWindow *window = windowWith(ObjectKind::Box);
    QAction *item = window->actions().editTextLook;
    auto *button = control<QPushButton>(window, "PushButtonTextLook");
    auto *look = control<QWidget>(window, "TextLookEditor");
    // The look editor is a top-level window of its own and starts hidden.
    EXPECT_TRUE(look->isWindow());
    EXPECT_FALSE(look->isVisible());
    // With only a box current, both the menu item and the button are disabled.
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(button->isEnabled());

    insert(window, ObjectKind::Text);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    item->trigger();
    EXPECT_TRUE(look->isVisible());
    // Closed so the click on the button can be seen opening it again.
    look->close();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(look->isVisible());

    // Another text's look is shown in the open window.
    control<QSpinBox>(window, "TextLookRotation")->setValue(90);
    insert(window, ObjectKind::Text);
    // The second text shows its own rotation of 0, not the 90 just set.
    EXPECT_EQ(control<QSpinBox>(window, "TextLookRotation")->value(), 0);
    // Selecting text number 0 goes back to the first text, whose look shows 90 again.
    window->selectObject(qint64(0));
    EXPECT_EQ(control<QSpinBox>(window, "TextLookRotation")->value(), 90);
}
