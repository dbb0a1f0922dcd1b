#pragma once

#include "TestDialogs.h"
#include "RecordingApplicationCommands.h"
#include "ui/CardCanvas.h"
#include "ui/DesignerWindow.h"
#include "ui/PropertyPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <deque>
#include <optional>

// A fixture that makes shown designer windows and drops them afterwards.
class DesignerWindowTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (const QPointer<DesignerWindow> &window : std::as_const(windows))
            delete window.data();
        windows.clear();
        QApplication::processEvents();
    }

    // A shown window whose application commands go to application.
    DesignerWindow *makeWindow()
    {
        auto *window = new DesignerWindow(application);
        windows.append(window);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }

    // Makes window the active window, so that its shortcuts reach it.
    static void activate(DesignerWindow *window)
    {
        window->raise();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    template <typename T> static T *control(DesignerWindow *window, const char *name)
    {
        T *found = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Gives the design a background and has the canvas painted, as after Set
    // Background Image: the card is fitted and the objects measured.
    static void setBackgroundAndPaint(DesignerWindow *window, const QSize &cardSize)
    {
        QImage card(cardSize, QImage::Format_RGB32);
        card.fill(QColor(40, 90, 160));
        window->document().setBackground(card);
        control<QWidget>(window, "Canvas1")->repaint();
    }

    // The title as the window shows it: the modified mark resolved.
    static QString shownTitle(const DesignerWindow *window)
    {
        QString title = window->windowTitle();
        return title.replace(QStringLiteral("[*]"), window->isWindowModified() ? QStringLiteral("*") : QString());
    }

    // Selects a row of the object list by a mouse click, as the user does.
    static void clickRow(DesignerWindow *window, int row)
    {
        auto *list = control<QListWidget>(window, "ListboxObjects");
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    // Mouse reports on a canvas: press, moves with the button held, release.
    static void mouse(QWidget *canvas, QEvent::Type type, QPoint pos)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(pos), canvas->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    }

    TestDialogs dialogs;
    RecordingApplicationCommands application;
    QList<QPointer<DesignerWindow>> windows;
};
