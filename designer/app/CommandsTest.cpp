// The designer's commands without a window: the update-rule table, the toolbar's size box
// and pen boxes, the tab group commands, the command table's structure and the routing of
// commands to the active document's canvas.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Path.h"
#include "core/model/elements/Table.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/resources/ImageResources.h"
#include "core/ui/testing/FakeElementDialogs.h"
#include "designer/app/CommandIds.h"
#include "designer/app/CommandRules.h"
#include "designer/app/CommandTable.h"
#include "designer/app/DocumentCommands.h"
#include "designer/app/NewLabelPaper.h"
#include "designer/app/ProgramOptions.h"
#include "designer/app/PropertyRows.h"
#include "designer/app/TabClose.h"
#include "designer/app/ToolbarValues.h"
#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/testing/QuietServices.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Exercises the designer's command layer without a window, mostly through free functions that take
// plain values. UpdateCommand turns a CommandContext (one label's CommandState plus a document
// count) into a CommandUpdate of enable and check, and the small helpers here build the selection
// summaries it reads. ParseFontSizeBox, FontSizeShown, the pen-index conversions and FormatOf
// convert between toolbar boxes and element fields. The command table is checked against every
// toolbar and menu, frame commands are run against a logging frame, and the Routing fixture opens
// a real local document so RunDocumentCommand can drive its canvas. kUntouched is the check value
// a rule uses when it leaves a button's mark as it is.
constexpr std::optional<bool> kUntouched = std::nullopt;

// The state of id with one label open whose state is s.
CommandUpdate Update(int id, const CommandState& s) {
    // documents is set to 1 so every rule sees exactly one open label; the context has no other
    // fields filled.
    CommandContext context;
    context.label = s;
    context.documents = 1;
    return UpdateCommand(id, context);
}

// Only the selection is set; tool, alignment, toggles and canPaste keep their defaults, so rules
// that read them see an idle label.
CommandState Selected(korvex::SelectionInfo info) {
    CommandState s;
    s.selection = info;
    return s;
}

// One text out of three elements; multiline sets multilineTexts, which the vertical-alignment
// rules read.
korvex::SelectionInfo OneText(bool multiline) {
    korvex::SelectionInfo i;
    i.texts = 1;
    i.multilineTexts = multiline ? 1 : 0;
    i.selected = 1;
    i.total = 3;
    return i;
}

// Each line also counts as a shape and as selected, with no boxes, so fill stays disabled while
// pen commands stay enabled.
korvex::SelectionInfo Lines(int n, int total) {
    korvex::SelectionInfo i;
    i.lines = n;
    i.shapes = n;
    i.selected = n;
    i.total = total;
    return i;
}

// Same shape as Lines but counted as boxes, which take a fill; total lets a case select all or
// only some elements.
korvex::SelectionInfo Boxes(int n, int total) {
    korvex::SelectionInfo i;
    i.boxes = n;
    i.shapes = n;
    i.selected = n;
    i.total = total;
    return i;
}

// The alignment values index the button groups from zero: vAlign 2 marks Bottom and hAlign 1 marks
// Center, and every other button in each group is reported unmarked.
TEST(CommandRules, TextAlignmentFollowsTheSelectedTextsKind) {
    CommandState bottom = Selected(OneText(true));
    bottom.vAlign = 2;
    bottom.hAlign = 1;
    const struct {
        int id;
        CommandUpdate expected;
    } cases[] = {
        {cmd::kVAlignTop, {true, false}},     {cmd::kVAlignMiddle, {true, false}},
        {cmd::kVAlignBottom, {true, true}},   {cmd::kHAlignLeft, {true, false}},
        {cmd::kHAlignCenter, {true, true}},   {cmd::kHAlignRight, {true, false}},
        {cmd::kFontSize, {true, kUntouched}}, {cmd::kBackColour, {true, kUntouched}},
    };
    // Streaming c.id names the failing command in the message; without it a failed case in the
    // table would not say which one.
    for (const auto& c : cases) EXPECT_EQ(Update(c.id, bottom), c.expected) << c.id;

    // One single-line text: the vertical group is off and unmarked, the horizontal stays.
    const CommandState single = Selected(OneText(false));
    for (int id : {cmd::kVAlignTop, cmd::kVAlignMiddle, cmd::kVAlignBottom})
        EXPECT_EQ(Update(id, single), (CommandUpdate{false, false})) << id;
    for (int id : {cmd::kHAlignLeft, cmd::kHAlignCenter, cmd::kHAlignRight})
        EXPECT_EQ(Update(id, single).enable, true) << id;
}

// -1, 3 and 99 all fall outside 0..2, and in each case the rule marks the first button of the
// group (Left, Top) rather than none.
TEST(CommandRules, AnAlignmentOutOfRangeMarksTheFirstButton) {
    CommandState s = Selected(OneText(true));
    for (int align : {-1, 3, 99}) {
        s.hAlign = align;
        s.vAlign = align;
        EXPECT_EQ(Update(cmd::kHAlignLeft, s).check, true) << align;
        EXPECT_EQ(Update(cmd::kHAlignRight, s).check, false) << align;
        EXPECT_EQ(Update(cmd::kVAlignTop, s).check, true) << align;
    }
}

// The rules read only the selection counts: two lines have shapes but no boxes or texts, so fill
// and all text formatting go off while the pen commands stay on.
TEST(CommandRules, FormattingDisablesOnlyWhatTheSelectionLacks) {
    const CommandState lines = Selected(Lines(2, 5));
    EXPECT_EQ(Update(cmd::kFillColour, lines).enable, false);
    for (int id : {cmd::kLineColour, cmd::kPenWidth, cmd::kPenStyle}) EXPECT_EQ(Update(id, lines).enable, true) << id;
    for (int id : {cmd::kFontName, cmd::kBold, cmd::kFontColour, cmd::kHAlignLeft})
        EXPECT_EQ(Update(id, lines).enable, false) << id;

    // A line and a box: the box takes a fill.
    korvex::SelectionInfo mixed = Lines(1, 5);
    // shapes and selected must be raised with boxes to keep the summary consistent: one line plus
    // one box is 2 shapes and 2 selected.
    mixed.boxes = 1;
    mixed.shapes = 2;
    mixed.selected = 2;
    EXPECT_EQ(Update(cmd::kFillColour, Selected(mixed)).enable, true);

    // Nothing selected: the formatting sets the defaults for new elements.
    const CommandState none = Selected({});
    // An empty SelectionInfo has zero of everything, yet these commands stay enabled.
    for (int id : {cmd::kFontName, cmd::kFontSize, cmd::kBold, cmd::kVAlignTop, cmd::kLineColour, cmd::kFillColour})
        EXPECT_EQ(Update(id, none).enable, true) << id;
}

// The thresholds read from the table: ordering needs some but not all elements (3 of 3 and 0 of 3
// off, 2 of 3 on), spacing needs 3, same size and edge alignment need 2, and centring, rotation
// and clipboard commands need 1.
TEST(CommandRules, EnableConditionsOnTheSelectionCount) {
    const struct {
        int id;
        int selected;
        int total;
        bool enabled;
    } cases[] = {
        {cmd::kSendToBack, 3, 3, false},
        {cmd::kBringToFront, 3, 3, false},
        {cmd::kSendToBack, 0, 3, false},
        {cmd::kBringToFront, 2, 3, true},
        {cmd::kSpaceHorizontal, 2, 5, false},
        {cmd::kSpaceVertical, 2, 5, false},
        {cmd::kSpaceHorizontal, 3, 5, true},
        {cmd::kSameWidth, 2, 5, true},
        {cmd::kSameHeight, 1, 5, false},
        {cmd::kAlignTop, 2, 5, true},
        {cmd::kAlignRight, 1, 5, false},
        {cmd::kCenterHorizontal, 1, 5, true},
        {cmd::kCenterVertical, 0, 5, false},
        {cmd::kRotateLeft90, 0, 5, false},
        {cmd::kRotateRight1, 1, 5, true},
        {cmd::kCut, 0, 5, false},
        {cmd::kCopy, 1, 5, true},
        {cmd::kDelete, 1, 5, true},
    };
    for (const auto& c : cases) {
        const CommandUpdate u = Update(c.id, Selected(Boxes(c.selected, c.total)));
        EXPECT_EQ(u.enable, c.enabled) << c.id << " with " << c.selected << " of " << c.total;
        // None of these commands is a toggle, so each rule must leave the mark untouched.
        EXPECT_EQ(u.check, kUntouched) << c.id;
    }
}

// A rule that disables on a condition enables again once it fails: nothing stays off.
TEST(CommandRules, DisabledCommandsComeBack) {
    // Three boxes plus one single-line text: texts makes font commands apply, but multilineTexts
    // stays 0.
    korvex::SelectionInfo text = Boxes(3, 5);
    text.texts = 1;
    const struct {
        int id;
        korvex::SelectionInfo off;
        korvex::SelectionInfo on;
    } cases[] = {
        {cmd::kSendToBack, Boxes(3, 3), Boxes(2, 3)}, {cmd::kSpaceHorizontal, Boxes(2, 5), Boxes(3, 5)},
        {cmd::kFillColour, Lines(2, 5), Boxes(2, 5)}, {cmd::kFontName, Boxes(3, 5), text},
        {cmd::kVAlignBottom, text, OneText(true)},
    };
    // Each case flips only the selection between the off and on summaries, so a rule holding stale
    // state would fail the second check.
    for (const auto& c : cases) {
        EXPECT_EQ(Update(c.id, Selected(c.off)).enable, false) << c.id;
        EXPECT_EQ(Update(c.id, Selected(c.on)).enable, true) << c.id;
    }
}

// The tool field alone decides which tool button is marked: moving it from text to diamond moves
// the mark. The grid is unmarked because gridShown is left at its default.
TEST(CommandRules, ToolsPaintAndToggles) {
    CommandState s;
    s.tool = korvex::kTypeMultiLineText;
    s.rulersShown = true;
    s.formatPainterOn = true;
    s.bold = true;
    EXPECT_EQ(Update(cmd::kToolText, s).check, true);
    EXPECT_EQ(Update(cmd::kToolSelect, s).check, false);
    s.tool = korvex::kTypeDiamond;
    EXPECT_EQ(Update(cmd::kToolDiamond, s).check, true);
    EXPECT_EQ(Update(cmd::kToolText, s).check, false);
    EXPECT_EQ(Update(cmd::kRulers, s), (CommandUpdate{true, true}));
    EXPECT_EQ(Update(cmd::kGrid, s), (CommandUpdate{true, false}));
    EXPECT_EQ(Update(cmd::kFormatPainter, s).check, true);
    EXPECT_EQ(Update(cmd::kBold, s), (CommandUpdate{true, true}));
    EXPECT_EQ(Update(cmd::kItalic, s), (CommandUpdate{true, false}));
    // Paste follows canPaste, not the selection.
    EXPECT_EQ(Update(cmd::kPaste, s).enable, false);
    s.canPaste = true;
    EXPECT_EQ(Update(cmd::kPaste, s).enable, true);
    // Label commands without conditions are enabled and left unmarked; an id that is no
    // command is left alone.
    for (int id : {cmd::kUndo, cmd::kSave, cmd::kZoomIn, cmd::kToolSingleLine})
        EXPECT_EQ(Update(id, s), (CommandUpdate{true, kUntouched})) << id;
    // kToolTextButton gets a default CommandUpdate{}, unlike the conditionless commands above,
    // which get {true, kUntouched}.
    EXPECT_EQ(Update(cmd::kToolTextButton, s), CommandUpdate{});
}

// Accepted: ASCII digits with at most one leading plus, and a positive value that fits. Leading
// zeros are allowed ("010" is 10), but "000" is rejected for being zero, as are spaces, minus,
// full-width digits and an overflowing number.
TEST(ToolbarValues, SizeBoxTakesOnlyPlainPositiveNumbers) {
    const struct {
        std::wstring text;
        std::optional<int> size;
    } cases[] = {
        {L"12", 12},   {L"+12", 12},         {L"9", 9},    {L"72", 72},  {L"12a", {}}, {L" 12", {}},
        {L"", {}},     {L"-3", {}},          {L"0", {}},   {L"+", {}},   {L"++1", {}}, {L"1 2", {}},
        {L"１２", {}}, {L"99999999999", {}}, {L"000", {}}, {L"010", 10},
    };
    // The wide text is narrowed character by character only to label a failure.
    for (const auto& c : cases)
        EXPECT_EQ(ParseFontSizeBox(c.text), c.size) << std::string(c.text.begin(), c.text.end());
}

// The box counts whole points from a height in 0.01 mm: 318 is 9 pt (9 × 2540 / 72 = 317.5, stored
// as 318), and 318 × 72 / 2540 = 9.02 shows as 9.
TEST(ToolbarValues, ShownSizeAndPenEntries) {
    // 12 points is 423 (0.01 mm); the box shows 12 as the wizard and the property pane do.
    EXPECT_EQ(FontSizeShown(423), 12);
    EXPECT_EQ(FontSizeShown(318), 9);
    // MulDiv rounds halves away from zero (-2.5 to -3, 2.5 to 3) and gives -1 for a zero divisor.
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(5, 1, 0), -1);
    // Pen entry i stands for thickness 10·i + 10 (index 3 is 40), and the two conversions must
    // invert each other.
    for (int i = 0; i < kPenWidthCount; ++i) {
        EXPECT_EQ(PenIndexToThickness(i), 10 * i + 10);
        EXPECT_EQ(ThicknessToPenIndex(10 * i + 10), i);
    }
    // Indices -1 and 5 have no thickness, and a thickness between entries such as 25 maps to index
    // -1.
    EXPECT_EQ(PenIndexToThickness(-1), std::nullopt);
    EXPECT_EQ(PenIndexToThickness(5), std::nullopt);
    EXPECT_EQ(ThicknessToPenIndex(25), -1);
    EXPECT_EQ(kToolbarPalette[12], 0x0000FF); // red in the low byte
    EXPECT_EQ(kToolbarPalette[17], 0xE03058);
}

// One selected element sets the boxes and buttons that apply to its kind, nothing else.
TEST(ToolbarValues, FormatShownForOneElement) {
    // Stack element on a stack paper; FormatOf needs no canvas or document.
    korvex::DPaper paper;
    korvex::DLabelMultiline text(&paper);
    text.font.lfHeight = 423;
    const std::u16string face = u"Arial";
    // std::copy writes no terminator, so the next line ends the face name explicitly.
    std::copy(face.begin(), face.end(), text.font.lfFaceName);
    text.font.lfFaceName[face.size()] = 0;
    text.fontColour = 0x0000FF;
    text.backColour = -1;
    ShownFormat expected;
    expected.fontFace = L"Arial";
    expected.fontSize = 12;
    expected.fontColour = 0x0000FF;
    expected.backColour = -1;
    // A text fills only the font fields and its back colour; the line, fill and pen fields stay
    // empty. A back colour of -1 is passed through as is.
    EXPECT_EQ(FormatOf(text), expected);

    // A text without a face name leaves the font box alone.
    text.font.lfFaceName[0] = 0;
    EXPECT_EQ(FormatOf(text).fontFace, std::nullopt);

    korvex::DLine line(&paper);
    line.colour = 0x123456;
    // 40 is entry 3 in the 10·i + 10 scale, and the style value becomes the style index unchanged.
    line.thickness = 40;
    line.lineStyle = 2;
    expected = {};
    expected.lineColour = 0x123456;
    expected.penWidthIndex = 3;
    expected.penStyleIndex = 2;
    EXPECT_EQ(FormatOf(line), expected);

    korvex::DEllipse ellipse(&paper);
    // For an ellipse the border colour is what the line-colour box shows.
    ellipse.borderColour = 7;
    ellipse.fillColour = 9;
    expected = {};
    expected.lineColour = 7;
    expected.fillColour = 9;
    expected.penWidthIndex = 1; // the default 20 (0.01 mm), "2 pt"
    expected.penStyleIndex = 0;
    EXPECT_EQ(FormatOf(ellipse), expected);

    korvex::DPath icon(&paper);
    // A DPath maps differently from the shapes: its fillColour shows as the line colour, its
    // backColour as the fill, and the pen boxes stay empty.
    icon.fillColour = 5;
    icon.backColour = -1;
    expected = {};
    expected.lineColour = 5;
    expected.fillColour = -1;
    EXPECT_EQ(FormatOf(icon), expected) << "an icon has no pen";
}

// Every outlined shape shows its thickness and line style in the pen boxes; a thickness or
// style that no entry has leaves the box without an entry.
TEST(ToolbarValues, PenBoxesShowTheShapesThicknessAndStyle) {
    // Each case gives thickness, style, then the expected width and style indices. 30 is entry 2,
    // 25 and 60 match no entry (60 would be index 5), style 5 is past the last style, and
    // thickness 0 with style -1 matches neither.
    korvex::DPaper paper;
    const korvex::POINT a{100, 100}, b{900, 500};
    struct Case {
        int32_t thickness, style;
        int widthIndex, styleIndex;
    } cases[] = {{10, 0, 0, 0}, {50, 4, 4, 4}, {30, 3, 2, 3}, {25, 1, -1, 1}, {60, 5, -1, -1}, {0, -1, -1, -1}};
    for (const Case& c : cases) {
        korvex::DLine line(&paper, &a, &b);
        korvex::DBox box(&paper, &a, &b);
        korvex::DEllipse ellipse(&paper, &a, &b);
        korvex::DDiamond diamond(&paper, &a, &b);
        korvex::DTable table(&paper, &a, 2, 2, 500, 300, 20, 0, -1, 0);
        // The chained assignment gives all five shapes the same values, so any kind that reads its
        // fields differently stands out in the failure message.
        line.thickness = box.thickness = ellipse.thickness = diamond.thickness = table.thickness = c.thickness;
        line.lineStyle = box.lineStyle = ellipse.lineStyle = diamond.lineStyle = table.lineStyle = c.style;
        for (const korvex::DElement* shape :
             std::initializer_list<const korvex::DElement*>{&line, &box, &ellipse, &diamond, &table}) {
            const ShownFormat shown = FormatOf(*shape);
            EXPECT_EQ(shown.penWidthIndex, c.widthIndex) << shape->type << " thickness " << c.thickness;
            EXPECT_EQ(shown.penStyleIndex, c.styleIndex) << shape->type << " style " << c.style;
        }
    }
    korvex::DLabelMultiline text(&paper);
    EXPECT_EQ(FormatOf(text).penWidthIndex, std::nullopt) << "a text leaves the pen boxes alone";
}

// TabGroupToClose(group, count, active) lists the tabs to close in opening order: Left takes those
// before the active one, Right those after, Others all but it, All every one. With the first or
// last tab active, Left or Right is empty.
TEST(TabClose, GroupsFollowOpeningOrder) {
    using V = std::vector<size_t>;
    // A, B, C opened in that order, B active.
    EXPECT_EQ(TabGroupToClose(TabGroup::kLeft, 3, 1), V{0});
    EXPECT_EQ(TabGroupToClose(TabGroup::kRight, 3, 1), V{2});
    EXPECT_EQ(TabGroupToClose(TabGroup::kOthers, 3, 1), (V{0, 2}));
    EXPECT_EQ(TabGroupToClose(TabGroup::kAll, 3, 1), (V{0, 1, 2}));
    EXPECT_EQ(TabGroupToClose(TabGroup::kLeft, 3, 0), V{});
    EXPECT_EQ(TabGroupToClose(TabGroup::kRight, 3, 2), V{});
    EXPECT_EQ(TabGroupToClose(TabGroup::kRight, 4, 0), (V{1, 2, 3}));
    // One document: only close-all applies.
    for (TabGroup g : {TabGroup::kOthers, TabGroup::kLeft, TabGroup::kRight}) {
        // With one document, Others, Left and Right are disabled and return nothing.
        EXPECT_FALSE(TabGroupEnabled(g, 1, 0));
        EXPECT_EQ(TabGroupToClose(g, 1, 0), V{});
    }
    EXPECT_EQ(TabGroupToClose(TabGroup::kAll, 1, 0), V{0});
    // With no documents even close-all is disabled.
    EXPECT_FALSE(TabGroupEnabled(TabGroup::kAll, 0, 0));
}

// Every id a toolbar or menu shows is a command with a handler or a listed drop, and every
// picture a toolbar names is a two-frame image among the resources.
TEST(CommandTable, EveryShownIdIsHandledAndEveryPictureResolves) {
    // Collects every id a user can reach: toolbar view ids, toolbar items, both menu bars, and the
    // tab, text-tool, view and look menus.
    std::set<int> shown;
    for (const ToolbarInfo& bar : Toolbars()) {
        shown.insert(bar.viewId);
        for (const ToolbarItem& item : bar.items) {
            if (item.id == kSeparator) continue;
            shown.insert(item.id);
            // An item with image 0 has no picture to check.
            if (item.image == 0) continue;
            const auto tif = korvex::CTIFBitmap::FromResource(item.image);
            ASSERT_NE(tif, nullptr) << "picture " << item.image;
            EXPECT_EQ(tif->FrameCount(), 2) << "picture " << item.image;
        }
    }
    // Both menu-bar states are walked because the open-label bar is longer (7 menus against 4),
    // and ids not above zero are skipped in the menu bar and the view menu.
    for (bool open : {false, true})
        for (const MenuInfo& menu : MenuBar(open))
            for (int id : menu.items)
                if (id > 0) shown.insert(id);
    for (int id : TabMenu()) shown.insert(id);
    for (int id : TextToolMenu()) shown.insert(id);
    for (int id : ViewMenu())
        if (id > 0) shown.insert(id);
    for (int id : LookMenu()) shown.insert(id);

    // Every look id has its command, marked as the chosen one of the group; the menu offers
    // 205-210 and 215-218.
    for (int look = kLookFirst; look <= kLookLast; ++look) {
        const CommandInfo* c = FindCommand(look);
        ASSERT_NE(c, nullptr) << look;
        EXPECT_EQ(c->kind, CommandKind::kRadio) << look;
        EXPECT_TRUE(c->check) << look;
    }
    EXPECT_EQ(LookMenu(), (std::vector<int>{205, 206, 207, 208, 209, 210, 215, 216, 217, 218}));
    for (int id : shown) {
        const CommandInfo* c = FindCommand(id);
        ASSERT_NE(c, nullptr) << id;
        EXPECT_NE(c->handler, CommandHandler::kDropped) << id << " is shown but dropped";
        // IsDocumentCommand must agree with the table both ways, or a shown command would be
        // routed to the wrong handler.
        EXPECT_EQ(IsDocumentCommand(id), c->handler == CommandHandler::kDocument) << id;
    }
    // A document command's update rule reaches it; commands listed once.
    std::set<int> ids;
    // insert().second is false for an id already in the set, which is how a duplicate entry is
    // caught.
    for (const CommandInfo& c : AllCommands()) {
        EXPECT_TRUE(ids.insert(c.id).second) << "listed twice: " << c.id;
        if (c.handler == CommandHandler::kDocument) {
            EXPECT_TRUE(IsDocumentCommand(c.id)) << c.id;
        }
        // A radio command routed to the document must have a check rule; without it its button
        // could never show as chosen.
        if (c.kind == CommandKind::kRadio && c.handler == CommandHandler::kDocument) {
            EXPECT_TRUE(c.check) << c.id;
        }
    }
    // kImage stays in the table but is dropped, so the loop above also proves no toolbar or menu
    // shows it.
    EXPECT_EQ(FindCommand(cmd::kImage)->handler, CommandHandler::kDropped);
    EXPECT_EQ(CommandsWithoutHandler(), std::vector<int>{});
    EXPECT_EQ(MenuBar(false).size(), 4u);
    EXPECT_EQ(MenuBar(true).size(), 7u);
}

// The frame's actions, recorded by name.
class RecordingFrame : public FrameActions {
public:
    bool NewLabel() override { return Log("NewLabel"); }
    void OpenLabelFile() override { Log("OpenLabelFile"); }
    void CloseActive() override { Log("CloseActive"); }
    void CloseGroup(TabGroup group) override { Log("CloseGroup " + std::to_string(static_cast<int>(group))); }
    void ExitProgram() override { Log("ExitProgram"); }
    void SaveActiveAs() override { Log("SaveActiveAs"); }
    void PrintSample() override { Log("PrintSample"); }
    void ShowPrintLog() override { Log("ShowPrintLog"); }
    void ShowDataSources() override { Log("ShowDataSources"); }
    void ShowDataSets() override { Log("ShowDataSets"); }
    void ShowPrintSettings() override { Log("ShowPrintSettings"); }
    void ShowSettings() override { Log("ShowSettings"); }
    void ShowAbout() override { Log("ShowAbout"); }
    void ShowOnlineHelp() override { Log("ShowOnlineHelp"); }
    void OnApplicationLook(int id) override { Log("OnApplicationLook " + std::to_string(id)); }
    void ToggleStatusBar() override { Log("ToggleStatusBar"); }
    void ToggleWindow(int viewId) override { Log("ToggleWindow " + std::to_string(viewId)); }
    void ShowTextToolMenu() override { Log("ShowTextToolMenu"); }
    void NewWindow() override { Log("NewWindow"); }
    void ShowWindowList() override { Log("ShowWindowList"); }
    void CustomiseToolbars() override { Log("CustomiseToolbars"); }

    std::vector<std::string> log;

private:
    // Returns true so NewLabel can report success through the same call.
    bool Log(std::string entry) {
        log.push_back(std::move(entry));
        return true;
    }
};

// Each frame command calls its own action of the frame, once; without a frame it does nothing.
TEST(CommandTable, FrameCommandsCallTheirAction) {
    // Both helpers build strings in the same format RecordingFrame::Log uses, casting the group to
    // int as it does.
    const auto group = [](TabGroup g) { return "CloseGroup " + std::to_string(static_cast<int>(g)); };
    const auto window = [](int id) { return "ToggleWindow " + std::to_string(id); };
    std::map<int, std::string> expected = {
        {cmd::kNew, "NewLabel"},
        {cmd::kOpen, "OpenLabelFile"},
        {cmd::kClose, "CloseActive"},
        {cmd::kSaveAs, "SaveActiveAs"},
        {cmd::kExit, "ExitProgram"},
        {cmd::kPrintSample, "PrintSample"},
        {cmd::kSettings, "ShowSettings"},
        {cmd::kStatusBar, "ToggleStatusBar"},
        {cmd::kToolbarMain, window(cmd::kToolbarMain)},
        {cmd::kToolbarFont, window(cmd::kToolbarFont)},
        {cmd::kToolbarObject, window(cmd::kToolbarObject)},
        {cmd::kToolbarAlign, window(cmd::kToolbarAlign)},
        {cmd::kCustomise, "CustomiseToolbars"},
        {cmd::kPaneLabels, window(cmd::kPaneLabels)},
        {cmd::kPaneIcons, window(cmd::kPaneIcons)},
        {cmd::kPaneDataItems, window(cmd::kPaneDataItems)},
        {cmd::kPaneProperties, window(cmd::kPaneProperties)},
        {cmd::kCloseAll, group(TabGroup::kAll)},
        {cmd::kCloseOthers, group(TabGroup::kOthers)},
        {cmd::kCloseLeft, group(TabGroup::kLeft)},
        {cmd::kCloseRight, group(TabGroup::kRight)},
        {cmd::kNewWindow, "NewWindow"},
        {cmd::kWindowList, "ShowWindowList"},
        {cmd::kPrintLog, "ShowPrintLog"},
        {cmd::kDataSources, "ShowDataSources"},
        {cmd::kDataSets, "ShowDataSets"},
        {cmd::kPrintSettings, "ShowPrintSettings"},
        {cmd::kAbout, "ShowAbout"},
        {cmd::kOnlineHelp, "ShowOnlineHelp"},
        // A label command whose button opens the frame's menu.
        {cmd::kToolText, "ShowTextToolMenu"},
    };
    // Every look id is expected to call OnApplicationLook with its own id.
    for (int look = kLookFirst; look <= kLookLast; ++look) expected[look] = "OnApplicationLook " + std::to_string(look);
    size_t frameCommands = 0;
    for (const CommandInfo& c : AllCommands()) {
        if (c.handler != CommandHandler::kFrame) continue;
        ++frameCommands;
        EXPECT_EQ(expected.count(c.id), 1u) << "frame command " << c.id << " without an expected action";
    }
    // The +1 is kToolText: it is expected to open the frame's menu, but its handler is not kFrame,
    // so the count loop skips it.
    EXPECT_EQ(frameCommands + 1, expected.size());
    // A new frame per id makes the log hold only that command's calls, so exactly one entry proves
    // it ran once.
    for (const auto& [id, action] : expected) {
        RecordingFrame frame;
        CommandCall call;
        call.frame = &frame;
        FindCommand(id)->run(call);
        EXPECT_EQ(frame.log, std::vector<std::string>{action}) << id;
        // The second run has no assertion; it passes as long as running with no frame set does not
        // fault.
        CommandCall alone;
        FindCommand(id)->run(alone);
    }
}

// Captures what the document would show: messages are kept in order and print previews are counted
// instead of opened.
class Services : public testing::QuietServices {
public:
    void ShowMessage(const std::wstring& text) override { messages.push_back(text); }
    void RunPrintPreview(korvex::PrintJob&) override { ++previews; }
    std::vector<std::wstring> messages;
    int previews = 0;
};

class Routing : public ::testing::Test {
protected:
    // Each test starts from a new default-paper label titled "r". The manager gets a 900 by 700
    // size so the canvas has a view for mapping pointer positions.
    void SetUp() override {
        doc_.NewLabel(DefaultNewLabelPaper(), L"r");
        doc_.Manager().SetSize(900, 700);
    }
    korvex::UICanvas& Canvas() { return doc_.Canvas(); }
    void Add(std::unique_ptr<korvex::DElement> e) { Canvas().AddElement(std::move(e)); }
    // RunDocumentCommand returns false for ids it does not route, so this also checks the command
    // reached the document.
    void Run(int id) { EXPECT_TRUE(RunDocumentCommand(id, doc_, toolbar_)) << id; }
    // Presses the pointer on a new selected box, as a user starting to move it.
    void StartMoveDrag() {
        Canvas().SetTool(korvex::kTypeSelect);
        // A box from 1000 to 3000 in page units; pressing at 2000 hits its centre, so the select
        // tool starts a move drag.
        const korvex::POINT a{1000, 1000};
        const korvex::POINT b{3000, 3000};
        Add(std::make_unique<korvex::DBox>(Canvas().GetDesign().ElementPage(), &a, &b));
        // Page units are scaled and then offset by the view and page rectangles to get the pointer
        // position the canvas receives.
        const float s = Canvas().Scale();
        const korvex::POINT at{Canvas().ViewRect().left + Canvas().PageRect().left + static_cast<int>(2000 * s),
                               Canvas().ViewRect().top + Canvas().PageRect().top + static_cast<int>(2000 * s)};
        Canvas().OnMouseDown(&at);
        // ASSERT in a void helper only ends the helper, so a failed drag still lets the calling
        // test carry on.
        ASSERT_EQ(Canvas().DragMode(), korvex::kDragMove);
    }

    // Members are built in declaration order, and doc_ is initialised from services_ and dir_, so
    // those two must stay declared before it.
    testsupport::TempDir dir_;
    Services services_;
    CZVKLocalDoc doc_{services_, korvex::ProgramPaths(dir_.path(), dir_.path())};
    ToolbarInputs toolbar_;
};

TEST_F(Routing, ToolsZoomAndViewFlagsReachTheCanvas) {
    const struct {
        int id;
        int tool;
    } tools[] = {
        {cmd::kToolLine, korvex::kTypeLine},
        {cmd::kToolImage, korvex::kTypeImage},
        {cmd::kToolSingleLine, korvex::kTypeSingleLineText},
        {cmd::kToolMultiLine, korvex::kTypeMultiLineText},
        {cmd::kToolEllipse, korvex::kTypeEllipse},
        {cmd::kToolBox, korvex::kTypeBox},
        {cmd::kToolTable, korvex::kTypeTable},
        {cmd::kToolBarcode2D, korvex::kTypeBarcode2D},
        {cmd::kToolBarcode, korvex::kTypeBarcode},
        {cmd::kToolDiamond, korvex::kTypeDiamond},
        {cmd::kToolSelect, korvex::kTypeSelect},
    };
    // Each tool command starts with a move drag in progress, and choosing a tool must end it
    // (kDragNone) as well as change the tool.
    for (const auto& t : tools) {
        StartMoveDrag();
        Run(t.id);
        EXPECT_EQ(Canvas().Tool(), t.tool) << t.id;
        EXPECT_EQ(Canvas().DragMode(), korvex::kDragNone) << t.id;
        // The rule table marks exactly the button just chosen.
        const CommandState s = ReadCommandState(Canvas(), doc_.Selection());
        // value_or(true) lets an untouched check pass, so only an explicit false mark fails.
        EXPECT_EQ(Update(t.id, s).check.value_or(true), true) << t.id;
    }

    const int zoom = Canvas().ZoomIndex();
    Run(cmd::kZoomIn);
    Run(cmd::kZoomIn);
    // Each zoom command moves the zoom index by one step, and Actual Size jumps to index 10
    // whatever the index was.
    EXPECT_EQ(Canvas().ZoomIndex(), zoom + 2);
    Run(cmd::kZoomOut);
    EXPECT_EQ(Canvas().ZoomIndex(), zoom + 1);
    Run(cmd::kActualSize);
    EXPECT_EQ(Canvas().ZoomIndex(), 10);

    const bool rulers = Canvas().RulersVisible();
    Run(cmd::kRulers);
    EXPECT_NE(Canvas().RulersVisible(), rulers);
    // The grid starts hidden, so one toggle must show it, and the rule reads that back as a mark.
    Run(cmd::kGrid);
    EXPECT_TRUE(Canvas().GridVisible());
    EXPECT_EQ(Update(cmd::kGrid, ReadCommandState(Canvas(), doc_.Selection())).check, true);

    // Close-all goes to the frame and kImage is dropped, so the document must refuse both.
    EXPECT_FALSE(RunDocumentCommand(cmd::kCloseAll, doc_, toolbar_));
    EXPECT_FALSE(RunDocumentCommand(cmd::kImage, doc_, toolbar_));
}

TEST_F(Routing, SelectionCommandsRefreshTheRules) {
    korvex::DPaper* paper = Canvas().GetDesign().ElementPage();
    const korvex::POINT a{100, 100}, b{900, 100}, c{500, 500};
    // One line and two boxes, so the selection has boxes and fill stays enabled.
    Add(std::make_unique<korvex::DLine>(paper, &a, &b));
    Add(std::make_unique<korvex::DBox>(paper, &a, &c));
    Add(std::make_unique<korvex::DBox>(paper, &b, &c));
    Run(cmd::kSelectAll);
    CommandState s = ReadCommandState(Canvas(), doc_.Selection());
    EXPECT_EQ(s.selection.selected, 3);
    // 3 of 3 selected turns ordering off, while 3 selected is enough for spacing.
    EXPECT_EQ(Update(cmd::kBringToFront, s).enable, false);
    EXPECT_EQ(Update(cmd::kSpaceVertical, s).enable, true);
    EXPECT_EQ(Update(cmd::kFillColour, s).enable, true);

    Run(cmd::kDelete);
    EXPECT_TRUE(Canvas().GetDesign().Elements().empty());
    s = ReadCommandState(Canvas(), doc_.Selection());
    EXPECT_EQ(s.selection.selected, 0);
    EXPECT_EQ(Update(cmd::kDelete, s).enable, false);

    // Undo brings back all three deleted elements.
    Run(cmd::kUndo);
    EXPECT_EQ(Canvas().GetDesign().Elements().size(), 3u);
}

// The size box sets the points it shows, the points the property pane's font row shows.
TEST_F(Routing, SizeBoxSetsThePointsEveryWindowShows) {
    auto text = std::make_unique<korvex::DLabelMultiline>(Canvas().GetDesign().ElementPage());
    korvex::DLabel* added = text.get();
    Add(std::move(text));
    Run(cmd::kSelectAll);
    // Each pair is typed text and the stored height in 0.01 mm: 12 pt is 423, 9 pt is 318, and 72
    // pt is 2540 (exactly 25.4 mm).
    for (const auto& [typed, stored] : {std::pair{L"12", 423}, std::pair{L"+9", 318}, std::pair{L"72", 2540}}) {
        toolbar_.sizeText = typed;
        Run(cmd::kFontSize);
        EXPECT_EQ(added->font.lfHeight, stored) << stored;
        const int shown = *FormatOf(*added).fontSize;
        // The shown size must equal what was typed, less any leading plus.
        EXPECT_EQ(std::to_wstring(shown), std::wstring(typed).substr(typed[0] == L'+' ? 1 : 0));
        // FontForRow gives a negative lfHeight in points, so its negation must equal the number
        // the size box shows.
        EXPECT_EQ(-FontForRow(added->font).lfHeight, shown) << "the property pane's font row";
    }
}

// The insert commands place a shape a quarter of the page in from its corner, a quarter of
// the page wide and high, selected; the others ask their dialog, and a cancelled one adds
// nothing.
TEST_F(Routing, InsertCommandsPlaceTheirElementAtAQuarterOfThePage) {
    const korvex::DPaper& page = Canvas().GetDesign().Paper();
    const struct {
        int id;
        int type;
    } shapes[] = {
        {cmd::kInsertLine, korvex::kTypeLine},
        {cmd::kInsertBox, korvex::kTypeBox},
        {cmd::kInsertEllipse, korvex::kTypeEllipse},
        {cmd::kInsertDiamond, korvex::kTypeDiamond},
    };
    // Each insert adds one element, leaves it as the only selection, and places it from a quarter
    // of the page to twice that.
    for (const auto& s : shapes) {
        const size_t before = Canvas().GetDesign().Elements().size();
        Run(s.id);
        ASSERT_EQ(Canvas().GetDesign().Elements().size(), before + 1) << s.id;
        ASSERT_EQ(doc_.Selection().selected, 1) << s.id;
        const korvex::DElement* added = Canvas().GetDesign().Selection().begin()->second;
        EXPECT_EQ(added->type, s.type);
        korvex::RECT bounds{};
        added->GetBounds(&bounds);
        EXPECT_EQ(bounds.left, page.width / 4) << s.id;
        EXPECT_EQ(bounds.top, page.height / 4) << s.id;
        // The expected right edge is width / 4 * 2, not width / 2: with integer division a width
        // of 1002 gives 500, not 501.
        EXPECT_EQ(bounds.right, page.width / 4 * 2) << s.id;
        EXPECT_EQ(bounds.bottom, page.height / 4 * 2) << s.id;
    }

    // The fake records each dialog it is asked for; the element count staying the same shows the
    // dialog's answer added nothing.
    korvex::uitest::FakeElementDialogs dialogs;
    Canvas().SetDialogs(&dialogs);
    const struct {
        int id;
        std::string dialog;
    } asking[] = {
        {cmd::kInsertText, "NewLabel"},
        {cmd::kInsertMultiline, "NewMultiline"},
        {cmd::kInsertBarcode, "NewBarcode " + std::to_string(page.dpi)},
        {cmd::kInsertBarcode2D, "NewBarcode2D"},
        {cmd::kInsertTable, "NewTable " + std::to_string(page.width) + "x" + std::to_string(page.height)},
        {cmd::kInsertImage, "ChoosePictureFile"},
    };
    const size_t shapesAdded = Canvas().GetDesign().Elements().size();
    for (const auto& a : asking) {
        dialogs.log.clear();
        Run(a.id);
        EXPECT_EQ(dialogs.log, std::vector<std::string>{a.dialog}) << a.id;
        EXPECT_EQ(Canvas().GetDesign().Elements().size(), shapesAdded) << a.id;
    }
    // dialogs is local to this test while the canvas lives in the fixture, so it is detached
    // before it goes out of scope.
    Canvas().SetDialogs(nullptr);
}

TEST_F(Routing, PrintAndSaveGoThroughTheDocument) {
    // A label never saved asks to be saved before it prints.
    Run(cmd::kPrint);
    EXPECT_EQ(services_.previews, 0);
    ASSERT_EQ(services_.messages.size(), 1u);
    EXPECT_EQ(services_.messages[0], doc_message::kSaveFirst);
    // A new label is named first; cancelling the naming keeps it unsaved.
    Add(std::make_unique<korvex::DBox>(Canvas().GetDesign().ElementPage()));
    Run(cmd::kSaveFile);
    EXPECT_TRUE(doc_.IsChanged());
}

// Save As writes a copy a reader takes back whole; the label stays changed and keeps its
// title; a folder that cannot take the file leaves nothing behind.
TEST_F(Routing, SaveAsWritesACopyAndLeavesTheLabelAsItWas) {
    Add(std::make_unique<korvex::DBox>(Canvas().GetDesign().ElementPage()));
    // The copy is encoded from the document in memory and written separately; neither step touches
    // the document's own save state.
    const std::optional<std::vector<uint8_t>> bytes = EncodeLabelCopy(doc_);
    ASSERT_TRUE(bytes);
    // A non-ASCII file name checks that the path is passed through whole.
    const fs::path copy = dir_.path() / "副本.qzf";
    ASSERT_TRUE(WriteLabelCopy(copy, *bytes));
    korvex::DPaper page;
    korvex::ElementMap elements;
    const std::string written = testsupport::ReadFile(copy);
    // Reading the file back through LoadLabelImage proves the written bytes form a loadable label
    // holding the one box.
    ASSERT_EQ(korvex::LoadLabelImage({reinterpret_cast<const uint8_t*>(written.data()), written.size()}, page, elements,
                                     true),
              korvex::LoadResult::Loaded);
    EXPECT_EQ(elements.size(), 1u);
    EXPECT_TRUE(doc_.IsChanged());
    EXPECT_EQ(doc_.Title(), L"r");
    EXPECT_TRUE(doc_.SavePath().empty());

    // The parent folder does not exist, so the write must fail and leave no file.
    const fs::path nowhere = dir_.path() / "missing" / "a.qzf";
    EXPECT_FALSE(WriteLabelCopy(nowhere, *bytes));
    EXPECT_FALSE(fs::exists(nowhere));
    // An existing file is replaced whole, never cut short.
    ASSERT_TRUE(WriteLabelCopy(copy, {1, 2, 3}));
    EXPECT_EQ(testsupport::ReadFile(copy), std::string("\x01\x02\x03"));
}

// Accepted: http or https in any case, followed by a host. Rejected: another scheme, an empty
// host, spaces, a leading option and a trailing newline.
TEST(ProgramOptions, HelpAddressMustBeAWebAddress) {
    const struct {
        std::wstring text;
        bool ok;
    } cases[] = {
        {L"https://help.example.com/zvk", true},
        {L"HTTP://127.0.0.1:8080/h", true},
        {L"", false},
        {L"file:///etc/passwd", false},
        {L"https://", false},
        {L"https:///x", false},
        {L"https://a b", false},
        {L"--new-window https://x", false},
        {L"javascript:alert(1)", false},
        {L"https://x\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.text), c.ok) << std::string(c.text.begin(), c.text.end());
}

} // namespace
} // namespace app
