#include "ui/BusyWork.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>

#include <gtest/gtest.h>

namespace {

// What the user sees of a piece of work: when the wait dialog showed (-1:
// never), and whether it stayed after Escape and a close request.
struct Seen
{
    qint64 shownAfterMs = -1;
    bool stayedAfterEscape = false;
    bool stayedAfterClose = false;
    bool tried = false; // the event loop went on behind the dialog
    bool modal = false;
};

class ShowWatcher : public QObject
{
public:
    ShowWatcher(Seen &seen, const QElapsedTimer &clock)
        : m_seen(seen)
        , m_clock(clock)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QStringLiteral("BusyDialog")
            && m_seen.shownAfterMs < 0) {
            m_seen.shownAfterMs = m_clock.elapsed();
            // Once it is up, try to get rid of it as a user would.
            QPointer<QWidget> dialog = qobject_cast<QWidget *>(watched);
            QTimer::singleShot(50, [this, dialog] {
                if (!dialog)
                    return;
                m_seen.tried = true;
                m_seen.modal = QApplication::activeModalWidget() == dialog;
                QTest::keyClick(dialog, Qt::Key_Escape);
                m_seen.stayedAfterEscape = dialog && dialog->isVisible();
                if (dialog)
                    dialog->close();
                m_seen.stayedAfterClose = dialog && dialog->isVisible();
            });
        }
        return false;
    }

private:
    Seen &m_seen;
    const QElapsedTimer &m_clock;
};

Seen runFor(int workMilliseconds, Result *result)
{
    QWidget window;
    window.show();
    Seen seen;
    QElapsedTimer clock;
    ShowWatcher watcher(seen, clock);
    qApp->installEventFilter(&watcher);
    clock.start();
    *result = runBusyWork(&window, QStringLiteral("Working"), [workMilliseconds] {
        QThread::msleep(workMilliseconds);
        return Result::failure(QStringLiteral("the work's own message"));
    });
    qApp->removeEventFilter(&watcher);
    return seen;
}

} // namespace

TEST(BusyWork, ShortWorkShowsNothingAndReturnsItsResult)
{
    Result result = Result::success();
    EXPECT_EQ(runFor(20, &result).shownAfterMs, -1);
    EXPECT_EQ(result.message(), QStringLiteral("the work's own message"));
}

TEST(BusyWork, LongWorkShowsAModalDialogAfterAQuietPeriodThatTheUserCannotClose)
{
    Result result = Result::success();
    const Seen seen = runFor(1200, &result);
    // Not before 300 ms: a quick export should not flash a dialog.
    EXPECT_GE(seen.shownAfterMs, 300);
    ASSERT_TRUE(seen.tried);
    EXPECT_TRUE(seen.modal);
    EXPECT_TRUE(seen.stayedAfterEscape);
    EXPECT_TRUE(seen.stayedAfterClose);
    EXPECT_EQ(result.message(), QStringLiteral("the work's own message"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr); // gone once the work is done
}

// Work that waits for the window's thread goes on: the event loop turns while
// it runs (a timer fires), and the call returns once the work is done.
TEST(BusyWork, WorkWithoutUserInputLetsTheEventLoopTurn)
{
    std::atomic<bool> released = false;
    QTimer::singleShot(10, [&released] { released = true; });
    bool done = false;
    runWithoutUserInput([&released, &done] {
        // Gives up after 10 s rather than hang the test.
        for (int waited = 0; waited < 10000 && !released; ++waited)
            QThread::msleep(1);
        done = true;
    });
    EXPECT_TRUE(released);
    EXPECT_TRUE(done);
}
