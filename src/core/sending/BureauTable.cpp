#include "core/sending/BureauTable.h"

#include "core/BoundedFile.h"
#include "core/TextLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <bit>

// The shipped table is a resource of this (static) library: it must be
// named once from outside any namespace for the linker to keep it.
static void initBureauResource()
{
    Q_INIT_RESOURCE(bureau);
}

QString normalizedCountry(const QString &name)
{
    QString normalized;
    normalized.reserve(name.size());
    for (QChar c : name) {
        if (c.isLetterOrNumber())
            normalized.append(c.toUpper());
    }
    return normalized;
}

BureauTable BureauTable::parse(const QByteArray &bytes)
{
    BureauTable table;
    readTextLines(
        bytes, kMaxLineLength, [&table](QStringView text, qsizetype line) { table.readLine(text, line); },
        [&table](qsizetype line, const QString &problem) { table.addProblem(line, problem); });
    table.buildIndex();
    return table;
}

Result BureauTable::readFile(const QString &path, BureauTable &table)
{
    const QString name = QDir::toNativeSeparators(path);
    const BoundedRead read = readBoundedFile(path, kMaxFileBytes);
    if (read.fault != BoundedRead::None)
        return Result::failure(
            boundedReadProblem(read, tr("prefix table"), path, tr("%1 KB").arg(kMaxFileBytes / 1024)));
    BureauTable parsed = parse(read.bytes);
    if (parsed.m_rows.isEmpty())
        return Result::failure(tr("The prefix table “%1” holds no row that could be read.").arg(name));
    table = std::move(parsed);
    return Result::success();
}

const BureauTable &BureauTable::shipped()
{
    static const BureauTable table = [] {
        initBureauResource();
        QFile file(QStringLiteral(":/bureau-prefixes.txt"));
        return file.open(QIODevice::ReadOnly) ? parse(file.readAll()) : BureauTable();
    }();
    return table;
}

QString BureauTable::userFilePath()
{
    // The window's settings folder (its organization and application are
    // both "Dornvale"), named in full so that dornvale-batch, an application
    // of another name, finds the same file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Dornvale/Dornvale/bureau-prefixes.txt");
}

BureauTable BureauTable::load(const QString &userPath, QString &message)
{
    message.clear();
    if (userPath.isEmpty() || !QFileInfo::exists(userPath))
        return shipped();
    BureauTable table;
    const Result result = readFile(userPath, table);
    if (!result) {
        message = tr("%1 The prefix table that comes with Dornvale is used.").arg(result.message());
        return shipped();
    }
    if (table.m_problemCount > 0)
        message = tr("The prefix table “%1” is used without %2 of its lines, which could not be read.")
                      .arg(QDir::toNativeSeparators(userPath))
                      .arg(table.m_problemCount);
    return table;
}

BureauMatch BureauTable::find(QStringView call) const
{
    const PrefixPattern::Call read = PrefixPattern::callOf(call);
    qsizetype best = bestIn(m_whole, call, read);
    if (best < 0)
        best = bestIn(m_prefix, call, read);
    if (best < 0)
        return {};
    const BureauRow &row = m_rows[m_blocks[best].row];
    QString key = row.key;
    const qsizetype area = key.indexOf(u'#');
    if (area >= 0) {
        const auto digit = std::find_if(call.begin() + std::min<qsizetype>(1, call.size()), call.end(),
                                        [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (digit != call.end())
            key.replace(area, 1, *digit);
        else
            key.remove(area, 1);
    }
    return {&row, key};
}

const BureauRow *BureauTable::rowForCountry(const QString &name) const
{
    const auto found = m_countries.constFind(normalizedCountry(name));
    return found == m_countries.constEnd() ? nullptr : &m_rows[*found];
}

void BureauTable::addProblem(qsizetype line, const QString &message)
{
    ++m_problemCount;
    if (m_problemCount <= kMaxProblems) {
        m_problems.append(tr("Line %1: %2").arg(line).arg(message));
    } else {
        const QString more = tr("%1 more lines could not be read.").arg(m_problemCount - kMaxProblems);
        if (m_problemCount == kMaxProblems + 1)
            m_problems.append(more);
        else
            m_problems.last() = more;
    }
}

bool BureauTable::moreParticular(qsizetype a, qsizetype b) const
{
    const PrefixPattern &pa = m_blocks[a].pattern;
    const PrefixPattern &pb = m_blocks[b].pattern;
    if (pa.length() != pb.length())
        return pa.length() > pb.length();
    if (pa.breadth() != pb.breadth())
        return pa.breadth() < pb.breadth();
    return a > b; // the later one
}

void BureauTable::buildIndex()
{
    for (qsizetype i = 0; i < m_blocks.size(); ++i) {
        Index &index = m_blocks[i].pattern.wholeCall() ? m_whole : m_prefix;
        const quint64 first = m_blocks[i].pattern.firstMask();
        if (std::popcount(first) == 1)
            index.byFirst[std::countr_zero(first)].append(i);
        else
            index.general.append(i);
    }
    const auto order = [this](qsizetype a, qsizetype b) { return moreParticular(a, b); };
    for (Index *index : {&m_whole, &m_prefix}) {
        for (QList<qsizetype> &list : index->byFirst)
            std::sort(list.begin(), list.end(), order);
        std::sort(index->general.begin(), index->general.end(), order);
    }
    // Each block goes, in list order, to every pair of first characters it
    // takes, so that a pair's list is the whole list without the blocks that
    // cannot match.
    constexpr int kCharacters = PrefixPattern::kCharacters;
    const auto spread = [this](const QList<qsizetype> &list, std::vector<QList<qsizetype>> &byPair) {
        for (qsizetype block : list) {
            const PrefixPattern &pattern = m_blocks[block].pattern;
            for (int first = 0; first < kCharacters; ++first) {
                if (!(pattern.maskAt(0) >> first & 1))
                    continue;
                for (int second = 0; second < kCharacters; ++second) {
                    if (pattern.maskAt(1) >> second & 1)
                        byPair[static_cast<size_t>(first * kCharacters + second)].append(block);
                }
            }
        }
    };
    for (Index *index : {&m_whole, &m_prefix}) {
        index->byPair.assign(kCharacters * kCharacters, {});
        index->generalByPair.assign(kCharacters * kCharacters, {});
        for (const QList<qsizetype> &list : index->byFirst)
            spread(list, index->byPair);
        spread(index->general, index->generalByPair);
    }
    for (qsizetype row = 0; row < m_rows.size(); ++row)
        m_countries.insert(normalizedCountry(m_rows[row].country), row);
}

qsizetype BureauTable::bestIn(const Index &index, QStringView call, const PrefixPattern::Call &read) const
{
    const auto firstMatch = [&](const QList<qsizetype> &list) -> qsizetype {
        for (qsizetype block : list) {
            if (m_blocks[block].pattern.matches(read))
                return block;
        }
        return -1;
    };
    const int first = call.isEmpty() ? -1 : PrefixPattern::indexOf(call[0]);
    if (first < 0)
        return -1; // no block matches a call that does not start with a letter or digit
    // A table never indexed (an empty one) has no lists by pair.
    const int second = call.size() < 2 || index.byPair.empty() ? -1 : PrefixPattern::indexOf(call[1]);
    const auto pair = static_cast<size_t>(first * PrefixPattern::kCharacters + second);
    const qsizetype particular = firstMatch(second < 0 ? index.byFirst[first] : index.byPair[pair]);
    const qsizetype general = firstMatch(second < 0 ? index.general : index.generalByPair[pair]);
    if (particular < 0 || general < 0)
        return std::max(particular, general);
    return moreParticular(particular, general) ? particular : general;
}
