#include "ui/log/LogTableModel.h"

#include "core/log/QsoDateTime.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <numeric>

namespace {

const QLatin1StringView kFieldOf[] = {
    QLatin1StringView("CALL"),     QLatin1StringView("QSO_DATE"), QLatin1StringView("TIME_ON"),
    QLatin1StringView("BAND"),     QLatin1StringView("MODE"),     QLatin1StringView("RST_SENT"),
    QLatin1StringView("QSL_SENT"), QLatin1StringView("QSL_RCVD"), QLatin1StringView("QSL_SENT_VIA"),
};

const char *const kHeaders[] = {"Call", "Date", "UTC", "Band", "Mode", "RST sent", "QSL sent", "QSL received", "Route"};

// "20261212" as 2026-12-12; anything else as written.
QString dateText(const QString &value)
{
    const QString v = value.trimmed();
    if (v.size() != 8)
        return v;
    return v.left(4) + u'-' + v.mid(4, 2) + u'-' + v.mid(6, 2);
}

// "182012" or "1820" as 18:20; anything else as written.
QString timeText(const QString &value)
{
    const QString v = value.trimmed();
    if (v.size() != 4 && v.size() != 6)
        return v;
    return v.left(2) + u':' + v.mid(2, 2);
}

} // namespace

LogTableModel::LogTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

QString LogTableModel::cellText(const QsoRecord &record, int column)
{
    if (column < 0 || column >= ColumnCount)
        return QString();
    const QString value = record.value(kFieldOf[column]);
    switch (column) {
    case Date: return dateText(value);
    case Utc: return timeText(value);
    case Mode: {
        // The submode says more than its mode: FT4 rather than MFSK.
        const QString submode = record.value(QLatin1StringView("SUBMODE")).trimmed();
        return submode.isEmpty() ? value.trimmed() : submode;
    }
    // QSL_SENT_VIA, else the route a card goes by when its QSOs name none.
    case Via: return QsoFilter::routeOf(record, QsoFilter().defaultRoute);
    default: return value.trimmed();
    }
}

void LogTableModel::setLog(std::shared_ptr<const AdifLog> log, std::shared_ptr<const LogIndex> index,
                           std::vector<char> matches)
{
    beginResetModel();
    m_log = std::move(log);
    m_index = m_log ? std::move(index) : nullptr;
    m_order.resize(m_log ? m_log->records.size() : 0);
    std::iota(m_order.begin(), m_order.end(), qsizetype(0));
    applyFilter(std::move(matches));
    endResetModel();
    if (m_sortColumn >= 0)
        sort(m_sortColumn, m_sortOrder);
}

const LogIndex &LogTableModel::logIndex() const
{
    static const LogIndex empty;
    return m_index ? *m_index : empty;
}

void LogTableModel::setFilter(const QsoFilter &filter)
{
    beginResetModel();
    m_filter = filter;
    applyFilter();
    endResetModel();
}

void LogTableModel::applyFilter(std::vector<char> matches)
{
    const qsizetype count = m_log ? m_log->records.size() : 0;
    if (m_index && static_cast<qsizetype>(matches.size()) == count) {
        m_matches = std::move(matches);
    } else {
        // Without the index, every QSO shows.
        m_matches.assign(count, m_index ? 0 : 1);
        for (qsizetype i = 0; m_index && i < count; ++i)
            m_matches[i] = m_index->matches(i, m_filter) ? 1 : 0;
    }
    rebuildRows();
}

void LogTableModel::rebuildRows()
{
    m_rows.clear();
    m_rowOfRecord.assign(m_matches.size(), -1);
    for (qsizetype record : m_order) {
        if (m_matches[record]) {
            m_rowOfRecord[record] = static_cast<int>(m_rows.size());
            m_rows.push_back(record);
        }
    }
}

void LogTableModel::sort(int column, Qt::SortOrder order)
{
    if (!m_log || column < 0 || column >= ColumnCount)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<qsizetype> recordsBefore;
    recordsBefore.reserve(before.size());
    for (const QModelIndex &index : before)
        recordsBefore.append(recordAt(index.row()));

    const QList<QsoRecord> &records = m_log->records;
    std::vector<QString> keys(records.size());
    for (qsizetype i = 0; i < records.size(); ++i)
        keys[i] = column == Date ? qsoSortKey(records.at(i)) : cellText(records.at(i), column);
    std::iota(m_order.begin(), m_order.end(), qsizetype(0));
    const auto less = [&keys](qsizetype a, qsizetype b) {
        return QString::compare(keys[a], keys[b], Qt::CaseInsensitive) < 0;
    };
    if (order == Qt::AscendingOrder)
        std::stable_sort(m_order.begin(), m_order.end(), less);
    else
        std::stable_sort(m_order.begin(), m_order.end(), [&less](qsizetype a, qsizetype b) { return less(b, a); });
    m_sortColumn = column;
    m_sortOrder = order;
    rebuildRows();

    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int row = rowOf(recordsBefore.at(i));
        after.append(row < 0 ? QModelIndex() : index(row, before.at(i).column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int LogTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int LogTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LogTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const qsizetype record = recordAt(index.row());
    if (record < 0)
        return {};
    const QsoRecord &qso = m_log->records.at(record);
    switch (role) {
    case Qt::DisplayRole: return cellText(qso, index.column());
    case Qt::ToolTipRole:
        if (qso.eorOffset < 0)
            return tr("The log ends inside this QSO, before its <EOR>, so it makes no card.");
        return {};
    case Qt::ForegroundRole:
        if (qso.eorOffset < 0)
            return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::FontRole:
        if (qso.eorOffset < 0) {
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
        return {};
    default: return {};
    }
}

bool LogTableModel::showsCutRecord() const
{
    // Only the last record can be cut off by the end of the file.
    return m_log && !m_log->records.isEmpty() && m_log->records.constLast().eorOffset < 0
        && rowOf(m_log->records.size() - 1) >= 0;
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromLatin1(kHeaders[section]);
}

qsizetype LogTableModel::recordAt(int row) const
{
    return row >= 0 && static_cast<size_t>(row) < m_rows.size() ? m_rows[row] : -1;
}

int LogTableModel::rowOf(qsizetype record) const
{
    return record >= 0 && static_cast<size_t>(record) < m_rowOfRecord.size() ? m_rowOfRecord[record] : -1;
}

QList<qsizetype> LogTableModel::chosen() const
{
    QList<qsizetype> records;
    for (qsizetype i = 0; i < static_cast<qsizetype>(m_matches.size()); ++i) {
        if (m_matches[i] && m_index && m_index->canGoOnCard(i))
            records.append(i);
    }
    return records;
}

QList<qsizetype> LogTableModel::chosenOf(QList<qsizetype> records) const
{
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    records.removeIf([this](qsizetype record) {
        return !m_log || record < 0 || record >= m_log->records.size() || !m_index || !m_index->canGoOnCard(record);
    });
    return records;
}
