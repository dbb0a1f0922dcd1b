#pragma once

#include "core/log/AdifLog.h"
#include "core/log/QsoFilter.h"
#include "core/log/LogIndex.h"

#include <QAbstractTableModel>
#include <QList>

#include <memory>
#include <vector>

// The QSOs of a log as a table: one row per QSO that the filter lets through,
// in the order sorted by. Rows are an index vector over the log's records,
// and cells are read from the records when asked, so a log of 100,000 QSOs
// costs no widget and no copy of its values; a filter change walks the
// records once and keeps the sort order.
class LogTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Via: the route, B (bureau), D (direct), E (electronic) or M (manager).
    enum Column { Call, Date, Utc, Band, Mode, RstSent, QslSent, QslReceived, Via, ColumnCount };

    explicit LogTableModel(QObject *parent = nullptr);

    // Shows log (nullptr: none), keeping the filter and the sort column.
    // Without an index every QSO is shown, unfiltered, and none is chosen.
    // matches: what the filter lets through, per record, when worked out
    // already; else it is worked out here.
    void setLog(std::shared_ptr<const AdifLog> log, std::shared_ptr<const LogIndex> index,
                std::vector<char> matches = {});
    const std::shared_ptr<const AdifLog> &log() const { return m_log; }
    bool isIndexed() const { return m_index != nullptr; }
    // What filtering and grouping read from the log's QSOs; empty while
    // there is none.
    const LogIndex &logIndex() const;
    const std::shared_ptr<const LogIndex> &sharedIndex() const { return m_index; }

    void setFilter(const QsoFilter &filter);
    const QsoFilter &filter() const { return m_filter; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Stable: QSOs with equal values keep the order they had. Date sorts by
    // date and time on.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The record shown in row, or -1.
    qsizetype recordAt(int row) const;
    // Whether the rows shown include a QSO that the log ends inside (no
    // <EOR>): it is shown, greyed, but makes no card.
    bool showsCutRecord() const;
    // The row showing record, or -1 when the filter hides it.
    int rowOf(qsizetype record) const;

    // The QSOs the filter lets through that can go on a card (they have a
    // call and were closed by <EOR>), in file order: what QsoFilter::chosen()
    // gives for the same filter.
    QList<qsizetype> chosen() const;
    // Of records, those that can go on a card, in file order.
    QList<qsizetype> chosenOf(QList<qsizetype> records) const;

    // What a cell shows: the date as 2026-12-12, the time as 18:20.
    static QString cellText(const QsoRecord &record, int column);

private:
    void applyFilter(std::vector<char> matches = {});
    void rebuildRows();

    std::shared_ptr<const AdifLog> m_log;
    std::shared_ptr<const LogIndex> m_index;
    QsoFilter m_filter;
    int m_sortColumn = -1; // -1: file order
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::vector<qsizetype> m_order; // every record, in sort order
    std::vector<char> m_matches; // per record: the filter lets it through
    std::vector<qsizetype> m_rows; // the records shown, in sort order
    std::vector<int> m_rowOfRecord; // per record: its row, or -1
};
