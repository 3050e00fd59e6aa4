#include "designer/app/ToolbarPlacement.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ToolbarPlacement, ANewToolbarJoinsTheLowestRowWhileItFitsElseStartsARow) {
    const struct {
        const char* what;
        std::vector<TopToolbar> top;
        int width;
        ToolbarPlace expected;
    } cases[] = {
        {"no toolbar at the top", {}, 40, {0, 0}},
        {"beside the main toolbar", {{0, 0, 650}}, 40, {0, 650}},
        {"the lowest of two rows", {{0, 0, 650}, {1, 0, 940}}, 40, {1, 940}},
        {"exactly to the frame's edge", {{0, 0, 650}, {1, 0, 1240}}, 40, {1, 1240}},
        {"a pixel too wide", {{0, 0, 650}, {1, 0, 1241}}, 40, {2, 0}},
        // Toolbars pushed apart by their places end where the last one ends.
        {"after a gap the user left", {{0, 0, 300}, {0, 900, 100}}, 40, {0, 1000}},
        {"listed out of order", {{0, 900, 100}, {0, 0, 300}}, 300, {1, 0}},
        // Places that overlap are laid side by side, as the docking manager does.
        {"overlapping places", {{0, 0, 600}, {0, 100, 600}}, 40, {0, 1200}},
        {"wider than the frame alone", {{0, 0, 100}}, 1300, {1, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(PlaceNewTopToolbar(c.top, c.width, 1280), c.expected) << c.what;
}

// Twenty small toolbars made one after another below the two built-in rows take one more
// row, not twenty.
TEST(ToolbarPlacement, TwentyNewToolbarsShareRows) {
    std::vector<TopToolbar> top = {{0, 0, 650}, {1, 0, 940}};
    for (int i = 0; i < 20; ++i) {
        const ToolbarPlace place = PlaceNewTopToolbar(top, 44, 1280);
        top.push_back({place.row, place.position, 44});
    }
    int rows = 0;
    for (const TopToolbar& bar : top) rows = std::max(rows, bar.row + 1);
    EXPECT_EQ(rows, 3);
}

} // namespace
} // namespace app
