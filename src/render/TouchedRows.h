#pragma once

#include <QList>
#include <QRect>
#include <QRectF>

#include <utility>

// What drawing has touched in a picture: the rectangles of pixels, and the
// rows they cover as [top, bottom) ranges from top to bottom, none
// overlapping or adjoining another.
class TouchedRows
{
public:
    using Ranges = QList<std::pair<int, int>>;

    explicit TouchedRows(QSize size);

    // Adds the pixels that reach meets, rounded out and kept within the
    // picture; a reach that is not a number takes the whole picture.
    void add(const QRectF &reach);

    const Ranges &ranges() const { return m_ranges; }
    const QList<QRect> &rects() const { return m_rects; }

private:
    void addRows(int top, int bottom);

    QSize m_size;
    QList<QRect> m_rects;
    Ranges m_ranges;
};
