/*
 * Answers, for a command id, whether it is enabled and whether it is checked, and snapshots the
 * canvas into a CommandState for those answers. The rules read a CommandContext: frame flags
 * directly, and the open label's CommandState through c.label. The factories bind a view id, look,
 * tool, style member or alignment index into a lambda. UpdateCommand picks rules by the table's
 * handler kind. For document commands it calls them only once a label is open, which the rules
 * that dereference c.label rely on.
 */
#include "designer/app/CommandRules.h"

#include "designer/app/CommandIds.h"
#include "designer/app/CommandTable.h"

namespace app {
namespace rule {
namespace {

const korvex::SelectionInfo& Selection(const CommandContext& c) { return c.label->selection; }

// An empty selection counts as having text, so text formatting stays enabled with nothing
// selected; only a selection holding no text turns it off.
bool NoText(const CommandContext& c) { return Selection(c).selected > 0 && Selection(c).texts == 0; }
bool NoMultiline(const CommandContext& c) { return Selection(c).selected > 0 && Selection(c).multilineTexts == 0; }

// An alignment outside 0 to 2 counts as 0: align 5 matches index 0, and align 1 matches only index
// 1.
bool AlignmentChosen(int align, int index) { return (align < 0 || align > 2 ? 0 : align) == index; }

} // namespace

bool LabelOpen(const CommandContext& c) { return c.label.has_value(); }

EnableRule TabGroupApplies(TabGroup group) {
    return [group](const CommandContext& c) { return TabGroupEnabled(group, c.documents, c.active); };
}

bool SettingsWindow(const CommandContext& c) { return c.settingsWindow; }
bool DataSetWindow(const CommandContext& c) { return c.dataSetWindow; }
std::optional<bool> StatusBarShown(const CommandContext& c) { return c.statusBarShown; }

CheckRule WindowShown(int viewId) {
    // Without a windowShown callback, every view reports shown.
    return [viewId](const CommandContext& c) -> std::optional<bool> { return !c.windowShown || c.windowShown(viewId); };
}

CheckRule LookChosen(int id) {
    return [id](const CommandContext& c) -> std::optional<bool> { return c.look == id; };
}

bool AnySelected(const CommandContext& c) { return Selection(c).selected > 0; }
bool SeveralSelected(const CommandContext& c) { return Selection(c).selected > 1; }
bool ThreeSelected(const CommandContext& c) { return Selection(c).selected >= 3; }

bool SomeButNotAllSelected(const CommandContext& c) {
    // Selecting none, or all 5 of 5 elements, gives false; 2 of 5 gives true.
    return Selection(c).selected != 0 && Selection(c).selected != Selection(c).total;
}

bool CanPaste(const CommandContext& c) { return c.label->canPaste; }
bool TextFormatting(const CommandContext& c) { return !NoText(c); }
bool MultilineFormatting(const CommandContext& c) { return !NoMultiline(c); }
bool LineFormatting(const CommandContext& c) { return !(Selection(c).selected > 0 && Selection(c).shapes == 0); }

// Lines take no fill: a selection of lines alone has nothing to fill.
bool FillFormatting(const CommandContext& c) {
    const korvex::SelectionInfo& s = Selection(c);
    // shapes == lines means every selected shape is a line: 3 selected with 2 shapes, both lines,
    // gives false, while an empty selection gives true.
    return !(s.selected > 0 && (s.shapes == 0 || s.shapes == s.lines));
}

std::optional<bool> RulersShown(const CommandContext& c) { return c.label->rulersShown; }
std::optional<bool> GridShown(const CommandContext& c) { return c.label->gridShown; }
std::optional<bool> FormatPainterOn(const CommandContext& c) { return c.label->formatPainterOn; }

CheckRule ToolChosen(int type) {
    return [type](const CommandContext& c) -> std::optional<bool> { return c.label->tool == type; };
}

std::optional<bool> TextToolChosen(const CommandContext& c) {
    return c.label->tool == korvex::kTypeSingleLineText || c.label->tool == korvex::kTypeMultiLineText;
}

CheckRule TextStyle(bool CommandState::*style) {
    return [style](const CommandContext& c) -> std::optional<bool> {
        // A selection without text has no style to show, so the check is left unset rather than
        // false.
        if (NoText(c)) return std::nullopt;
        // style names a bool member of CommandState, such as &CommandState::bold, read from the
        // open label.
        return (*c.label).*style;
    };
}

CheckRule HAlignChosen(int index) {
    return [index](const CommandContext& c) -> std::optional<bool> {
        return !NoText(c) && AlignmentChosen(c.label->hAlign, index);
    };
}

CheckRule VAlignChosen(int index) {
    return [index](const CommandContext& c) -> std::optional<bool> {
        return !NoMultiline(c) && AlignmentChosen(c.label->vAlign, index);
    };
}

} // namespace rule

CommandUpdate UpdateCommand(int id, const CommandContext& context) {
    if (id >= cmd::kWindowFirst && id <= cmd::kWindowLast) {
        const size_t i = static_cast<size_t>(id - cmd::kWindowFirst);
        // A window-list id maps to an index, 20203 to 3; enabling is left unset, and the item is
        // checked only for an existing window that is the active one.
        return {std::nullopt, i < context.windows && i == context.activeWindow};
    }
    const CommandInfo* c = FindCommand(id);
    // An id found neither in the window span nor in the table gets a default CommandUpdate.
    if (c == nullptr) return {};
    switch (c->handler) {
    case CommandHandler::kDropped:
        return {false, std::nullopt};
    case CommandHandler::kFrame:
        // Frame commands are answered without checking for a label; with no enable rule, enabled
        // is left unset.
        return {c->enable ? std::optional<bool>(c->enable(context)) : std::nullopt,
                c->check ? c->check(context) : std::nullopt};
    case CommandHandler::kDocument:
        break;
    }
    if (!context.label) {
        // With no label open, document commands are disabled, and check and radio items show as
        // unchecked rather than unset.
        const bool marked = c->kind == CommandKind::kCheck || c->kind == CommandKind::kRadio;
        return {false, marked ? std::optional<bool>(false) : std::nullopt};
    }
    // With a label open, a command without an enable rule is enabled.
    return {c->enable ? c->enable(context) : true, c->check ? c->check(context) : std::nullopt};
}

CommandState ReadCommandState(korvex::UICanvas& canvas, const korvex::SelectionInfo& selection) {
    CommandState s;
    s.selection = selection;
    s.rulersShown = canvas.RulersVisible();
    s.gridShown = canvas.GridVisible();
    s.formatPainterOn = canvas.FormatPainterOn();
    s.canPaste = canvas.CanPaste();
    s.tool = canvas.Tool();
    s.bold = canvas.IsBold();
    s.italic = canvas.IsItalic();
    s.underline = canvas.IsUnderline();
    s.inverse = canvas.IsInverse();
    s.hAlign = canvas.GetHAlign();
    s.vAlign = canvas.GetVAlign();
    return s;
}

} // namespace app
