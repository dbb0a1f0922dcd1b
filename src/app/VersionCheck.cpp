#include "app/VersionCheck.h"

#include "app/UrlOpener.h"
#include "app/Version.h"
#include "ui/CommandDialogs.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QOperatingSystemVersion>
#include <QSysInfo>
#include <QVersionNumber>

#include <algorithm>

namespace {

// Decimal digits of a number that is never negative, at least width long.
QString digits(int number, int width)
{
    return QString::number(std::max(number, 0)).rightJustified(width, QLatin1Char('0'));
}

// A reply with an HTTP status whose body is worth judging: a success, or an
// HTTP error page (404, 500, ...). Network, proxy and protocol failures are not.
bool bodyCounts(const QNetworkReply &reply)
{
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    const int error = reply.error();
    return error == QNetworkReply::NoError
        || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

} // namespace

VersionCheck::VersionCheck(const QString &serverBase, QObject *parent)
    : QObject(parent)
    , m_serverBase(serverBase)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &VersionCheck::onTimeout);
}

VersionCheck::~VersionCheck()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

QString VersionCheck::requestValue(int programNumber, int major, int minor, int bug, QChar platformLetter, int osMajor,
                                   int osMinor)
{
    const QString os = QString(platformLetter);
    const QString osVersion = digits(osMajor, 2) + digits(osMinor, 2);
    const QString version = digits(major, 1) + digits(minor, 1) + digits(bug, 1);
    const QString program = digits(programNumber, 4);
    return program.left(4) + version.left(3) + os.left(1) + osVersion.left(4);
}

QChar VersionCheck::platformLetter()
{
#if defined(Q_OS_MACOS)
    return QLatin1Char('M');
#elif defined(Q_OS_WIN)
    return QLatin1Char('W');
#else
    return QLatin1Char('L');
#endif
}

std::pair<int, int> VersionCheck::osVersionNumbers()
{
#if defined(Q_OS_MACOS) || defined(Q_OS_WIN)
    const QOperatingSystemVersion current = QOperatingSystemVersion::current();
    return {std::max(current.majorVersion(), 0), std::max(current.minorVersion(), 0)};
#else
    // The distribution's release ("12" on Debian 12, "22.04" on Ubuntu);
    // the kernel's version would say little about the system the user has.
    const QVersionNumber number = QVersionNumber::fromString(QSysInfo::productVersion());
    return {std::max(number.majorVersion(), 0), std::max(number.minorVersion(), 0)};
#endif
}

QString VersionCheck::replyWord(const QByteArray &body)
{
    const qsizetype space = body.indexOf(' ');
    return QString::fromUtf8(space < 0 ? body : body.left(space));
}

bool VersionCheck::isLatest(const QString &word)
{
    return word.compare(QLatin1String("LATEST"), Qt::CaseInsensitive) == 0;
}

QString VersionCheck::newVersionMessage(const QString &word)
{
    return QStringLiteral("A new version of this program, ") + word
        + QStringLiteral(", is now available. Would you like your web browser to open the "
                         "download page so you can get a copy?");
}

void VersionCheck::sendRequest(int programNumberArg, const QString &downloadUrlArg)
{
    if (m_requestUrl.isValid() || m_done)
        return; // one request per check

    const auto [osMajor, osMinor] = osVersionNumbers();
    const QString value = requestValue(programNumberArg, Version::MajorVersion, Version::MinorVersion,
                                       Version::BugVersion, platformLetter(), osMajor, osMinor);
    programNumber = value.mid(0, 4);
    version = value.mid(4, 3);
    OS = value.mid(7, 1);
    osVersion = value.mid(8, 4);
    downloadUrl = downloadUrlArg;

    QString base = m_serverBase.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base.isEmpty()) {
        // The check is off in this build: nothing to ask.
        QMetaObject::invokeMethod(this, &VersionCheck::finish, Qt::QueuedConnection);
        return;
    }

    m_requestUrl = QUrl(base + QStringLiteral("/version/versionb.html?p=") + value);
    m_network = new QNetworkAccessManager(this);
    m_reply = m_network->get(QNetworkRequest(m_requestUrl));
    connect(m_reply, &QNetworkReply::readyRead, this, &VersionCheck::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &VersionCheck::onReplyFinished);
    m_timer.start(m_timeoutMs);
}

void VersionCheck::onReadyRead()
{
    if (m_done || !m_reply)
        return;
    const qsizetype room = kMaxBodyBytes - m_body.size();
    if (room > 0)
        m_body += m_reply->read(room);
    if (m_body.size() < kMaxBodyBytes)
        return;
    // Enough read: the first word of a longer body is all that counts.
    if (bodyCounts(*m_reply))
        onReplyFinished();
}

void VersionCheck::onReplyFinished()
{
    if (m_done || !m_reply)
        return;
    m_done = true;
    m_timer.stop();
    QNetworkReply *reply = m_reply;
    reply->disconnect(this);

    if (!bodyCounts(*reply)) {
        const QString reason = reply->errorString();
        reply->abort();
        emit checkFailed(reason);
        finish();
        return;
    }
    const qsizetype room = kMaxBodyBytes - m_body.size();
    if (room > 0)
        m_body += reply->read(room);
    reply->abort(); // nothing more is read; the question may wait for the user
    handleReply(m_body);
    finish();
}

void VersionCheck::onTimeout()
{
    if (m_done)
        return;
    m_done = true;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    emit checkFailed(QStringLiteral("The version server did not answer in time."));
    finish();
}

void VersionCheck::handleReply(const QByteArray &body)
{
    const QString word = replyWord(body.left(kMaxBodyBytes));
    if (isLatest(word)) {
        emit upToDate();
        return;
    }
    emit newVersionAvailable(word);
    const bool yes =
        CommandDialogs::instance().ask(QApplication::activeWindow(), QStringLiteral("Dornvale"),
                                       newVersionMessage(word), QStringLiteral("Yes"), QStringLiteral("Not Now"));
    if (yes)
        UrlOpener::open(QUrl(downloadUrl));
}

void VersionCheck::finish()
{
    m_done = true;
    m_timer.stop();
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->deleteLater();
    }
    emit finished();
    deleteLater();
}
