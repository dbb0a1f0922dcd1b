#include "UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
    EXPECT_EQ(design.currentObjectNum, 0);
    EXPECT_EQ(design.lastObjectNum, 0);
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
    EXPECT_EQ(design.currentObjectNum, 1);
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
    QAction *clear = window->menuItem("EditClear");
    CardDesign &design = window->design();
    for (int i = 0; i < 3; ++i)
        window->AddTextObject();
    design.textObjects[2].xPos = 222;

    clickRow(window, 1);
    EXPECT_EQ(design.currentObjectNum, 1);
    QTest::keyClicks(name, "X"); // the panel now shows "UntitledX"
    EXPECT_TRUE(clear->isEnabled());
    clear->trigger();

    ASSERT_EQ(design.textObjects.size(), 2);
    EXPECT_EQ(rows(list), (QStringList{"Untitled", "Untitled"}));
    EXPECT_EQ(design.textObjects[1].xPos, 222);
    EXPECT_EQ(design.currentObjectNum, -1);
    EXPECT_EQ(design.lastObjectNum, -1);
    EXPECT_EQ(selectedRow(list), -1);
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_EQ(name->text(), "UntitledX"); // still the deleted object's values

    // Selecting a row now writes the panel into no object.
    clickRow(window, 0);
    EXPECT_EQ(design.textObjects[0].name, "Untitled");
    EXPECT_EQ(design.textObjects[1].name, "Untitled");
    EXPECT_EQ(name->text(), "Untitled");

    // Deleting with nothing current changes nothing and is handled.
    design.currentObjectNum = -1;
    EXPECT_TRUE(window->EditClear_Action());
    EXPECT_EQ(design.textObjects.size(), 2);
}

TEST_F(ObjectListPanelTest, RenamingChangesTheOneRowWithoutRebuildingTheList)
{
    DesignerWindow *window = makeWindow();
    auto *list = control<QListWidget>(window, "ListboxObjects");
    auto *name = control<QLineEdit>(window, "TextFieldName");
    for (int i = 0; i < 3; ++i)
        window->AddTextObject();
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
    window->AddTextObject();
    window->AddTextObject();
    CardDesign &design = window->design();
    // A change made behind the panel's back survives as long as no select runs.
    design.textObjects[1].text = "changed";
    clickRow(window, 1);
    EXPECT_EQ(design.textObjects[1].text, "changed");
    EXPECT_EQ(control<QLineEdit>(window, "TextFieldText")->text(), "Text");
}

TEST_F(ObjectListPanelTest, WriteBackTakesWhatThePanelShows)
{
    DesignerWindow *window = makeWindow();
    auto *fonts = control<QComboBox>(window, "PopupMenuFont");
    ASSERT_GE(fonts->count(), 2) << "needs two installed fonts";
    const QString fontA = fonts->itemText(0);
    const QString fontB = fonts->itemText(1);

    CardDesign &design = window->design();
    // As a design file can hold them: a size not in the list, an unknown font, bold 2.
    design.textObjects = {objectFromFile("A", fontB, 24, 1),
                          objectFromFile("B", "No Such Font Family", 19, 2)};
    window->UpdateObjectListbox();
    EXPECT_EQ(design.currentObjectNum, -1);

    clickRow(window, 0);
    EXPECT_EQ(fonts->currentText(), fontB);
    EXPECT_EQ(control<QComboBox>(window, "ComboBoxTextSize")->currentText(), "24");
    EXPECT_TRUE(control<QCheckBox>(window, "CheckBoxBold")->isChecked());
    EXPECT_EQ(design.currentObjectColor, QColor(10, 20, 30));

    clickRow(window, 1);
    // Unknown values leave the pop-ups where they were; bold 2 shows off.
    EXPECT_EQ(fonts->currentText(), fontB);
    EXPECT_EQ(control<QComboBox>(window, "ComboBoxTextSize")->currentText(), "24");
    EXPECT_FALSE(control<QCheckBox>(window, "CheckBoxBold")->isChecked());
    EXPECT_EQ(design.textObjects[1].textSize, 19);

    clickRow(window, 0);
    const TextObjectClass &b = design.textObjects[1];
    EXPECT_EQ(b.font, fontB);
    EXPECT_EQ(b.textSize, 24);
    EXPECT_EQ(b.textBold, 0);
    EXPECT_EQ(b.xPos, 7);
    EXPECT_EQ(b.yPos, 9);
    EXPECT_EQ(design.textObjects[0].textBold, 1);

    // Choosing a font and a size goes into the current object at once.
    fonts->setCurrentIndex(0);
    control<QComboBox>(window, "ComboBoxTextSize")->setCurrentText("104");
    EXPECT_EQ(design.textObjects[0].font, fontA);
    EXPECT_EQ(design.textObjects[0].textSize, 104);
}

TEST_F(ObjectListPanelTest, DeselectingARowClearsThePanelButKeepsPopupsAndColour)
{
    DesignerWindow *window = makeWindow();
    CardDesign &design = window->design();
    design.textObjects = {objectFromFile("A", "x", 24, 1)};
    window->UpdateObjectListbox();
    clickRow(window, 0);
    auto *list = control<QListWidget>(window, "ListboxObjects");
    const QRect rect = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());

    EXPECT_EQ(design.currentObjectNum, -1);
    EXPECT_EQ(design.lastObjectNum, -1);
    EXPECT_TRUE(control<QLineEdit>(window, "TextFieldName")->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>(window, "TextFieldText")->text().isEmpty());
    EXPECT_FALSE(control<QCheckBox>(window, "CheckBoxBold")->isChecked());
    EXPECT_EQ(control<QComboBox>(window, "ComboBoxTextSize")->currentText(), "24");
    EXPECT_EQ(design.currentObjectColor, QColor(10, 20, 30));
    EXPECT_EQ(design.textObjects[0].name, "A");
}

TEST_F(ObjectListPanelTest, EditsWithNothingCurrentChangeNoObject)
{
    DesignerWindow *window = makeWindow();
    window->AddTextObject();
    window->EditClear_Action();
    window->AddTextObject();
    CardDesign &design = window->design();
    design.currentObjectNum = -1; // as after a delete, with the panel still filled
    design.lastObjectNum = -1;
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
    CardDesign &design = window->design();

    // Nothing current: the picker opens and changes only the panel's colour.
    dialogs.colorAnswers.push_back(QColor(1, 2, 3));
    QTest::mouseClick(set, Qt::LeftButton);
    EXPECT_EQ(dialogs.colorPrompts, QStringList{"Select color"});
    EXPECT_EQ(design.currentObjectColor, QColor(1, 2, 3));

    window->AddTextObject(); // loads black from the new object
    EXPECT_EQ(design.currentObjectColor, QColor(0, 0, 0));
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
    window->AddTextObject();
    window->AddTextObject();
    window->EditClear_Action();
    auto *list = control<QListWidget>(window, "ListboxObjects");
    control<QLineEdit>(window, "TextFieldName")->setFocus(Qt::OtherFocusReason);
    list->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(window->design().currentObjectNum, -1);
    EXPECT_EQ(selectedRow(list), -1);
}
