#pragma once
// The update rules of the editing commands: one table from the active label's selection
// and canvas state to the enable, check and radio state of each command id. Menus,
// toolbar buttons and toolbar boxes all read it.

#include <optional>

#include "core/ui/UICanvas.h"

namespace app {

// What the rules read of the active document.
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

// The state of one command; a member left empty keeps the element as it is. Disabled-iff
// rules still enable when their condition fails, so nothing stays disabled for good.
struct CommandUpdate {
    std::optional<bool> enable;
    std::optional<bool> check;
    friend bool operator==(const CommandUpdate&, const CommandUpdate&) = default;
};

// The state of id: the first rule of the table whose range holds it decides. Ids without
// a rule come back empty (enabled while a document is active).
CommandUpdate UpdateCommand(int id, const CommandState& state);

// Whether the table has a rule for id.
bool HasUpdateRule(int id);

// The state the rules read, from a document's canvas and selection info.
CommandState ReadCommandState(korvex::UICanvas& canvas, const korvex::SelectionInfo& selection);

} // namespace app
