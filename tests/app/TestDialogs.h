#pragma once

#include "ui/CommandDialogs.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <optional>
#include <vector>

// Answers every dialog of the program without a person and records what was
// asked. Installs itself as the program's dialogs while it lives.
class TestDialogs : public CommandDialogs
{
public:
    struct Question
    {
        QString title, message, action, cancel;
    };

    TestDialogs() { CommandDialogs::setInstance(this); }
    ~TestDialogs() override { CommandDialogs::setInstance(nullptr); }

    std::optional<QString> saveFile(QWidget *, const QString &, const QString &, const QString &,
                                    const QString &) override
    {
        return std::nullopt;
    }
    std::optional<QString> openFile(QWidget *) override
    {
        ++openCalls;
        return openAnswer;
    }
    std::optional<QColor> pickColor(QWidget *, const QString &, const QColor &) override
    {
        return std::nullopt;
    }
    void showError(QWidget *, const QString &title, const QString &message) override
    {
        errors << title + QStringLiteral(": ") + message;
    }
    bool ask(QWidget *, const QString &title, const QString &message, const QString &action,
             const QString &cancel) override
    {
        questions.push_back({title, message, action, cancel});
        return askAnswer;
    }

    std::optional<QString> openAnswer; // what the open dialog returns
    int openCalls = 0;
    bool askAnswer = false;            // true: the action button
    std::vector<Question> questions;
    QStringList errors;
};
