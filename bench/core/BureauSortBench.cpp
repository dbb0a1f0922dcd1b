// Sorting 100,000 cards for the bureau, as a big contest log makes them
// (calls from some 80 countries, a tenth portable, one in fifty with a
// manager, one in a hundred a listener's; no DXCC, so no disagreement to
// report):
//   BM_BureauOrder           the order alone, from destinations already found;
//   BM_DestinationsAndOrder  finding every card's routing call and bureau key
//                            in the shipped prefix table, then the order.

#include "core/log/AdifLog.h"
#include "core/sending/BureauOrder.h"
#include "core/sending/CardDestination.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

constexpr int kCards = 100000;

QsoRecord record(std::initializer_list<std::pair<QLatin1StringView, QString>> fields)
{
    QList<std::pair<QString, QString>> values;
    for (const auto &[name, value] : fields)
        values.append({name, value});
    QsoRecord qso = QsoRecord::fromValues(values);
    qso.eorOffset = 0;
    return qso;
}

AdifLog contestLog()
{
    static const char *const prefixes[] = {
        "DL",  "DK", "DJ",  "DF", "DO", "G",  "M",  "2E", "MM",  "GW",  "F",  "ON",  "PA",  "OE",  "HB9", "I",
        "IS0", "EA", "EA8", "AM", "CT", "OK", "OM", "SP", "HA",  "YO",  "LZ", "SV",  "9A",  "S5",  "YU",  "OZ",
        "LA",  "SM", "OH",  "ES", "YL", "LY", "UA", "RA", "UA9", "RK9", "UR", "UN",  "EW",  "4X",  "JA",  "JH",
        "BY",  "HL", "VU",  "YB", "W",  "K",  "N",  "KA", "WB",  "AA",  "KC", "KH6", "KL7", "KP4", "VE",  "VA",
        "VO",  "VK", "ZL",  "ZS", "PY", "LU", "CE", "XE", "CO",  "HK",  "YV", "5B",  "9M2", "3DA", "7O",  "KG4",
    };
    const int prefixCount = int(std::size(prefixes));
    static const char *const letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QRandomGenerator random(21);
    AdifLog log;
    log.records.reserve(kCards);
    for (int i = 0; i < kCards; ++i) {
        QString call = QString::fromLatin1(prefixes[random.bounded(prefixCount)]);
        if (!call.back().isDigit())
            call += QChar(u'0' + random.bounded(10));
        for (int k = 0, n = 1 + random.bounded(3); k < n; ++k)
            call += QLatin1Char(letters[random.bounded(26)]);
        if (i % 10 == 3)
            call = QStringLiteral("EA8/") + call;
        else if (i % 10 == 7)
            call += QStringLiteral("/P");
        const QString via = i % 50 == 1 ? QStringLiteral("via DL1MGR") : QString();
        const QString swl = i % 100 == 5 ? QStringLiteral("Y") : QString();
        log.records.append(record(
            {{QLatin1StringView("CALL"), call}, {QLatin1StringView("QSL_VIA"), via}, {QLatin1StringView("SWL"), swl}}));
    }
    return log;
}

const AdifLog &fixtureLog()
{
    static const AdifLog log = contestLog();
    return log;
}

QList<CardDestination> destinations(const AdifLog &log)
{
    QList<CardDestination> found;
    found.reserve(log.records.size());
    for (qsizetype i = 0; i < log.records.size(); ++i)
        found.append(cardDestination(log, QList<qsizetype>{i}, BureauTable::shipped()));
    return found;
}

void BM_BureauOrder(benchmark::State &state)
{
    const QList<CardDestination> found = destinations(fixtureLog());
    for (auto _ : state) {
        const QList<qsizetype> order = bureauOrder(found);
        benchmark::DoNotOptimize(order.constData());
    }
    state.SetItemsProcessed(state.iterations() * kCards);
}

void BM_DestinationsAndOrder(benchmark::State &state)
{
    const AdifLog &log = fixtureLog();
    BureauTable::shipped(); // read once, as the program does
    for (auto _ : state) {
        const QList<qsizetype> order = bureauOrder(destinations(log));
        benchmark::DoNotOptimize(order.constData());
    }
    state.SetItemsProcessed(state.iterations() * kCards);
}

} // namespace

BENCHMARK(BM_BureauOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestinationsAndOrder)->Unit(benchmark::kMillisecond);
