#pragma once
// Where a toolbar the user makes docks at the top of the frame: beside the toolbars of the
// lowest row while that row still has room for it, else first in a row of its own below.
// Twenty toolbars in twenty rows would leave the label and the panes no room at all.

#include <vector>

namespace app {

// A toolbar docked at the top: its row, its place in the row (pixels from the row's
// start, as the docking manager keeps it) and its width.
struct TopToolbar {
    int row = 0;
    int position = 0;
    int width = 0;
};

struct ToolbarPlace {
    int row = 0;
    int position = 0;
    friend bool operator==(const ToolbarPlace&, const ToolbarPlace&) = default;
};

// The place of a new toolbar of this width among the toolbars at the top, in a frame this
// wide.
ToolbarPlace PlaceNewTopToolbar(const std::vector<TopToolbar>& top, int width, int frameWidth);

} // namespace app
