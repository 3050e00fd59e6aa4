// The toolbars the user customises during a run: buttons added, moved and removed, built-in
// toolbars reset, user toolbars made, named, renamed and deleted up to the limit, and the
// command list of the customise window.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "designer/app/CommandIds.h"
#include "designer/app/CommandTable.h"
#include "designer/app/ToolbarLayout.h"

namespace app {
namespace {

constexpr int S = kSeparator;

std::vector<int> Items(const ToolbarLayout& layout, int toolbar) {
    const ToolbarContent* bar = layout.Find(toolbar);
    return bar != nullptr ? bar->items : std::vector<int>{};
}

std::vector<int> TableItems(int toolbar) {
    std::vector<int> items;
    for (const ToolbarInfo& info : Toolbars())
        if (info.viewId == toolbar)
            for (const ToolbarItem& item : info.items) items.push_back(item.id);
    return items;
}

// A layout with one user toolbar holding the given buttons.
struct WithUserBar {
    WithUserBar(std::vector<int> buttons) {
        id = *layout.NewToolbar(L"我的按钮").id;
        for (int b : buttons) layout.Insert(id, 99, b);
    }
    ToolbarLayout layout;
    int id = 0;
};

TEST(ToolbarLayout, StartsWithTheTablesToolbarsShownAndTheDefaultOptions) {
    const ToolbarLayout layout;
    ASSERT_EQ(layout.Toolbars().size(), Toolbars().size());
    for (const ToolbarInfo& info : Toolbars()) {
        const ToolbarContent* bar = layout.Find(info.viewId);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->name, info.name);
        EXPECT_TRUE(bar->builtIn);
        EXPECT_TRUE(bar->shown);
        EXPECT_EQ(bar->items, TableItems(info.viewId));
    }
    EXPECT_EQ(layout.UserToolbarCount(), 0u);
    EXPECT_FALSE(layout.largeIcons);
    EXPECT_TRUE(layout.toolTips);
}

// Insert, move and remove on a user toolbar of three buttons, then on the built-in ones.
TEST(ToolbarLayout, ButtonsAreAddedMovedAndRemoved) {
    const int a = cmd::kNew, b = cmd::kOpen, c = cmd::kSave, d = cmd::kBold;
    struct Case {
        const char* name;
        std::function<bool(ToolbarLayout&, int user)> edit;
        bool changed;
        std::vector<int> user;
    } cases[] = {
        {"insert at the front", [&](auto& l, int u) { return l.Insert(u, 0, d); }, true, {d, a, b, c}},
        {"insert in the middle", [&](auto& l, int u) { return l.Insert(u, 2, d); }, true, {a, b, d, c}},
        {"insert past the end goes last", [&](auto& l, int u) { return l.Insert(u, 40, d); }, true, {a, b, c, d}},
        {"insert of a held button moves it", [&](auto& l, int u) { return l.Insert(u, 0, c); }, true, {c, a, b}},
        {"insert of a box is refused",
         [&](auto& l, int u) { return l.Insert(u, 0, cmd::kFontName); },
         false,
         {a, b, c}},
        {"insert of no command is refused", [&](auto& l, int u) { return l.Insert(u, 0, 4242); }, false, {a, b, c}},
        {"insert of the customise button is refused",
         [&](auto& l, int u) { return l.Insert(u, 0, cmd::kCustomise); },
         false,
         {a, b, c}},
        {"move forward", [&](auto& l, int u) { return l.Move(u, 0, u, 2); }, true, {b, a, c}},
        {"move to the end", [&](auto& l, int u) { return l.Move(u, 0, u, 3); }, true, {b, c, a}},
        {"move back", [&](auto& l, int u) { return l.Move(u, 2, u, 0); }, true, {c, a, b}},
        {"move onto its own place", [&](auto& l, int u) { return l.Move(u, 1, u, 1); }, false, {a, b, c}},
        {"move just after itself", [&](auto& l, int u) { return l.Move(u, 1, u, 2); }, false, {a, b, c}},
        {"move past the items", [&](auto& l, int u) { return l.Move(u, 3, u, 0); }, false, {a, b, c}},
        {"remove", [&](auto& l, int u) { return l.Remove(u, 1); }, true, {a, c}},
        {"remove past the items", [&](auto& l, int u) { return l.Remove(u, 3); }, false, {a, b, c}},
        {"remove from no toolbar", [&](auto& l, int) { return l.Remove(kUserToolbarLast, 0); }, false, {a, b, c}},
        {"reset of a user toolbar is refused", [&](auto& l, int u) { return l.Reset(u); }, false, {a, b, c}},
    };
    for (const Case& c0 : cases) {
        WithUserBar w({a, b, c});
        ASSERT_EQ(Items(w.layout, w.id), (std::vector<int>{a, b, c}));
        EXPECT_EQ(c0.edit(w.layout, w.id), c0.changed) << c0.name;
        EXPECT_EQ(Items(w.layout, w.id), c0.user) << c0.name;
    }
}

// Between toolbars a button moves; a copy the target already held gives way, and
// separators left alone at an end or twice in a row go.
TEST(ToolbarLayout, MovingBetweenToolbarsKeepsOneCopyPerToolbarAndTidiesSeparators) {
    WithUserBar w({cmd::kBold, cmd::kCut});
    ToolbarLayout& l = w.layout;
    // The main toolbar: new, open, save | print, sample | rulers, grid | cut, copy ...
    ASSERT_TRUE(l.Move(cmd::kToolbarMain, 0, w.id, 1));
    EXPECT_EQ(Items(l, w.id), (std::vector<int>{cmd::kBold, cmd::kNew, cmd::kCut}));
    EXPECT_EQ(Items(l, cmd::kToolbarMain)[0], cmd::kOpen);

    // Cut comes from the main toolbar to the front; the user toolbar's own cut gives way.
    const std::vector<int> main = Items(l, cmd::kToolbarMain);
    const size_t cut = std::find(main.begin(), main.end(), cmd::kCut) - main.begin();
    ASSERT_TRUE(l.Move(cmd::kToolbarMain, cut, w.id, 0));
    EXPECT_EQ(Items(l, w.id), (std::vector<int>{cmd::kCut, cmd::kBold, cmd::kNew}));
    // The same behind the held copy: the place counts as the target showed it.
    ASSERT_TRUE(l.Insert(cmd::kToolbarFont, 0, cmd::kNew));
    ASSERT_TRUE(l.Move(cmd::kToolbarFont, 0, w.id, 3));
    EXPECT_EQ(Items(l, w.id), (std::vector<int>{cmd::kCut, cmd::kBold, cmd::kNew}));

    // Print and sample form a group between separators; taking both takes one separator.
    ToolbarLayout fresh;
    std::vector<int> before = Items(fresh, cmd::kToolbarMain);
    ASSERT_EQ((std::vector<int>(before.begin(), before.begin() + 7)),
              (std::vector<int>{cmd::kNew, cmd::kOpen, cmd::kSave, S, cmd::kPrint, cmd::kPrintSample, S}));
    ASSERT_TRUE(fresh.Remove(cmd::kToolbarMain, 4));
    ASSERT_TRUE(fresh.Remove(cmd::kToolbarMain, 4));
    const std::vector<int> after = Items(fresh, cmd::kToolbarMain);
    EXPECT_EQ((std::vector<int>(after.begin(), after.begin() + 5)),
              (std::vector<int>{cmd::kNew, cmd::kOpen, cmd::kSave, S, cmd::kRulers}));
    EXPECT_EQ(after.size(), before.size() - 3);
    // Separators themselves do not move and are not removed.
    EXPECT_FALSE(fresh.Remove(cmd::kToolbarMain, 3));
    EXPECT_FALSE(fresh.Move(cmd::kToolbarMain, 3, cmd::kToolbarMain, 0));
    // The last button of a toolbar may go: an empty toolbar stays.
    WithUserBar one({cmd::kBold});
    ASSERT_TRUE(one.layout.Remove(one.id, 0));
    EXPECT_TRUE(Items(one.layout, one.id).empty());
    ASSERT_NE(one.layout.Find(one.id), nullptr);
}

// The font, size and pen boxes stay on the formatting toolbar; buttons move around them.
TEST(ToolbarLayout, TheBoxesStayOnTheFormattingToolbar) {
    ToolbarLayout l;
    const std::vector<int> font = Items(l, cmd::kToolbarFont);
    ASSERT_EQ(font[0], cmd::kFontName);
    ASSERT_EQ(font[1], cmd::kFontSize);
    EXPECT_FALSE(l.Remove(cmd::kToolbarFont, 0));
    EXPECT_FALSE(l.Move(cmd::kToolbarFont, 1, cmd::kToolbarMain, 0));
    EXPECT_FALSE(l.Move(cmd::kToolbarFont, 0, cmd::kToolbarFont, 3));
    EXPECT_EQ(Items(l, cmd::kToolbarFont), font);
    // The bold button moves in front of the boxes.
    ASSERT_TRUE(l.Move(cmd::kToolbarFont, 2, cmd::kToolbarFont, 0));
    const std::vector<int> moved = Items(l, cmd::kToolbarFont);
    EXPECT_EQ((std::vector<int>(moved.begin(), moved.begin() + 3)),
              (std::vector<int>{cmd::kBold, cmd::kFontName, cmd::kFontSize}));
    for (int box : {cmd::kFontName, cmd::kFontSize, cmd::kPenWidth, cmd::kPenStyle}) {
        EXPECT_TRUE(IsFixedItem(box)) << box;
        EXPECT_FALSE(CanBeButton(box)) << box;
    }
    EXPECT_FALSE(IsFixedItem(cmd::kBold));
}

TEST(ToolbarLayout, ResetGivesABuiltInToolbarItsTableButtonsAgain) {
    ToolbarLayout l;
    const int id = *l.NewToolbar(L"甲").id;
    ASSERT_TRUE(l.Move(cmd::kToolbarAlign, 0, id, 0));
    ASSERT_TRUE(l.Remove(cmd::kToolbarAlign, 0));
    ASSERT_TRUE(l.Insert(cmd::kToolbarAlign, 0, cmd::kPrint));
    ASSERT_TRUE(l.SetShown(cmd::kToolbarAlign, false));
    ASSERT_NE(Items(l, cmd::kToolbarAlign), TableItems(cmd::kToolbarAlign));

    EXPECT_TRUE(l.Reset(cmd::kToolbarAlign));
    EXPECT_EQ(Items(l, cmd::kToolbarAlign), TableItems(cmd::kToolbarAlign));
    // Only the buttons: the toolbar stays hidden, the button it lent stays on the user's.
    EXPECT_FALSE(l.Find(cmd::kToolbarAlign)->shown);
    EXPECT_EQ(Items(l, id), std::vector<int>{cmd::kAlignTop});
    EXPECT_FALSE(l.Reset(id));
    EXPECT_FALSE(l.Reset(4242));
}

// Twenty user toolbars at most, ids 59432-59451; a new one takes the lowest free id, so a
// deleted toolbar's id is given again and the limit counts the toolbars there are.
TEST(ToolbarLayout, UserToolbarsTakeTheLowestFreeIdUpToTwenty) {
    ToolbarLayout l;
    std::vector<int> ids;
    for (size_t i = 0; i < kMaxUserToolbars; ++i) {
        const auto made = l.NewToolbar(l.SuggestedName());
        ASSERT_TRUE(made.id) << i;
        EXPECT_EQ(made.problem, NameProblem::kNone);
        ids.push_back(*made.id);
    }
    EXPECT_EQ(ids.front(), 59432);
    EXPECT_EQ(ids.back(), 59451);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 20u);
    EXPECT_EQ(l.Find(59432)->name, L"自定义 1");
    EXPECT_EQ(l.Find(59451)->name, L"自定义 20");

    const auto refused = l.NewToolbar(L"第二十一");
    EXPECT_FALSE(refused.id);
    EXPECT_EQ(refused.problem, NameProblem::kTooManyToolbars);
    EXPECT_EQ(l.UserToolbarCount(), 20u);

    ASSERT_TRUE(l.Delete(59440));
    ASSERT_TRUE(l.Delete(59435));
    EXPECT_EQ(l.Find(59440), nullptr);
    EXPECT_EQ(*l.NewToolbar(L"乙").id, 59435);
    EXPECT_EQ(*l.NewToolbar(L"丙").id, 59440);
    EXPECT_FALSE(l.NewToolbar(L"丁").id);
    // The suggestion skips names in use, also ones the user typed.
    ASSERT_TRUE(l.Delete(59432));
    EXPECT_EQ(l.SuggestedName(), L"自定义 1");

    // Built-in toolbars are never deleted; unknown ids are not either.
    EXPECT_FALSE(l.Delete(cmd::kToolbarMain));
    EXPECT_FALSE(l.Delete(59432));
    EXPECT_EQ(l.Toolbars().size(), 4u + 19u);
}

TEST(ToolbarLayout, NamesAreNeededUniqueAndTrimmed) {
    ToolbarLayout l;
    const int id = *l.NewToolbar(L"  常用  ").id;
    EXPECT_EQ(l.Find(id)->name, L"常用");
    const int other = *l.NewToolbar(L"其他").id;
    const struct {
        const wchar_t* name;
        NameProblem created;
        NameProblem renamed; // the toolbar "其他" renamed
    } cases[] = {
        {L"", NameProblem::kEmpty, NameProblem::kEmpty},
        {L"   ", NameProblem::kEmpty, NameProblem::kEmpty},
        {L"\u3000", NameProblem::kEmpty, NameProblem::kEmpty},
        {L"常用", NameProblem::kTaken, NameProblem::kTaken},
        {L" 常用", NameProblem::kTaken, NameProblem::kTaken},
        {L"主工具栏", NameProblem::kTaken, NameProblem::kTaken},
        // Its own name is no clash for a rename.
        {L"其他", NameProblem::kTaken, NameProblem::kNone},
        {L"打印", NameProblem::kNone, NameProblem::kNone},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(l.CheckName(c.name), c.created) << c.name;
        EXPECT_EQ(l.CheckName(c.name, other), c.renamed) << c.name;
    }
    EXPECT_EQ(l.NewToolbar(L"常用").problem, NameProblem::kTaken);
    EXPECT_EQ(l.Rename(other, L"常用"), NameProblem::kTaken);
    EXPECT_EQ(l.Find(other)->name, L"其他");
    EXPECT_EQ(l.Rename(other, L" 打印 "), NameProblem::kNone);
    EXPECT_EQ(l.Find(other)->name, L"打印");
    // A built-in toolbar keeps its name.
    EXPECT_EQ(l.Rename(cmd::kToolbarMain, L"新名"), NameProblem::kNone);
    EXPECT_EQ(l.Find(cmd::kToolbarMain)->name, L"主工具栏");

    EXPECT_EQ(NameProblemText(NameProblem::kTaken, L" 常用 "), L"已有名为“常用”的工具栏，请换一个名称。");
    EXPECT_EQ(NameProblemText(NameProblem::kTooManyToolbars, L""), L"自定义工具栏最多 20 个，请先删除不用的工具栏。");
    EXPECT_EQ(NameProblemText(NameProblem::kNone, L"x"), L"");
}

TEST(ToolbarLayout, OptionsSetThePictureSizeAndTheTips) {
    ToolbarLayout l;
    EXPECT_EQ(l.PictureSize(), 16);
    EXPECT_EQ(l.TipOf(cmd::kNew), L"新建");
    l.largeIcons = true;
    l.toolTips = false;
    EXPECT_EQ(l.PictureSize(), 32);
    EXPECT_EQ(l.TipOf(cmd::kNew), L"");
}

TEST(ToolbarLayout, ButtonTextsLeaveOutAccessKeysAcceleratorsAndDots) {
    const struct {
        int command;
        const wchar_t* text;
    } cases[] = {
        {cmd::kNew, L"新建"},
        {cmd::kOpen, L"打开"},
        {cmd::kSendToBack, L"置于底层"},
        {cmd::kBold, L"粗体"},
        {cmd::kCustomise, L"自定义"},
        {cmd::kInsertBox, L"矩形"},
        {cmd::kRotateLeft1, L"逆时针旋转1°"},
        {4242, L""},
    };
    for (const auto& c : cases) EXPECT_EQ(ButtonText(c.command), c.text) << c.command;
}

// The customise window lists the commands by the menu they are in, without the open windows,
// then every command that can be a button, each once per group.
TEST(ToolbarLayout, TheCommandListFollowsTheMenus) {
    const std::vector<CommandGroup> groups = CommandGroups();
    ASSERT_GE(groups.size(), 2u);
    std::vector<std::wstring> titles;
    for (const CommandGroup& g : groups) titles.push_back(g.title);
    EXPECT_EQ(titles.front(), L"文件");
    EXPECT_EQ(titles.back(), L"所有命令");
    EXPECT_NE(std::find(titles.begin(), titles.end(), L"编辑"), titles.end());
    // The window menu offers its two commands, not the list of open windows.
    const auto windows = std::find_if(groups.begin(), groups.end(), [](const CommandGroup& g) { return g.title == L"窗口"; });
    ASSERT_NE(windows, groups.end());
    EXPECT_EQ(windows->commands, (std::vector<int>{cmd::kNewWindow, cmd::kWindowList}));
    EXPECT_EQ(groups.front().commands.front(), cmd::kNew);

    std::set<int> buttons;
    for (const CommandInfo& c : AllCommands())
        if (CanBeButton(c.id)) buttons.insert(c.id);
    const std::vector<int>& all = groups.back().commands;
    EXPECT_EQ(std::set<int>(all.begin(), all.end()), buttons);
    EXPECT_EQ(all.size(), buttons.size());
    // Every toolbar button of the table can be put back from the list.
    for (const ToolbarInfo& info : Toolbars())
        for (const ToolbarItem& item : info.items) {
            if (item.id != S && !IsFixedItem(item.id)) {
                EXPECT_EQ(buttons.count(item.id), 1u) << item.id;
            }
        }
    for (const CommandGroup& g : groups)
        for (int id : g.commands) EXPECT_TRUE(CanBeButton(id)) << id;
    EXPECT_EQ(buttons.count(cmd::kImage), 0u) << "a dropped command";
}

} // namespace
} // namespace app
