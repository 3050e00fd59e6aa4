#include "designer/app/ToolbarPlacement.h"

#include <algorithm>

namespace app {

ToolbarPlace PlaceNewTopToolbar(const std::vector<TopToolbar>& top, int width, int frameWidth) {
    if (top.empty()) return {0, 0};
    int lowest = 0;
    for (const TopToolbar& bar : top) lowest = std::max(lowest, bar.row);
    // The row's end: its toolbars lie side by side, each at least where its place says.
    std::vector<TopToolbar> row;
    for (const TopToolbar& bar : top)
        if (bar.row == lowest) row.push_back(bar);
    std::sort(row.begin(), row.end(), [](const TopToolbar& a, const TopToolbar& b) { return a.position < b.position; });
    int end = 0;
    for (const TopToolbar& bar : row) end = std::max(end, bar.position) + bar.width;
    if (end + width <= frameWidth) return {lowest, end};
    return {lowest + 1, 0};
}

} // namespace app
