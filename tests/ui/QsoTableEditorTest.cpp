// The QSO table in the window: Insert ▸ QSO Table, its editor in the panel,
// undo and redo of every change, the object list, and a file whose table
// block is cut short.

#include "UiTestSupport.h"

#include "core/DesignFile.h"
#include "core/log/CardParameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

// Fixture for the QSO table tests: each test starts from a fresh window with a table already
// inserted, plus a temporary folder for saved files.
class QsoTableEditorTest : public DesignerWindowTest
{
protected:
    // A window with a 140 × 90 mm blank card at 300 dpi and its new table.
    DesignerWindow *windowWithTable()
    {
        DesignerWindow *window = makeWindow();
        window->document().setBlankStock(CardSize::fromMillimetres(140, 90), BlankStock());
        // Inserting the table also makes it the current object, which is what shows its editor.
        window->actions().insertQsoTable->trigger();
        return window;
    }

    // Returns a reference into the design, so the tests call it again after each edit instead of
    // keeping the reference.
    static const QsoTableObject &table(DesignerWindow *window) { return window->design().objects.qsoTables.first(); }

    QTemporaryDir dir;
};

TEST_F(QsoTableEditorTest, InsertingATableSizesItToTheCardAndShowsItsEditor)
{
    DesignerWindow *window = windowWithTable();
    ASSERT_EQ(window->design().objects.qsoTables.size(), 1);
    EXPECT_EQ(table(window).columns, QsoTableObject::standard().columns);
    // On the 1654 × 1063 card, the table runs from x 82 to 1570 and from y 531 to 956, leaving a
    // margin on every side.
    EXPECT_EQ(table(window).rect, (CardRect{82, 531, 1488, 425}));
    EXPECT_EQ(window->actions().editUndo->text(), QStringLiteral("&Undo Add QSO Table"));
    auto *list = control<QListWidget>(window, "ListboxObjects");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("QSO table"));
    EXPECT_EQ(list->currentRow(), 0);
    auto *editor = control<QWidget>(window, "QsoTableEditor");
    EXPECT_TRUE(editor->isVisible());
    auto *columns = control<QTableWidget>(window, "QsoTableColumns");
    // The standard table has six columns. Column 1 of each row in this grid holds a column's cell
    // text, and row 2 holds $$MHZ.
    ASSERT_EQ(columns->rowCount(), 6);
    EXPECT_EQ(columns->item(2, 1)->text(), QStringLiteral("$$MHZ"));

    // A second insert adds a second table at index 1, whose third column holds the satellite name.
    window->actions().insertSatelliteTable->trigger();
    EXPECT_EQ(window->design().objects.qsoTables.at(1).columns.at(2).cell, QStringLiteral("$$SAT_NAME"));
    window->editAddTextObject();
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(QsoTableEditorTest, EveryEditIsAnUndoStep)
{
    DesignerWindow *window = windowWithTable();
    // Eight edits follow: rows, header, grid, width, body size, one cell text, one alignment and
    // removing a column. The undo loop below counts one step for each.
    control<QSpinBox>(window, "QsoTableRows")->setValue(5);
    control<QCheckBox>(window, "QsoTableHeader")->setChecked(false);
    control<QComboBox>(window, "QsoTableGrid")->setCurrentIndex(1);
    control<QSpinBox>(window, "QsoTableWidth")->setValue(1000);
    control<QSpinBox>(window, "QsoTableBodySize")->setValue(30);
    auto *columns = control<QTableWidget>(window, "QsoTableColumns");
    columns->item(4, 1)->setText(QStringLiteral("$$RST_RCVD"));
    columns->item(0, 3)->setText(QStringLiteral("left"));
    // Selects the last of the six columns, so removing it leaves five.
    columns->setCurrentCell(5, 0);
    control<QPushButton>(window, "QsoTableRemoveColumn")->click();

    const QsoTableObject edited = table(window);
    EXPECT_EQ(edited.rows, 5);
    EXPECT_FALSE(edited.headerShown);
    EXPECT_EQ(edited.grid, QsoTableGrid::Frame);
    EXPECT_EQ(edited.rect.width, 1000);
    EXPECT_EQ(edited.bodyText.size, 30);
    ASSERT_EQ(edited.columns.size(), 5);
    EXPECT_EQ(edited.columns.at(4).cell, QStringLiteral("$$RST_RCVD"));
    EXPECT_EQ(edited.columns.at(0).align, QsoTableColumn::Align::Left);
    // The typed "left" is stored as Align::Left and is shown again as "Left".
    EXPECT_EQ(columns->item(0, 3)->text(), QStringLiteral("Left"));
    // The per-card count of QSOs follows the table's row count.
    EXPECT_EQ(CardParameters::ofDesign(window->design(), QStringLiteral("1")).perCard, 5);

    // Eight steps back: the table as inserted, shown in the editor.
    for (int step = 0; step < 8; ++step)
        window->actions().editUndo->trigger();
    EXPECT_EQ(table(window).columns, QsoTableObject::standard().columns);
    EXPECT_EQ(table(window).rows, 3);
    EXPECT_TRUE(table(window).headerShown);
    EXPECT_EQ(control<QSpinBox>(window, "QsoTableRows")->value(), 3);
    EXPECT_EQ(columns->rowCount(), 6);
    for (int step = 0; step < 8; ++step)
        window->actions().editRedo->trigger();
    // Redoing all eight steps gives back a table equal to the edited one.
    EXPECT_EQ(table(window), edited);
}

TEST_F(QsoTableEditorTest, ATableSavedOpensAgainAndACutShortOneOpensWithoutIt)
{
    DesignerWindow *window = windowWithTable();
    control<QSpinBox>(window, "QsoTableRows")->setValue(4);
    const QString file = dir.filePath(QStringLiteral("table.dsgn"));
    // Queues the file name that the Save As dialog will answer with.
    dialogs.saveAnswers.push_back(file);
    window->actions().fileSaveAs->trigger();
    DesignerWindow *second = makeWindow();
    ASSERT_TRUE(second->openDesign(file));
    ASSERT_EQ(second->design().objects.qsoTables.size(), 1);
    EXPECT_EQ(table(second), table(window));

    QFile bytes(file);
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    const QByteArray data = bytes.readAll();
    bytes.close();
    const QString cut = dir.filePath(QStringLiteral("cut.dsgn"));
    QFile cutFile(cut);
    ASSERT_TRUE(cutFile.open(QIODevice::WriteOnly));
    // Keeps the file only up to 60 bytes past the first "QTAB", so the table block is cut short.
    cutFile.write(data.left(data.indexOf("QTAB") + 60));
    cutFile.close();
    const qsizetype errors = dialogs.errors.size();
    DesignerWindow *third = makeWindow();
    // The file still opens. Its blank stock is kept, the broken table is dropped, and exactly one
    // error names the QSO tables.
    EXPECT_TRUE(third->openDesign(cut));
    EXPECT_TRUE(third->design().objects.qsoTables.isEmpty());
    EXPECT_TRUE(third->design().blankStock.has_value());
    ASSERT_EQ(dialogs.errors.size(), errors + 1);
    EXPECT_TRUE(dialogs.errors.last().contains(QStringLiteral("QSO tables"))) << dialogs.errors.last().toStdString();
}
