#include "render/TouchedRows.h"

#include <algorithm>
#include <cmath>

TouchedRows::TouchedRows(int height)
    : m_height(std::max(height, 0))
{
}

void TouchedRows::add(const QRectF &reach)
{
    const double top = std::floor(reach.top());
    const double bottom = std::ceil(reach.bottom());
    if (std::isnan(top) || std::isnan(bottom)) {
        add(0, m_height);
        return;
    }
    if (reach.isEmpty())
        return;
    add(static_cast<int>(std::clamp(top, 0.0, double(m_height))),
        static_cast<int>(std::clamp(bottom, 0.0, double(m_height))));
}

void TouchedRows::add(int top, int bottom)
{
    top = std::max(top, 0);
    bottom = std::min(bottom, m_height);
    if (top >= bottom)
        return;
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
