#include "ui/PrintSettings.h"

#include <QSettings>

#include <algorithm>
#include <cmath>

namespace {

const QString kGroup = QStringLiteral("Print");

// The program's settings file (~/.config/Dornvale/Dornvale.conf on Linux),
// whatever organization the application object names.
const QString kSettingsName = QStringLiteral("Dornvale");
constexpr double kMaxSheetMm = 2000.0;
constexpr double kMaxMarginMm = 100.0;
constexpr double kMaxOffsetMm = 50.0;

double bounded(const QVariant &value, double fallback, double low, double high)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) ? std::clamp(number, low, high) : fallback;
}

} // namespace

PrintSettings PrintSettings::load()
{
    PrintSettings settings;
    PageSetup &page = settings.page;
    QSettings store(QSettings::UserScope, kSettingsName, kSettingsName);
    store.beginGroup(kGroup);
    const int sheet = store.value(QStringLiteral("sheet"), 0).toInt();
    if (sheet >= static_cast<int>(PageSetup::Sheet::Card) && sheet <= static_cast<int>(PageSetup::Sheet::Custom))
        page.sheet = static_cast<PageSetup::Sheet>(sheet);
    page.customSheetMm =
        QSizeF(bounded(store.value(QStringLiteral("sheetWidthMm")), page.customSheetMm.width(), 10.0, kMaxSheetMm),
               bounded(store.value(QStringLiteral("sheetHeightMm")), page.customSheetMm.height(), 10.0, kMaxSheetMm));
    page.marginMm = bounded(store.value(QStringLiteral("marginMm")), page.marginMm, 0.0, kMaxMarginMm);
    page.gapMm = bounded(store.value(QStringLiteral("gapMm")), page.gapMm, 0.0, kMaxMarginMm);
    page.cutMarks = store.value(QStringLiteral("cutMarks"), page.cutMarks).toBool();
    page.offsetMm = QPointF(bounded(store.value(QStringLiteral("offsetAcrossMm")), 0.0, -kMaxOffsetMm, kMaxOffsetMm),
                            bounded(store.value(QStringLiteral("offsetDownMm")), 0.0, -kMaxOffsetMm, kMaxOffsetMm));
    page.firstPosition = std::clamp(store.value(QStringLiteral("firstPosition"), 0).toInt(), 0, kMaxCards);
    settings.cards = std::clamp(store.value(QStringLiteral("cards"), 1).toInt(), 1, kMaxCards);
    return settings;
}

void PrintSettings::save() const
{
    QSettings store(QSettings::UserScope, kSettingsName, kSettingsName);
    store.beginGroup(kGroup);
    store.setValue(QStringLiteral("sheet"), static_cast<int>(page.sheet));
    store.setValue(QStringLiteral("sheetWidthMm"), page.customSheetMm.width());
    store.setValue(QStringLiteral("sheetHeightMm"), page.customSheetMm.height());
    store.setValue(QStringLiteral("marginMm"), page.marginMm);
    store.setValue(QStringLiteral("gapMm"), page.gapMm);
    store.setValue(QStringLiteral("cutMarks"), page.cutMarks);
    store.setValue(QStringLiteral("offsetAcrossMm"), page.offsetMm.x());
    store.setValue(QStringLiteral("offsetDownMm"), page.offsetMm.y());
    store.setValue(QStringLiteral("firstPosition"), page.firstPosition);
    store.setValue(QStringLiteral("cards"), cards);
}

QString PrintSettings::withAdvice(const Result &notFitting)
{
    return notFitting.message() + QStringLiteral(" Choose a larger sheet or smaller margins in Page Setup.");
}
