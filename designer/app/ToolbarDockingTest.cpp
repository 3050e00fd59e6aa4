// Toolbars docked at any side: bars sharing a row, the overflow menu's items, the edge a
// bar docks at when let go near it, and floating windows kept on the screen.

#include <gtest/gtest.h>

#include "designer/app/ToolbarDocking.h"

namespace app {
namespace {

std::vector<std::pair<int, int>> Pairs(const std::vector<BarPlace>& places) {
    std::vector<std::pair<int, int>> out;
    for (const BarPlace& p : places) out.emplace_back(p.position, p.length);
    return out;
}

TEST(ToolbarDocking, BarsOfARowShareItsLength) {
    using Places = std::vector<std::pair<int, int>>;
    const struct Case {
        const char* name;
        std::vector<RowBar> bars;
        int length;
        Places places;
    } cases[] = {
        {"room for all: places kept", {{0, 300, 40}, {320, 200, 40}}, 1000, {{0, 300}, {320, 200}}},
        {"overlapping: pushed along", {{0, 300, 40}, {100, 200, 40}}, 1000, {{0, 300}, {300, 200}}},
        {"past the end: moved back", {{0, 300, 40}, {700, 400, 40}}, 1000, {{0, 300}, {600, 400}}},
        {"gap closed before anything shrinks", {{0, 300, 40}, {500, 600, 40}}, 900, {{0, 300}, {300, 600}}},
        {"too long: the last bar gives way", {{0, 600, 40}, {600, 500, 40}}, 900, {{0, 600}, {600, 300}}},
        {"then the one before", {{0, 600, 50}, {600, 500, 40}}, 500, {{0, 460}, {460, 40}}},
        {"even the least too long: the start is kept", {{0, 600, 50}, {600, 500, 40}}, 60, {{0, 50}, {50, 40}}},
        {"one bar longer than the row", {{0, 700, 40}}, 520, {{0, 520}}},
        {"negative place", {{-30, 100, 40}}, 500, {{0, 100}}},
        {"least above natural: natural", {{0, 30, 40}, {30, 30, 40}}, 40, {{0, 30}, {30, 30}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Pairs(FitToolbarRow(c.bars, c.length)), c.places) << c.name;
    EXPECT_TRUE(FitToolbarRow({}, 100).empty());
}

TEST(ToolbarDocking, TheOverflowListsWhatTheBarDoesNotShow) {
    using K = BarItemKind;
    const std::vector<BarItem> bar = {
        {1, K::kControl, false}, {2, K::kControl, false}, {3, K::kCheck, true},     {0, K::kSeparator, true},
        {4, K::kButton, true},   {0, K::kSeparator, true}, {5, K::kDropDown, false}, {0, K::kSeparator, true},
        {0, K::kSeparator, true}, {6, K::kButton, false},  {7, K::kCheck, false},    {0, K::kSeparator, true},
    };
    const std::vector<BarItem> hidden = OverflowItems(bar);
    std::vector<std::pair<int, K>> got;
    for (const BarItem& item : hidden) got.emplace_back(item.command, item.kind);
    EXPECT_EQ(got, (std::vector<std::pair<int, K>>{{1, K::kControl},
                                                    {2, K::kControl},
                                                    {0, K::kSeparator},
                                                    {5, K::kDropDown},
                                                    {0, K::kSeparator},
                                                    {6, K::kButton},
                                                    {7, K::kCheck}}));
    EXPECT_TRUE(OverflowItems({{1, K::kButton, true}, {0, K::kSeparator, true}}).empty());
}

TEST(ToolbarDocking, ABarLetGoNearAnEdgeDocksThere) {
    const struct {
        int x, y;
        std::optional<DockSide> side;
    } cases[] = {
        {5, 300, DockSide::kLeft},   {-20, 300, DockSide::kLeft},  {994, 300, DockSide::kRight},
        {500, 3, DockSide::kTop},    {500, 790, DockSide::kBottom}, {500, 400, std::nullopt},
        {40, 400, std::nullopt},     {39, 400, DockSide::kLeft},    {10, 4, DockSide::kTop},
        {4, 10, DockSide::kLeft},    {-39, 300, DockSide::kLeft},   {-40, 300, std::nullopt},
        {1030, 300, DockSide::kRight}, {1300, 300, std::nullopt},   {-5, -5, std::nullopt},
        {500, -10, DockSide::kTop},
    };
    for (const auto& c : cases) EXPECT_EQ(EdgeNear(c.x, c.y, 1000, 800, 40), c.side) << c.x << "," << c.y;
}

TEST(ToolbarDocking, AFloatingWindowIsKeptOnTheScreen) {
    const ScreenRect area{0, 30, 1280, 770};
    const struct {
        ScreenRect rect, kept;
    } cases[] = {
        {{100, 100, 400, 40}, {100, 100, 400, 40}},
        {{-150, 100, 400, 40}, {0, 100, 400, 40}},
        {{1100, 100, 400, 40}, {880, 100, 400, 40}},
        {{100, 0, 400, 40}, {100, 30, 400, 40}},
        {{100, 790, 400, 40}, {100, 760, 400, 40}},
        {{-10, 900, 1500, 40}, {0, 760, 1500, 40}},
    };
    for (const auto& c : cases) {
        const ScreenRect kept = KeepInside(c.rect, area);
        EXPECT_EQ(kept, c.kept) << c.rect.x << "," << c.rect.y << " -> " << kept.x << "," << kept.y;
    }
}

} // namespace
} // namespace app
