#pragma once
// What the user made of the toolbars during this run: the four built-in toolbars with the
// buttons the command table gives them, and up to twenty toolbars of the user's own, each
// an ordered list of command ids. Buttons are added from the command list, moved between
// toolbars, removed, and a built-in toolbar is reset to its buttons from the table. Nothing
// of it is stored: every start begins with the table's toolbars.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The ids of the user's toolbars; a new toolbar takes the lowest one no toolbar holds, so
// the id of a deleted toolbar is given again.
inline constexpr int kUserToolbarFirst = 59432;
inline constexpr int kUserToolbarLast = 59451;
inline constexpr size_t kMaxUserToolbars = kUserToolbarLast - kUserToolbarFirst + 1;

struct ToolbarContent {
    int id = 0; // a built-in toolbar's view command, or kUserToolbarFirst-kUserToolbarLast
    std::wstring name;
    bool builtIn = false;
    bool shown = true;
    std::vector<int> items; // command ids; kSeparator for a separator
};

// Why a toolbar name is refused.
enum class NameProblem { kNone, kEmpty, kTaken, kTooManyToolbars };

// The message box text for a refused name (empty for kNone).
std::wstring NameProblemText(NameProblem problem, const std::wstring& name);

// A command the user may put on a toolbar: a command of the table that is a button (the
// font, size and pen boxes are controls of the formatting toolbar and stay there).
bool CanBeButton(int command);
// A control that stays on its toolbar: it is neither moved nor removed.
bool IsFixedItem(int command);
// The text of a button that has no picture: the menu text without its access key,
// accelerator or trailing dots.
std::wstring ButtonText(int command);

// The command list of the customise window: one group per menu of the menu bar (with a
// label open), then every button command.
struct CommandGroup {
    std::wstring title;
    std::vector<int> commands;
};
std::vector<CommandGroup> CommandGroups();

class ToolbarLayout {
public:
    // The built-in toolbars as the command table has them, all shown; no user toolbar.
    ToolbarLayout();

    const std::vector<ToolbarContent>& Toolbars() const { return bars_; }
    const ToolbarContent* Find(int id) const;
    size_t UserToolbarCount() const;

    // A button for the command at place at (clamped to the end) of the toolbar. A command
    // the toolbar already holds moves there instead of showing twice.
    bool Insert(int toolbar, size_t at, int command);
    // The item at place from of one toolbar to place to of another (or the same): to counts
    // places as the target toolbar showed them before the move. A copy the target held
    // already gives way. Separators and fixed controls do not move.
    bool Move(int fromToolbar, size_t from, int toToolbar, size_t to);
    bool Remove(int toolbar, size_t at);
    // A built-in toolbar gets its buttons from the table again.
    bool Reset(int toolbar);

    // A new, empty, shown toolbar of the user's, or the reason why not.
    struct Created {
        std::optional<int> id;
        NameProblem problem = NameProblem::kNone;
    };
    Created NewToolbar(const std::wstring& name);
    // The name a new toolbar is offered: "自定义 1", "自定义 2" ... the first one free.
    std::wstring SuggestedName() const;
    NameProblem Rename(int toolbar, const std::wstring& name);
    // User toolbars only; a built-in one is hidden, never deleted.
    bool Delete(int toolbar);
    bool SetShown(int toolbar, bool shown);
    // Names are compared without the spaces around them.
    NameProblem CheckName(const std::wstring& name, int except = 0) const;

    // Options: large icons show the pictures at twice their size (32 pixels instead of 16);
    // tool tips name a button's command when the pointer rests on it.
    bool largeIcons = false;
    bool toolTips = true;
    int PictureSize() const { return largeIcons ? 32 : 16; }
    // The tip a button shows: its command's name, or nothing while tips are off.
    std::wstring TipOf(int command) const;

private:
    ToolbarContent* Edit(int id);
    static void Tidy(std::vector<int>& items);

    std::vector<ToolbarContent> bars_;
};

} // namespace app
