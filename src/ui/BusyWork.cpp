#include "ui/BusyWork.h"

#include <QDeadlineTimer>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

#include <optional>

namespace {

// How long the work may run before the wait dialog shows.
constexpr int kQuietMilliseconds = 300;

// A dialog that the user cannot dismiss: it closes when the work is done.
class BusyDialog : public QDialog
{
public:
    BusyDialog(QWidget *parent, const QString &text)
        : QDialog(parent)
    {
        setObjectName(QStringLiteral("BusyDialog"));
        setWindowTitle(QStringLiteral("Dornvale"));
        setWindowModality(Qt::ApplicationModal);
        setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
        auto *layout = new QVBoxLayout(this);
        auto *label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
        auto *bar = new QProgressBar(this);
        bar->setRange(0, 0); // busy, no percentage
        layout->addWidget(bar);
    }

    void reject() override { }

protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

} // namespace

Result runBusyWork(QWidget *parent, const QString &text, const std::function<Result()> &work)
{
    std::optional<Result> outcome;
    QThread *thread = QThread::create([&outcome, &work] { outcome = work(); });
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    thread->start();

    if (!thread->wait(QDeadlineTimer(kQuietMilliseconds))) {
        BusyDialog dialog(parent, text);
        dialog.show();
        if (!thread->isFinished())
            loop.exec();
        dialog.hide();
    }
    thread->wait();
    delete thread;
    QGuiApplication::restoreOverrideCursor();
    return outcome ? *outcome : Result::failure(QStringLiteral("The work ended without a result."));
}

void runWithoutUserInput(const std::function<void()> &work)
{
    QThread *thread = QThread::create(work);
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    delete thread;
}
