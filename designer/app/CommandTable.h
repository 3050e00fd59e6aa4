#pragma once
// The designer's commands as data: one record per command with its text, status-line help,
// kind, enable and check conditions and handler; the four toolbars with their pictures; the
// menu bars without and with an open label; the tab menu and the text-tool menu. The frame,
// its toolbars and the design view only walk these tables.

#include <cstdint>
#include <string>
#include <vector>

#include "designer/app/CommandCall.h"
#include "designer/app/CommandRules.h"

namespace app {

enum class CommandKind { kNormal, kCheck, kRadio, kDropDown, kBox };

// Who answers a command: the active document (the command needs an open label), the frame,
// or nobody (kept in a menu or toolbar for its place, never enabled).
enum class CommandHandler { kDocument, kFrame, kDropped };

struct CommandInfo {
    int id;
    const wchar_t* text; // menu text, or the tooltip name of a toolbar-only command
    const wchar_t* help; // status line
    CommandKind kind;
    CommandHandler handler;
    EnableRule enable; // empty: see UpdateCommand
    CheckRule check;   // empty: the mark is left alone
    CommandRun run;    // a label command's call carries the active label
};

// Null for an id that is no command of the designer.
const CommandInfo* FindCommand(int id);
const std::vector<CommandInfo>& AllCommands();
// Shown commands that have no handler (none in a complete table).
std::vector<int> CommandsWithoutHandler();

enum class ToolbarSide { kTop, kLeft, kRight };

struct ToolbarItem {
    int id;         // 0: a separator
    uint32_t image; // the TIF picture; 0: none
};

struct ToolbarInfo {
    int viewId; // the view menu's toggle
    const wchar_t* name;
    ToolbarSide side;
    std::vector<ToolbarItem> items;
};

// Main, font, object and alignment toolbar, in that order.
const std::vector<ToolbarInfo>& Toolbars();

// Marks in a menu list.
inline constexpr int kSeparator = 0;
inline constexpr int kWindowListItems = -2;
// The user's own toolbars, as check items that show or hide them.
inline constexpr int kUserToolbarItems = -3;
// The submenu of the application looks, LookMenu() under this title.
inline constexpr int kLookSubmenu = -4;
inline constexpr const wchar_t* kLookMenuTitle = L"应用程序外观";

struct MenuInfo {
    const wchar_t* title;
    std::vector<int> items;
};

// The menu bar with no label open, or with one.
std::vector<MenuInfo> MenuBar(bool documentOpen);
// The right-click menu of a document tab; the drop-down of the text tool button.
const std::vector<int>& TabMenu();
const std::vector<int>& TextToolMenu();
// The looks the view menu offers, in its order.
const std::vector<int>& LookMenu();
// The design view's right-click menu.
const std::vector<int>& ViewMenu();

} // namespace app
