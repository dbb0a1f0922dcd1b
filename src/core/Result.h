#pragma once

#include <QString>

// The outcome of an operation that can fail: success, or a message that a
// person can read (what failed, and with which file). Commands show the message
// in a message box; nothing throws across the event loop.
class Result
{
public:
    static Result success() { return Result(); }
    static Result failure(const QString &message) { return Result(message); }

    bool isOk() const { return m_message.isNull(); }
    explicit operator bool() const { return isOk(); }
    const QString &message() const { return m_message; }

private:
    Result() = default;
    explicit Result(const QString &message)
        : m_message(message.isNull() ? QStringLiteral("") : message)
    {
    }

    QString m_message; // null on success
};
