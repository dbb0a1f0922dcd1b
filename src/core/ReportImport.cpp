#include "core/ReportImport.h"

QStringList reportLines(const QString &clipboardText)
{
    QStringList lines;
    QString current;
    const auto endLine = [&] {
        if (current.size() >= 2)
            lines.append(current);
        current.clear();
    };
    for (const QChar c : clipboardText) {
        if (c == u'\r' || c == u'\n')
            endLine();
        else
            current.append(c);
    }
    endLine(); // the report's last line counts without a line end
    return lines;
}
