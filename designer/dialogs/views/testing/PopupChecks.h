#pragma once
// The colour drop-down as the screenshot shows it: inside the screen, each swatch the colour
// its tip names, each text row's ink inside its row with room to spare (nothing cut).

#include <gtest/gtest.h>
#include <wx/settings.h>

#include <string>

#include "designer/dialogs/views/ColourPopup.h"
#include "platform/wxhost/testing/PixelChecks.h"

namespace dialogstest {

inline void ExpectPopupCellsDrawn(const testsupport::ScreenImage& screen, const dialogs::CColourPopup& popup,
                                  int swatchesWanted) {
    using namespace wxhost::testing;
    const wxRect window = popup.GetScreenRect();
    EXPECT_TRUE(wxGetClientDisplayRect().Contains(window)) << "the drop-down runs off the screen";
    const auto& cells = popup.Palette().Cells();
    int swatches = 0;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const wxRect r = popup.CellOnScreen(i);
        EXPECT_TRUE(window.Contains(r)) << i;
        const std::string what = wxString(cells[i].text).utf8_string();
        if (cells[i].kind == dialogs::PaletteCellKind::kColour) {
            ++swatches;
            // The swatch's middle, a square a few pixels inside the cell.
            const wxRect middle(r.x + r.width / 2 - 2, r.y + r.height / 2 - 2, 4, 4);
            const uint32_t want = ScreenColour(cells[i].colour);
            EXPECT_EQ(CountNear(screen, middle, want, 0), 16)
                << what << " shows " << Hex(screen.Pixel(middle.x, middle.y));
            EXPECT_EQ(wxString(cells[i].text), wxString(Hex(want)));
            continue;
        }
        const wxRect ink = InkIn(screen, r);
        ASSERT_FALSE(ink.IsEmpty()) << what << " is not drawn";
        EXPECT_GT(ink.x, r.x) << what;
        EXPECT_LT(ink.GetRight(), r.GetRight()) << what;
        EXPECT_GT(ink.y, r.y) << what;
        EXPECT_LT(ink.GetBottom(), r.GetBottom()) << what;
        // As tall as a line of the window's font makes it.
        EXPECT_GE(ink.height, popup.GetCharHeight() / 2) << what;
    }
    EXPECT_EQ(swatches, swatchesWanted);
}

} // namespace dialogstest
