// Blank stock and the field style in the window: Edit ▸ Blank Stock...,
// Log ▸ Date Format and Log ▸ Slashed Zeros in Calls.

#include "TestPaperDialogs.h"
#include "UiTestSupport.h"

#include "ui/BlankStockDialog.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

const CardSize kL7160 = CardSize::fromMillimetres(63.5, 38.1);
constexpr QRgb kCream = 0xFFFFF0C8;

} // namespace

class BlankStockTest : public DesignerWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
        QSettings(QSettings::UserScope, QStringLiteral("Dornvale"), QStringLiteral("Dornvale")).clear();
    }

    QTemporaryDir dir;
    TestPaperDialogs paper;
};

TEST_F(BlankStockTest, BlankStockReplacesThePictureInOneUndoStepAndEveryOutputWorks)
{
    DesignerWindow *window = makeWindow();
    window->editAddTextObject();
    setBackgroundAndPaint(window, {300, 200});

    window->actions().editBlankStock->trigger(); // cancelled
    EXPECT_EQ(paper.blankStockRequests, 1);
    EXPECT_TRUE(paper.shownHasPicture);
    EXPECT_EQ(paper.shownBlank, BlankStock());
    EXPECT_TRUE(window->design().hasBackground());

    paper.blankStockAnswer = std::pair(kL7160, BlankStock{300, kCream});
    window->actions().editBlankStock->trigger();
    EXPECT_FALSE(window->design().hasBackground());
    EXPECT_EQ(window->design().cardSize, kL7160);
    EXPECT_EQ(window->design().cardPixels(), QSize(750, 450));
    EXPECT_EQ(window->actions().editUndo->text(), QStringLiteral("&Undo Blank Stock"));
    window->updateMenuItems();
    for (QAction *item : {window->actions().exportSavePdf, window->actions().exportSavePng, window->actions().filePrint,
                          window->actions().editCopyImage})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();

    // The canvas shows the blank in its colour.
    auto *canvas = control<QWidget>(window, "Canvas1");
    const QImage shown = canvas->grab().toImage();
    EXPECT_EQ(shown.pixel(shown.width() / 4, 20) & 0xFFFFFF, kCream & 0xFFFFFF);

    // The PDF is one page of the label's size, 180 × 108 points.
    const QString pdf = dir.filePath(QStringLiteral("label.pdf"));
    dialogs.saveAnswers.push_back(pdf);
    window->actions().exportSavePdf->trigger();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const QRegularExpressionMatch page = box.match(QString::fromLatin1(file.readAll()));
    ASSERT_TRUE(page.hasMatch());
    EXPECT_NEAR(page.captured(1).toDouble(), 180.0, 0.01);
    EXPECT_NEAR(page.captured(2).toDouble(), 108.0, 0.01);

    window->actions().editUndo->trigger();
    EXPECT_TRUE(window->design().hasBackground());
    EXPECT_EQ(window->design().cardPixels(), QSize(300, 200));
    EXPECT_EQ(window->design().cardSize, std::nullopt);
    window->actions().editRedo->trigger();
    EXPECT_EQ(window->design().blankStock, (BlankStock{300, kCream}));

    // Asked again, the dialog starts from the blank as it is.
    paper.blankStockAnswer.reset();
    window->actions().editBlankStock->trigger();
    EXPECT_FALSE(paper.shownHasPicture);
    EXPECT_EQ(paper.shownBlankSize, kL7160);
    EXPECT_EQ(paper.shownBlank, (BlankStock{300, kCream}));
}

TEST_F(BlankStockTest, TheDialogOffersTheCardSizeThePresetsAndTheResolution)
{
    BlankStockDialog dialog(CardSize::fromMillimetres(100, 50), BlankStock(), true);
    auto *size = dialog.findChild<QComboBox *>(QStringLiteral("BlankStockSize"));
    auto *resolution = dialog.findChild<QSpinBox *>(QStringLiteral("BlankStockResolution"));
    auto *pixels = dialog.findChild<QLabel *>(QStringLiteral("BlankStockPixels"));
    ASSERT_TRUE(size && resolution && pixels);
    EXPECT_NE(dialog.findChild<QLabel *>(QStringLiteral("BlankStockRemovesPicture")), nullptr);
    EXPECT_EQ(dialog.chosenSize(), CardSize::fromMillimetres(100, 50));
    EXPECT_EQ(resolution->value(), 300);
    EXPECT_EQ(pixels->text(), QStringLiteral("1181 × 591 pixels on 100 × 50 mm"));

    size->setCurrentIndex(size->findText(QStringLiteral("Label 5160, 2.625 × 1 in")));
    resolution->setValue(600);
    EXPECT_EQ(dialog.chosenSize(), CardSize::fromInches(2.625, 1));
    EXPECT_EQ(dialog.chosenBlank(), (BlankStock{600, 0xFFFFFFFF}));
    EXPECT_EQ(pixels->text(), QStringLiteral("1575 × 600 pixels on 2.63 × 1 in"));
}

TEST_F(BlankStockTest, DateFormatAndSlashedZerosAreUndoableDesignOptions)
{
    DesignerWindow *window = makeWindow();
    QMenu *formats = window->actions().logDateFormat->menu();
    ASSERT_NE(formats, nullptr);
    QStringList texts;
    for (QAction *action : formats->actions())
        texts << action->text();
    EXPECT_EQ(texts,
              QStringList({"2026-12-31 (ISO, the default)", "31.12.2026", "31/12/2026", "12/31/2026", "31 DEC 2026"}));
    auto *iso = formats->findChild<QAction *>(QStringLiteral("LogDateFormat_Iso"));
    auto *named = formats->findChild<QAction *>(QStringLiteral("LogDateFormat_DayMonthName"));
    ASSERT_TRUE(iso && named);
    EXPECT_TRUE(iso->isChecked());

    named->trigger();
    EXPECT_EQ(window->design().fieldStyle.dateFormat, FieldStyle::DateFormat::DayMonthName);
    EXPECT_TRUE(named->isChecked());
    window->actions().logSlashedZeros->trigger();
    EXPECT_TRUE(window->design().fieldStyle.slashedZero);
    EXPECT_EQ(window->actions().editUndo->text(), QStringLiteral("&Undo Field Style"));

    window->actions().editUndo->trigger();
    EXPECT_FALSE(window->actions().logSlashedZeros->isChecked());
    window->actions().editUndo->trigger();
    EXPECT_TRUE(iso->isChecked());
    EXPECT_TRUE(window->design().fieldStyle.isDefault());
    EXPECT_FALSE(window->isWindowModified());
}
