#pragma once

#include "BatchOptions.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>

class QCommandLineParser;

// dornvale-batch's options for sending the cards: the route (--via), the
// bureau's order and summary, and addresses for direct mail.
class BatchSendingOptions
{
public:
    BatchSendingOptions();

    const QList<QCommandLineOption> &options() const { return m_options; }
    // Reads the options from parser into options; returns what is wrong, or
    // an empty string.
    QString read(const QCommandLineParser &parser, BatchOptions &options) const;

private:
    QList<QCommandLineOption> m_options;
};
