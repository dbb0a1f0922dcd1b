#include "app/UrlOpener.h"
#include "app/Version.h"
#include "app/VersionCheck.h"

#include "FakeVersionServer.h"
#include "TestDialogs.h"

#include <QFile>
#include <QOperatingSystemVersion>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kDownload = QStringLiteral("http://127.0.0.1:1/download-page");

// Records the addresses that would have been opened in the browser.
struct OpenedUrls
{
    OpenedUrls()
    {
        UrlOpener::set([this](const QUrl &url) {
            urls << url;
            return true;
        });
    }
    ~OpenedUrls() { UrlOpener::set({}); }
    QList<QUrl> urls;
};

// Runs one check against base and waits until it is over and gone.
struct CheckRun
{
    explicit CheckRun(const QString &base, int timeoutMs = VersionCheck::kDefaultTimeoutMs)
    {
        check = new VersionCheck(base);
        check->setTimeoutMs(timeoutMs);
        newVersion = std::make_unique<QSignalSpy>(check.data(), &VersionCheck::newVersionAvailable);
        upToDate = std::make_unique<QSignalSpy>(check.data(), &VersionCheck::upToDate);
        failed = std::make_unique<QSignalSpy>(check.data(), &VersionCheck::checkFailed);
        finished = std::make_unique<QSignalSpy>(check.data(), &VersionCheck::finished);
        check->sendRequest(Version::ProductNumber, kDownload);
    }
    // True when the check finished and deleted itself.
    bool waitUntilGone()
    {
        if (finished->isEmpty() && !finished->wait(20000))
            return false;
        return QTest::qWaitFor([this] { return check.isNull(); }, 5000);
    }

    QPointer<VersionCheck> check;
    std::unique_ptr<QSignalSpy> newVersion, upToDate, failed, finished;
};

// The system's release as the check should report it, read here on its own:
// on Linux the VERSION_ID of os-release ("12" on Debian 12, "22.04" on Ubuntu).
std::pair<int, int> systemVersionOfThisMachine()
{
#if defined(Q_OS_MACOS) || defined(Q_OS_WIN)
    const QOperatingSystemVersion current = QOperatingSystemVersion::current();
    return {current.majorVersion(), current.minorVersion()};
#else
    for (const char *name : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.startsWith("VERSION_ID="))
                continue;
            const QList<QByteArray> parts = line.mid(11).replace('"', "").split('.');
            return {parts.value(0).toInt(), parts.size() > 1 ? parts.value(1).toInt() : 0};
        }
        return {0, 0};
    }
    return {0, 0};
#endif
}

// The four digits of that release in the request: "1200" on Debian 12.
QString osDigitsOfThisMachine()
{
    const auto [major, minor] = systemVersionOfThisMachine();
    return QStringLiteral("%1%2").arg(major % 100, 2, 10, QLatin1Char('0')).arg(minor % 100, 2, 10, QLatin1Char('0'));
}

#if defined(Q_OS_MACOS)
const QString kPlatform = QStringLiteral("M");
#elif defined(Q_OS_WIN)
const QString kPlatform = QStringLiteral("W");
#else
const QString kPlatform = QStringLiteral("L");
#endif

} // namespace

TEST(VersionCheckRequest, RequestValueTable)
{
    struct Case
    {
        int program, major, minor, bug;
        char letter;
        int osMajor, osMinor;
        const char *expected;
    } const cases[] = {
        {1400, 0, 4, 0, 'M', 10, 15, "1400040M1015"},
        {1400, 0, 4, 0, 'M', 11, 6, "1400040M1106"},
        {1400, 0, 4, 0, 'M', 12, 3, "1400040M1203"},
        {1400, 1, 10, 2, 'M', 10, 15, "1400110M1015"}, // version cut to three characters
        {1400, 0, 4, 0, 'L', 12, 0, "1400040L1200"}, // Debian 12
        {1400, 0, 4, 0, 'L', 22, 4, "1400040L2204"}, // Ubuntu 22.04
        {1400, 0, 4, 0, 'L', 0, 0, "1400040L0000"}, // a distribution without a number
        {1400, 0, 4, 0, 'W', 10, 0, "1400040W1000"},
        {7, 0, 4, 0, 'M', 10, 15, "0007040M1015"}, // product number padded to four
        {123456, 0, 4, 0, 'M', 10, 15, "1234040M1015"}, // and cut to four
        {1400, 12, 34, 56, 'M', 10, 15, "1400123M1015"},
        {1400, 0, 4, 0, 'M', 123, 4, "1400040M1230"}, // an OS major of three digits
        {1400, -1, 4, 0, 'M', -3, -1, "1400040M0000"}, // never a minus sign
    };
    for (const Case &c : cases) {
        const QString value =
            VersionCheck::requestValue(c.program, c.major, c.minor, c.bug, QLatin1Char(c.letter), c.osMajor, c.osMinor);
        EXPECT_EQ(value, QLatin1String(c.expected)) << c.expected;
        EXPECT_EQ(value.size(), 12);
    }
}

TEST(VersionCheckRequest, PlatformAndSystemOfThisBuild)
{
#if defined(Q_OS_MACOS)
    EXPECT_EQ(VersionCheck::platformLetter(), QLatin1Char('M'));
#elif defined(Q_OS_WIN)
    EXPECT_EQ(VersionCheck::platformLetter(), QLatin1Char('W'));
#else
    EXPECT_EQ(VersionCheck::platformLetter(), QLatin1Char('L'));
#endif
    EXPECT_EQ(VersionCheck::osVersionNumbers(), systemVersionOfThisMachine());
}

TEST(VersionCheckReply, ReplyWordAndLatest)
{
    struct Case
    {
        QByteArray body;
        QString word;
        bool latest;
    } const cases[] = {
        {"LATEST", QStringLiteral("LATEST"), true},
        {"latest", QStringLiteral("latest"), true},
        {"Latest", QStringLiteral("Latest"), true},
        {"LATEST and more", QStringLiteral("LATEST"), true},
        {"0.5.0", QStringLiteral("0.5.0"), false},
        {"0.5.0 is out", QStringLiteral("0.5.0"), false},
        {"LATEST\n", QStringLiteral("LATEST\n"), false},
        {"LATEST\nmore words", QStringLiteral("LATEST\nmore"), false},
        {" LATEST", QString(), false},
        {"", QString(), false},
        {"LATESTS", QStringLiteral("LATESTS"), false},
        {"1.0\xc3\xa9 x", QStringLiteral("1.0\u00e9"), false},
    };
    for (const Case &c : cases) {
        const QString word = VersionCheck::replyWord(c.body);
        EXPECT_EQ(word, c.word) << c.body.toStdString();
        EXPECT_EQ(VersionCheck::isLatest(word), c.latest) << c.body.toStdString();
    }
}

TEST(VersionCheckReply, MessageText)
{
    EXPECT_EQ(VersionCheck::newVersionMessage(QStringLiteral("0.5.0")),
              QStringLiteral("A new version of this program, 0.5.0, is now available. Would you "
                             "like your web browser to open the download page so you can get a "
                             "copy?"));
    EXPECT_EQ(VersionCheck::newVersionMessage(QString()),
              QStringLiteral("A new version of this program, , is now available. Would you like "
                             "your web browser to open the download page so you can get a copy?"));
}

TEST(VersionCheckServer, SendsOneGetWithTheRequestValue)
{
    TestDialogs dialogs;
    OpenedUrls opened;
    FakeVersionServer server;
    server.answer(200, "LATEST");
    CheckRun run(server.baseUrl());
    ASSERT_TRUE(run.waitUntilGone());

    ASSERT_EQ(server.requestLines.size(), 1);
    EXPECT_EQ(QString::fromLatin1(server.requestLines.first()),
              QStringLiteral("GET /version/versionb.html?p=1400040") + kPlatform + osDigitsOfThisMachine()
                  + QStringLiteral(" HTTP/1.1"));
    EXPECT_EQ(run.upToDate->size(), 1);
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST(VersionCheckServer, FieldsOfTheRequest)
{
    TestDialogs dialogs;
    VersionCheck check(QString{});
    check.sendRequest(1400, kDownload);
    EXPECT_EQ(check.programNumber, QStringLiteral("1400"));
    EXPECT_EQ(check.version, QStringLiteral("040"));
    EXPECT_EQ(check.OS, kPlatform);
    EXPECT_EQ(check.osVersion, osDigitsOfThisMachine());
    EXPECT_EQ(check.downloadUrl, kDownload);
}

TEST(VersionCheckServer, BaseAddressWithTrailingSlash)
{
    TestDialogs dialogs;
    FakeVersionServer server;
    server.answer(200, "LATEST");
    CheckRun run(server.baseUrl() + QStringLiteral("/"));
    ASSERT_TRUE(run.waitUntilGone());
    ASSERT_EQ(server.requestLines.size(), 1);
    EXPECT_TRUE(server.requestLines.first().startsWith("GET /version/versionb.html?p="));
}

// What the user sees for each reply: no dialog, or a dialog naming the word.
TEST(VersionCheckServer, RepliesAndTheDialog)
{
    struct Case
    {
        const char *label;
        int status;
        QByteArray body;
        std::optional<QString> shownWord; // nothing: no dialog
    } const cases[] = {
        {"exactly LATEST", 200, "LATEST", std::nullopt},
        {"small letters", 200, "latest", std::nullopt},
        {"LATEST and more words", 200, "LATEST and more", std::nullopt},
        {"a version", 200, "0.5.0", QStringLiteral("0.5.0")},
        {"a version and words", 200, "0.5.0 is out", QStringLiteral("0.5.0")},
        {"LATEST with a line end", 200, "LATEST\n", QStringLiteral("LATEST\n")},
        {"empty body", 200, "", QString()},
        {"404 with HTML", 404, "<!DOCTYPE html>\n<html><body>Not Found</body></html>", QStringLiteral("<!DOCTYPE")},
        {"500 saying LATEST", 500, "LATEST", std::nullopt},
        {"500 with text", 500, "Internal error", QStringLiteral("Internal")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TestDialogs dialogs;
        OpenedUrls opened;
        FakeVersionServer server;
        server.answer(c.status, c.body, c.status == 200 ? "OK" : "Error");
        CheckRun run(server.baseUrl());
        ASSERT_TRUE(run.waitUntilGone());
        EXPECT_TRUE(run.failed->isEmpty());
        if (!c.shownWord) {
            EXPECT_TRUE(dialogs.questions.empty());
            EXPECT_EQ(run.upToDate->size(), 1);
            EXPECT_TRUE(run.newVersion->isEmpty());
            continue;
        }
        ASSERT_EQ(dialogs.questions.size(), 1u);
        const TestDialogs::Question &q = dialogs.questions.front();
        EXPECT_EQ(q.message,
                  QStringLiteral("A new version of this program, ") + *c.shownWord
                      + QStringLiteral(", is now available. Would you like your web "
                                       "browser to open the download page so you can "
                                       "get a copy?"));
        EXPECT_EQ(q.action, QStringLiteral("Yes"));
        EXPECT_EQ(q.cancel, QStringLiteral("Not Now"));
        ASSERT_EQ(run.newVersion->size(), 1);
        EXPECT_EQ(run.newVersion->first().first().toString(), *c.shownWord);
        EXPECT_TRUE(opened.urls.isEmpty()); // answered "Not Now"
    }
}

TEST(VersionCheckServer, YesOpensTheDownloadPage)
{
    TestDialogs dialogs;
    dialogs.askAnswer = true;
    OpenedUrls opened;
    FakeVersionServer server;
    server.answer(200, "0.5.0");
    CheckRun run(server.baseUrl());
    ASSERT_TRUE(run.waitUntilGone());
    ASSERT_EQ(dialogs.questions.size(), 1u);
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls.first(), QUrl(kDownload));
}

TEST(VersionCheckServer, OnlyTheFirst64KiBAreRead)
{
    TestDialogs dialogs;
    FakeVersionServer server;
    // 200 KiB without a space: the word is what fits in the first 64 KiB.
    server.answer(200, QByteArray(200 * 1024, 'x'));
    CheckRun run(server.baseUrl());
    ASSERT_TRUE(run.waitUntilGone());
    ASSERT_EQ(run.newVersion->size(), 1);
    EXPECT_EQ(run.newVersion->first().first().toString(), QString(VersionCheck::kMaxBodyBytes, QLatin1Char('x')));
    EXPECT_EQ(dialogs.questions.size(), 1u);
}

TEST(VersionCheckServer, BodyArrivingInPartsIsJudgedWhole)
{
    TestDialogs dialogs;
    FakeVersionServer server;
    server.answer(200, "0.5.0 is out");
    server.setBehaviour(FakeVersionServer::Behaviour::AnswerInTwoParts);
    CheckRun run(server.baseUrl());
    ASSERT_TRUE(run.waitUntilGone());
    ASSERT_EQ(run.newVersion->size(), 1);
    EXPECT_EQ(run.newVersion->first().first().toString(), QStringLiteral("0.5.0"));
}

TEST(VersionCheckServer, DroppedWhilePendingShowsNothing)
{
    TestDialogs dialogs;
    FakeVersionServer server;
    server.setBehaviour(FakeVersionServer::Behaviour::NeverAnswer);
    auto *owner = new QObject;
    QPointer<VersionCheck> check = new VersionCheck(server.baseUrl(), owner);
    check->sendRequest(1400, kDownload);
    ASSERT_TRUE(QTest::qWaitFor([&server] { return !server.requestLines.isEmpty(); }, 10000));
    delete owner; // the program ends while the request is pending
    EXPECT_TRUE(check.isNull());
    QTest::qWait(50);
    EXPECT_TRUE(dialogs.questions.empty());
}

// No answer worth judging: nothing is shown, and the check still goes away.
TEST(VersionCheckServer, FailuresAreSilent)
{
    struct Case
    {
        const char *label;
        FakeVersionServer::Behaviour behaviour;
    } const cases[] = {
        {"connection closed without a response", FakeVersionServer::Behaviour::Close},
        {"server that never answers", FakeVersionServer::Behaviour::NeverAnswer},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TestDialogs dialogs;
        FakeVersionServer server;
        server.setBehaviour(c.behaviour);
        CheckRun run(server.baseUrl(), 300);
        ASSERT_TRUE(run.waitUntilGone());
        // One request; Qt's HTTP layer itself sends it once more when the
        // server closes a fresh connection without a response.
        EXPECT_GE(server.requestLines.size(), 1);
        EXPECT_LE(server.requestLines.size(), 2);
        EXPECT_EQ(run.failed->size(), 1);
        EXPECT_TRUE(run.newVersion->isEmpty());
        EXPECT_TRUE(run.upToDate->isEmpty());
        EXPECT_TRUE(dialogs.questions.empty());
        EXPECT_TRUE(dialogs.errors.isEmpty());
    }
}

TEST(VersionCheckServer, RefusedConnectionIsSilent)
{
    TestDialogs dialogs;
    quint16 port = 0;
    {
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        port = closed.serverPort();
    } // nobody listens on the port any more
    CheckRun run(QStringLiteral("http://127.0.0.1:%1").arg(port));
    ASSERT_TRUE(run.waitUntilGone());
    EXPECT_EQ(run.failed->size(), 1);
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST(VersionCheckServer, EmptyAddressTurnsTheCheckOff)
{
    TestDialogs dialogs;
    CheckRun run(QString{});
    ASSERT_TRUE(run.waitUntilGone());
    EXPECT_TRUE(run.failed->isEmpty());
    EXPECT_TRUE(run.newVersion->isEmpty());
    EXPECT_TRUE(run.upToDate->isEmpty());
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST(VersionCheckServer, NotAnHttpAddressIsSilent)
{
    TestDialogs dialogs;
    CheckRun run(QStringLiteral("nonsense"));
    ASSERT_TRUE(run.waitUntilGone());
    EXPECT_EQ(run.failed->size(), 1);
    EXPECT_TRUE(dialogs.questions.empty());
}
