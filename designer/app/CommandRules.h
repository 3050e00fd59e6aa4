#pragma once
// The enable and check conditions the command table's rows name, over one context: the
// active label's selection and canvas state, the open documents and the frame's windows.
// Menus, toolbar buttons and toolbar boxes all read the state UpdateCommand makes of them.

#include <cstddef>
#include <functional>
#include <optional>

#include "core/ui/UICanvas.h"
#include "designer/app/AppLooks.h"
#include "designer/app/TabClose.h"

namespace app {

// What the conditions read of the active label.
struct CommandState {
    korvex::SelectionInfo selection;
    bool rulersShown = false;
    bool gridShown = false;
    bool formatPainterOn = false;
    bool canPaste = false;
    int tool = 0;
    // The one selected text's style, or the defaults for new text.
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool inverse = false;
    int hAlign = 0;
    int vAlign = 0;
};

// Everything a condition may read.
struct CommandContext {
    std::optional<CommandState> label; // the active label; none while no label is open
    size_t documents = 0;              // open labels, in opening order
    size_t active = 0;                 // the active one's place among them
    size_t windows = 0;                // open label windows (views), as the window menu lists them
    size_t activeWindow = 0;           // the active one's place among them
    bool statusBarShown = true;
    bool settingsWindow = true;
    bool dataSetWindow = true;
    int look = kDefaultLook; // the frame's application look
    // Whether a toolbar or pane is shown, by its view command; empty: all are.
    std::function<bool(int viewId)> windowShown;
};

// The state of one command; a member left empty keeps the element as it is. Disabled-iff
// conditions still enable when they fail, so nothing stays disabled for good.
struct CommandUpdate {
    std::optional<bool> enable;
    std::optional<bool> check;
    friend bool operator==(const CommandUpdate&, const CommandUpdate&) = default;
};

// A label command's conditions are asked only while a label is open, so they may read
// *label; a frame command's conditions are asked always.
using EnableRule = std::function<bool(const CommandContext&)>;
using CheckRule = std::function<std::optional<bool>(const CommandContext&)>;

// The conditions the table names.
namespace rule {
// Frame commands.
bool LabelOpen(const CommandContext& c);
EnableRule TabGroupApplies(TabGroup group);
bool SettingsWindow(const CommandContext& c);
bool DataSetWindow(const CommandContext& c);
std::optional<bool> StatusBarShown(const CommandContext& c);
CheckRule WindowShown(int viewId);
CheckRule LookChosen(int id);

// Label commands: the selection.
bool AnySelected(const CommandContext& c);
bool SeveralSelected(const CommandContext& c);
bool ThreeSelected(const CommandContext& c);
bool SomeButNotAllSelected(const CommandContext& c);
bool CanPaste(const CommandContext& c);
// The formatting of text and lines applies to everything while nothing is selected: it
// then sets the defaults for new elements.
bool TextFormatting(const CommandContext& c);
bool MultilineFormatting(const CommandContext& c);
bool LineFormatting(const CommandContext& c);
bool FillFormatting(const CommandContext& c);

// Label commands: marks.
std::optional<bool> RulersShown(const CommandContext& c);
std::optional<bool> GridShown(const CommandContext& c);
std::optional<bool> FormatPainterOn(const CommandContext& c);
CheckRule ToolChosen(int type);
std::optional<bool> TextToolChosen(const CommandContext& c);
// A style of the text; unmarked-and-untouched where the selection has no text.
CheckRule TextStyle(bool CommandState::*style);
// The button of an alignment (0-2); an alignment outside 0-2 marks the first button.
CheckRule HAlignChosen(int index);
CheckRule VAlignChosen(int index);
} // namespace rule

// The state of a command of the table, or of an entry of the window menu's document list.
// A label command without conditions is enabled while a label is open; without a label it
// is disabled and, when it is a check or radio, unmarked. A frame command without
// conditions is left alone; a dropped command is disabled.
CommandUpdate UpdateCommand(int id, const CommandContext& context);

// The state the conditions read, from a document's canvas and selection info.
CommandState ReadCommandState(korvex::UICanvas& canvas, const korvex::SelectionInfo& selection);

} // namespace app
