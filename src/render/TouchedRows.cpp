#include "render/TouchedRows.h"

#include <algorithm>
#include <cmath>

namespace {

// [low, high) of a picture's side of length size that [from, to) meets.
std::pair<int, int> within(double from, double to, int size)
{
    const double low = std::clamp(std::floor(from), 0.0, double(size));
    const double high = std::clamp(std::ceil(to), 0.0, double(size));
    return {static_cast<int>(low), static_cast<int>(high)};
}

} // namespace

TouchedRows::TouchedRows(QSize size)
    : m_size(size.expandedTo(QSize(0, 0)))
{
}

void TouchedRows::add(const QRectF &reach)
{
    if (std::isnan(reach.x()) || std::isnan(reach.y()) || std::isnan(reach.width()) || std::isnan(reach.height())) {
        add(QRectF(QPointF(0, 0), QSizeF(m_size)));
        return;
    }
    if (reach.isEmpty())
        return;
    const auto [left, right] = within(reach.left(), reach.right(), m_size.width());
    const auto [top, bottom] = within(reach.top(), reach.bottom(), m_size.height());
    if (left >= right || top >= bottom)
        return;
    m_rects.append(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    addRows(top, bottom);
}

void TouchedRows::addRows(int top, int bottom)
{
    // Every range that meets or adjoins [top, bottom) joins it.
    auto first = std::find_if(m_ranges.begin(), m_ranges.end(), [top](const auto &r) { return r.second >= top; });
    auto last = first;
    while (last != m_ranges.end() && last->first <= bottom) {
        top = std::min(top, last->first);
        bottom = std::max(bottom, last->second);
        ++last;
    }
    const auto at = m_ranges.erase(first, last);
    m_ranges.insert(at, {top, bottom});
}
