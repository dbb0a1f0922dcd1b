#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

struct XXH3_state_s;

// The hash of a log's bytes that tells whether the file changed since it was
// read. Only this program's own reads of the same file are compared, never a
// hash kept anywhere, and the other writer is a logger, not an adversary: a
// 128-bit hash made for telling data apart (XXH3) does it at memory speed,
// where a cryptographic one cost as much as parsing the log.
class LogContentHash
{
public:
    LogContentHash();
    ~LogContentHash();
    LogContentHash(const LogContentHash &) = delete;
    LogContentHash &operator=(const LogContentHash &) = delete;

    void addData(QByteArrayView bytes);
    QByteArray result() const;

    static QByteArray of(QByteArrayView bytes);

private:
    struct FreeState
    {
        void operator()(XXH3_state_s *state) const;
    };
    std::unique_ptr<XXH3_state_s, FreeState> m_state;
};
