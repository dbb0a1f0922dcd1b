#pragma once

#include "ui/ApplicationCommands.h"

#include <QString>
#include <QStringList>

// Records the application commands that reach it ("New", "Open", "About",
// "Open <path>") instead of carrying them out.
class RecordingApplicationCommands : public ApplicationCommands
{
public:
    void fileNew() override { calls << QStringLiteral("New"); }
    void fileOpen() override { calls << QStringLiteral("Open"); }
    void fileAboutDornvale() override { calls << QStringLiteral("About"); }
    void openDocument(const QString &path) override { calls << QStringLiteral("Open ") + path; }
    QStringList calls;
};
