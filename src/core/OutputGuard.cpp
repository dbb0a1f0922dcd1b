/*
 * Checks an output path against a command's input files, and makes output folders. Each function
 * returns a Result whose message shows the path with native separators.
 */
#include "core/OutputGuard.h"

#include "core/FileIdentity.h"
#include "core/log/LogBackups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

Result refuseOutputOntoInput(const QString &outputPath, const QList<InputFile> &inputs)
{
    const auto refused = [&](const QString &what) {
        return Result::failure(QStringLiteral("Will not write to “%1”: it is %2, which the cards are made from. "
                                              "Choose another place for the output.")
                                   .arg(QDir::toNativeSeparators(outputPath), what));
    };
    for (const InputFile &input : inputs) {
        // An input with no path is skipped.
        if (input.path.isEmpty())
            continue;
        if (isSameFile(outputPath, input.path))
            return refused(input.role);
        // Only logs are also checked for their backup names and for the ".lock" file beside them.
        // The first match decides the message.
        if (input.isLog && LogBackups::isBackupName(outputPath, input.path))
            return refused(QStringLiteral("a backup of %1").arg(input.role));
        if (input.isLog && isSameFile(outputPath, input.path + QStringLiteral(".lock")))
            return refused(QStringLiteral("the lock file of %1").arg(input.role));
    }
    return Result::success();
}

Result makeFolder(const QString &path)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    // Success needs both no error and a folder at the path. Otherwise the message uses the
    // system's reason, or "it is not a folder" when the system reported none.
    if (!error && QFileInfo(path).isDir())
        return Result::success();
    const QString reason =
        error ? QString::fromLocal8Bit(error.message().c_str()) : QStringLiteral("it is not a folder");
    return Result::failure(
        QStringLiteral("Could not make the folder “%1”: %2.").arg(QDir::toNativeSeparators(path), reason));
}
