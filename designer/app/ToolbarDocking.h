#pragma once
// Toolbars docked at any side of the frame, without the windows: how the bars of one row
// share its length, how a row closes up when a bar leaves it, which of a bar's items its
// overflow menu lists, the edge a bar let go near it docks at, and a floating window kept
// on the screen.

#include <optional>
#include <string>
#include <vector>

#include "designer/app/AutoHidePanes.h"

namespace app {

// One bar of a toolbar row: where it lies (pixels from the row's start, as the user put
// it), the length that shows all of it, the least it can be (gripper and overflow
// button), and the lengths between at which it shows its first items whole with the
// overflow button after them, ascending.
struct RowBar {
    int position = 0;
    int natural = 0;
    int minimum = 0;
    std::vector<int> steps;
};
struct BarPlace {
    int position = 0;
    int length = 0;
};

// The bars, in row order, placed within rowLength: each keeps its place and its whole
// length while the row has room; otherwise they close up towards the row's start and
// share the row fairly: a bar that needs less than an equal share keeps all of itself, the
// others are cut to the longest step within that share, and what the cuts leave over goes,
// a step at a time, to the bar showing least. Where even the least lengths do not fit, the
// first bars keep the row's start.
std::vector<BarPlace> FitToolbarRow(const std::vector<RowBar>& bars, int rowLength);

// A docked toolbar as the docking manager holds it: its name, its row (side, layer and
// row) and where it lies along that row.
struct DockedBar {
    std::string name;
    int side = 0;
    int layer = 0;
    int row = 0;
    int position = 0;
    bool operator==(const DockedBar&) const = default;
};
// The docked bars now, their rows closed up for the bars that left them since before
// (floated, hidden, closed or docked in another row): the bars after one that left move
// back by the room it held up to the next bar, so the first that stays takes its place.
// Bars that came into a row keep the place they were dropped at.
std::vector<DockedBar> CloseUpRows(const std::vector<DockedBar>& before, const std::vector<DockedBar>& now);

// What a bar holds, for its overflow menu.
enum class BarItemKind { kButton, kCheck, kDropDown, kControl, kSeparator };
struct BarItem {
    int command = 0;
    BarItemKind kind = BarItemKind::kButton;
    bool shown = true; // within the bar's length (a control: shown on the bar at all)
};
// The items the bar does not show, in order, with a separator where the bar had one
// between two of them (never first, last or twice).
std::vector<BarItem> OverflowItems(const std::vector<BarItem>& items);

// The edge of a client area of width x height that a point lies within zone pixels of,
// inside or beside it; the nearest one where it is near two.
std::optional<DockSide> EdgeNear(int x, int y, int width, int height, int zone);

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};
// The rectangle moved, not resized, to lie within area; one larger than the area keeps
// its top-left corner (its caption) inside.
ScreenRect KeepInside(const ScreenRect& rect, const ScreenRect& area);

} // namespace app
