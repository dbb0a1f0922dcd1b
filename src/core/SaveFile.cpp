#include "core/SaveFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#endif

namespace {

std::function<void(const QString &)> &beforeRenameHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

// The reason the system gives for an errno code, as a sentence part.
QString systemReason(int errorCode)
{
    return QString::fromLocal8Bit(std::strerror(errorCode));
}

// Forces the new bytes to the disk, so that a crash right after the rename
// cannot leave an empty file in the old one's place. Returns the errno of a
// failure, 0 on success; file systems that cannot sync count as success.
int syncToDisk(int handle)
{
#if defined(Q_OS_UNIX)
    if (::fsync(handle) == 0 || errno == EINVAL || errno == ENOTSUP)
        return 0;
    return errno;
#elif defined(Q_OS_WIN)
    return ::_commit(handle) == 0 ? 0 : errno;
#else
    Q_UNUSED(handle);
    return 0;
#endif
}

// The rename itself is made durable by syncing the folder; best effort, as
// not every file system allows it.
void syncFolder(const QString &path)
{
#ifdef Q_OS_UNIX
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
#else
    Q_UNUSED(path);
#endif
}

#if defined(Q_OS_UNIX) && defined(O_DIRECT)
constexpr qint64 kDirectAlignment = 4096; // of memory, offset and length
constexpr qint64 kDirectChunk = 1024 * 1024;

// This thread's aligned buffer through which the whole blocks of a large
// file go straight to the disk; kept from file to file.
char *directBuffer()
{
    struct Free
    {
        void operator()(char *buffer) const { std::free(buffer); }
    };
    thread_local std::unique_ptr<char, Free> buffer(
        static_cast<char *>(std::aligned_alloc(kDirectAlignment, kDirectChunk)));
    return buffer.get();
}

// Writes the whole blocks of data, from the file's current offset, past the
// page cache where the file system allows it: the kernel then need not copy
// a large file into its cache only for the sync to write it out at once.
// Returns how many bytes went; the rest (everything, where the system
// refuses, or after any failed write) is left to the ordinary writes, which
// meet the same failure and report it. -1, with errno, when the file
// could not be set back to ordinary writes.
qint64 writeDirect(int handle, const char *data, qint64 length)
{
    const off_t offset = ::lseek(handle, 0, SEEK_CUR);
    const int flags = ::fcntl(handle, F_GETFL);
    char *buffer = directBuffer();
    if (offset < 0 || offset % kDirectAlignment != 0 || flags < 0 || !buffer
        || ::fcntl(handle, F_SETFL, flags | O_DIRECT) != 0)
        return 0;
    const qint64 whole = length / kDirectAlignment * kDirectAlignment;
    qint64 done = 0;
    while (done < whole) {
        const qint64 chunk = std::min(kDirectChunk, whole - done);
        std::memcpy(buffer, data + done, static_cast<size_t>(chunk));
        const ssize_t written = ::write(handle, buffer, static_cast<size_t>(chunk));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        done += written;
        if (written != chunk)
            break;
    }
    if (::fcntl(handle, F_SETFL, flags) != 0)
        return -1;
    return done;
}
#endif

} // namespace

// Gathers the writes into blocks and passes each on to the save file in
// full, or notes why it could not: a block the system took only part of is
// tried again for the rest, which brings out the reason ("No space left on
// device"). The save file itself is unbuffered, so no write escapes this.
class CheckedWrites : public QIODevice
{
public:
    explicit CheckedWrites(QSaveFile &file)
        : m_file(file)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    // Writers write straight on; none of them may seek back.
    bool isSequential() const override { return true; }
    qint64 meant() const { return m_meant; }
    const QString &failure() const { return m_failure; }

    // Passes on what is gathered; false after any failure.
    bool drain()
    {
        const bool written = m_pending.isEmpty() || writeFully(m_pending.constData(), m_pending.size());
        m_pending.clear();
        return written && m_failure.isEmpty();
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        m_meant += length;
        if (!m_failure.isEmpty())
            return -1;
        if (m_pending.size() + length > kBlockBytes && !drain())
            return -1;
        if (length >= kBlockBytes)
            return writeFully(data, length) ? length : -1;
        m_pending.append(data, length);
        return length;
    }

private:
    static constexpr qint64 kBlockBytes = 64 * 1024;

    // A large block goes as far as it can straight to the disk first.
    static constexpr qint64 kDirectBytes = 1024 * 1024;

    bool writeFully(const char *data, qint64 length)
    {
        qint64 done = 0;
#if defined(Q_OS_UNIX) && defined(O_DIRECT)
        if (length >= kDirectBytes) {
            const qint64 offset = m_file.pos();
            done = writeDirect(m_file.handle(), data, length);
            if (done < 0) {
                m_failure = systemReason(errno);
                return false;
            }
            // Qt learns where the file now ends.
            if (done > 0 && !m_file.seek(offset + done)) {
                m_failure = m_file.errorString();
                return false;
            }
        }
#endif
        while (done < length) {
            const qint64 written = m_file.write(data + done, length - done);
            if (written <= 0) {
                m_failure = m_file.error() != QFileDevice::NoError && !m_file.errorString().isEmpty()
                    ? m_file.errorString()
                    : QStringLiteral("the disk took only part of the file");
                return false;
            }
            done += written;
        }
        return true;
    }

    QSaveFile &m_file;
    QByteArray m_pending;
    qint64 m_meant = 0;
    QString m_failure;
};

void ignoreFileSizeSignal()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

SaveFile::SaveFile(const QString &path)
    : m_path(path)
    , m_file(path)
    , m_writes(std::make_unique<CheckedWrites>(m_file))
{
}

QIODevice &SaveFile::device()
{
    return *m_writes;
}

SaveFile::~SaveFile()
{
    if (m_open)
        discard();
}

QString SaveFile::failureMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Could not save “%1”: %2.").arg(QFileInfo(path).fileName(), reason);
}

Result SaveFile::open()
{
    if (QFileInfo(m_path).isDir())
        return Result::failure(failureMessage(m_path, QStringLiteral("it is a folder")));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Result::failure(failureMessage(m_path, m_file.errorString()));
    m_open = true;
    return Result::success();
}

bool SaveFile::write(const QByteArray &bytes)
{
    return m_writes->write(bytes) == bytes.size();
}

Result SaveFile::fail(const QString &reason)
{
    discard();
    return Result::failure(failureMessage(m_path, reason));
}

void SaveFile::discard()
{
    if (!m_open)
        return;
    m_open = false;
    // A cancelled QSaveFile removes its temporary file on the commit that
    // refuses it.
    m_file.cancelWriting();
    m_file.commit();
}

Result SaveFile::commit(const QString &encoderReason)
{
    if (!m_open)
        return Result::failure(failureMessage(m_path, QStringLiteral("the file was not opened")));
    if (!m_writes->drain())
        return fail(m_writes->failure());
    if (m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    if (!encoderReason.isEmpty())
        return fail(encoderReason);
    const qint64 meant = m_writes->meant();
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    const qint64 onDisk = m_file.size();
    if (onDisk != meant)
        return fail(QStringLiteral("only %1 of its %2 bytes reached the disk").arg(onDisk).arg(meant));
    if (const int error = syncToDisk(m_file.handle()); error != 0)
        return fail(systemReason(error));

    if (const auto &hook = beforeRenameHook())
        hook(m_path);
    if (m_lastCheck) {
        if (const Result check = m_lastCheck(); !check) {
            discard();
            return check;
        }
    }
    m_open = false;
    if (!m_file.commit())
        return Result::failure(failureMessage(m_path, m_file.errorString()));
    syncFolder(m_path);
    return Result::success();
}

Result SaveFile::save(const QString &path, const QByteArray &bytes)
{
    SaveFile file(path);
    if (const Result opened = file.open(); !opened)
        return opened;
    file.write(bytes);
    return file.commit();
}

void SaveFile::setBeforeRenameHookForTests(std::function<void(const QString &)> hook)
{
    beforeRenameHook() = std::move(hook);
}
