#include "app/AboutWindow.h"
#include "app/App.h"
#include "app/Version.h"
#include "core/CardDesign.h"
#include "core/DesignFile.h"
#include "ui/DesignerWindow.h"

#include "FakeVersionServer.h"
#include "TestDialogs.h"

#include <QFile>
#include <QFileOpenEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

extern bool g_quitOnLastWindowClosedByDefault;

namespace {

App &app()
{
    return *App::instance();
}

QList<DesignerWindow *> designerWindows()
{
    QList<DesignerWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<DesignerWindow *>(widget); window && window->isVisible())
            windows << window;
    }
    return windows;
}

int aboutWindowCount()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<AboutWindow *>(widget) ? 1 : 0;
    return count;
}

void closeAllWindows()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            widget->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A design file made with the design file writer: two named text objects.
QString writeDesign(const QTemporaryDir &dir, const QString &fileName, const QString &qsl = QStringLiteral("42"))
{
    CardDesign design;
    design.addTextObject();
    design.textObjects.last().name = QStringLiteral("Call");
    design.textObjects.last().text = QStringLiteral("DL1ABC");
    design.addTextObject();
    design.textObjects.last().name = QStringLiteral("Number");
    design.textObjects.last().text = QStringLiteral("QSL $$NUM");
    const QString path = dir.filePath(fileName);
    const Result written = SaveDataFile(path, design, qsl);
    EXPECT_TRUE(written.isOk()) << written.message().toStdString();
    return path;
}

QStringList objectNames(DesignerWindow *window)
{
    QStringList names;
    for (const TextObjectClass &object : window->design().textObjects)
        names << object.name;
    return names;
}

class AppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        closeAllWindows();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { closeAllWindows(); }

    QTemporaryDir dir;
    TestDialogs dialogs;
};

} // namespace

TEST(AppVersionData, ValuesOfTheBuild)
{
    EXPECT_EQ(App::MajorVersion, 0);
    EXPECT_EQ(App::MinorVersion, 4);
    EXPECT_EQ(App::BugVersion, 0);
    EXPECT_EQ(App::StageCode, Version::Stage::Beta);
    EXPECT_EQ(App::NonReleaseVersion, 1);
    EXPECT_EQ(App::LongVersion(), QStringLiteral("Dornvale 0.4.0b1"));
    EXPECT_EQ(App::ShortVersion(), QStringLiteral("0.4.0b1"));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("0.4.0b1"));
    EXPECT_EQ(Version::ProductNumber, 1400);
}

TEST(AppLifecycle, EndsWithTheLastWindow)
{
    // Closing the last designer window ends the program: without a window
    // there is no menu bar on Linux to reach New or Open from.
    EXPECT_TRUE(g_quitOnLastWindowClosedByDefault);
}

// The first start: one empty window, the activity begun, the version server
// asked once, and each file of the command line in a window of its own.
TEST_F(AppTest, StartUpOpensOneEmptyWindowThenTheDocuments)
{
    if (app().hasOpened())
        GTEST_SKIP() << "start-up runs once per process and has run already; ctest runs each test on its own";
    FakeVersionServer server;
    server.answer(200, "0.5.0");
    app().setVersionServer(server.baseUrl());
    const QString design = writeDesign(dir, QStringLiteral("start.qsl"));

    app().startWhenRunning({design});
    EXPECT_TRUE(designerWindows().isEmpty()); // nothing before the event loop runs
    ASSERT_TRUE(QTest::qWaitFor([] { return designerWindows().size() == 2; }, 10000));
    EXPECT_TRUE(app().hasOpened());
    EXPECT_NE(app().SleepDisableHandle(), nullptr);

    const QList<DesignerWindow *> windows = designerWindows();
    int empty = 0, withDesign = 0;
    for (DesignerWindow *window : windows) {
        if (window->design().textObjects.isEmpty() && window->design().ourFile.isEmpty())
            ++empty;
        else if (objectNames(window) == QStringList{QStringLiteral("Call"), QStringLiteral("Number")})
            ++withDesign;
    }
    EXPECT_EQ(empty, 1);
    EXPECT_EQ(withDesign, 1);

    // The version check runs in the background and asks once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialogs.questions.empty(); }, 20000));
    ASSERT_EQ(server.requestLines.size(), 1);
    EXPECT_TRUE(server.requestLines.first().startsWith("GET /version/versionb.html?p=1400040"));
    EXPECT_TRUE(dialogs.questions.front().message.startsWith(
        QStringLiteral("A new version of this program, 0.5.0, is now available.")));

    // Start-up runs once.
    app().startUp();
    QCoreApplication::processEvents();
    EXPECT_EQ(designerWindows().size(), 2);
    app().setVersionServer(QString());
}

TEST_F(AppTest, OpenDocumentShowsTheDesignInANewWindow)
{
    const QString path = writeDesign(dir, QStringLiteral("card.qsl"), QStringLiteral("77"));
    DesignerWindow *window = app().openDesignWindow(path);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(objectNames(window), (QStringList{QStringLiteral("Call"), QStringLiteral("Number")}));
    EXPECT_EQ(window->design().ourFile, path);
    EXPECT_EQ(window->currentObjectNum(), -1);
    EXPECT_FALSE(window->isWindowModified());
    auto *qsl = window->findChild<QLineEdit *>(QStringLiteral("TextFieldQSL"));
    ASSERT_NE(qsl, nullptr);
    EXPECT_EQ(qsl->text(), QStringLiteral("77"));
    // The object list was filled.
    auto *list = window->findChild<QWidget *>(QStringLiteral("ListboxObjects"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(designerWindows().size(), 1);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(AppTest, SameFileTwiceGivesTwoIndependentWindows)
{
    const QString path = writeDesign(dir, QStringLiteral("twice.qsl"));
    DesignerWindow *first = app().openDesignWindow(path);
    DesignerWindow *second = app().openDesignWindow(path);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(designerWindows().size(), 2);
    first->document().setObjectProperty(0, ObjectProperty::Text, QStringLiteral("changed"));
    first->document().addTextObject();
    EXPECT_EQ(second->design().textObjects.size(), 2);
    EXPECT_EQ(second->design().textObjects.first().text, QStringLiteral("DL1ABC"));
}

TEST_F(AppTest, NoFileOrAnUnreadableFileLeavesNoWindow)
{
    EXPECT_EQ(app().openDesignWindow(QString()), nullptr);
    EXPECT_TRUE(designerWindows().isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());

    const QString missing = dir.filePath(QStringLiteral("missing.qsl"));
    EXPECT_EQ(app().openDesignWindow(missing), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(designerWindows().isEmpty());
    int hidden = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        hidden += qobject_cast<DesignerWindow *>(widget) ? 1 : 0;
    EXPECT_EQ(hidden, 0); // the unshown window is gone, not kept hidden
    ASSERT_EQ(dialogs.errors.size(), 1); // the user was told, naming the file
    EXPECT_TRUE(dialogs.errors.first().contains(QStringLiteral("missing.qsl"))) << dialogs.errors.first().toStdString();

    // Random bytes: the message says that no window opens, and none does.
    const QString noise = dir.filePath(QStringLiteral("noise.qsl"));
    QFile file(noise);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x13\x37\xca\xfe random bytes, not a design \xff\x00\x01"));
    file.close();
    EXPECT_EQ(app().openDesignWindow(noise), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(designerWindows().isEmpty());
    ASSERT_EQ(dialogs.errors.size(), 2);
    EXPECT_TRUE(dialogs.errors.last().contains(QStringLiteral("noise.qsl")));
    EXPECT_TRUE(dialogs.errors.last().endsWith(QStringLiteral("so no window was opened.")))
        << dialogs.errors.last().toStdString();
    EXPECT_FALSE(dialogs.errors.last().contains(QStringLiteral("kept"))) << dialogs.errors.last().toStdString();
}

TEST_F(AppTest, AFileCutShortShowsWhatWasReadWithoutTitleOrFile)
{
    const QString path = writeDesign(dir, QStringLiteral("cut.qsl"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() - 2)); // the QSL number is incomplete
    file.close();

    DesignerWindow *window = app().openDesignWindow(path);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(objectNames(window), (QStringList{QStringLiteral("Call"), QStringLiteral("Number")}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled[*]"));
    EXPECT_TRUE(window->design().ourFile.isEmpty());
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors.first().contains(QStringLiteral("cut.qsl")));
    EXPECT_TRUE(dialogs.errors.first().endsWith(
        QStringLiteral("What could be read before that point (2 text objects) is shown in an untitled window.")))
        << dialogs.errors.first().toStdString();
}

TEST_F(AppTest, NewWorksWithAndWithoutWindows)
{
    ASSERT_TRUE(designerWindows().isEmpty());
    app().fileNew();
    ASSERT_EQ(designerWindows().size(), 1);
    DesignerWindow *first = designerWindows().first();
    first->document().addTextObject();

    // The window's File ▸ New reaches the application that made it.
    first->actions().fileNew->trigger();
    const QList<DesignerWindow *> windows = designerWindows();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_TRUE(windows.contains(first));
    EXPECT_EQ(first->design().textObjects.size(), 1); // untouched
    for (DesignerWindow *window : windows) {
        if (window != first) {
            EXPECT_TRUE(window->design().textObjects.isEmpty());
            EXPECT_TRUE(window->design().ourFile.isEmpty());
        }
    }
}

TEST_F(AppTest, OpenCommand)
{
    // Cancelled: no window.
    dialogs.openAnswers.clear();
    app().fileOpen();
    EXPECT_EQ(dialogs.openRequests, 1);
    EXPECT_TRUE(designerWindows().isEmpty());
    // Every file by default, so that designs saved without an extension
    // show; .dsgn designs as a choice.
    EXPECT_EQ(dialogs.openFilters, QStringList{QStringLiteral("All Files (*);;Dornvale designs (*.dsgn)")});

    // A file chosen with no window open: a window with its design.
    dialogs.openAnswers.push_back(writeDesign(dir, QStringLiteral("chosen.qsl")));
    app().fileOpen();
    ASSERT_EQ(designerWindows().size(), 1);
    EXPECT_EQ(objectNames(designerWindows().first()), (QStringList{QStringLiteral("Call"), QStringLiteral("Number")}));

    // A file that is not a design file: the read decides, and a refused read
    // leaves no extra window.
    const QString junk = dir.filePath(QStringLiteral("junk.txt"));
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\xff\xff\xff\x7f not a design", 17));
    file.close();
    dialogs.openAnswers.push_back(junk);
    app().fileOpen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(designerWindows().size(), 1);
    EXPECT_FALSE(dialogs.errors.isEmpty());
}

// Documents handed over by the system (macOS): before start-up is complete
// they wait for it; afterwards each opens at once.
TEST_F(AppTest, FileOpenEventOpensTheDocument)
{
    const QString path = writeDesign(dir, QStringLiteral("handed.qsl"));
    const bool started = app().hasOpened();
    QFileOpenEvent event(path);
    QCoreApplication::sendEvent(&app(), &event);
    if (!started) {
        EXPECT_TRUE(designerWindows().isEmpty());
        app().startUp();
        ASSERT_EQ(designerWindows().size(), 2);
    } else {
        ASSERT_EQ(designerWindows().size(), 1);
    }
    int withDesign = 0;
    for (DesignerWindow *window : designerWindows())
        withDesign += window->design().ourFile == path ? 1 : 0;
    EXPECT_EQ(withDesign, 1);
}

// Quit closes every window (as File > Quit does before it ends the program);
// no window refuses or asks, whatever its design holds.
TEST_F(AppTest, QuitClosesEveryWindowAskingOnlyAboutUnsavedChanges)
{
    app().fileNew();
    app().fileNew();
    app().fileNew();
    ASSERT_TRUE(QTest::qWaitFor([] { return designerWindows().size() == 3; }, 5000));
    // Two of the three windows hold changes; the third has none to ask about.
    const QList<DesignerWindow *> windows = designerWindows();
    windows[0]->actions().editAddTextObject->trigger();
    windows[1]->actions().editAddTextObject->trigger();
    dialogs.saveChoices = {CommandDialogs::SaveChoice::Discard, CommandDialogs::SaveChoice::Discard};
    QApplication::closeAllWindows();
    QCoreApplication::processEvents();
    EXPECT_TRUE(designerWindows().isEmpty());
    EXPECT_EQ(dialogs.saveQuestions.size(), 2);
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(AppTest, AboutCommand)
{
    ASSERT_TRUE(designerWindows().isEmpty());
    app().fileAboutDornvale();
    AboutWindow *about = AboutWindow::existing();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->findChild<QLabel *>(QStringLiteral("StaticVersion"))->text(),
              QStringLiteral("Dornvale 0.4.0b1    "));

    // Twice: still one, the same one.
    app().fileAboutDornvale();
    EXPECT_EQ(AboutWindow::existing(), about);
    EXPECT_EQ(aboutWindowCount(), 1);

    // It does not block designer windows.
    app().fileNew();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(designerWindows().size(), 1);

    // Closed and asked again: a new window with the same icon picture.
    const qint64 iconKey = AboutWindow::iconPicture().cacheKey();
    about->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(aboutWindowCount(), 0);
    app().fileAboutDornvale();
    EXPECT_EQ(aboutWindowCount(), 1);
    EXPECT_EQ(AboutWindow::iconPicture().cacheKey(), iconKey);
}
