#pragma once

#include "BatchOptions.h"

#include <QString>
#include <QStringList>

// Reads dornvale-batch's command line: DESIGN LOG and the options.
class BatchCommandLine
{
public:
    enum class Outcome {
        Run, // options holds what to do
        Finished, // --help or --version: print text to standard output, exit 0
        Usage // wrong usage: print text to standard error, exit 2
    };

    // arguments as the program received them, the program's name first.
    Outcome parse(const QStringList &arguments);

    const BatchOptions &options() const { return m_options; }
    const QString &text() const { return m_text; }

private:
    Outcome usage(const QString &problem);
    // --sheet: card, a4, letter or a label sheet's name; false for another.
    bool readSheet(const QString &text);
    Outcome parseCalibration(const QString &sheet, const QString &output, const QStringList &files);

    BatchOptions m_options;
    QString m_text;
};
