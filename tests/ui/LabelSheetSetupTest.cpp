#include "ui/PageSetupDialog.h"
#include "ui/PrintSettings.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Page Setup with label sheets: the presets by name, a sheet measured by
// hand, the printers' own calibrations and the return address, all kept
// between runs.

class LabelSheetSetup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    }

    QTemporaryDir dir;
};

TEST_F(LabelSheetSetup, APresetOrAMeasuredSheetIsChosenAndSummed)
{
    PrintSettings current;
    current.cards = 20;
    PageSetupDialog dialog(current, CardSize::fromMillimetres(63.5, 38.1));
    auto *sheet = dialog.findChild<QComboBox *>(QStringLiteral("PageSheet"));
    auto *summary = dialog.findChild<QLabel *>(QStringLiteral("LayoutSummary"));
    auto *first = dialog.findChild<QSpinBox *>(QStringLiteral("FirstPosition"));
    auto *columns = dialog.findChild<QSpinBox *>(QStringLiteral("LabelColumns"));
    ASSERT_TRUE(sheet && summary && first && columns);

    sheet->setCurrentIndex(sheet->findData(QStringLiteral("5160")));
    first->setValue(5);
    PrintSettings chosen = dialog.settings();
    EXPECT_EQ(chosen.page.sheet, PageSetup::Sheet::Labels);
    EXPECT_EQ(chosen.page.labels, *LabelSheet::preset(QStringLiteral("5160")));
    EXPECT_EQ(chosen.page.firstPosition, 4);
    EXPECT_EQ(summary->text(), QStringLiteral("30 labels per sheet, one card on each, from label 5; 1 page."));
    EXPECT_FALSE(columns->isEnabled()) << "a preset's numbers are the maker's";

    // The sheet measured by hand starts from the preset's numbers.
    sheet->setCurrentIndex(sheet->count() - 1);
    ASSERT_TRUE(columns->isEnabled());
    columns->setValue(2);
    chosen = dialog.settings();
    EXPECT_TRUE(chosen.page.labels.name.isEmpty());
    EXPECT_EQ(chosen.page.labels.columns, 2);
    EXPECT_EQ(chosen.page.labels.rows, 10);
    columns->setValue(4); // 4 × 69.85 mm is wider than Letter
    EXPECT_EQ(summary->text(), QStringLiteral("These labels do not lie on the paper side by side: check the numbers."));
}

TEST_F(LabelSheetSetup, LabelsCalibrationsAndTheReturnAddressAreKept)
{
    PrintSettings chosen;
    chosen.page.sheet = PageSetup::Sheet::Labels;
    chosen.page.labels = *LabelSheet::preset(QStringLiteral("L7163"));
    chosen.page.offsetMm = QPointF(1.0, 0.0);
    chosen.calibrations.insert(QStringLiteral("Office Laser"), QPointF(-0.5, 1.25));
    chosen.returnAddress = QStringList({"DL1XYZ", "Hans Sender", "Berlin"});
    chosen.save();
    EXPECT_EQ(PrintSettings::load(), chosen);
    // The printer's calibration on top of the offset; another printer has none.
    EXPECT_EQ(chosen.pageFor(QStringLiteral("Office Laser")).offsetMm, QPointF(0.5, 1.25));
    EXPECT_EQ(chosen.pageFor(QStringLiteral("Other")).offsetMm, QPointF(1.0, 0.0));

    LabelSheet measured = chosen.page.labels;
    measured.name.clear();
    measured.columns = 1;
    chosen.page.labels = measured;
    chosen.save();
    EXPECT_EQ(PrintSettings::load().page.labels, measured);

    // A measured sheet damaged outside the program falls back to a preset.
    QSettings store(QSettings::UserScope, QStringLiteral("Dornvale"), QStringLiteral("Dornvale"));
    store.setValue(QStringLiteral("Print/labelPitchAcrossMm"), 1.0);
    store.setValue(QStringLiteral("Print/labelColumns"), 3);
    store.sync();
    EXPECT_EQ(PrintSettings::load().page.labels, LabelSheet::presets().constFirst());

    PageSetupDialog dialog(PrintSettings::load(), CardSize::fromMillimetres(99.1, 38.1));
    auto *address = dialog.findChild<QPlainTextEdit *>(QStringLiteral("ReturnAddress"));
    ASSERT_TRUE(address);
    EXPECT_EQ(address->toPlainText(), QStringLiteral("DL1XYZ\nHans Sender\nBerlin"));
    address->setPlainText(QStringLiteral("  DL1XYZ \r\n\r\nBerlin"));
    EXPECT_EQ(dialog.settings().returnAddress, QStringList({"DL1XYZ", "Berlin"}));
}
