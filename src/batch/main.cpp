#include "BatchCommandLine.h"
#include "BatchRun.h"
#include "core/SaveFile.h"
#include "render/PictureLoader.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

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

// Whether the command line asks only for a list of the cards. A list draws
// nothing and needs no fonts, so it runs without Qt's GUI platform and the
// memory that takes. Read before the application is made, from the bytes of
// the arguments; the run itself reads them again as the application has them.
bool listsOnly(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    BatchCommandLine commandLine;
    return commandLine.parse(arguments) == BatchCommandLine::Outcome::Run && commandLine.options().list;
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
    QCoreApplication::setApplicationName(QStringLiteral("dornvale-batch"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DORNVALE_VERSION));
    const std::unique_ptr<QCoreApplication> app = listsOnly(argc, argv) ? std::make_unique<QCoreApplication>(argc, argv)
                                                                        : std::make_unique<QGuiApplication>(argc, argv);

    BatchCommandLine commandLine;
    switch (commandLine.parse(QCoreApplication::arguments())) {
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
