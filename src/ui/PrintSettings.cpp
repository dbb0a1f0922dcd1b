#include "ui/PrintSettings.h"

#include "core/sending/SendingSettings.h"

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

// A preset by its name, or the numbers of a sheet the user measured.
LabelSheet loadLabels(const QSettings &store)
{
    if (!store.contains(QStringLiteral("labelSheet")))
        return PageSetup().labels;
    const QString name = store.value(QStringLiteral("labelSheet")).toString();
    if (const LabelSheet *preset = LabelSheet::preset(name); preset && !name.isEmpty())
        return *preset;
    LabelSheet sheet;
    const auto length = [&store](const char *key, double fallback) {
        return bounded(store.value(QLatin1String(key)), fallback, 0.0, kMaxSheetMm);
    };
    sheet.pageMm =
        QSizeF(length("labelPageWidthMm", sheet.pageMm.width()), length("labelPageHeightMm", sheet.pageMm.height()));
    sheet.columns =
        std::clamp(store.value(QStringLiteral("labelColumns"), sheet.columns).toInt(), 1, LabelSheet::kMaxLabels);
    sheet.rows = std::clamp(store.value(QStringLiteral("labelRows"), sheet.rows).toInt(), 1, LabelSheet::kMaxLabels);
    sheet.labelMm =
        QSizeF(length("labelWidthMm", sheet.labelMm.width()), length("labelHeightMm", sheet.labelMm.height()));
    sheet.pitchMm =
        QSizeF(length("labelPitchAcrossMm", sheet.pitchMm.width()), length("labelPitchDownMm", sheet.pitchMm.height()));
    sheet.marginMm = QPointF(length("labelLeftMm", sheet.marginMm.x()), length("labelTopMm", sheet.marginMm.y()));
    return sheet.isValid() ? sheet : LabelSheet::presets().constFirst();
}

void saveLabels(QSettings &store, const LabelSheet &sheet)
{
    store.setValue(QStringLiteral("labelSheet"), sheet.name);
    store.setValue(QStringLiteral("labelPageWidthMm"), sheet.pageMm.width());
    store.setValue(QStringLiteral("labelPageHeightMm"), sheet.pageMm.height());
    store.setValue(QStringLiteral("labelColumns"), sheet.columns);
    store.setValue(QStringLiteral("labelRows"), sheet.rows);
    store.setValue(QStringLiteral("labelWidthMm"), sheet.labelMm.width());
    store.setValue(QStringLiteral("labelHeightMm"), sheet.labelMm.height());
    store.setValue(QStringLiteral("labelPitchAcrossMm"), sheet.pitchMm.width());
    store.setValue(QStringLiteral("labelPitchDownMm"), sheet.pitchMm.height());
    store.setValue(QStringLiteral("labelLeftMm"), sheet.marginMm.x());
    store.setValue(QStringLiteral("labelTopMm"), sheet.marginMm.y());
}

} // namespace

PrintSettings PrintSettings::load()
{
    PrintSettings settings;
    PageSetup &page = settings.page;
    QSettings store(QSettings::UserScope, kSettingsName, kSettingsName);
    store.beginGroup(kGroup);
    const int sheet = store.value(QStringLiteral("sheet"), 0).toInt();
    if (sheet >= static_cast<int>(PageSetup::Sheet::Card) && sheet <= static_cast<int>(PageSetup::Sheet::Labels))
        page.sheet = static_cast<PageSetup::Sheet>(sheet);
    page.labels = loadLabels(store);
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
    const QVariantMap calibrations = store.value(QStringLiteral("printerCalibrations")).toMap();
    for (auto it = calibrations.cbegin(); it != calibrations.cend(); ++it) {
        const QVariantList across = it.value().toList();
        if (across.size() == 2)
            settings.calibrations.insert(it.key(),
                                         QPointF(bounded(across[0], 0.0, -kMaxOffsetMm, kMaxOffsetMm),
                                                 bounded(across[1], 0.0, -kMaxOffsetMm, kMaxOffsetMm)));
    }
    settings.returnAddress = SendingSettings::returnAddress();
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
    saveLabels(store, page.labels);
    QVariantMap stored;
    for (auto it = calibrations.cbegin(); it != calibrations.cend(); ++it)
        stored.insert(it.key(), QVariantList{it.value().x(), it.value().y()});
    store.setValue(QStringLiteral("printerCalibrations"), stored);
    SendingSettings::setReturnAddress(returnAddress);
}

PageSetup PrintSettings::pageFor(const QString &printer) const
{
    PageSetup setup = page;
    setup.offsetMm += calibrations.value(printer);
    return setup;
}

QString PrintSettings::withAdvice(const Result &notFitting)
{
    return notFitting.message() + QStringLiteral(" Choose a larger sheet or smaller margins in Page Setup.");
}
