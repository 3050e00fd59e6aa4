#pragma once
// Checks shared by the colour drop-downs' layout tests: every cell lies inside the window's
// margin, no two overlap, and a point at a cell's middle tells that cell.

#include <gtest/gtest.h>

#include <string>

#include "designer/dialogs/ColourPalette.h"

namespace dialogstest {

inline void ExpectCellsInsideAndApart(const dialogs::ColourPalette& palette, const dialogs::PaletteLayout& layout) {
    using dialogs::ColourPalette;
    ASSERT_EQ(layout.cells.size(), palette.Cells().size());
    for (size_t i = 0; i < layout.cells.size(); ++i) {
        const dialogs::PaletteRect& r = layout.cells[i];
        EXPECT_GE(r.x, ColourPalette::kMargin) << i;
        EXPECT_GE(r.y, ColourPalette::kMargin) << i;
        EXPECT_LE(r.x + r.width, layout.width - ColourPalette::kMargin) << i;
        EXPECT_LE(r.y + r.height, layout.height - ColourPalette::kMargin) << i;
        for (size_t j = i + 1; j < layout.cells.size(); ++j) {
            const dialogs::PaletteRect& o = layout.cells[j];
            EXPECT_TRUE(r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y || o.y + o.height <= r.y)
                << i << " overlaps " << j;
        }
        EXPECT_EQ(ColourPalette::HitTest(layout, r.x + r.width / 2, r.y + r.height / 2), static_cast<int>(i));
    }
}

} // namespace dialogstest
