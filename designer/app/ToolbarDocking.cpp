#include "designer/app/ToolbarDocking.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace app {

namespace {

// The longest the bar can be within limit: all of it, a step, else its least.
int CutWithin(const RowBar& bar, int limit) {
    if (limit >= bar.natural) return bar.natural;
    int cut = std::min(bar.minimum, bar.natural);
    for (int step : bar.steps)
        if (step > cut && step <= limit) cut = step;
    return cut;
}

// The next length up from length the bar can show whole, if it is cut.
std::optional<int> NextCut(const RowBar& bar, int length) {
    for (int step : bar.steps)
        if (step > length && step < bar.natural) return step;
    if (length < bar.natural) return bar.natural;
    return std::nullopt;
}

// The equal share of rowLength, where the bars that need less than it keep what they need
// and leave the rest to the others.
int FairShare(const std::vector<RowBar>& bars, int rowLength) {
    std::vector<int> needs;
    for (const RowBar& bar : bars) needs.push_back(bar.natural);
    std::sort(needs.begin(), needs.end());
    long long left = std::max(rowLength, 0);
    long long others = static_cast<long long>(needs.size());
    for (int need : needs) {
        if (need * others > left) return static_cast<int>(left / others);
        left -= need;
        --others;
    }
    return std::numeric_limits<int>::max();
}

} // namespace

std::vector<BarPlace> FitToolbarRow(const std::vector<RowBar>& bars, int rowLength) {
    std::vector<BarPlace> places;
    int needed = 0;
    for (const RowBar& bar : bars) {
        places.push_back({bar.position, bar.natural});
        needed += bar.natural;
    }
    if (needed > rowLength) {
        const int share = FairShare(bars, rowLength);
        int spare = rowLength;
        for (size_t i = 0; i < bars.size(); ++i) {
            places[i].length = CutWithin(bars[i], share);
            spare -= places[i].length;
        }
        // What the cuts leave over: the next step of the bar that shows least, while one fits.
        for (;;) {
            std::optional<size_t> shortest;
            int grown = 0;
            for (size_t i = 0; i < bars.size(); ++i) {
                const std::optional<int> next = NextCut(bars[i], places[i].length);
                if (!next || *next - places[i].length > spare) continue;
                if (shortest && places[i].length >= places[*shortest].length) continue;
                shortest = i;
                grown = *next;
            }
            if (!shortest) break;
            spare -= grown - places[*shortest].length;
            places[*shortest].length = grown;
        }
        // A short row has no room between its bars.
        for (BarPlace& place : places) place.position = 0;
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

std::vector<DockedBar> CloseUpRows(const std::vector<DockedBar>& before, const std::vector<DockedBar>& now) {
    const auto sameRow = [](const DockedBar& a, const DockedBar& b) {
        return a.side == b.side && a.layer == b.layer && a.row == b.row;
    };
    const auto find = [](const std::vector<DockedBar>& bars, const std::string& name) -> const DockedBar* {
        for (const DockedBar& bar : bars)
            if (bar.name == name) return &bar;
        return nullptr;
    };
    std::vector<DockedBar> closed = now;
    for (DockedBar& bar : closed) {
        const DockedBar* was = find(before, bar.name);
        if (was == nullptr || !sameRow(*was, bar)) continue;
        std::vector<const DockedBar*> row;
        for (const DockedBar& other : before)
            if (sameRow(other, *was)) row.push_back(&other);
        std::stable_sort(row.begin(), row.end(),
                         [](const DockedBar* a, const DockedBar* b) { return a->position < b->position; });
        int back = 0;
        for (size_t k = 0; k + 1 < row.size() && row[k] != was; ++k) {
            const DockedBar* still = find(now, row[k]->name);
            if (still == nullptr || !sameRow(*still, *was)) back += row[k + 1]->position - row[k]->position;
        }
        bar.position = std::max(0, bar.position - back);
    }
    return closed;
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
