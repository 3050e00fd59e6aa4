// Toolbars docked at any side: bars sharing a row, rows closing up, the overflow menu's
// items, the edge a bar docks at when let go near it, and floating windows kept on the
// screen.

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
    // Bars that can be cut after each of their first items: a row of small buttons, and one
    // that starts with a wide box.
    const auto buttons = [](int at) { return RowBar{at, 100, 10, {30, 50, 70, 90}}; };
    const auto boxFirst = [](int at) { return RowBar{at, 200, 10, {80, 120, 160}}; };
    const struct Case {
        const char* name;
        std::vector<RowBar> bars;
        int length;
        Places places;
    } cases[] = {
        {"room for all: places kept", {{0, 300, 40, {}}, {320, 200, 40, {}}}, 1000, {{0, 300}, {320, 200}}},
        {"overlapping: pushed along", {{0, 300, 40, {}}, {100, 200, 40, {}}}, 1000, {{0, 300}, {300, 200}}},
        {"past the end: moved back", {{0, 300, 40, {}}, {700, 400, 40, {}}}, 1000, {{0, 300}, {600, 400}}},
        {"gap closed before anything shrinks", {{0, 300, 40, {}}, {500, 600, 40, {}}}, 900, {{0, 300}, {300, 600}}},
        {"whole up to the row's length", {buttons(0), boxFirst(150)}, 300, {{0, 100}, {100, 200}}},
        {"a bar needing less than half stays whole, the other shows what fits of the rest",
         {buttons(0), boxFirst(100)},
         250,
         {{0, 100}, {100, 120}}},
        {"both cut to their half, the box shown", {buttons(0), boxFirst(100)}, 160, {{0, 70}, {70, 80}}},
        {"the same with the bars the other way round", {boxFirst(0), buttons(200)}, 160, {{0, 80}, {80, 70}}},
        {"a box longer than the half: the room it cannot use goes to the other",
         {buttons(0), boxFirst(100)},
         100,
         {{0, 90}, {90, 10}}},
        {"what the cuts leave over goes to the bar showing least",
         {buttons(0), {100, 100, 10, {60, 80}}},
         150,
         {{0, 70}, {70, 80}}},
        {"three bars, one short enough to stay whole",
         {{0, 40, 10, {20, 30}}, buttons(40), boxFirst(140)},
         200,
         {{0, 40}, {40, 70}, {110, 80}}},
        {"even the least too long: the start is kept", {buttons(0), boxFirst(100)}, 15, {{0, 10}, {10, 10}}},
        {"one bar longer than the row", {buttons(0)}, 75, {{0, 70}}},
        {"a bar without steps is whole or least", {{0, 600, 40, {}}, {600, 500, 40, {}}}, 900, {{0, 600}, {600, 40}}},
        {"negative place", {{-30, 100, 40, {}}}, 500, {{0, 100}}},
        {"least above natural: natural", {{0, 30, 40, {}}, {30, 30, 40, {}}}, 40, {{0, 30}, {30, 30}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Pairs(FitToolbarRow(c.bars, c.length)), c.places) << c.name;
    EXPECT_TRUE(FitToolbarRow({}, 100).empty());
}

TEST(ToolbarDocking, ARowClosesUpWhenABarLeavesIt) {
    using Rows = std::vector<DockedBar>;
    // A column down the left side (side 4, layer 10, row 0) and a row at the top (side 1).
    const auto left = [](const char* name, int position, int row = 0) { return DockedBar{name, 4, 10, row, position}; };
    const auto top = [](const char* name, int position) { return DockedBar{name, 1, 10, 0, position}; };
    const Rows before = {left("a", 0), left("b", 300), left("c", 600), top("d", 0), top("e", 500)};
    const struct Case {
        const char* name;
        Rows now;
        Rows closed;
    } cases[] = {
        {"nothing left", before, before},
        {"the first left: the next takes its place, the rest follow",
         {left("b", 300), left("c", 600), top("d", 0), top("e", 500)},
         {left("b", 0), left("c", 300), top("d", 0), top("e", 500)}},
        {"one in the middle docked in another column",
         {left("a", 0), left("b", 0, 1), left("c", 600), top("d", 0), top("e", 500)},
         {left("a", 0), left("b", 0, 1), left("c", 300), top("d", 0), top("e", 500)}},
        {"two left", {left("c", 600), top("d", 0), top("e", 500)}, {left("c", 0), top("d", 0), top("e", 500)}},
        {"the last left", {left("a", 0), left("b", 300), top("d", 0)}, {left("a", 0), left("b", 300), top("d", 0)}},
        {"moved to the other side in the same row number",
         {DockedBar{"a", 2, 10, 0, 0}, left("b", 300), left("c", 600), top("d", 0), top("e", 500)},
         {DockedBar{"a", 2, 10, 0, 0}, left("b", 0), left("c", 300), top("d", 0), top("e", 500)}},
        {"another layer is another row",
         {DockedBar{"a", 4, 0, 0, 0}, left("b", 300), left("c", 600), top("d", 0), top("e", 500)},
         {DockedBar{"a", 4, 0, 0, 0}, left("b", 0), left("c", 300), top("d", 0), top("e", 500)}},
        {"one dropped in keeps its place while the row closes up",
         {left("b", 300), left("c", 600), left("d", 350), top("e", 500)},
         {left("b", 0), left("c", 300), left("d", 350), top("e", 0)}},
        {"moved along its row: nothing else moves",
         {left("a", 700), left("b", 300), left("c", 600), top("d", 0), top("e", 500)},
         {left("a", 700), left("b", 300), left("c", 600), top("d", 0), top("e", 500)}},
        {"a bar new to the manager",
         {left("x", 40), top("d", 0), top("e", 500)},
         {left("x", 40), top("d", 0), top("e", 500)}},
    };
    for (const Case& c : cases) EXPECT_EQ(CloseUpRows(before, c.now), c.closed) << c.name;
}

TEST(ToolbarDocking, TheOverflowListsWhatTheBarDoesNotShow) {
    using K = BarItemKind;
    const std::vector<BarItem> bar = {
        {1, K::kControl, false},  {2, K::kControl, false},  {3, K::kCheck, true},     {0, K::kSeparator, true},
        {4, K::kButton, true},    {0, K::kSeparator, true}, {5, K::kDropDown, false}, {0, K::kSeparator, true},
        {0, K::kSeparator, true}, {6, K::kButton, false},   {7, K::kCheck, false},    {0, K::kSeparator, true},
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
        {5, 300, DockSide::kLeft},     {-20, 300, DockSide::kLeft},   {994, 300, DockSide::kRight},
        {500, 3, DockSide::kTop},      {500, 790, DockSide::kBottom}, {500, 400, std::nullopt},
        {40, 400, std::nullopt},       {39, 400, DockSide::kLeft},    {10, 4, DockSide::kTop},
        {4, 10, DockSide::kLeft},      {-39, 300, DockSide::kLeft},   {-40, 300, std::nullopt},
        {1030, 300, DockSide::kRight}, {1300, 300, std::nullopt},     {-5, -5, std::nullopt},
        {500, -10, DockSide::kTop},
    };
    for (const auto& c : cases) EXPECT_EQ(EdgeNear(c.x, c.y, 1000, 800, 40), c.side) << c.x << "," << c.y;
}

TEST(ToolbarDocking, AFloatingWindowIsKeptOnTheScreen) {
    const ScreenRect area{0, 30, 1280, 770};
    const struct {
        ScreenRect rect, kept;
    } cases[] = {
        {{100, 100, 400, 40}, {100, 100, 400, 40}},  {{-150, 100, 400, 40}, {0, 100, 400, 40}},
        {{1100, 100, 400, 40}, {880, 100, 400, 40}}, {{100, 0, 400, 40}, {100, 30, 400, 40}},
        {{100, 790, 400, 40}, {100, 760, 400, 40}},  {{-10, 900, 1500, 40}, {0, 760, 1500, 40}},
    };
    for (const auto& c : cases) {
        const ScreenRect kept = KeepInside(c.rect, area);
        EXPECT_EQ(kept, c.kept) << c.rect.x << "," << c.rect.y << " -> " << kept.x << "," << kept.y;
    }
}

} // namespace
} // namespace app
