#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {

struct ControlRow
{
    const char *name;
    const char *kind;
    QRect geometry;
    const char *caption; // label or button caption; nullptr for none
};

// The controls in the order they are made, with their places in the
// 968 x 666 content area.
const ControlRow kControls[] = {
    {"ListboxObjects", "QListWidget", {20, 322, 280, 296}, nullptr},
    {"Canvas1", "CardCanvas", {312, 0, 656, 666}, nullptr},
    {"TextFieldName", "QLineEdit", {80, 14, 220, 22}, nullptr},
    {"Label1", "QLabel", {20, 15, 48, 20}, "Name:"},
    {"Label2", "QLabel", {20, 48, 48, 20}, "Text:"},
    {"TextFieldText", "QLineEdit", {80, 47, 220, 22}, nullptr},
    {"Label3", "QLabel", {20, 80, 48, 20}, "Font:"},
    {"PopupMenuFont", "QComboBox", {80, 80, 220, 20}, nullptr},
    {"TextColorCanvas", "CanvasControl", {80, 112, 80, 20}, nullptr},
    {"Label4", "QLabel", {20, 112, 48, 20}, "Color:"},
    {"Label5", "QLabel", {20, 144, 48, 20}, "Size:"},
    {"ComboBoxTextSize", "QComboBox", {80, 143, 80, 20}, nullptr},
    {"CheckBoxBold", "QCheckBox", {20, 176, 159, 20}, "Bold"},
    {"CheckBoxItalic", "QCheckBox", {20, 208, 159, 20}, "Italic"},
    {"CheckBoxUnderline", "QCheckBox", {20, 240, 159, 20}, "Underline"},
    {"PushButtonSetColor", "QPushButton", {191, 112, 109, 20}, "Set"},
    {"PushButtonAddText", "QPushButton", {220, 240, 80, 20}, "Add"},
    {"LabelStatus", "QLabel", {20, 630, 280, 20}, "-"},
    {"Label6", "QLabel", {20, 272, 100, 20}, "QSL Number:"},
    {"TextFieldQSL", "QLineEdit", {113, 271, 80, 22}, nullptr},
    {"PushButtonIncQSL", "QPushButton", {220, 272, 80, 20}, "Increment"},
};

QSize contentSize(DesignerWindow *window)
{
    return window->centralWidget()->size();
}

void resizeContent(DesignerWindow *window, QSize size)
{
    window->resize(size.width(), size.height() + window->menuBar()->height());
    QApplication::processEvents();
}

} // namespace

using DesignerWindowLayoutTest = DesignerWindowTest;

TEST_F(DesignerWindowLayoutTest, ControlsStandInTheirOrderWithKindPlaceAndCaption)
{
    DesignerWindow *window = makeWindow();
    EXPECT_EQ(window->objectName(), "DesignerWindow");
    EXPECT_EQ(shownTitle(window), "Untitled");
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(contentSize(window), QSize(968, 666));

    // Made in table order, so each later control lies above the earlier ones.
    const QObjectList children = window->centralWidget()->children();
    int previousIndex = -1;
    for (const ControlRow &row : kControls) {
        SCOPED_TRACE(row.name);
        QWidget *widget = control<QWidget>(window, row.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->inherits(row.kind)) << widget->metaObject()->className();
        EXPECT_EQ(widget->geometry(), row.geometry);
        EXPECT_TRUE(widget->isVisible());
        EXPECT_TRUE(widget->isEnabled());
        const int index = children.indexOf(widget);
        EXPECT_GT(index, previousIndex);
        previousIndex = index;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            EXPECT_EQ(label->text(), row.caption);
            EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
            EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            EXPECT_EQ(button->text(), row.caption);
        }
    }
    // Tab passes the canvases by; a click gives Canvas1 the keys (Delete, arrows).
    EXPECT_EQ(control<QWidget>(window, "TextColorCanvas")->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(control<QWidget>(window, "Canvas1")->focusPolicy(), Qt::ClickFocus);
    EXPECT_TRUE(control<QWidget>(window, "Canvas1")->testAttribute(Qt::WA_OpaquePaintEvent));
    for (const char *name : {"PushButtonSetColor", "PushButtonAddText", "PushButtonIncQSL"}) {
        auto *button = control<QPushButton>(window, name);
        EXPECT_FALSE(button->isDefault() || button->autoDefault()) << name;
    }
}

TEST_F(DesignerWindowLayoutTest, LookButtonStandsBesideTheSizeOverNoOtherControl)
{
    DesignerWindow *window = makeWindow();
    auto *look = control<QPushButton>(window, "PushButtonTextLook");
    EXPECT_EQ(look->geometry(), QRect(191, 143, 109, 20));
    EXPECT_FALSE(look->isDefault() || look->autoDefault());
    for (const ControlRow &row : kControls)
        EXPECT_FALSE(look->geometry().intersects(row.geometry)) << row.name;
}

TEST_F(DesignerWindowLayoutTest, FreshWindowIsEmpty)
{
    DesignerWindow *window = makeWindow();
    EXPECT_EQ(control<QListWidget>(window, "ListboxObjects")->count(), 0);
    for (const char *field : {"TextFieldName", "TextFieldText", "TextFieldQSL"})
        EXPECT_TRUE(control<QLineEdit>(window, field)->text().isEmpty()) << field;
    for (const char *box : {"CheckBoxBold", "CheckBoxItalic", "CheckBoxUnderline"})
        EXPECT_FALSE(control<QCheckBox>(window, box)->isChecked()) << box;
    EXPECT_EQ(control<QLabel>(window, "LabelStatus")->text(), "-");

    const CardDesign &design = window->design();
    EXPECT_TRUE(design.textObjects.isEmpty());
    EXPECT_EQ(window->currentObjectNum(), -1);
    EXPECT_EQ(window->panel().currentObjectColor(), QColor(0, 0, 0));
    EXPECT_FALSE(design.hasBackground());
    EXPECT_TRUE(design.ourFile.isEmpty());
    EXPECT_FALSE(window->document().isModified());

    // The pop-ups are filled once and stand at their first row.
    auto *fonts = control<QComboBox>(window, "PopupMenuFont");
    QStringList fontRows;
    for (int i = 0; i < fonts->count(); ++i)
        fontRows << fonts->itemText(i);
    EXPECT_EQ(fontRows, QFontDatabase::families());
    EXPECT_EQ(fonts->currentIndex(), fonts->count() > 0 ? 0 : -1);
    EXPECT_EQ(control<QComboBox>(window, "ComboBoxTextSize")->currentIndex(), 0);
}

TEST_F(DesignerWindowLayoutTest, SizeListHasTheSixtyFiveSizes)
{
    DesignerWindow *window = makeWindow();
    auto *sizes = control<QComboBox>(window, "ComboBoxTextSize");
    QStringList rows;
    for (int i = 0; i < sizes->count(); ++i)
        rows << sizes->itemText(i);
    ASSERT_EQ(rows.size(), 65);
    EXPECT_EQ(rows.first(), "6");
    EXPECT_EQ(rows.last(), "944");
    // Where each run of steps begins and ends.
    for (const char *size : {"24", "28", "64", "72", "152", "160", "416", "432", "104"})
        EXPECT_TRUE(rows.contains(size)) << size;
    for (const char *size : {"26", "68", "960", "5", "156"})
        EXPECT_FALSE(rows.contains(size)) << size;
    for (qsizetype i = 1; i < rows.size(); ++i)
        EXPECT_LT(rows[i - 1].toInt(), rows[i].toInt());
}

TEST_F(DesignerWindowLayoutTest, AnchorsFollowTheContentSize)
{
    DesignerWindow *window = makeWindow();
    const auto geometry = [window](const char *name) { return control<QWidget>(window, name)->geometry(); };

    // The content area can be made as small as 500 x 500, no smaller.
    resizeContent(window, {300, 300});
    EXPECT_EQ(contentSize(window), QSize(500, 500));
    EXPECT_EQ(geometry("Canvas1"), QRect(312, 0, 188, 500));
    EXPECT_EQ(geometry("ListboxObjects"), QRect(20, 322, 280, 130));
    EXPECT_EQ(geometry("LabelStatus"), QRect(20, 464, 280, 20));
    for (const ControlRow &row : kControls) {
        if (row.geometry.bottom() < 322) { // the left column above the list
            EXPECT_EQ(geometry(row.name), row.geometry) << row.name;
        }
    }

    // Larger: the canvas grows in both directions, the list in height, the
    // status label moves down.
    resizeContent(window, {1200, 900});
    EXPECT_EQ(contentSize(window), QSize(1200, 900));
    EXPECT_EQ(geometry("Canvas1"), QRect(312, 0, 888, 900));
    EXPECT_EQ(geometry("ListboxObjects"), QRect(20, 322, 280, 530));
    EXPECT_EQ(geometry("LabelStatus"), QRect(20, 864, 280, 20));
    EXPECT_EQ(geometry("TextColorCanvas"), QRect(80, 112, 80, 20));
    EXPECT_EQ(geometry("PushButtonIncQSL"), QRect(220, 272, 80, 20));

    resizeContent(window, {968, 666});
    for (const ControlRow &row : kControls)
        EXPECT_EQ(geometry(row.name), row.geometry) << row.name;
}

TEST_F(DesignerWindowLayoutTest, TabMovesThroughTheControlsInOrder)
{
    DesignerWindow *window = makeWindow();
    const QStringList expected = {"ListboxObjects",     "TextFieldName",     "TextFieldText",  "PopupMenuFont",
                                  "ComboBoxTextSize",   "CheckBoxBold",      "CheckBoxItalic", "CheckBoxUnderline",
                                  "PushButtonSetColor", "PushButtonAddText", "TextFieldQSL",   "PushButtonIncQSL"};
    QStringList order;
    QWidget *start = control<QWidget>(window, "ListboxObjects");
    QWidget *widget = start;
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && expected.contains(widget->objectName()))
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != start && order.size() < expected.size());
    EXPECT_EQ(order, expected);
}

TEST_F(DesignerWindowLayoutTest, QslFieldTakesAtMostEightTypedDigits)
{
    DesignerWindow *window = makeWindow();
    auto *qsl = control<QLineEdit>(window, "TextFieldQSL");
    QTest::keyClicks(qsl, "12a-3 4567890");
    EXPECT_EQ(qsl->text(), "12345678");

    // A value the program sets is shown whole, also past eight digits.
    qsl->setText("99999999");
    QTest::mouseClick(control<QPushButton>(window, "PushButtonIncQSL"), Qt::LeftButton);
    EXPECT_EQ(qsl->text(), "100000000");
    qsl->setText("007");
    QTest::mouseClick(control<QPushButton>(window, "PushButtonIncQSL"), Qt::LeftButton);
    EXPECT_EQ(qsl->text(), "8");
    qsl->clear();
    QTest::mouseClick(control<QPushButton>(window, "PushButtonIncQSL"), Qt::LeftButton);
    EXPECT_EQ(qsl->text(), "1");
}
