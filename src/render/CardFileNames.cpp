#include "render/CardFileNames.h"

#include "core/NumberText.h"
#include "core/Prefetch.h"
#include "core/Utf8Text.h"
#include "core/log/QsoDateTime.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

namespace CardFileNames {

namespace {

const QStringList kFields = {QStringLiteral("num"),  QStringLiteral("call"),   QStringLiteral("station"),
                             QStringLiteral("date"), QStringLiteral("band"),   QStringLiteral("mode"),
                             QStringLiteral("n"),    QStringLiteral("bureau"), QStringLiteral("via")};

const QRegularExpression &fieldExpression()
{
    static const QRegularExpression expression(QStringLiteral("\\{([^{}]*)\\}"));
    return expression;
}

bool isUnsafe(QChar c)
{
    switch (c.unicode()) {
    case u'/':
    case u'\\':
    case u':':
    case u'*':
    case u'?':
    case u'"':
    case u'<':
    case u'>':
    case u'|':
    case 0x7F: return true;
    default: return c.unicode() < 0x20;
    }
}

bool isReservedOnWindows(const QString &name)
{
    // Every reserved name starts with one of these letters: most names need
    // no expression.
    if (name.size() < 3 || !QStringView(u"CPANLcpanl").contains(name.front()))
        return false;
    static const QRegularExpression reserved(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return reserved.match(name).hasMatch();
}

// A name that cannot be longer than kMaxBaseBytes in UTF-8 (no character
// takes more than three bytes per UTF-16 unit) and has no surrogate to mend.
bool fitsWhole(const QString &name)
{
    if (name.size() * 3 > kMaxBaseBytes)
        return false;
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.isSurrogate(); });
}

// The fields of a pattern, as kFields names them in this order.
enum class Field { Num, Call, Station, Date, Band, Mode, N, Bureau, Via, Unknown };

Field fieldNamed(const QString &name)
{
    const qsizetype at = kFields.indexOf(name);
    return at < 0 ? Field::Unknown : static_cast<Field>(at);
}

QString fieldValue(Field field, const QslCard &card, const AdifLog &log, qsizetype place, qsizetype count)
{
    switch (field) {
    case Field::Num: return numberText(card.number);
    case Field::Call: return card.call;
    case Field::Station: return card.ownStation;
    case Field::Bureau: return card.bureauKey;
    case Field::Via: return card.route;
    case Field::N: return numberText(place + 1).rightJustified(numberText(count).size(), u'0');
    case Field::Date:
    case Field::Band:
    case Field::Mode:
    case Field::Unknown: break;
    }
    const QsoRecord *first = card.records.isEmpty() ? nullptr : &log.records.at(card.records.first());
    if (!first)
        return QString();
    if (field == Field::Date) {
        const QDate date = qsoDate(*first);
        return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    }
    return first->value(field == Field::Band ? QLatin1StringView("BAND") : QLatin1StringView("MODE")).trimmed();
}

// A pattern split once into its pieces: text kept as it is, and fields.
struct PatternPiece
{
    QString text;
    bool isField = false;
    Field field = Field::Unknown;
};

QList<PatternPiece> piecesOf(const QString &pattern)
{
    QList<PatternPiece> pieces;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator fields = fieldExpression().globalMatch(pattern);
    while (fields.hasNext()) {
        const QRegularExpressionMatch field = fields.next();
        pieces.append({pattern.sliced(copied, field.capturedStart() - copied), false});
        pieces.append({field.captured(1), true, fieldNamed(field.captured(1))});
        copied = field.capturedEnd();
    }
    pieces.append({pattern.sliced(copied), false});
    return pieces;
}

// Appends the pattern filled in for a card to name.
void expand(QString &name, const QList<PatternPiece> &pieces, const QslCard &card, const AdifLog &log, qsizetype place,
            qsizetype count)
{
    for (const PatternPiece &piece : pieces) {
        if (!piece.isField)
            name += piece.text;
        else if (piece.field == Field::Num) {
            char digits[24];
            const auto written = std::to_chars(std::begin(digits), std::end(digits), card.number);
            name += QLatin1StringView(digits, written.ptr);
        } else if (piece.field == Field::Call)
            name += card.call;
        else
            name += fieldValue(piece.field, card, log, place, count);
    }
}

// A hash of the name's case-folded form. ASCII names are folded as they are
// hashed; any other is folded first, so that names of one folded form (an
// ASCII "S1", and the same with the long s) get one hash.
size_t foldedHash(const QString &name)
{
    const auto hashOf = [](auto begin, auto end, auto fold) {
        size_t hash = 14695981039346656037ull; // FNV-1a
        for (auto at = begin; at != end; ++at)
            hash = (hash ^ fold(*at)) * 1099511628211ull;
        return hash;
    };
    if (std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return hashOf(name.cbegin(), name.cend(), [](QChar c) {
            const char16_t u = c.unicode();
            return static_cast<size_t>(u >= u'A' && u <= u'Z' ? u + (u'a' - u'A') : u);
        });
    const QString folded = name.toCaseFolded();
    return hashOf(folded.cbegin(), folded.cend(), [](QChar c) { return static_cast<size_t>(c.unicode()); });
}

// Whether safeBaseName() would give name back as it is (but for the names
// reserved on Windows): the common case, checked without copying.
bool isSafeAlready(const QString &name)
{
    if (name.isEmpty() || name.front() == u'.' || name.front().isSpace() || name.back() == u'.' || name.back().isSpace()
        || !fitsWhole(name))
        return false;
    return std::none_of(name.cbegin(), name.cend(), isUnsafe);
}

// The names taken so far, without regard to letter case: the hashes of
// their case-folded forms in an open table, each with the name's number,
// so that only names of equal hash are folded again to compare.
class TakenNames
{
public:
    TakenNames(const QStringList &names, qsizetype expected)
        : m_names(names)
    {
        size_t size = 64;
        while (size * 3 < 4 * static_cast<size_t>(expected))
            size *= 2;
        m_slots.assign(size, Slot{});
    }

    // Whether a name taken folds as name does; hash is its foldedHash().
    bool contains(const QString &name, size_t hash) const
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = hash & mask; m_slots[slot].name != kEmpty; slot = (slot + 1) & mask) {
            if (m_slots[slot].hash == static_cast<quint32>(hash)
                && m_names.at(m_slots[slot].name).toCaseFolded() == name.toCaseFolded())
                return true;
        }
        return false;
    }

    // Asks the processor to fetch where a name of this hash is looked for.
    void prefetch(size_t hash) const { prefetchMemory(m_slots.data() + (hash & (m_slots.size() - 1))); }

    // Takes m_names[name], whose foldedHash() is hash.
    void insert(qsizetype name, size_t hash)
    {
        // Up to three quarters full: linear probing stays short.
        if (static_cast<size_t>(++m_count) * 4 > m_slots.size() * 3)
            grow();
        place(m_slots, Slot{static_cast<quint32>(hash), static_cast<quint32>(name)});
    }

private:
    // Names are counted in 32 bits (no batch makes 4 billion cards), and
    // the low half of a hash places them.
    static constexpr quint32 kEmpty = 0xFFFFFFFFu;
    struct Slot
    {
        quint32 hash = 0;
        quint32 name = kEmpty;
    };

    static void place(std::vector<Slot> &table, Slot entry)
    {
        const size_t mask = table.size() - 1;
        size_t slot = entry.hash & mask;
        while (table[slot].name != kEmpty)
            slot = (slot + 1) & mask;
        table[slot] = entry;
    }

    void grow()
    {
        std::vector<Slot> table(m_slots.size() * 2);
        for (const Slot &entry : m_slots) {
            if (entry.name != kEmpty)
                place(table, entry);
        }
        m_slots.swap(table);
    }

    const QStringList &m_names;
    std::vector<Slot> m_slots;
    qsizetype m_count = 0;
};

} // namespace

QString patternProblem(const QString &pattern)
{
    if (pattern.trimmed().isEmpty())
        return QStringLiteral("the name pattern is empty");
    QRegularExpressionMatchIterator fields = fieldExpression().globalMatch(pattern);
    while (fields.hasNext()) {
        const QString field = fields.next().captured(1);
        if (!kFields.contains(field))
            return QStringLiteral("the name pattern has the unknown field {%1}; the fields are {%2}")
                .arg(field, kFields.join(QStringLiteral("}, {")));
    }
    return QString();
}

QString safeBaseName(const QString &name)
{
    if (isSafeAlready(name))
        return isReservedOnWindows(name) ? name + u'_' : name;
    QString safe;
    safe.reserve(name.size());
    for (QChar c : name)
        safe += isUnsafe(c) ? QChar(u'_') : c;
    safe = safe.trimmed();
    for (qsizetype i = 0; i < safe.size() && safe[i] == u'.'; ++i)
        safe[i] = u'_';
    if (!fitsWhole(safe))
        safe = QString::fromUtf8(utf8Prefix(safe, kMaxBaseBytes));
    while (!safe.isEmpty() && (safe.back() == u'.' || safe.back() == u' '))
        safe.chop(1);
    if (safe.isEmpty())
        return QStringLiteral("card");
    if (isReservedOnWindows(safe))
        safe += u'_';
    return safe;
}

QStringList forCards(const QString &pattern, ExportFormat format, const QList<QslCard> &cards, const AdifLog &log)
{
    const QString extension = exportFileType(format).extensions.section(u';', 0, 0);
    QStringList names;
    names.reserve(cards.size());
    const QList<PatternPiece> pieces = piecesOf(pattern);
    TakenNames taken(names, cards.size()); // for file systems that ignore case
    QHash<QString, int> nextNumber; // case-folded base -> the number it tries next
    // A card's name as the pattern makes it, put together in a string that
    // keeps its room, and where it is looked for among the names taken
    // fetched while the card before is named: the table of names is too
    // large to stay in the processor's cache.
    struct Candidate
    {
        QString name;
        qsizetype baseLength = 0;
        size_t hash = 0;
    };
    std::array<Candidate, 2> candidates;
    const auto make = [&](qsizetype i, Candidate &candidate) {
        QString &name = candidate.name;
        name.resize(0);
        expand(name, pieces, cards.at(i), log, i, cards.size());
        // Most names are safe already: the extension goes on in place.
        candidate.baseLength =
            isSafeAlready(name) && !isReservedOnWindows(name) ? name.size() : (name = safeBaseName(name)).size();
        name += u'.';
        name += extension;
        candidate.hash = foldedHash(name);
        taken.prefetch(candidate.hash);
    };
    for (Candidate &candidate : candidates)
        candidate.name.reserve(64);
    if (!cards.isEmpty())
        make(0, candidates[0]);
    for (qsizetype i = 0; i < cards.size(); ++i) {
        if (i + 1 < cards.size())
            make(i + 1, candidates[static_cast<size_t>(i + 1) % 2]);
        Candidate &candidate = candidates[static_cast<size_t>(i) % 2];
        QString &name = candidate.name;
        size_t hash = candidate.hash;
        if (taken.contains(name, hash)) {
            // Names are only ever taken: the numbers a name of this folded
            // base tried before are taken still, so it goes on from there.
            const QString base = name.first(candidate.baseLength);
            int &n = nextNumber[base.toCaseFolded()];
            for (n = std::max(n, 2);; ++n) {
                name = QStringLiteral("%1-%2.%3").arg(base).arg(n).arg(extension);
                hash = foldedHash(name);
                if (!taken.contains(name, hash))
                    break;
            }
        }
        // Kept without the room that putting it together left over.
        names.append(QString(name.constData(), name.size()));
        taken.insert(names.size() - 1, hash);
    }
    return names;
}

} // namespace CardFileNames
