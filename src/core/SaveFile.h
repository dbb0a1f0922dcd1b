#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <functional>
#include <memory>

class CheckedWrites;

// The one way a file of the user's is replaced: the new bytes go to a
// temporary file beside the target, and only when every write, the flush,
// the size on disk and the sync to disk have been checked is it renamed over
// the target. A failure at any step keeps the old file byte for byte and
// leaves no temporary file behind; the message names the file and the
// system's reason ("No space left on device").
//
// QSaveFile alone is not enough: Qt 6.4's commit() reports success after a
// buffered flush that failed on a full disk, and renames a short file into
// place.
class SaveFile
{
public:
    explicit SaveFile(const QString &path);
    ~SaveFile(); // discards the new bytes unless committed
    SaveFile(const SaveFile &) = delete;
    SaveFile &operator=(const SaveFile &) = delete;

    Result open();
    // Where writers put the new bytes; valid after a successful open().
    // Every write is checked and counted here, so that a short write (the
    // system took part of it and said nothing) is caught as well.
    QIODevice &device();
    bool write(const QByteArray &bytes);

    // A check that runs once the new bytes are safely on disk, right before
    // the rename; a failure keeps the old file. The log uses it to see, at
    // the last moment, that nobody else has written to it meanwhile.
    void setLastCheck(std::function<Result()> check) { m_lastCheck = std::move(check); }

    // Checks everything and renames. encoderReason: why the writer itself
    // failed, if it did; the file's own error wins over it, because an
    // encoder that met a failed write says only "Unknown error".
    Result commit(const QString &encoderReason = QString());
    void discard();

    const QString &path() const { return m_path; }

    // "Could not save “name”: reason."
    static QString failureMessage(const QString &path, const QString &reason);
    // Saves bytes through all of the above.
    static Result save(const QString &path, const QByteArray &bytes);

    // Tests: called with the target's path after the new bytes are on disk,
    // before the last check and the rename, so that another writer can be
    // made to step in at exactly that moment.
    static void setBeforeRenameHookForTests(std::function<void(const QString &path)> hook);

private:
    Result fail(const QString &reason);

    QString m_path;
    QSaveFile m_file;
    std::unique_ptr<CheckedWrites> m_writes;
    std::function<Result()> m_lastCheck;
    bool m_open = false;
};

// Makes a write past the file-size limit (ulimit -f) fail with "File too
// large", which the save reports, instead of killing the program with
// SIGXFSZ. Called once at start.
void ignoreFileSizeSignal();
