#pragma once

#include "ui/CommandDialogs.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

// Answers every dialog of the program without a person, from queues (an empty
// queue cancels), and records what was asked. Installs itself as the
// program's dialogs while it lives.
class TestDialogs : public CommandDialogs
{
public:
    struct SaveRequest
    {
        QString title, prompt, suggestedName, filter;
    };
    struct Question
    {
        QString title, message, action, cancel;
    };

    TestDialogs() { CommandDialogs::setInstance(this); }
    ~TestDialogs() override { CommandDialogs::setInstance(nullptr); }

    std::optional<QString> saveFile(QWidget *, const QString &title, const QString &prompt,
                                    const QString &suggestedName, const QString &filter) override
    {
        saveRequests.push_back({title, prompt, suggestedName, filter});
        return next(saveAnswers);
    }
    std::optional<QString> openFile(QWidget *, const QString &filter) override
    {
        ++openRequests;
        openFilters << filter;
        return next(openAnswers);
    }
    std::optional<QColor> pickColor(QWidget *, const QString &prompt, const QColor &initial) override
    {
        colorPrompts.push_back(prompt);
        colorInitials.push_back(initial);
        return next(colorAnswers);
    }
    void showError(QWidget *, const QString &title, const QString &message) override
    {
        errors.push_back(title + QStringLiteral(": ") + message);
    }
    bool ask(QWidget *, const QString &title, const QString &message, const QString &action,
             const QString &cancel) override
    {
        questions.push_back({title, message, action, cancel});
        return askAnswer;
    }
    int choose(QWidget *, const QString &title, const QString &message, const QStringList &actions,
               const QString &cancel) override
    {
        questions.push_back({title, message, actions.join(QLatin1Char('|')), cancel});
        return chooseAnswer;
    }
    SaveChoice askToSave(QWidget *, const QString &documentName) override
    {
        saveQuestions << documentName;
        if (saveChoices.empty())
            return SaveChoice::Discard;
        const SaveChoice choice = saveChoices.front();
        saveChoices.pop_front();
        return choice;
    }

    std::deque<std::optional<QString>> saveAnswers;
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QColor>> colorAnswers;
    bool askAnswer = false; // true: the action button
    int chooseAnswer = -1; // the action chosen; -1: cancel
    std::deque<SaveChoice> saveChoices; // empty: Discard

    QList<SaveRequest> saveRequests;
    int openRequests = 0;
    QStringList openFilters;
    QStringList colorPrompts;
    QList<QColor> colorInitials;
    QStringList errors;
    std::vector<Question> questions;
    QStringList saveQuestions; // the documents whose unsaved changes were asked about

private:
    template <typename T> static std::optional<T> next(std::deque<std::optional<T>> &answers)
    {
        std::optional<T> answer;
        if (!answers.empty()) {
            answer.swap(answers.front());
            answers.pop_front();
        }
        return answer;
    }
};
