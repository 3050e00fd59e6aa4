/*
 * Table-driven checks of the cell-editing rules: hit testing and scrolling over columns 100, 60
 * and 80 pixels wide, the button and drop-down rectangles, the editor chosen per column set,
 * character filtering, prefix lookup, and how a TrackedRow follows inserts and deletes. Each case
 * streams its name or inputs so a failure names the case.
 */
#include "designer/dialogs/CellEditRules.h"

#include <gtest/gtest.h>

namespace dialogs {
namespace {

// These columns span x 0..100, 101..160 and 161..240 from the row's left edge.
const std::vector<int> kWidths = {100, 60, 80};

TEST(CellEditRules, HitTestFindsTheColumnWithBoundariesToTheLeft) {
    struct Case {
        const char* name;
        ListRect client;
        ListRect row;
        int x, y;
        std::optional<int> column;
    };
    const ListRect client{0, 0, 300, 150};
    const ListRect row{0, 20, 240, 40};
    // The same row scrolled 50 pixels left, so column 0's boundary falls at x=50.
    const ListRect scrolled{-50, 20, 190, 40};
    // Point y=40 equals the row's exclusive bottom and counts as outside, while x=239, y=39 is the
    // last pixel inside.
    const Case cases[] = {
        {"first pixel", client, row, 0, 25, 0},
        {"first boundary", client, row, 100, 25, 0},
        {"just past it", client, row, 101, 25, 1},
        {"second boundary", client, row, 160, 25, 1},
        {"last column", client, row, 239, 39, 2},
        {"past the last column", client, row, 240, 25, std::nullopt},
        {"row wider than its columns", client, {0, 20, 280, 40}, 250, 25, std::nullopt},
        {"above the row", client, row, 50, 19, std::nullopt},
        {"below the row", client, row, 50, 40, std::nullopt},
        {"outside the client area", {0, 0, 200, 150}, row, 210, 25, std::nullopt},
        {"left of the client area", client, scrolled, -10, 25, std::nullopt},
        {"scrolled boundary", client, scrolled, 50, 25, 0},
        {"scrolled second column", client, scrolled, 51, 25, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitTestColumn(c.client, c.row, kWidths, c.x, c.y), c.column) << c.name;
    }
}

TEST(CellEditRules, ScrollBringsTheColumnIntoView) {
    struct Case {
        const char* name;
        int column, rowLeft, clientRight;
        ColumnScroll expected;
    };
    // In "scrolled and visible", rowLeft -100 puts column 2 at 60..140, which lies inside 200, so
    // no scroll is needed.
    const Case cases[] = {
        {"visible", 0, 0, 200, {0, 0, 100}},
        {"visible in the middle", 1, 0, 200, {0, 100, 160}},
        {"overflows the right edge", 2, 0, 200, {40, 120, 200}},
        {"starts left of the client area", 0, -50, 200, {-50, 0, 100}},
        {"starts past the right edge", 2, 0, 150, {160, 0, 80}},
        {"scrolled and visible", 2, -100, 200, {0, 60, 140}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScrollColumnIntoView(kWidths, c.column, c.rowLeft, c.clientRight), c.expected) << c.name;
    }
}

TEST(CellEditRules, EditorRectangles) {
    const ListRect cell{100, 20, 200, 40};
    // A 100-pixel cell keeps only its last 35 pixels, 165..200.
    EXPECT_EQ(InPlaceButtonRect(cell), (ListRect{165, 20, 200, 40}));
    // Cells exactly 35 pixels wide or narrower are returned unchanged.
    EXPECT_EQ(InPlaceButtonRect({0, 20, 35, 40}), (ListRect{0, 20, 35, 40}));
    EXPECT_EQ(InPlaceButtonRect({0, 20, 30, 40}), (ListRect{0, 20, 30, 40}));

    struct Case {
        int choices;
        int cellsTall;
    };
    // cellsTall is the cell plus min(choices,10)+1 rows. 3 choices give 5 cells of 20 pixels, and
    // 25 choices clamp to 12.
    for (const Case& c : {Case{0, 2}, Case{3, 5}, Case{9, 11}, Case{10, 12}, Case{25, 12}}) {
        ListRect dropDown = DropDownRect(cell, c.choices);
        EXPECT_EQ(dropDown.height(), 20 * c.cellsTall) << c.choices << " choices";
        EXPECT_EQ(dropDown.top, cell.top);
        EXPECT_EQ(dropDown.left, cell.left);
        EXPECT_EQ(dropDown.right, cell.right);
    }

    // Exactly 10 pixels wide still fits; index 2 is out of range for a two-column header.
    EXPECT_TRUE(DropDownFits(1, 2, 100));
    EXPECT_TRUE(DropDownFits(1, 2, 10));
    EXPECT_FALSE(DropDownFits(1, 2, 9)) << "narrower than 10 pixels";
    EXPECT_FALSE(DropDownFits(2, 2, 100)) << "not a column of the header";
    EXPECT_FALSE(DropDownFits(-1, 2, 100));
}

TEST(CellEditRules, EditorChoice) {
    CellColumns columns;
    // Column 0 is in both the drop-down and read-only sets, to check which one wins.
    columns.AddComboColumn(0);
    columns.AddReadOnlyColumn(0);
    columns.AddReadOnlyColumn(1);
    columns.AddButtonColumn(2);
    struct Case {
        int column;
        bool shiftOrCtrl, focused;
        CellEditor editor;
    };
    const Case cases[] = {
        {0, false, true, CellEditor::DropDown}, // drop-down over read-only
        {1, false, true, CellEditor::None},     {2, false, true, CellEditor::Button},
        {3, false, true, CellEditor::Edit},     {3, true, true, CellEditor::None},
        {0, true, true, CellEditor::None},      {3, false, false, CellEditor::None},
        {2, false, false, CellEditor::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(columns.EditorFor(c.column, c.shiftOrCtrl, c.focused), c.editor)
            << "column " << c.column << (c.shiftOrCtrl ? " with Shift/Ctrl" : "") << (c.focused ? "" : " unfocused");
    }

    // The second add is ignored because the column is already present, so one removal empties it
    // from the set.
    columns.AddComboColumn(0);
    columns.RemoveComboColumn(0);
    EXPECT_FALSE(columns.IsComboColumn(0)) << "added once, so one removal takes it away";
    EXPECT_EQ(columns.EditorFor(0, false, true), CellEditor::None) << "still read-only";
}

TEST(CellEditRules, AllowedCharacters) {
    struct Case {
        std::wstring allowed;
        wchar_t character;
        bool accepted;
    };
    const Case cases[] = {
        {L"", L'x', true},         {L"0123456789", L'5', true}, {L"0123456789", L'a', false},
        {L"0123456789", 8, true},  {L"0123456789", 3, true},    {L"0123456789", 22, true},
        {L"0123456789", 24, true}, {L"0123456789", 1, false},   {L"0123456789", L' ', false},
        {L"中文", L'中', true},    {L"中文", L'字', false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsCharacterAllowed(c.allowed, c.character), c.accepted)
            << "character " << static_cast<int>(c.character);
    }

    CellColumns columns;
    // Column 99 is the last one with a slot; the write to 100 is dropped.
    columns.SetAllowedCharacters(99, L"01");
    columns.SetAllowedCharacters(100, L"01");
    EXPECT_EQ(columns.AllowedCharacters(99), L"01");
    EXPECT_EQ(columns.AllowedCharacters(100), L"");
    EXPECT_EQ(columns.AllowedCharacters(-1), L"");
}

TEST(CellEditRules, ChoicePrefixAndEndText) {
    const std::vector<std::wstring> choices = {L"Name", L"number", L"Date"};
    struct Case {
        std::wstring text;
        int found;
    };
    // Matching ignores case, so "n" finds "Name" first and "NU" finds "number". "Names" is longer
    // than "Name" and matches nothing.
    for (const Case& c :
         {Case{L"n", 0}, Case{L"NU", 1}, Case{L"d", 2}, Case{L"Names", -1}, Case{L"x", -1}, Case{L"", -1}}) {
        EXPECT_EQ(FindChoiceWithPrefix(choices, c.text), c.found) << c.text.size();
    }
    // A cancelled edit writes back the start text, not what was shown.
    EXPECT_EQ(EndEditText(true, L"", L"number"), L"");
    EXPECT_EQ(EndEditText(false, L"", L"number"), L"number");
}

TEST(CellEditRules, DropDownListHoldsUpToTenChoicesAndASpareRow) {
    struct Case {
        int choices;
        int rows;
    };
    // With a 21-pixel cell, -2 clamps to zero choices, giving one row, and 40 clamps to ten,
    // giving eleven rows.
    for (const Case& c : {Case{0, 1}, Case{3, 4}, Case{10, 11}, Case{40, 11}, Case{-2, 1}}) {
        EXPECT_EQ(DropDownListHeight(21, c.choices), 21 * c.rows) << c.choices << " choices";
    }
}

// An edit follows its row while the owner inserts and deletes others, and finds it gone
// once the owner removes the row itself, whether one by one or all at once.
TEST(CellEditRules, TrackedRowFollowsTheOwnersChanges) {
    enum Op { kInsert, kDelete, kDeleteAll };
    struct Step {
        Op op;
        long at;
    };
    struct Case {
        const char* name;
        long row;
        std::vector<Step> steps;
        std::optional<long> expected;
    };
    // Once gone, a row stays gone: neither a later insert at its old index nor a refill after
    // DeletedAll brings it back. In the last case, row 1 shifts to 2 and is then deleted there.
    const Case cases[] = {
        {"untouched", 2, {}, 2},
        {"insert before", 2, {{kInsert, 0}}, 3},
        {"insert at its index", 2, {{kInsert, 2}}, 3},
        {"insert after", 2, {{kInsert, 3}}, 2},
        {"delete before", 2, {{kDelete, 1}}, 1},
        {"delete after", 2, {{kDelete, 5}}, 2},
        {"delete it", 2, {{kDelete, 2}}, std::nullopt},
        {"deleted then a row comes in at its index", 2, {{kDelete, 2}, {kInsert, 2}}, std::nullopt},
        {"refilled", 0, {{kDeleteAll, 0}, {kInsert, 0}, {kInsert, 1}}, std::nullopt},
        {"shifted then deleted", 1, {{kInsert, 0}, {kDelete, 2}}, std::nullopt},
    };
    for (const Case& c : cases) {
        RowTracker tracker;
        int gone = 0;
        // The callback counts how many times the row was reported gone.
        auto row = tracker.Track(c.row, [&gone] { ++gone; });
        for (const Step& step : c.steps) {
            if (step.op == kInsert) tracker.Inserted(step.at);
            if (step.op == kDelete) tracker.Deleted(step.at);
            if (step.op == kDeleteAll) tracker.DeletedAll();
        }
        EXPECT_EQ(row->Row(), c.expected) << c.name;
        // A surviving row is never reported, and a removed one is reported exactly once.
        EXPECT_EQ(gone, c.expected ? 0 : 1) << c.name << ": told once when it goes";
    }

    // A row nobody holds any more is not told; one that is held still is.
    RowTracker tracker;
    int told = 0;
    auto kept = tracker.Track(1, [&told] { told += 10; });
    // The returned shared_ptr is a temporary that dies at the end of this statement. Only a
    // weak_ptr remains, so DeletedAll cannot lock it and its callback never runs.
    tracker.Track(0, [&told] { told += 1; });
    tracker.DeletedAll();
    EXPECT_EQ(told, 10);
    // Row() returns nullopt, so the optional tests false.
    EXPECT_FALSE(kept->Row());
}

} // namespace
} // namespace dialogs
