#include "core/TextLines.h"

#include "core/log/AdifStrings.h"

#include <QCoreApplication>

void readTextLines(const QByteArray &bytes, qsizetype maxLength,
                   const std::function<void(QStringView text, qsizetype line)> &read,
                   const std::function<void(qsizetype line, const QString &problem)> &problem)
{
    qsizetype pos = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    qsizetype line = 0;
    while (pos < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0)
            end = bytes.size();
        QByteArrayView raw = QByteArrayView(bytes).sliced(pos, end - pos);
        pos = end + 1;
        ++line;
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw.size() > maxLength)
            problem(line, QCoreApplication::translate("TextLines", "it is longer than %1 characters.").arg(maxLength));
        else if (!isValidUtf8(raw.data(), raw.size()))
            problem(line, QCoreApplication::translate("TextLines", "it is not UTF-8 text."));
        else
            read(QString::fromUtf8(raw), line);
    }
}
