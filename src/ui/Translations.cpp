/*
 * Loads the plural-form translation from the resources into a translator owned by the application,
 * once for each application object.
 */
#include "ui/Translations.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

void installTranslations()
{
    // QPointer turns null when the application deletes its child, so a later application loads it
    // again.
    static QPointer<QTranslator> plurals; // gone with its application
    if (plurals || !QCoreApplication::instance())
        return;
    plurals = new QTranslator(QCoreApplication::instance());
    if (plurals->load(QStringLiteral(":/i18n/dornvale_en.qm")))
        QCoreApplication::installTranslator(plurals);
}
