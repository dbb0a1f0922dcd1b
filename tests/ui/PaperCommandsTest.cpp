#include "TestPaperDialogs.h"
#include "UiTestSupport.h"

#include "core/DesignFile.h"
#include "ui/CardSizeDialog.h"
#include "ui/PageSetupDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

// The program's own settings file, whatever the test application is called.
const QString kSettingsName = QStringLiteral("Dornvale");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page boxes of a PDF written by Qt, one "width x height" per page.
QStringList pageBoxes(const QByteArray &pdf)
{
    QStringList boxes;
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    for (const QRegularExpressionMatch &match : box.globalMatch(QString::fromLatin1(pdf)))
        boxes << QStringLiteral("%1 x %2").arg(match.captured(1).toDouble()).arg(match.captured(2).toDouble());
    return boxes;
}

} // namespace

class PaperCommandsTest : public DesignerWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Remembered settings go to a folder of the test's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
        clearSettings();
    }

    // A window whose card is 1650 × 1050 pixels with one text.
    DesignerWindow *windowWithCard()
    {
        DesignerWindow *window = makeWindow();
        window->editAddTextObject();
        setBackgroundAndPaint(window, {1650, 1050});
        return window;
    }

    QString path(const QString &name) const { return dir.filePath(name); }
    static void clearSettings() { QSettings(QSettings::UserScope, kSettingsName, kSettingsName).clear(); }

    QTemporaryDir dir;
    TestPaperDialogs paper;
};

TEST_F(PaperCommandsTest, PrintAndPdfAreEnabledWhereTheExportsAre)
{
    DesignerWindow *window = makeWindow();
    const MenuActions &items = window->actions();
    const auto cardItems = {items.filePrint, items.filePrintPreview, items.exportSavePdf};
    for (QAction *item : cardItems)
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_TRUE(window->actions().editCardSize->isEnabled());
    EXPECT_TRUE(window->actions().filePageSetup->isEnabled());

    // Disabled items do nothing, not even through their shortcut.
    activate(window);
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(paper.printRequests, 0);

    setBackgroundAndPaint(window, {300, 200});
    for (QAction *item : cardItems)
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(paper.printRequests, 1);
}

TEST_F(PaperCommandsTest, CardSizeIsChosenKeptOrResetAndSavedWithTheDesign)
{
    DesignerWindow *window = windowWithCard();
    const CardSize postcard = CardSize::fromInches(5.5, 3.5);

    window->actions().editCardSize->trigger(); // cancelled
    EXPECT_EQ(paper.cardSizeRequests, 1);
    EXPECT_EQ(paper.shownCardSize, std::nullopt);
    EXPECT_EQ(paper.shownPictureSize, QSize(1650, 1050));
    EXPECT_EQ(window->design().cardSize, std::nullopt);

    paper.cardSizeAnswer = std::optional<CardSize>(postcard);
    window->actions().editCardSize->trigger();
    EXPECT_EQ(window->design().cardSize, postcard);
    // A new size is one step that Undo takes back.
    EXPECT_EQ(window->actions().editUndo->text(), QStringLiteral("&Undo Card Size"));
    window->actions().editUndo->trigger();
    EXPECT_EQ(window->design().cardSize, std::nullopt);
    window->actions().editRedo->trigger();
    EXPECT_EQ(window->design().cardSize, postcard);

    const QString file = path(QStringLiteral("sized.dsgn"));
    dialogs.saveAnswers.push_back(file);
    window->actions().fileSaveAs->trigger();
    DesignerWindow *second = makeWindow();
    ASSERT_TRUE(second->openDesign(file));
    EXPECT_EQ(second->design().cardSize, postcard);

    // Back to the standard size: the file is as it was before sizes existed.
    paper.cardSizeAnswer = std::optional<CardSize>();
    window->actions().editCardSize->trigger();
    EXPECT_EQ(window->design().cardSize, std::nullopt);
    EXPECT_EQ(paper.shownCardSize, postcard);
    window->actions().fileSave->trigger();
    const QString qsl = control<QLineEdit>(window, "TextFieldQSL")->text();
    EXPECT_EQ(readAll(file), designData(window->design(), qsl));
    EXPECT_FALSE(readAll(file).contains("SIZE"));
}

TEST_F(PaperCommandsTest, PageSetupIsRememberedBetweenRuns)
{
    DesignerWindow *window = windowWithCard();
    window->actions().filePageSetup->trigger(); // cancelled
    EXPECT_EQ(paper.shownSettings, PrintSettings());
    EXPECT_EQ(paper.shownCardSizeForPage, CardSize::standardFor(QSize(1650, 1050)));

    PrintSettings chosen;
    chosen.page.sheet = PageSetup::Sheet::Letter;
    chosen.page.cutMarks = true;
    chosen.page.offsetMm = QPointF(-1.5, 0.5);
    chosen.page.firstPosition = 1;
    chosen.page.marginMm = 6;
    chosen.page.gapMm = 3;
    chosen.cards = 7;
    paper.pageSetupAnswer = chosen;
    window->actions().filePageSetup->trigger();
    EXPECT_EQ(PrintSettings::load(), chosen);

    // Values damaged outside the program are brought into range.
    QSettings store(QSettings::UserScope, kSettingsName, kSettingsName);
    store.setValue(QStringLiteral("Print/sheet"), 99);
    store.setValue(QStringLiteral("Print/cards"), -4);
    store.setValue(QStringLiteral("Print/marginMm"), QStringLiteral("lots"));
    store.sync();
    const PrintSettings loaded = PrintSettings::load();
    EXPECT_EQ(loaded.page.sheet, PageSetup::Sheet::Card);
    EXPECT_EQ(loaded.cards, 1);
    EXPECT_EQ(loaded.page.marginMm, PageSetup().marginMm);
}

TEST_F(PaperCommandsTest, SavePdfWritesTheCardsAsPageSetupLaysThemOut)
{
    DesignerWindow *window = windowWithCard();
    window->document().setCardSize(CardSize::fromInches(5.5, 3.5));

    window->actions().exportSavePdf->trigger(); // cancelled
    ASSERT_EQ(dialogs.saveRequests.size(), 1);
    EXPECT_EQ(dialogs.saveRequests[0].title, QStringLiteral("Save PDF"));
    EXPECT_EQ(dialogs.saveRequests[0].suggestedName, QStringLiteral("Untitled.pdf"));
    EXPECT_EQ(dialogs.saveRequests[0].filter, QStringLiteral("PDF (*.pdf)"));

    const QString single = path(QStringLiteral("card.pdf"));
    dialogs.saveAnswers.push_back(single);
    window->actions().exportSavePdf->trigger();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_EQ(pageBoxes(readAll(single)), QStringList{QStringLiteral("396 x 252")});

    PrintSettings sheet;
    sheet.page.sheet = PageSetup::Sheet::A4;
    sheet.cards = 6;
    sheet.save();
    const QString sheets = path(QStringLiteral("sheets.pdf"));
    dialogs.saveAnswers.push_back(sheets);
    window->actions().exportSavePdf->trigger();
    EXPECT_EQ(pageBoxes(readAll(sheets)), QStringList({QStringLiteral("842 x 595"), QStringLiteral("842 x 595")}));

    dialogs.saveAnswers.push_back(path(QStringLiteral("missing/card.pdf")));
    window->actions().exportSavePdf->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith(QStringLiteral("Save PDF: Could not save “card.pdf”")))
        << dialogs.errors[0].toStdString();
}

TEST_F(PaperCommandsTest, PrintAndPreviewDrawTheJobOnThePrinter)
{
    DesignerWindow *window = windowWithCard();
    PrintSettings sheet;
    sheet.page.sheet = PageSetup::Sheet::A4;
    sheet.cards = 4;
    sheet.save();

    window->actions().filePrint->trigger(); // the print dialog cancelled
    EXPECT_EQ(paper.printRequests, 1);

    paper.printToFile = path(QStringLiteral("printed.pdf"));
    window->actions().filePrint->trigger();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_EQ(pageBoxes(readAll(paper.printToFile)), QStringList{QStringLiteral("842 x 595")});

    paper.previewToFile = path(QStringLiteral("preview.pdf"));
    window->actions().filePrintPreview->trigger();
    EXPECT_EQ(paper.previewRequests, 1);
    EXPECT_EQ(pageBoxes(readAll(paper.previewToFile)), QStringList{QStringLiteral("842 x 595")});

    // A card larger than the sheet is refused before any dialog.
    window->document().setCardSize(CardSize::fromMillimetres(400, 250));
    window->actions().filePrint->trigger();
    EXPECT_EQ(paper.printRequests, 2);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("does not fit"))) << dialogs.errors[0].toStdString();
}

// Prints once through a real print queue when one is named, for example the
// cups-pdf printer: DORNVALE_TEST_PRINTER=PDF.
TEST_F(PaperCommandsTest, PrintsThroughAPrintQueue)
{
    const QString queue = qEnvironmentVariable("DORNVALE_TEST_PRINTER");
    if (queue.isEmpty())
        GTEST_SKIP() << "no print queue named in DORNVALE_TEST_PRINTER";
    DesignerWindow *window = windowWithCard();
    window->document().setCardSize(CardSize::fromInches(5.5, 3.5));
    paper.printerName = queue;
    window->actions().filePrint->trigger();

    // And four 140 × 90 mm cards on an A4 sheet.
    PrintSettings sheet;
    sheet.page.sheet = PageSetup::Sheet::A4;
    sheet.page.cutMarks = true;
    sheet.cards = 4;
    sheet.save();
    window->document().setCardSize(CardSize::fromMillimetres(140, 90));
    window->actions().filePrint->trigger();
    EXPECT_EQ(paper.printRequests, 2);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}

TEST_F(PaperCommandsTest, JpegExportCarriesTheCardsResolution)
{
    DesignerWindow *window = windowWithCard();
    window->document().setCardSize(CardSize::fromInches(5.5, 3.5));
    const QString jpeg = path(QStringLiteral("card.jpg"));
    dialogs.saveAnswers.push_back(jpeg);
    window->actions().exportSaveJpeg->trigger();
    const QImage read = QImageReader(jpeg).read();
    EXPECT_EQ(read.size(), QSize(1650, 1050));
    EXPECT_NEAR(read.dotsPerMeterX() * 0.0254, 300.0, 0.5);
}

TEST_F(PaperCommandsTest, CardSizeDialogShowsTheResolutionAndWarnsWhenSoft)
{
    CardSizeDialog dialog(std::nullopt, QSize(1650, 1050));
    auto *preset = dialog.findChild<QComboBox *>(QStringLiteral("CardSizePreset"));
    auto *width = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("CardWidth"));
    auto *unit = dialog.findChild<QComboBox *>(QStringLiteral("CardUnit"));
    auto *resolution = dialog.findChild<QLabel *>(QStringLiteral("CardResolution"));
    auto *warning = dialog.findChild<QLabel *>(QStringLiteral("SoftPrintWarning"));
    ASSERT_TRUE(preset && width && unit && resolution && warning);

    EXPECT_EQ(preset->currentIndex(), 0);
    EXPECT_EQ(dialog.chosenSize(), std::nullopt);
    EXPECT_FALSE(width->isEnabled());
    EXPECT_DOUBLE_EQ(width->value(), 140.0);

    preset->setCurrentIndex(2); // 5.5 × 3.5 in
    EXPECT_EQ(dialog.chosenSize(), CardSize::fromInches(5.5, 3.5));
    EXPECT_TRUE(resolution->text().endsWith(QStringLiteral(": 300 dpi"))) << resolution->text().toStdString();
    EXPECT_TRUE(warning->isHidden());
    EXPECT_EQ(unit->currentText(), QStringLiteral("in"));

    // A custom size keeps the lengths when the unit changes.
    preset->setCurrentIndex(preset->count() - 1);
    EXPECT_TRUE(width->isEnabled());
    unit->setCurrentIndex(0);
    EXPECT_NEAR(width->value(), 139.7, 0.01);
    width->setValue(500);
    EXPECT_EQ(dialog.chosenSize(), CardSize::fromMillimetres(500, 88.9));
    EXPECT_TRUE(resolution->text().contains(QStringLiteral("84 × 300 dpi"))) << resolution->text().toStdString();
    EXPECT_FALSE(warning->isHidden());

    // A stored custom size opens as Custom.
    CardSizeDialog custom(CardSize::fromMillimetres(89, 51), QSize(1051, 602));
    EXPECT_EQ(custom.findChild<QComboBox *>(QStringLiteral("CardSizePreset"))->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(custom.chosenSize(), CardSize::fromMillimetres(89, 51));
}

// The dialog sizes itself to its texts: as the resolution note grows to two
// lines and the warning appears, nothing is clipped or runs under the
// buttons.
TEST_F(PaperCommandsTest, CardSizeDialogMakesRoomForItsTexts)
{
    CardSizeDialog dialog(std::nullopt, QSize(7200, 4800));
    auto *preset = dialog.findChild<QComboBox *>(QStringLiteral("CardSizePreset"));
    auto *width = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("CardWidth"));
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    ASSERT_TRUE(preset && width && buttons);
    dialog.show();
    const auto expectRoom = [&] {
        QCoreApplication::processEvents();
        dialog.layout()->activate();
        for (const char *name : {"CardResolution", "SoftPrintWarning"}) {
            auto *label = dialog.findChild<QLabel *>(QString::fromLatin1(name));
            if (label->isHidden())
                continue;
            SCOPED_TRACE(name);
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
            EXPECT_LE(label->geometry().bottom(), buttons->geometry().top());
        }
        EXPECT_LE(buttons->geometry().bottom(), dialog.height());
    };
    expectRoom();
    preset->setCurrentIndex(preset->count() - 1);
    width->setValue(1500); // 122 × 1371 dpi: stretched, and soft
    expectRoom();
    width->setValue(2);
    expectRoom();
}

TEST_F(PaperCommandsTest, PageSetupDialogShowsTheLayout)
{
    PrintSettings current;
    current.page.sheet = PageSetup::Sheet::A4;
    PageSetupDialog dialog(current, CardSize::fromMillimetres(140, 90));
    auto *summary = dialog.findChild<QLabel *>(QStringLiteral("LayoutSummary"));
    auto *first = dialog.findChild<QSpinBox *>(QStringLiteral("FirstPosition"));
    auto *sheet = dialog.findChild<QComboBox *>(QStringLiteral("PageSheet"));
    auto *margin = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("PageMargin"));
    ASSERT_TRUE(summary && first && sheet && margin);
    EXPECT_EQ(summary->text(), QStringLiteral("4 cards per sheet: 2 across, 2 down, landscape; 1 page."));
    EXPECT_EQ(first->maximum(), 4);

    first->setValue(2);
    dialog.findChild<QPushButton *>(QStringLiteral("FillSheet"))->click();
    EXPECT_EQ(dialog.settings().cards, 3);
    EXPECT_EQ(dialog.settings().page.firstPosition, 1);

    margin->setValue(80);
    EXPECT_EQ(summary->text(), QStringLiteral("The card does not fit on this sheet inside its margins."));
    sheet->setCurrentIndex(0);
    EXPECT_FALSE(margin->isEnabled());
    EXPECT_TRUE(summary->text().startsWith(QStringLiteral("Each card on its own 140 × 90 mm page")))
        << summary->text().toStdString();
}
