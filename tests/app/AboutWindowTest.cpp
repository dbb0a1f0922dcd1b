#include "app/AboutWindow.h"
#include "app/UrlOpener.h"
#include "app/Version.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Closes the About window left by a test so the next one starts without it.
void closeAbout()
{
    if (AboutWindow *about = AboutWindow::existing())
        about->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

int aboutWindowCount()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<AboutWindow *>(widget) ? 1 : 0;
    return count;
}

class AboutWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { closeAbout(); }
    void TearDown() override { closeAbout(); }
};

} // namespace

TEST_F(AboutWindowTest, SettingsAndControls)
{
    AboutWindow *about = AboutWindow::instance();
    about->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));

    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Dornvale"));
    EXPECT_EQ(about->size(), QSize(435, 235));
    EXPECT_EQ(about->minimumSize(), QSize(435, 235));
    EXPECT_EQ(about->maximumSize(), QSize(435, 235));
    EXPECT_FALSE(about->isModal());
    EXPECT_TRUE(about->testAttribute(Qt::WA_DeleteOnClose));
    const Qt::WindowFlags flags = about->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowFullscreenButtonHint);

    struct Control
    {
        const char *name;
        QRect geometry;
    } const controls[] = {
        {"StaticText1", QRect(106, 97, 292, 41)},
        {"StaticVersion", QRect(106, 14, 273, 20)},
        {"StaticText2", QRect(106, 159, 226, 20)},
        {"Canvas1", QRect(14, 14, 64, 64)},
    };
    for (const Control &c : controls) {
        SCOPED_TRACE(c.name);
        auto *control = about->findChild<QWidget *>(QLatin1String(c.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), c.geometry);
        EXPECT_EQ(control->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(about->focusPolicy(), Qt::NoFocus);
}

TEST_F(AboutWindowTest, Texts)
{
    AboutWindow *about = AboutWindow::instance();
    auto *version = about->findChild<QLabel *>(QStringLiteral("StaticVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Dornvale 0.4.0b1    "));
    EXPECT_EQ(version->text(),
              QStringLiteral("Dornvale ") + QLatin1String(Version::ShortVersion) + QStringLiteral("    "));

    auto *notice = about->findChild<QLabel *>(QStringLiteral("StaticText1"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text().count(QLatin1Char('\n')), 1); // two lines
    // Both lines fit the label's width, so neither wraps into a third.
    for (const QString &line : notice->text().split(QLatin1Char('\n')))
        EXPECT_LE(notice->fontMetrics().horizontalAdvance(line), notice->width()) << line.toStdString();

    auto *link = about->findChild<QLabel *>(QStringLiteral("StaticText2"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), QLatin1String(Version::MakerUrl));
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0x10, 0x3C, 0xB2));
    EXPECT_FALSE(version->font().underline());
    EXPECT_FALSE(notice->font().underline());
    for (QLabel *label : {notice, version, link}) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_TRUE(label->alignment() & Qt::AlignLeft);
        EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
    }
}

TEST_F(AboutWindowTest, OneWindowAtATime)
{
    AboutWindow *first = AboutWindow::instance();
    first->show();
    EXPECT_EQ(AboutWindow::instance(), first);
    EXPECT_EQ(aboutWindowCount(), 1);

    QPointer<AboutWindow> gone = first;
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull()); // deleted on close
    EXPECT_EQ(AboutWindow::existing(), nullptr);
    EXPECT_EQ(aboutWindowCount(), 0);

    AboutWindow *second = AboutWindow::instance();
    EXPECT_EQ(aboutWindowCount(), 1);
    EXPECT_EQ(second->findChild<QLabel *>(QStringLiteral("StaticVersion"))->text(),
              QStringLiteral("Dornvale 0.4.0b1    "));
}

TEST_F(AboutWindowTest, IconIsLoadedOnceAndShown)
{
    const QPixmap &icon = AboutWindow::iconPicture();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(64, 64));
    EXPECT_EQ(AboutWindow::iconPicture().cacheKey(), icon.cacheKey()); // the same picture

    AboutWindow *about = AboutWindow::instance();
    about->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    const QImage shown = about->grab(QRect(14, 14, 64, 64)).toImage();
    const QImage source = icon.toImage();
    // The picture's opaque middle shows on the canvas (QSL card's face).
    int matching = 0, opaque = 0;
    for (int y = 0; y < 64; y += 4) {
        for (int x = 0; x < 64; x += 4) {
            const QColor s = source.pixelColor(x, y);
            if (s.alpha() != 255)
                continue;
            ++opaque;
            matching += shown.pixelColor(x * shown.width() / 64, y * shown.height() / 64).rgb() == s.rgb();
        }
    }
    ASSERT_GT(opaque, 20);
    EXPECT_GT(matching, opaque * 9 / 10);
}

TEST_F(AboutWindowTest, ClickOnTheAddressOpensIt)
{
    QList<QUrl> opened;
    UrlOpener::set([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    AboutWindow *about = AboutWindow::instance();
    about->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    QTest::mouseClick(about->StaticText2(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl(QLatin1String(Version::MakerUrl)));
    // Clicking elsewhere opens nothing.
    QTest::mouseClick(about->StaticText1(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(opened.size(), 1);
    UrlOpener::set({});
}

// Esc and Ctrl+W close the About window, as a small window is closed.
TEST_F(AboutWindowTest, EscapeAndCtrlWClose)
{
    for (const QKeyCombination keys :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        AboutWindow *about = AboutWindow::instance();
        about->show();
        about->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(about));
        QTest::keyClick(about, keys.key(), keys.keyboardModifiers());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(AboutWindow::existing(), nullptr) << keys.key();
        EXPECT_EQ(aboutWindowCount(), 0);
    }
}
