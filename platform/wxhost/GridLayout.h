#pragma once
// Where a property grid draws a row's name. The grid tells its left margin but keeps the
// indent it gives each level of sub-rows to itself; it is read from the grid here.

#include <wx/propgrid/propgrid.h>

namespace wxhost {

class GridLayout : private wxPropertyGrid {
public:
    static int SubRowIndent(const wxPropertyGrid& grid) { return grid.*(&GridLayout::m_subgroup_extramargin); }
    // Where the name of a row at that depth (1 at the top) starts.
    static int NameStart(const wxPropertyGrid& grid, unsigned depth) {
        return grid.GetMarginWidth() + static_cast<int>(depth - 1) * SubRowIndent(grid) + wxPG_XBEFORETEXT;
    }
};

} // namespace wxhost
