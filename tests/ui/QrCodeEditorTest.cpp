// The QR code in the window: Insert ▸ QR Code, its editor and presets, and
// undo of every change.

#include "UiTestSupport.h"

#include "ui/ObjectSelection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

using QrCodeEditorTest = DesignerWindowTest;

TEST_F(QrCodeEditorTest, InsertingACodeShowsItsEditorAndEveryEditIsAnUndoStep)
{
    DesignerWindow *window = makeWindow();
    // A painted 1000 × 600 background gives the canvas a card and a scale to place the code on.
    setBackgroundAndPaint(window, QSize(1000, 600));
    window->actions().insertQrCode->trigger();
    ASSERT_EQ(window->design().objects.qrCodes.size(), 1);
    // Reads the code afresh on every call and returns it by value, so each check sees the state
    // after the latest edit.
    const auto code = [window] { return window->design().objects.qrCodes.first(); };
    EXPECT_EQ(code().rect.topLeft(), (CardPoint{50, 50}));
    EXPECT_EQ(code().content, QrCodeObject::webPagePreset());
    EXPECT_EQ(window->actions().editUndo->text(), QStringLiteral("&Undo Add QR Code"));
    EXPECT_EQ(window->selection().current(), (ObjectRef{ObjectKind::QrCode, 0}));
    auto *list = control<QListWidget>(window, "ListboxObjects");
    ASSERT_EQ(list->count(), 1);
    EXPECT_FALSE(list->item(0)->icon().isNull());
    auto *editor = control<QWidget>(window, "QrCodeEditor");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(control<QLineEdit>(window, "QrCodeContent")->text(), QrCodeObject::webPagePreset());

    // The ADIF preset, the level, the quiet zone and a clear ground: one
    // undo step each.
    auto *preset = control<QComboBox>(window, "QrCodePreset");
    // Emits activated directly, the way a user's choice does; setCurrentIndex would not emit it.
    // Index 2 is the ADIF preset.
    preset->activated(2);
    EXPECT_EQ(code().content, QStringLiteral("$$ADIF"));
    EXPECT_EQ(control<QLineEdit>(window, "QrCodeContent")->text(), QStringLiteral("$$ADIF"));
    control<QComboBox>(window, "QrCodeLevel")->setCurrentIndex(3);
    EXPECT_EQ(code().errorCorrection, QrErrorCorrection::High);
    control<QSpinBox>(window, "QrCodeQuietZone")->setValue(6);
    control<QCheckBox>(window, "QrCodeTransparent")->setChecked(true);
    EXPECT_EQ(code().lightColor.alpha(), 0);
    // With a transparent ground, the light colour button is disabled because its colour no longer
    // shows.
    EXPECT_FALSE(control<QWidget>(window, "QrCodeLightColor")->isEnabled());
    EXPECT_EQ(code().quietZone, 6);
    // Four edits, so four undos bring back the inserted defaults: Medium correction, a quiet zone
    // of 2 and a white ground.
    for (int step = 0; step < 4; ++step)
        window->document().undo();
    EXPECT_EQ(code().content, QrCodeObject::webPagePreset());
    EXPECT_EQ(code().errorCorrection, QrErrorCorrection::Medium);
    EXPECT_EQ(code().quietZone, 2);
    EXPECT_EQ(code().lightColor, QColor(Qt::white));

    // Typed content is one step when the field is left.
    auto *content = control<QLineEdit>(window, "QrCodeContent");
    content->selectAll();
    QTest::keyClicks(content, QStringLiteral("QSL $$NUM"));
    // Emitting editingFinished commits all the typed text as a single edit.
    content->editingFinished();
    EXPECT_EQ(code().content, QStringLiteral("QSL $$NUM"));
    // Adding a text makes that text the current object, so the QR code editor hides.
    window->editAddTextObject();
    EXPECT_FALSE(editor->isVisible());
}
