// The enable and check state of every command in a set of situations, as the frame applies
// it to menus and toolbars. The expected table was recorded from the program before its
// commands became one table, and holds every command to that behaviour.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/model/elements/Box.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/ui/testing/FakeClipboard.h"
#include "designer/app/CommandIds.h"
#include "designer/app/CommandRules.h"
#include "designer/app/CommandTable.h"
#include "designer/app/DocumentCommands.h"
#include "designer/app/NewLabelPaper.h"
#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/testing/QuietServices.h"
#include "testsupport/TempDir.h"

namespace app {
namespace {

using Services = testing::QuietServices;

// What the frame shows around the active label.
struct Situation {
    // Printed in each failure message, so a mismatch names its column.
    const char* name = "";
    // Left empty only for the no-label column; every other column copies the state read from a
    // real label.
    std::optional<CommandState> label; // the active label's state; none without a label
    // Used by Now both as the label count and as the window count, because each situation has one
    // window per label.
    size_t documents = 0;
    // The active label's zero-based place, also used as the active window; in a three-label column
    // it selects which of CloseLeft and CloseRight is enabled.
    size_t active = 0;
    bool statusBar = true;
    // View ids whose WindowShown answers false; every view id not listed counts as shown.
    std::set<int> hidden; // toolbars and panes the user closed
    int look = kDefaultLook;
};

// Today's situations come from real labels driven through their commands.
class Label {
public:
    // Creates a fresh label on the default paper. The fake clipboard means Copy and Paste in these
    // situations never reach the system clipboard, so CanPaste depends only on what this label
    // copied.
    Label() {
        doc_.NewLabel(DefaultNewLabelPaper(), L"s");
        doc_.Manager().SetSize(900, 700);
        doc_.Canvas().SetClipboard(&clipboard_);
    }
    korvex::UICanvas& Canvas() { return doc_.Canvas(); }
    // The page element that new elements are constructed on.
    korvex::DPaper* Paper() { return doc_.Canvas().GetDesign().ElementPage(); }
    template <class T>
    T* Add(std::unique_ptr<T> e) {
        T* added = e.get();
        Canvas().AddElement(std::move(e));
        return added;
    }
    // Goes through RunDocumentCommand with this label's toolbar inputs, the same path a menu click
    // takes. It fails the assertion, with the id streamed into the message, when the command is
    // not carried out.
    void Run(int id) { ASSERT_TRUE(RunDocumentCommand(id, doc_, toolbar_)) << id; }
    void Select(std::initializer_list<korvex::DElement*> elements) {
        // SelectOnly(nullptr) clears the old selection first, so the result is exactly the listed
        // elements; the single notification comes after all of them are added.
        Canvas().SelectOnly(nullptr);
        for (korvex::DElement* e : elements) Canvas().GetDesign().Select(e);
        Canvas().NotifySelectionChanged();
    }
    // Reads the state the same way the frame does, from the canvas and the document's selection
    // info.
    CommandState State() { return ReadCommandState(Canvas(), doc_.Selection()); }

    // Left at its defaults; the colour, font and pen commands read their values from it.
    ToolbarInputs toolbar_;

private:
    // dir_, services_ and clipboard_ are declared before doc_, so they are constructed before it
    // and destroyed after it, because doc_ uses the services and the directory's path.
    testsupport::TempDir dir_;
    Services services_;
    korvex::uitest::FakeClipboard clipboard_;
    CZVKLocalDoc doc_{services_, korvex::ProgramPaths(dir_.path(), dir_.path())};
};

// Fields not set here keep their defaults: status bar shown, nothing hidden, default look.
Situation At(const char* name, std::optional<CommandState> label, size_t documents, size_t active) {
    Situation s;
    s.name = name;
    s.label = label;
    s.documents = documents;
    s.active = active;
    return s;
}

// The order of push_back calls is the column order of kRecorded: twelve columns. Inserting or
// moving a situation shifts every recorded row.
std::vector<Situation> Situations() {
    std::vector<Situation> all;
    // No label and no documents, so every label command reads d and every label check reads u.
    all.push_back(At("no label", std::nullopt, 0, 0));

    Label empty;
    all.push_back(At("empty label", empty.State(), 1, 0));

    // Shared coordinates: a to b is a horizontal line, and a to c spans the box.
    const korvex::POINT a{100, 100}, b{900, 100}, c{500, 500};
    {
        Label l;
        l.Add(std::make_unique<korvex::DLine>(l.Paper(), &a, &b));
        l.Add(std::make_unique<korvex::DBox>(l.Paper(), &a, &c));
        auto* text = l.Add(std::make_unique<korvex::DLabelMultiline>(l.Paper()));
        // Only the multiline text is selected, so the three formatting commands that follow change
        // that text's style; the column shows kBold, HAlignCenter and VAlignBottom marked and line
        // formatting disabled.
        l.Select({text});
        l.Run(cmd::kBold);
        l.Run(cmd::kHAlignCenter);
        l.Run(cmd::kVAlignBottom);
        all.push_back(At("one multiline text of three", l.State(), 1, 0));
    }
    {
        Label l;
        auto* first = l.Add(std::make_unique<korvex::DLine>(l.Paper(), &a, &b));
        auto* second = l.Add(std::make_unique<korvex::DLine>(l.Paper(), &b, &c));
        l.Add(std::make_unique<korvex::DBox>(l.Paper(), &a, &c));
        // Two lines out of three: line formatting and alignment are enabled, but text and fill
        // formatting are disabled, and even spacing stays disabled because it needs three
        // elements.
        l.Select({first, second});
        all.push_back(At("two lines of three", l.State(), 1, 0));
    }
    {
        Label l;
        l.Add(std::make_unique<korvex::DLine>(l.Paper(), &a, &b));
        l.Add(std::make_unique<korvex::DBox>(l.Paper(), &a, &c));
        l.Add(std::make_unique<korvex::DLabelSingleline>(l.Paper()));
        // Selects through the command itself. With all three selected, SpaceHorizontal is enabled
        // but SendToBack and BringToFront read d, because SomeButNotAllSelected fails.
        l.Run(cmd::kSelectAll);
        l.Run(cmd::kItalic);
        all.push_back(At("all three selected", l.State(), 1, 0));
    }
    {
        Label l;
        l.Add(std::make_unique<korvex::DLine>(l.Paper(), &a, &b));
        auto* box = l.Add(std::make_unique<korvex::DBox>(l.Paper(), &a, &c));
        l.Select({box});
        // The same label is read before and after Copy, so the two columns differ only in kPaste,
        // which goes from d to E.
        all.push_back(At("one box, clipboard empty", l.State(), 1, 0));
        l.Run(cmd::kCopy);
        all.push_back(At("one box, clipboard full", l.State(), 1, 0));
    }
    {
        Label l;
        auto* line = l.Add(std::make_unique<korvex::DLine>(l.Paper(), &a, &b));
        l.Add(std::make_unique<korvex::DBox>(l.Paper(), &a, &c));
        l.Add(std::make_unique<korvex::DBox>(l.Paper(), &b, &c));
        l.Select({line});
        // Deleting leaves nothing selected, so cut and copy are disabled while text formatting is
        // enabled for the defaults of new text.
        l.Run(cmd::kDelete);
        all.push_back(At("undo available, nothing selected", l.State(), 1, 0));
    }
    {
        // The format painter running, a drawing tool chosen, the view flags flipped.
        Label l;
        auto* text = l.Add(std::make_unique<korvex::DLabelSingleline>(l.Paper()));
        l.Select({text});
        // Rulers start shown, so kRulers reads Eu here while the grid turns on. Choosing the
        // multiline tool checks kToolText and unchecks kToolSelect.
        l.Run(cmd::kFormatPainter);
        l.Run(cmd::kRulers);
        l.Run(cmd::kGrid);
        l.Run(cmd::kToolMultiLine);
        all.push_back(At("format painter running", l.State(), 1, 0));
    }
    {
        Label l;
        l.Run(cmd::kToolDiamond);
        // One label's state serves three columns, which differ only in document count, active
        // place and frame flags; only this first one also hides the status bar, two toolbars and
        // two panes and picks look 216.
        Situation s = At("three labels, middle active, windows closed, another look", l.State(), 3, 1);
        s.statusBar = false;
        s.hidden = {cmd::kToolbarFont, cmd::kToolbarAlign, cmd::kPaneIcons, cmd::kPaneProperties};
        s.look = 216;
        all.push_back(s);
        // With the first of three active only CloseRight is enabled; with the last, only
        // CloseLeft.
        all.push_back(At("three labels, first active", l.State(), 3, 0));
        all.push_back(At("three labels, last active", l.State(), 3, 2));
    }
    return all;
}

// settingsWindow and dataSetWindow keep their true defaults, which is why kSettings and kDataSets
// read E in every column.
CommandUpdate Now(int id, const Situation& s) {
    CommandContext context;
    context.label = s.label;
    context.documents = s.documents;
    context.active = s.active;
    // One window per label here.
    context.windows = s.documents;
    // The active window equals the active label, so the column with the middle label active marks
    // kWindowFirst + 1.
    context.activeWindow = s.active;
    context.statusBarShown = s.statusBar;
    // Captures s by reference; this is only valid because context is used and dropped within this
    // call.
    context.windowShown = [&s](int viewId) { return s.hidden.count(viewId) == 0; };
    context.look = s.look;
    return UpdateCommand(id, context);
}

// Two letters per situation: enabled E, disabled d, untouched -; checked C, unchecked u,
// untouched -.
std::string Code(const CommandUpdate& u) {
    std::string code;
    // The enable letter: '-' when UpdateCommand leaves it empty, otherwise E or d.
    code += !u.enable ? '-' : *u.enable ? 'E' : 'd';
    code += !u.check ? '-' : *u.check ? 'C' : 'u';
    return code;
}

std::vector<int> EveryId() {
    std::vector<int> ids;
    for (const CommandInfo& c : AllCommands()) ids.push_back(c.id);
    // Adds the first three window-list entries, enough for the three-label columns; they are not
    // rows of the table but are still answered by UpdateCommand.
    for (int i = 0; i < 3; ++i) ids.push_back(cmd::kWindowFirst + i);
    return ids;
}

// Columns: the situations in the order Situations() makes them.
const std::map<int, std::string> kRecorded = {
    {cmd::kNew, "-- -- -- -- -- -- -- -- -- -- -- --"},
    {cmd::kOpen, "-- -- -- -- -- -- -- -- -- -- -- --"},
    {cmd::kClose, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kSaveFile, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kSaveAs, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kExit, "-- -- -- -- -- -- -- -- -- -- -- --"},
    {cmd::kSave, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kImage, "d- d- d- d- d- d- d- d- d- d- d- d-"},
    {cmd::kPrint, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kPrintSample, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kUndo, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kRedo, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kCut, "d- d- E- E- E- E- E- d- d- d- d- d-"},
    {cmd::kCopy, "d- d- E- E- E- E- E- d- d- d- d- d-"},
    {cmd::kPaste, "d- d- d- d- d- d- E- d- d- d- d- d-"},
    {cmd::kDelete, "d- d- E- E- E- E- E- d- d- d- d- d-"},
    {cmd::kSelectAll, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kFormatPainter, "du Eu Eu Eu Eu Eu Eu Eu EC Eu Eu Eu"},
    {cmd::kRulers, "du EC EC EC EC EC EC EC Eu EC EC EC"},
    {cmd::kGrid, "du Eu Eu Eu Eu Eu Eu Eu EC Eu Eu Eu"},
    {cmd::kZoomIn, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kZoomOut, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kActualSize, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kSettings, "E- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kStatusBar, "-C -C -C -C -C -C -C -C -C -u -C -C"},
    {cmd::kToolbarMain, "-C -C -C -C -C -C -C -C -C -C -C -C"},
    {cmd::kToolbarFont, "-C -C -C -C -C -C -C -C -C -u -C -C"},
    {cmd::kToolbarObject, "-C -C -C -C -C -C -C -C -C -C -C -C"},
    {cmd::kToolbarAlign, "-C -C -C -C -C -C -C -C -C -u -C -C"},
    {cmd::kCustomise, "-- -- -- -- -- -- -- -- -- -- -- --"},
    {cmd::kPaneLabels, "-C -C -C -C -C -C -C -C -C -C -C -C"},
    {cmd::kPaneIcons, "-C -C -C -C -C -C -C -C -C -u -C -C"},
    {cmd::kPaneDataItems, "-C -C -C -C -C -C -C -C -C -C -C -C"},
    {cmd::kPaneProperties, "-C -C -C -C -C -C -C -C -C -u -C -C"},
    {cmd::kAlignTop, "d- d- d- E- E- d- d- d- d- d- d- d-"},
    {cmd::kAlignMiddle, "d- d- d- E- E- d- d- d- d- d- d- d-"},
    {cmd::kAlignBottom, "d- d- d- E- E- d- d- d- d- d- d- d-"},
    {cmd::kAlignLeft, "d- d- d- E- E- d- d- d- d- d- d- d-"},
    {cmd::kAlignCenter, "d- d- d- E- E- d- d- d- d- d- d- d-"},
    {cmd::kAlignRight, "d- d- d- E- E- d- d- d- d- d- d- d-"},
    {cmd::kSameWidth, "d- d- d- E- E- d- d- d- d- d- d- d-"},
    {cmd::kSameHeight, "d- d- d- E- E- d- d- d- d- d- d- d-"},
    {cmd::kSpaceHorizontal, "d- d- d- d- E- d- d- d- d- d- d- d-"},
    {cmd::kSpaceVertical, "d- d- d- d- E- d- d- d- d- d- d- d-"},
    {cmd::kCenterHorizontal, "d- d- E- E- E- E- E- d- d- d- d- d-"},
    {cmd::kCenterVertical, "d- d- E- E- E- E- E- d- d- d- d- d-"},
    {cmd::kRotateLeft1, "d- d- E- E- E- E- E- d- d- d- d- d-"},
    {cmd::kRotateRight1, "d- d- E- E- E- E- E- d- d- d- d- d-"},
    {cmd::kRotateLeft90, "d- d- E- E- E- E- E- d- d- d- d- d-"},
    {cmd::kRotateRight90, "d- d- E- E- E- E- E- d- d- d- d- d-"},
    {cmd::kSendToBack, "d- d- E- E- d- E- E- d- d- d- d- d-"},
    {cmd::kBringToFront, "d- d- E- E- d- E- E- d- d- d- d- d-"},
    {cmd::kToolSelect, "du EC EC EC EC EC EC EC Eu Eu Eu Eu"},
    {cmd::kToolLine, "du Eu Eu Eu Eu Eu Eu Eu Eu Eu Eu Eu"},
    {cmd::kToolImage, "du Eu Eu Eu Eu Eu Eu Eu Eu Eu Eu Eu"},
    {cmd::kToolText, "d- Eu Eu Eu Eu Eu Eu Eu EC Eu Eu Eu"},
    {cmd::kToolSingleLine, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kToolMultiLine, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kToolEllipse, "du Eu Eu Eu Eu Eu Eu Eu Eu Eu Eu Eu"},
    {cmd::kToolBox, "du Eu Eu Eu Eu Eu Eu Eu Eu Eu Eu Eu"},
    {cmd::kToolTable, "du Eu Eu Eu Eu Eu Eu Eu Eu Eu Eu Eu"},
    {cmd::kToolBarcode2D, "du Eu Eu Eu Eu Eu Eu Eu Eu Eu Eu Eu"},
    {cmd::kToolBarcode, "du Eu Eu Eu Eu Eu Eu Eu Eu Eu Eu Eu"},
    {cmd::kToolDiamond, "du Eu Eu Eu Eu Eu Eu Eu Eu EC EC EC"},
    {cmd::kFontName, "d- E- E- d- E- d- d- E- E- E- E- E-"},
    {cmd::kFontSize, "d- E- E- d- E- d- d- E- E- E- E- E-"},
    {cmd::kBold, "du Eu EC d- Eu d- d- Eu Eu Eu Eu Eu"},
    {cmd::kItalic, "du Eu Eu d- EC d- d- Eu Eu Eu Eu Eu"},
    {cmd::kUnderline, "du Eu Eu d- Eu d- d- Eu Eu Eu Eu Eu"},
    {cmd::kInverse, "du Eu Eu d- Eu d- d- Eu Eu Eu Eu Eu"},
    {cmd::kFontColour, "d- E- E- d- E- d- d- E- E- E- E- E-"},
    {cmd::kBackColour, "d- E- E- d- E- d- d- E- E- E- E- E-"},
    {cmd::kHAlignLeft, "du EC Eu du EC du du EC EC EC EC EC"},
    {cmd::kHAlignCenter, "du Eu EC du Eu du du Eu Eu Eu Eu Eu"},
    {cmd::kHAlignRight, "du Eu Eu du Eu du du Eu Eu Eu Eu Eu"},
    {cmd::kVAlignTop, "du EC Eu du du du du EC EC EC EC EC"},
    {cmd::kVAlignMiddle, "du Eu Eu du du du du Eu Eu Eu Eu Eu"},
    {cmd::kVAlignBottom, "du Eu EC du du du du Eu Eu Eu Eu Eu"},
    {cmd::kLineColour, "d- E- d- E- E- E- E- E- E- E- E- E-"},
    {cmd::kFillColour, "d- E- d- d- E- E- E- E- E- E- E- E-"},
    {cmd::kPenWidth, "d- E- d- E- E- E- E- E- E- E- E- E-"},
    {cmd::kPenStyle, "d- E- d- E- E- E- E- E- E- E- E- E-"},
    {cmd::kCloseAll, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kCloseOthers, "d- d- d- d- d- d- d- d- d- E- E- E-"},
    {cmd::kCloseLeft, "d- d- d- d- d- d- d- d- d- E- d- E-"},
    {cmd::kCloseRight, "d- d- d- d- d- d- d- d- d- E- E- d-"},
    {cmd::kNewWindow, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kWindowList, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kPrintLog, "-- -- -- -- -- -- -- -- -- -- -- --"},
    {cmd::kDataSources, "-- -- -- -- -- -- -- -- -- -- -- --"},
    {cmd::kDataSets, "E- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kPrintSettings, "-- -- -- -- -- -- -- -- -- -- -- --"},
    {cmd::kInsertText, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kInsertMultiline, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kInsertBarcode, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kInsertBarcode2D, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kInsertTable, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kInsertImage, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kInsertLine, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kInsertBox, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kInsertEllipse, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kInsertDiamond, "d- E- E- E- E- E- E- E- E- E- E- E-"},
    {cmd::kAbout, "-- -- -- -- -- -- -- -- -- -- -- --"},
    {cmd::kOnlineHelp, "-- -- -- -- -- -- -- -- -- -- -- --"},
    {205, "-u -u -u -u -u -u -u -u -u -u -u -u"},
    {206, "-u -u -u -u -u -u -u -u -u -u -u -u"},
    {207, "-u -u -u -u -u -u -u -u -u -u -u -u"},
    {208, "-u -u -u -u -u -u -u -u -u -u -u -u"},
    {209, "-u -u -u -u -u -u -u -u -u -u -u -u"},
    {210, "-u -u -u -u -u -u -u -u -u -u -u -u"},
    {211, "-u -u -u -u -u -u -u -u -u -u -u -u"},
    {212, "-u -u -u -u -u -u -u -u -u -u -u -u"},
    {213, "-u -u -u -u -u -u -u -u -u -u -u -u"},
    {214, "-u -u -u -u -u -u -u -u -u -u -u -u"},
    {215, "-C -C -C -C -C -C -C -C -C -u -C -C"},
    {216, "-u -u -u -u -u -u -u -u -u -C -u -u"},
    {217, "-u -u -u -u -u -u -u -u -u -u -u -u"},
    {218, "-u -u -u -u -u -u -u -u -u -u -u -u"},
    {219, "-u -u -u -u -u -u -u -u -u -u -u -u"},
    {cmd::kWindowFirst + 0, "-u -C -C -C -C -C -C -C -C -u -C -u"},
    {cmd::kWindowFirst + 1, "-u -u -u -u -u -u -u -u -u -C -u -u"},
    {cmd::kWindowFirst + 2, "-u -u -u -u -u -u -u -u -u -u -u -C"},
};

TEST(CommandUpdate, EveryCommandInEverySituationAsRecorded) {
    const std::vector<Situation> situations = Situations();
    const std::vector<int> ids = EveryId();
    // Together with the find below, which must succeed for each id, this requires every table id
    // and window entry to have a recorded row and the map to hold no extra rows.
    EXPECT_EQ(ids.size(), kRecorded.size()) << "a command without a recorded row";
    for (int id : ids) {
        const auto recorded = kRecorded.find(id);
        ASSERT_NE(recorded, kRecorded.end()) << id;
        // Each code is two letters followed by a space, so situation i begins at offset 3 * i: the
        // third situation reads characters 6 and 7.
        for (size_t i = 0; i < situations.size(); ++i)
            EXPECT_EQ(Code(Now(id, situations[i])), recorded->second.substr(3 * i, 2))
                << "command " << id << ", " << situations[i].name;
    }
}

// The window menu lists windows, not labels: with the second of two views of the second
// label active, its entry is the one marked.
TEST(CommandUpdate, TheWindowMenuMarksTheActiveViewNotTheActiveLabel) {
    CommandContext context;
    context.label = CommandState{};
    context.documents = 2;
    context.active = 1;
    // Three windows for two labels, so the window index differs from the label index; only the
    // window index decides the mark.
    context.windows = 3;
    context.activeWindow = 2;
    std::string marks;
    // The fourth entry lies beyond the three windows and still comes back unmarked rather than
    // disabled; no entry sets enable.
    for (int i = 0; i < 4; ++i) marks += Code(UpdateCommand(cmd::kWindowFirst + i, context));
    EXPECT_EQ(marks, "-u-u-C-u");
    // Enabled because a label is open, regardless of how many windows it already has.
    EXPECT_EQ(Code(UpdateCommand(cmd::kNewWindow, context)), "E-");
}

} // namespace
} // namespace app
