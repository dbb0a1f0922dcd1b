#include "ui/Translations.h"

#include <QCoreApplication>
#include <QTranslator>

void installTranslations()
{
    static QTranslator *plurals = nullptr;
    if (plurals || !QCoreApplication::instance())
        return;
    plurals = new QTranslator(QCoreApplication::instance());
    if (plurals->load(QStringLiteral(":/i18n/dornvale_en.qm")))
        QCoreApplication::installTranslator(plurals);
}
