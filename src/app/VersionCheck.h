#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Asks the version server once whether a newer version of the program exists.
// The request value names the product, the running version, the platform and
// the operating system's version; the server answers with one word. Any word
// other than "LATEST" (in any letter case) is the name of a newer version, and
// the user is offered the download page.
//
// The check runs in the background. It owns its network access, holds itself
// alive while the request is pending (nobody needs to keep a pointer) and
// deletes itself once the reply has been handled or the request has failed.
// A failed connection, a refused connection or a time-out shows nothing.
class VersionCheck : public QObject
{
    Q_OBJECT

public:
    // How long a request may take before it is given up silently.
    static constexpr int kDefaultTimeoutMs = 30000;
    // The most of the reply body that is read; the rest is ignored.
    static constexpr qsizetype kMaxBodyBytes = 64 * 1024;

    // serverBase is the version server's base address (http://host); an empty
    // one turns the check off. downloadUrl (passed on) is opened on "Yes".
    explicit VersionCheck(const QString &serverBase, QObject *parent = nullptr);
    ~VersionCheck() override;

    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    // Builds the request value and sends the one GET of this check; returns
    // at once. With no server address the check is off: it reports finished
    // and deletes itself.
    void sendRequest(int programNumber, const QString &downloadUrl);

    // The fields of the request, in their order; set by sendRequest.
    QString OS; // the platform letter
    QString version; // the running version as 3 digits
    QString osVersion; // the operating system's version as 4 digits
    QString programNumber; // the product number as 4 digits
    QString downloadUrl; // the page that "Yes" opens

    // The 12-character request value: product number (4), version (3),
    // platform letter (1), operating-system major and minor (2 + 2); each
    // field written in decimal and cut to its width.
    static QString requestValue(int programNumber, int major, int minor, int bug, QChar platformLetter, int osMajor,
                                int osMinor);
    // The letter of the platform the program was built for: "M" on macOS,
    // "W" on Windows, "L" on Linux and other systems.
    static QChar platformLetter();
    // The running system's major and minor version: macOS's and Windows's own
    // numbers; on Linux the distribution's version ("12" -> 12.0, "22.04" ->
    // 22.4), 0.0 when it has no number.
    static std::pair<int, int> osVersionNumbers();
    // The reply word: the body cut at its first space, nothing trimmed.
    static QString replyWord(const QByteArray &body);
    static bool isLatest(const QString &word);
    // The question shown for a new version named word.
    static QString newVersionMessage(const QString &word);

    // The full request URL once sendRequest has run.
    QUrl requestUrl() const { return m_requestUrl; }

signals:
    // A reply arrived and named a newer version (emitted before the question).
    void newVersionAvailable(const QString &word);
    // A reply arrived and said the program is up to date.
    void upToDate();
    // The request failed (no connection, refused, time-out); nothing is shown.
    void checkFailed(const QString &reason);
    // The check is over, whatever its outcome; the object deletes itself next.
    void finished();

private:
    void onReadyRead();
    void onReplyFinished();
    void onTimeout();
    // Handles a complete reply: only the body counts, whatever the HTTP
    // status. Shows the version question unless the reply word is "LATEST".
    void handleReply(const QByteArray &body);
    void finish();

    QString m_serverBase;
    int m_timeoutMs = kDefaultTimeoutMs;
    QUrl m_requestUrl;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    QTimer m_timer;
    bool m_done = false;
};
