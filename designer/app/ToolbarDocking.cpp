#include "designer/app/ToolbarDocking.h"

#include <algorithm>
#include <cstdlib>

namespace app {

std::vector<BarPlace> FitToolbarRow(const std::vector<RowBar>& bars, int rowLength) {
    std::vector<BarPlace> places;
    int needed = 0;
    for (const RowBar& bar : bars) {
        places.push_back({bar.position, bar.natural});
        needed += bar.natural;
    }
    for (size_t i = places.size(); i-- > 0 && needed > rowLength;) {
        const int least = std::min(bars[i].minimum, bars[i].natural);
        const int give = std::min(needed - rowLength, places[i].length - least);
        places[i].length -= give;
        needed -= give;
    }
    // No bar over the one before it, none past the row's end; where even the least lengths
    // do not fit, the first bars keep the row's start.
    int end = 0;
    for (BarPlace& place : places) {
        place.position = std::max(place.position, end);
        end = place.position + place.length;
    }
    int limit = rowLength;
    for (size_t i = places.size(); i-- > 0;) {
        places[i].position = std::min(places[i].position, limit - places[i].length);
        limit = places[i].position;
    }
    end = 0;
    for (BarPlace& place : places) {
        place.position = std::max(place.position, end);
        end = place.position + place.length;
    }
    return places;
}

std::vector<BarItem> OverflowItems(const std::vector<BarItem>& items) {
    std::vector<BarItem> hidden;
    bool separator = false;
    for (const BarItem& item : items) {
        if (item.kind == BarItemKind::kSeparator) {
            separator = !hidden.empty();
            continue;
        }
        if (item.shown) continue;
        if (separator) hidden.push_back({0, BarItemKind::kSeparator, false});
        separator = false;
        hidden.push_back(item);
    }
    return hidden;
}

std::optional<DockSide> EdgeNear(int x, int y, int width, int height, int zone) {
    // Distances from each edge, inwards; a point beside the area along an edge counts for
    // that edge only.
    const bool alongSides = y >= 0 && y < height;
    const bool alongEnds = x >= 0 && x < width;
    const struct {
        int distance;
        bool along;
        DockSide side;
    } edges[] = {{x, alongSides, DockSide::kLeft},
                 {width - 1 - x, alongSides, DockSide::kRight},
                 {y, alongEnds, DockSide::kTop},
                 {height - 1 - y, alongEnds, DockSide::kBottom}};
    std::optional<DockSide> nearest;
    int best = zone;
    for (const auto& edge : edges) {
        if (!edge.along || edge.distance <= -zone || std::abs(edge.distance) >= best) continue;
        best = std::abs(edge.distance);
        nearest = edge.side;
    }
    return nearest;
}

ScreenRect KeepInside(const ScreenRect& rect, const ScreenRect& area) {
    ScreenRect kept = rect;
    kept.x = std::max(area.x, std::min(rect.x, area.x + area.width - rect.width));
    kept.y = std::max(area.y, std::min(rect.y, area.y + area.height - rect.height));
    return kept;
}

} // namespace app
