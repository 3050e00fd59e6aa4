#include "designer/app/CommandRules.h"

#include "designer/app/CommandIds.h"

namespace app {
namespace {

using Rule = CommandUpdate (*)(int id, const CommandState& s);

struct RuleRange {
    int first;
    int last;
    Rule rule;
};

CommandUpdate Enabled(bool on) { return {on, std::nullopt}; }
CommandUpdate Checked(bool on) { return {std::nullopt, on}; }

// The formatting rules of text and lines apply to everything while nothing is selected:
// they then set the defaults for new elements.
bool NoText(const korvex::SelectionInfo& s) { return s.selected > 0 && s.texts == 0; }
bool NoMultiline(const korvex::SelectionInfo& s) { return s.selected > 0 && s.multilineTexts == 0; }
bool NoShape(const korvex::SelectionInfo& s) { return s.selected > 0 && s.shapes == 0; }

bool TextStyle(int id, const CommandState& s) {
    switch (id) {
    case cmd::kBold:
        return s.bold;
    case cmd::kItalic:
        return s.italic;
    case cmd::kUnderline:
        return s.underline;
    default:
        return s.inverse;
    }
}

// An alignment outside 0-2 marks the group's first button.
bool AlignmentChosen(int align, int index) { return (align < 0 || align > 2 ? 0 : align) == index; }

int ToolOf(int id) {
    switch (id) {
    case cmd::kToolSelect:
        return korvex::kTypeSelect;
    case cmd::kToolLine:
        return korvex::kTypeLine;
    case cmd::kToolImage:
        return korvex::kTypeImage;
    case cmd::kToolEllipse:
        return korvex::kTypeEllipse;
    case cmd::kToolBox:
        return korvex::kTypeBox;
    case cmd::kToolTable:
        return korvex::kTypeTable;
    case cmd::kToolBarcode2D:
        return korvex::kTypeBarcode2D;
    case cmd::kToolBarcode:
        return korvex::kTypeBarcode;
    case cmd::kToolDiamond:
        return korvex::kTypeDiamond;
    default:
        return -1;
    }
}

// In lookup order: the first range that holds an id decides.
const RuleRange kRules[] = {
    {cmd::kPaste, cmd::kPaste, [](int, const CommandState& s) { return Enabled(s.canPaste); }},
    {cmd::kRulers, cmd::kRulers, [](int, const CommandState& s) { return Checked(s.rulersShown); }},
    {cmd::kGrid, cmd::kGrid, [](int, const CommandState& s) { return Checked(s.gridShown); }},
    {cmd::kFormatPainter, cmd::kFormatPainter, [](int, const CommandState& s) { return Checked(s.formatPainterOn); }},
    {cmd::kBold, cmd::kInverse,
     [](int id, const CommandState& s) {
         if (NoText(s.selection)) return Enabled(false);
         return CommandUpdate{true, TextStyle(id, s)};
     }},
    {cmd::kFillColour, cmd::kFillColour,
     [](int, const CommandState& s) {
         const korvex::SelectionInfo& i = s.selection;
         return Enabled(!(i.selected > 0 && (i.shapes == 0 || i.shapes == i.lines)));
     }},
    {cmd::kRotateLeft1, cmd::kRotateRight90,
     [](int, const CommandState& s) { return Enabled(s.selection.selected != 0); }},
    {cmd::kDelete, cmd::kCopy, [](int, const CommandState& s) { return Enabled(s.selection.selected > 0); }},
    {cmd::kHAlignLeft, cmd::kHAlignRight,
     [](int id, const CommandState& s) {
         if (NoText(s.selection)) return CommandUpdate{false, false};
         return CommandUpdate{true, AlignmentChosen(s.hAlign, id - cmd::kHAlignLeft)};
     }},
    {cmd::kVAlignTop, cmd::kVAlignBottom,
     [](int id, const CommandState& s) {
         if (NoMultiline(s.selection)) return CommandUpdate{false, false};
         return CommandUpdate{true, AlignmentChosen(s.vAlign, id - cmd::kVAlignTop)};
     }},
    {cmd::kFontName, cmd::kVAlignBottom, [](int, const CommandState& s) { return Enabled(!NoText(s.selection)); }},
    {cmd::kLineColour, cmd::kPenStyle, [](int, const CommandState& s) { return Enabled(!NoShape(s.selection)); }},
    {cmd::kAlignTop, cmd::kSameHeight, [](int, const CommandState& s) { return Enabled(s.selection.selected > 1); }},
    {cmd::kToolSelect, cmd::kToolBarcode2D,
     [](int id, const CommandState& s) {
         if (id == cmd::kToolText)
             return Checked(s.tool == korvex::kTypeSingleLineText || s.tool == korvex::kTypeMultiLineText);
         const int tool = ToolOf(id);
         return tool < 0 ? CommandUpdate{} : Checked(s.tool == tool);
     }},
    {cmd::kCenterHorizontal, cmd::kCenterVertical,
     [](int, const CommandState& s) { return Enabled(s.selection.selected != 0); }},
    {cmd::kSpaceHorizontal, cmd::kSpaceVertical,
     [](int, const CommandState& s) { return Enabled(s.selection.selected >= 3); }},
    {cmd::kSendToBack, cmd::kBringToFront,
     [](int, const CommandState& s) {
         const korvex::SelectionInfo& i = s.selection;
         return Enabled(!(i.selected == 0 || i.selected == i.total));
     }},
};

const RuleRange* Find(int id) {
    for (const RuleRange& r : kRules)
        if (id >= r.first && id <= r.last) return &r;
    return nullptr;
}

} // namespace

CommandUpdate UpdateCommand(int id, const CommandState& state) {
    const RuleRange* r = Find(id);
    return r != nullptr ? r->rule(id, state) : CommandUpdate{};
}

bool HasUpdateRule(int id) { return Find(id) != nullptr; }

CommandState ReadCommandState(korvex::UICanvas& canvas, const korvex::SelectionInfo& selection) {
    CommandState s;
    s.selection = selection;
    s.rulersShown = canvas.rulersVisible;
    s.gridShown = canvas.gridVisible;
    s.formatPainterOn = canvas.painterOn;
    s.canPaste = canvas.CanPaste();
    s.tool = canvas.tool;
    s.bold = canvas.IsBold();
    s.italic = canvas.IsItalic();
    s.underline = canvas.IsUnderline();
    s.inverse = canvas.IsInverse();
    s.hAlign = canvas.GetHAlign();
    s.vAlign = canvas.GetVAlign();
    return s;
}

} // namespace app
