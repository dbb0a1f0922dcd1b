#include "UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFontDatabase>
#include <QScreen>
#include <QTemporaryDir>

#include "core/DesignFile.h"

namespace {

// A point on a check box's indicator (its empty right part takes no clicks).
const QPoint kOnTheBox(8, 10);

QStringList rows(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

int selectedRow(QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.constFirst());
}

TextObjectClass objectFromFile(const QString &name, const QString &font, qint64 size, qint64 bold)
{
    TextObjectClass object;
    object.name = name;
    object.text = name + " text";
    object.font = font;
    object.textSize = size;
    object.textBold = bold;
    object.textRed = 10;
    object.textGreen = 20;
    object.textBlue = 30;
    object.xPos = 7;
    object.yPos = 9;
    return object;
}

// Opens objects as a design file can hold them in window.
void openObjects(DesignerWindow *window, const QList<TextObjectClass> &objects)
{
    QTemporaryDir dir;
    CardDesign design;
    design.textObjects = objects;
    const QString path = dir.filePath("objects.qsl");
    ASSERT_TRUE(SaveDataFile(path, design, "1").isOk());
    ASSERT_TRUE(window->openDesign(path));
}

} // namespace

using ObjectListPanelTest = DesignerWindowTest;

TEST_F(ObjectListPanelTest, AddingSelectsTheNewRowAndLoadsThePanel)
{
    DesignerWindow *window = makeWindow();
    auto *list = control<QListWidget>(window, "ListboxObjects");
    auto *name = control<QLineEdit>(window, "TextFieldName");
    auto *text = control<QLineEdit>(window, "TextFieldText");

    // Panel contents typed while nothing is current go into no object.
    QTest::keyClicks(name, "stray");
    QTest::mouseClick(control<QPushButton>(window, "PushButtonAddText"), Qt::LeftButton);

    const CardDesign &design = window->design();
    ASSERT_EQ(design.textObjects.size(), 1);
    EXPECT_EQ(rows(list), QStringList{"Untitled"});
    EXPECT_EQ(selectedRow(list), 0);
    EXPECT_EQ(window->currentObjectNum(), 0);
    EXPECT_EQ(name->text(), "Untitled");
    EXPECT_EQ(text->text(), "Text");
    EXPECT_EQ(design.textObjects[0].name, "Untitled");
    EXPECT_EQ(design.textObjects[0].text, "Text");
    EXPECT_EQ(design.textObjects[0].textSize, 18);
    EXPECT_EQ(control<QComboBox>(window, "ComboBoxTextSize")->currentText(), "18");

    // Edit the first object, then add a second: the first keeps the panel's values.
    QTest::mouseClick(control<QCheckBox>(window, "CheckBoxItalic"), Qt::LeftButton, {}, kOnTheBox);
    text->setText("First");
    QTest::mouseClick(control<QPushButton>(window, "PushButtonAddText"), Qt::LeftButton);
    ASSERT_EQ(design.textObjects.size(), 2);
    EXPECT_EQ(rows(list), (QStringList{"Untitled", "Untitled"}));
    EXPECT_EQ(selectedRow(list), 1);
    EXPECT_EQ(window->currentObjectNum(), 1);
    EXPECT_EQ(design.textObjects[0].text, "First");
    EXPECT_EQ(design.textObjects[0].textItalic, 1);
    EXPECT_EQ(design.textObjects[1].textItalic, 0);
    EXPECT_FALSE(control<QCheckBox>(window, "CheckBoxItalic")->isChecked());
    EXPECT_EQ(text->text(), "Text");
}

TEST_F(ObjectListPanelTest, DeletingLeavesNothingSelectedAndThePanelWritesNowhere)
{
    DesignerWindow *window = makeWindow();
    auto *list = control<QListWidget>(window, "ListboxObjects");
    auto *name = control<QLineEdit>(window, "TextFieldName");
    QAction *clear = window->actions().editClear;
    const CardDesign &design = window->design();
    for (int i = 0; i < 3; ++i)
        window->editAddTextObject();
    window->document().setObjectProperty(2, ObjectProperty::Position, QVariant::fromValue(CardPoint{222, 50}));

    clickRow(window, 1);
    EXPECT_EQ(window->currentObjectNum(), 1);
    QTest::keyClicks(name, "X"); // the panel now shows "UntitledX"
    EXPECT_TRUE(clear->isEnabled());
    clear->trigger();

    ASSERT_EQ(design.textObjects.size(), 2);
    EXPECT_EQ(rows(list), (QStringList{"Untitled", "Untitled"}));
    EXPECT_EQ(design.textObjects[1].xPos, 222);
    EXPECT_EQ(window->currentObjectNum(), -1);
    EXPECT_EQ(selectedRow(list), -1);
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_EQ(name->text(), "UntitledX"); // still the deleted object's values

    // Selecting a row now writes the panel into no object.
    clickRow(window, 0);
    EXPECT_EQ(design.textObjects[0].name, "Untitled");
    EXPECT_EQ(design.textObjects[1].name, "Untitled");
    EXPECT_EQ(name->text(), "Untitled");

    // Deleting with nothing current changes nothing.
    window->selectObject(-1);
    window->editClear();
    EXPECT_EQ(design.textObjects.size(), 2);
}

TEST_F(ObjectListPanelTest, RenamingChangesTheOneRowWithoutRebuildingTheList)
{
    DesignerWindow *window = makeWindow();
    auto *list = control<QListWidget>(window, "ListboxObjects");
    auto *name = control<QLineEdit>(window, "TextFieldName");
    for (int i = 0; i < 3; ++i)
        window->editAddTextObject();
    QListWidgetItem *row2 = list->item(2);
    QListWidgetItem *row0 = list->item(0);

    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClicks(name, "Ca");
    EXPECT_EQ(window->design().textObjects[2].name, "Ca");
    EXPECT_EQ(row2->text(), "Ca");
    QTest::keyClicks(name, "ll");
    EXPECT_EQ(list->item(2), row2);
    EXPECT_EQ(list->item(0), row0);
    EXPECT_EQ(rows(list), (QStringList{"Untitled", "Untitled", "Call"}));
    EXPECT_EQ(window->design().textObjects[2].name, "Call");
}

TEST_F(ObjectListPanelTest, ClickingTheSelectedRowRunsNothing)
{
    DesignerWindow *window = makeWindow();
    window->editAddTextObject();
    window->editAddTextObject();
    auto *text = control<QLineEdit>(window, "TextFieldText");
    text->setText("typed");
    const int steps = window->document().undoStack()->count();
    clickRow(window, 1);
    EXPECT_EQ(window->design().textObjects[1].text, "typed");
    EXPECT_EQ(text->text(), "typed");
    EXPECT_EQ(window->document().undoStack()->count(), steps);
}

// A change made outside the panel (undo, another view) shows at once.
TEST_F(ObjectListPanelTest, PanelFollowsChangesOfTheCurrentObject)
{
    DesignerWindow *window = makeWindow();
    window->editAddTextObject();
    auto *name = control<QLineEdit>(window, "TextFieldName");
    QTest::keyClicks(name, "X");
    EXPECT_EQ(window->design().textObjects[0].name, "UntitledX");
    window->document().undo();
    EXPECT_EQ(name->text(), "Untitled");
    EXPECT_EQ(control<QListWidget>(window, "ListboxObjects")->item(0)->text(), "Untitled");
    window->document().setObjectProperty(0, ObjectProperty::Bold, qint64(1));
    EXPECT_TRUE(control<QCheckBox>(window, "CheckBoxBold")->isChecked());
}

// A font that is not installed (a new object's Helvetica on a system without
// it, a font named in a design file) is shown as an extra row with its own
// name and kept; selecting objects never changes an object. So is a size
// that is not in the list.
TEST_F(ObjectListPanelTest, ValuesNotInTheListsAreShownAndKept)
{
    DesignerWindow *window = makeWindow();
    auto *fonts = control<QComboBox>(window, "PopupMenuFont");
    auto *sizes = control<QComboBox>(window, "ComboBoxTextSize");
    ASSERT_GE(fonts->count(), 2) << "needs two installed fonts";
    const int families = fonts->count();
    const QString fontA = fonts->itemText(0);
    const QString fontB = fonts->itemText(1);
    ASSERT_FALSE(QFontDatabase::families().contains("Helvetica")) << "needs a system without Helvetica";

    // New objects: the font stays Helvetica through selecting back and forth.
    window->editAddTextObject();
    window->editAddTextObject();
    clickRow(window, 0);
    clickRow(window, 1);
    EXPECT_EQ(window->design().textObjects[0].font, "Helvetica");
    EXPECT_EQ(window->design().textObjects[1].font, "Helvetica");
    EXPECT_EQ(fonts->currentText(), "Helvetica");
    EXPECT_EQ(fonts->count(), families + 1);

    // As a design file can hold them: a size not in the list, an unknown font, bold 2.
    window = makeWindow();
    fonts = control<QComboBox>(window, "PopupMenuFont");
    sizes = control<QComboBox>(window, "ComboBoxTextSize");
    const CardDesign &design = window->design();
    openObjects(window, {objectFromFile("A", fontB, 24, 1), objectFromFile("B", "No Such Font Family", 19, 2)});
    EXPECT_EQ(window->currentObjectNum(), -1);

    clickRow(window, 0);
    EXPECT_EQ(fonts->currentText(), fontB);
    EXPECT_EQ(fonts->count(), families); // the extra row goes when not needed
    EXPECT_EQ(sizes->currentText(), "24");
    EXPECT_TRUE(control<QCheckBox>(window, "CheckBoxBold")->isChecked());
    EXPECT_EQ(window->panel().currentObjectColor(), QColor(10, 20, 30));

    clickRow(window, 1);
    EXPECT_EQ(fonts->currentText(), "No Such Font Family");
    EXPECT_EQ(sizes->currentText(), "19");
    EXPECT_FALSE(control<QCheckBox>(window, "CheckBoxBold")->isChecked()); // bold 2 shows off

    clickRow(window, 0);
    const TextObjectClass &b = design.textObjects[1];
    EXPECT_EQ(b.font, "No Such Font Family");
    EXPECT_EQ(b.textSize, 19);
    EXPECT_EQ(b.textBold, 2);
    EXPECT_EQ(b.xPos, 7);
    EXPECT_EQ(b.yPos, 9);
    EXPECT_EQ(design.textObjects[0].textBold, 1);
    EXPECT_FALSE(window->document().isModified());

    // Choosing a font and a size goes into the current object at once.
    fonts->setCurrentIndex(0);
    sizes->setCurrentText("104");
    EXPECT_EQ(design.textObjects[0].font, fontA);
    EXPECT_EQ(design.textObjects[0].textSize, 104);
    // Picking another font for the object with the unknown one replaces it.
    clickRow(window, 1);
    fonts->setCurrentIndex(1);
    EXPECT_EQ(design.textObjects[1].font, fontB);
}

TEST_F(ObjectListPanelTest, DeselectingARowClearsThePanelButKeepsPopupsAndColour)
{
    DesignerWindow *window = makeWindow();
    const CardDesign &design = window->design();
    openObjects(window, {objectFromFile("A", "x", 24, 1)});
    clickRow(window, 0);
    auto *list = control<QListWidget>(window, "ListboxObjects");
    const QRect rect = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());

    EXPECT_EQ(window->currentObjectNum(), -1);
    EXPECT_TRUE(control<QLineEdit>(window, "TextFieldName")->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>(window, "TextFieldText")->text().isEmpty());
    EXPECT_FALSE(control<QCheckBox>(window, "CheckBoxBold")->isChecked());
    EXPECT_EQ(control<QComboBox>(window, "ComboBoxTextSize")->currentText(), "24");
    EXPECT_EQ(window->panel().currentObjectColor(), QColor(10, 20, 30));
    EXPECT_EQ(design.textObjects[0].name, "A");
}

TEST_F(ObjectListPanelTest, EditsWithNothingCurrentChangeNoObject)
{
    DesignerWindow *window = makeWindow();
    window->editAddTextObject();
    window->editAddTextObject();
    window->editClear(); // nothing current, the panel still filled
    const CardDesign &design = window->design();
    ASSERT_EQ(window->currentObjectNum(), -1);
    const TextObjectClass before = design.textObjects[0];

    QTest::keyClicks(control<QLineEdit>(window, "TextFieldName"), "N");
    QTest::keyClicks(control<QLineEdit>(window, "TextFieldText"), "T");
    QTest::mouseClick(control<QCheckBox>(window, "CheckBoxBold"), Qt::LeftButton, {}, kOnTheBox);
    control<QComboBox>(window, "ComboBoxTextSize")->setCurrentText("104");
    EXPECT_EQ(design.textObjects[0], before);
    EXPECT_EQ(control<QListWidget>(window, "ListboxObjects")->item(0)->text(), "Untitled");
}

TEST_F(ObjectListPanelTest, ColourCommandAsksAndWritesTheCurrentObject)
{
    DesignerWindow *window = makeWindow();
    auto *set = control<QPushButton>(window, "PushButtonSetColor");
    const CardDesign &design = window->design();

    // Nothing current: the picker opens and changes only the panel's colour.
    dialogs.colorAnswers.push_back(QColor(1, 2, 3));
    QTest::mouseClick(set, Qt::LeftButton);
    EXPECT_EQ(dialogs.colorPrompts, QStringList{"Select color"});
    EXPECT_EQ(window->panel().currentObjectColor(), QColor(1, 2, 3));

    window->editAddTextObject(); // loads black from the new object
    EXPECT_EQ(window->panel().currentObjectColor(), QColor(0, 0, 0));
    dialogs.colorAnswers.push_back(QColor(200, 100, 50));
    QTest::mouseClick(set, Qt::LeftButton);
    EXPECT_EQ(dialogs.colorInitials.last(), QColor(0, 0, 0));
    const TextObjectClass &object = design.textObjects[0];
    EXPECT_EQ(QColor(object.textRed, object.textGreen, object.textBlue), QColor(200, 100, 50));

    // Cancelled: the object keeps its colour.
    QTest::mouseClick(set, Qt::LeftButton);
    EXPECT_EQ(QColor(object.textRed, object.textGreen, object.textBlue), QColor(200, 100, 50));

    // The swatch shows the panel's colour inside a black outline.
    QWidget *swatch = control<QWidget>(window, "TextColorCanvas");
    const QImage shot = swatch->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(40, 10)), QColor(200, 100, 50));
    EXPECT_EQ(QColor(shot.pixel(0, 0)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(shot.width() - 1, shot.height() - 1)), QColor(0, 0, 0));
}

TEST_F(ObjectListPanelTest, FocusOnTheListSelectsNothing)
{
    DesignerWindow *window = makeWindow();
    activate(window);
    window->editAddTextObject();
    window->editAddTextObject();
    window->editClear();
    auto *list = control<QListWidget>(window, "ListboxObjects");
    control<QLineEdit>(window, "TextFieldName")->setFocus(Qt::OtherFocusReason);
    list->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(window->currentObjectNum(), -1);
    EXPECT_EQ(selectedRow(list), -1);
}

// The swatch shows a chosen colour at once, without the object being
// selected again: what the screen shows, not a fresh drawing.
TEST_F(ObjectListPanelTest, SwatchShowsTheNewColourAtOnce)
{
    DesignerWindow *window = makeWindow();
    window->editAddTextObject();
    QApplication::processEvents();
    dialogs.colorAnswers.push_back(QColor(200, 100, 50));
    QTest::mouseClick(control<QWidget>(window, "PushButtonSetColor"), Qt::LeftButton);
    QApplication::processEvents();
    QWidget *swatch = control<QWidget>(window, "TextColorCanvas");
    const QPoint at = swatch->mapTo(window, QPoint(40, 10));
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
    EXPECT_EQ(QColor(shown.pixel(at)), QColor(200, 100, 50));

    // Undo takes the colour back, swatch included.
    window->actions().editUndo->trigger();
    EXPECT_EQ(window->panel().currentObjectColor(), QColor(0, 0, 0));
    EXPECT_EQ(window->design().textObjects[0].textRed, 0);
}
