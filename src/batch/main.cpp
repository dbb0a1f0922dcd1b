#include "BatchCommandLine.h"
#include "BatchRun.h"
#include "core/SaveFile.h"
#include "render/PictureLoader.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

QtMessageHandler qtMessages = nullptr;

// Qt's platform asks for a runtime folder that the environment of a script
// or a service often lacks; this program uses none, so the warning is noise.
void dropRuntimeFolderWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1StringView("QStandardPaths: ")))
        return;
    if (qtMessages)
        qtMessages(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char *argv[])
{
    // Fonts need a GUI application, but no display: without one, Qt's
    // offscreen platform serves.
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    qtMessages = qInstallMessageHandler(dropRuntimeFolderWarnings);
    raisePictureAllocationLimit();
    ignoreFileSizeSignal();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("dornvale-batch"));
    QGuiApplication::setApplicationVersion(QStringLiteral(DORNVALE_VERSION));

    BatchCommandLine commandLine;
    switch (commandLine.parse(QGuiApplication::arguments())) {
    case BatchCommandLine::Outcome::Finished:
        std::fputs(commandLine.text().toLocal8Bit().constData(), stdout);
        return BatchRun::kSuccess;
    case BatchCommandLine::Outcome::Usage:
        std::fputs(commandLine.text().toLocal8Bit().constData(), stderr);
        return BatchRun::kUsage;
    case BatchCommandLine::Outcome::Run: break;
    }
    return BatchRun(commandLine.options(), stdout, stderr).exec();
}
