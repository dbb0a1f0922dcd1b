#pragma once

#include <QList>
#include <QRectF>

#include <utility>

// The rows of a picture that drawing has touched, as [top, bottom) ranges
// from top to bottom, none overlapping or adjoining another.
class TouchedRows
{
public:
    using Ranges = QList<std::pair<int, int>>;

    explicit TouchedRows(int height);

    // Adds the rows that reach (in pixels) meets, rounded out and kept
    // within the picture; a reach that is not a number takes every row.
    void add(const QRectF &reach);
    void add(int top, int bottom);

    const Ranges &ranges() const { return m_ranges; }

private:
    int m_height;
    Ranges m_ranges;
};
