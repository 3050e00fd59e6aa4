// Inserts and edits through element dialogs answered by the test, the message boxes they
// show and the resize cursors, without a display.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "base/FileUtil.h"
#include "core/model/elements/Barcode.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Table.h"
#include "core/ui/UICanvas.h"
#include "core/ui/UIManager.h"
#include "core/ui/testing/CanvasProbe.h"
#include "core/ui/testing/FakeElementDialogs.h"
#include "core/ui/testing/UITestSupport.h"
#include "platform/graphics/Bitmap.h"
#include "testsupport/TempDir.h"

using namespace korvex;

namespace {

::testing::Environment* const kNoDisplay = ::testing::AddGlobalTestEnvironment(new uitest::NoDisplay);

// The page set here is what the dialogs are shown with: the log entries "NewTable 6000x4000" and
// "NewBarcode 203" further down echo its width, height and dpi.
struct Rig {
    Rig() {
        // Routing the manager's input to the canvas is what lets OnDoubleClick on the manager
        // reach the canvas' element editors in the double-click test.
        manager.root = &canvas;
        DPaper p;
        p.width = 6000;
        p.height = 4000;
        p.dpi = 203;
        canvas.SetPaper(p);
        // The canvas is given the fakes' addresses; dialogs and prompts are declared before
        // manager and canvas, so they are built first and destroyed last, and outlive the canvas
        // that points to them.
        canvas.SetDialogs(&dialogs);
        canvas.SetPrompts(&prompts);
        // Gives the window-less manager an area; the double-click test turns page points into
        // screen points through the canvas' viewRect, pageRect and Scale().
        manager.SetSize(800, 600);
    }
    // Hands ownership to the design and returns the typed pointer, which stays usable while the
    // design holds the element.
    template <class T>
    T* Add(std::unique_ptr<T> e) {
        T* raw = e.get();
        canvas.GetDesign().Insert(std::move(e));
        return raw;
    }
    uitest::FakeElementDialogs dialogs;
    uitest::ScriptedPrompts prompts;
    UIManager manager;
    // Declared after manager because its initializer takes the manager's address.
    uitest::ProbeCanvas canvas{&manager};
};

} // namespace

// A new table starts at 1 mm, 1 mm wherever the click was, with the dialog's grid; it is
// the only selected element and one "added" snapshot. Cancel adds nothing.
TEST(CanvasInsert, TableStartsAtOneMillimetreWhateverTheClick) {
    // Two clicks far apart, one at the origin, must give the same table position, so the click
    // cannot be what places it.
    for (const POINT click : {POINT{0, 0}, POINT{4321, 2345}}) {
        Rig rig;
        const size_t history = rig.canvas.GetDesign().History().size();
        // No table answer is scripted yet, so the dialog counts as cancelled: false and an empty
        // design.
        EXPECT_FALSE(rig.canvas.InsertTable(&click));
        EXPECT_TRUE(rig.canvas.GetDesign().Elements().empty());

        // Of these values the test checks rows 3, columns 2, the 800 width given to every column
        // and the angle 90.
        rig.dialogs.table = TableDialogResult{3, 2, 800, 500, 30, 0xFF, 0xFF00, 2, 90};
        ASSERT_TRUE(rig.canvas.InsertTable(&click));
        // Both calls opened the dialog, the cancelled one included, each with the page's 6000 x
        // 4000.
        EXPECT_EQ(rig.dialogs.log, (std::vector<std::string>{"NewTable 6000x4000", "NewTable 6000x4000"}));
        ASSERT_EQ(rig.canvas.GetDesign().Elements().size(), 1u);
        auto* table = dynamic_cast<DTable*>(rig.canvas.GetDesign().Elements().begin()->second.get());
        ASSERT_NE(table, nullptr);
        // 100 is 1 mm in the design's 0.01 mm units.
        EXPECT_EQ(table->x, 100);
        EXPECT_EQ(table->y, 100);
        EXPECT_EQ(table->rows, 3);
        EXPECT_EQ(table->columns, 2);
        // Two columns, each 800 wide.
        EXPECT_EQ(table->columnWidths, (std::vector<int32_t>{800, 800}));
        EXPECT_EQ(table->angle, 90);
        ASSERT_EQ(rig.canvas.GetDesign().Selection().size(), 1u);
        EXPECT_EQ(rig.canvas.GetDesign().Selection().begin()->second, table);
        EXPECT_EQ(rig.canvas.GetDesign().History().size(), history + 1);
        EXPECT_EQ(rig.canvas.GetDesign().History().back()->kind, kUndoAdded);
    }
}

// A picture file that does not decode shows the message and adds nothing; a picture shows
// at its pixel size at the current zoom and is kept in the canvas' list.
TEST(CanvasInsert, ImageLoadsThroughTheBitmapLayerOrSaysItFailed) {
    testsupport::TempDir dir;
    const auto junk = dir / "broken.PNG";
    // Text behind a .PNG name: the extension alone does not make a decodable picture.
    std::ofstream(junk) << "not a picture";
    const auto good = dir / "pic.PNG";
    {
        // A 40 x 20 bitmap encoded through the same graphics layer, so its pixel size is known for
        // the size check.
        gfx::Bitmap picture(40, 20);
        std::vector<uint8_t> png;
        ASSERT_EQ(picture.SavePng(png), gfx::Ok);
        std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    }
    const POINT at{250, 300};
    struct Case {
        std::filesystem::path file;
        bool inserted;
    };
    // An undecodable file, a file that does not exist and a good picture; both failures must look
    // the same to the user.
    for (const Case& c : {Case{junk, false}, Case{dir / "missing.png", false}, Case{good, true}}) {
        SCOPED_TRACE(c.file.string());
        Rig rig;
        rig.dialogs.pictureFile = PathToWide(c.file);
        EXPECT_EQ(rig.canvas.InsertImage(&at), c.inserted);
        if (!c.inserted) {
            // Exactly one message per failure, whether the file is missing or merely unreadable.
            EXPECT_EQ(rig.prompts.shown, std::vector<std::wstring>{L"图片加载失败！"});
            EXPECT_TRUE(rig.canvas.GetDesign().Elements().empty());
            continue;
        }
        EXPECT_TRUE(rig.prompts.shown.empty());
        ASSERT_EQ(rig.canvas.GetDesign().Elements().size(), 1u);
        auto* image = dynamic_cast<DImage*>(rig.canvas.GetDesign().Elements().begin()->second.get());
        ASSERT_NE(image, nullptr);
        // The expected size comes from the canvas' own conversion of 40 x 20 pixels, so the check
        // holds at whatever zoom the rig has.
        POINT size{40, 20};
        rig.canvas.SizeToDocument(&size);
        EXPECT_EQ(image->x, 250);
        EXPECT_EQ(image->y, 300);
        EXPECT_EQ(image->width, size.x);
        EXPECT_EQ(image->height, size.y);
        ASSERT_EQ(rig.canvas.GetDesign().Pictures().size(), 1u);
        // The pointer in the canvas' list is the very bitmap the element draws.
        EXPECT_EQ(rig.canvas.GetDesign().Pictures()[0], image->bitmap);
    }
}

// Codes without content are not made.
TEST(CanvasInsert, BarcodeWithoutContentAddsNothing) {
    Rig rig;
    const POINT at{10, 10};
    // Default-built results carry no content; each refusal still opened its dialog once, as the
    // log shows, and only the linear code's dialog is given the dpi.
    rig.dialogs.barcode = BarcodeDialogResult{};
    EXPECT_FALSE(rig.canvas.InsertBarcode(&at));
    rig.dialogs.barcode2D = Barcode2DDialogResult{};
    EXPECT_FALSE(rig.canvas.InsertBarcode2D(&at));
    EXPECT_TRUE(rig.canvas.GetDesign().Elements().empty());
    EXPECT_EQ(rig.dialogs.log, (std::vector<std::string>{"NewBarcode 203", "NewBarcode2D"}));
}

// The corner radius of an edited rectangle lies between 0 and half its smaller side.
TEST(CanvasEdit, BoxRadiusIsKeptWithinHalfTheSmallerSide) {
    struct Case {
        int requested, stored;
    };
    // The box is 1000 x 600, so the bound is 300: 400 is cut to 300, 300 and 120 stay as asked,
    // and -5 is raised to 0.
    for (const Case& c : {Case{400, 300}, Case{300, 300}, Case{120, 120}, Case{-5, 0}}) {
        SCOPED_TRACE(c.requested);
        Rig rig;
        const POINT a{0, 0};
        const POINT b{1000, 600};
        DBox* box = rig.Add(std::make_unique<DBox>(rig.canvas.GetDesign().ElementPage(), &a, &b));
        // Angle 45 and fill 0x00FF00 are checked as well, so the dialog's other values are taken
        // along with the clamped radius.
        rig.dialogs.shape = ShapeDialogResult{45, 30, c.requested, 0x0000FF, 0x00FF00, 1};
        ASSERT_TRUE(rig.canvas.EditBox(box));
        EXPECT_EQ(box->cornerRadius, c.stored);
        EXPECT_EQ(box->angle, 45);
        EXPECT_EQ(box->fillColour, 0x00FF00);
    }
}

// A double click in the view opens the editor of the topmost element under it, or the
// page's on an empty spot; an accepted editor leaves one "format" snapshot and tells the
// properties listener. A cancelled editor, an element whose class does not match its type
// code and a click outside the view change nothing.
TEST(CanvasEdit, DoubleClickOpensTheEditorOfTheElementUnderIt) {
    // MismatchedBox is a DBox whose type code is changed to kTypeEllipse; no editor is opened for
    // it.
    enum class Shape { Box, Ellipse, Diamond, Line, MismatchedBox };
    struct Case {
        const char* name;
        std::vector<Shape> shapes; // all over (1000, 1000) - (2000, 2000), later ones on top
        POINT click;               // in 0.01 mm, or screen pixels when onScreen
        bool onScreen;
        bool answered;
        std::vector<std::string> log;
        bool changed;
    } cases[] = {
        {"box", {Shape::Box}, {1500, 1500}, false, true, {"EditBox"}, true},
        {"ellipse", {Shape::Ellipse}, {1500, 1500}, false, true, {"EditEllipse"}, true},
        {"diamond", {Shape::Diamond}, {1500, 1500}, false, true, {"EditDiamond"}, true},
        {"line", {Shape::Line}, {1500, 1500}, false, true, {"EditLine"}, true},
        {"topmost wins", {Shape::Ellipse, Shape::Box}, {1500, 1500}, false, true, {"EditBox"}, true},
        {"cancelled", {Shape::Box}, {1500, 1500}, false, false, {"EditBox"}, false},
        {"class and type differ", {Shape::MismatchedBox}, {1500, 1500}, false, true, {}, false},
        {"empty spot", {Shape::Box}, {4000, 3000}, false, false, {"EditPaper"}, false},
        {"on the ruler", {Shape::Box}, {3, 3}, true, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        struct Listener : OnPropetiesChangedListener {
            void OnPropetiesChanged(UIControl*) override { ++calls; }
            int calls = 0;
        } listener;
        rig.canvas.SetPropertiesListener(&listener);
        // The line runs from m1 to m2 along y = 1500, so the click at (1500, 1500) lies on it just
        // as it lies inside the other shapes.
        const POINT a{1000, 1000}, b{2000, 2000}, m1{1000, 1500}, m2{2000, 1500};
        DPaper* paper = rig.canvas.GetDesign().ElementPage();
        for (Shape shape : c.shapes) {
            switch (shape) {
            case Shape::Box:
                rig.Add(std::make_unique<DBox>(paper, &a, &b));
                break;
            case Shape::Ellipse:
                rig.Add(std::make_unique<DEllipse>(paper, &a, &b));
                break;
            case Shape::Diamond:
                rig.Add(std::make_unique<DDiamond>(paper, &a, &b));
                break;
            case Shape::Line:
                rig.Add(std::make_unique<DLine>(paper, &m1, &m2));
                break;
            case Shape::MismatchedBox:
                rig.Add(std::make_unique<DBox>(paper, &a, &b))->type = kTypeEllipse;
                break;
            }
        }
        if (c.answered) {
            // Both editors' answers set thickness 77; finding 77 on the top element afterwards is
            // the proof that an editor was accepted.
            rig.dialogs.shape = ShapeDialogResult{0, 77, 0, 0x0000FF, -1, 0};
            rig.dialogs.line = LineDialogResult{77, 0x0000FF, 0};
        }
        // A starting snapshot is taken before the history size is read, so only what the double
        // click adds is counted.
        rig.canvas.PushUndo(kUndoLoaded);
        const size_t history = rig.canvas.GetDesign().History().size();

        POINT click = c.click;
        // Page points in 0.01 mm become screen pixels: view origin plus the page's offset in the
        // view plus the point times Scale(), truncated. The ruler case skips this and clicks the
        // screen point (3, 3) as given.
        if (!c.onScreen) {
            const RECT view = rig.canvas.viewRect;
            const RECT page = rig.canvas.pageRect;
            const float scale = rig.canvas.Scale();
            click = {view.left + page.left + static_cast<int>(c.click.x * scale),
                     view.top + page.top + static_cast<int>(c.click.y * scale)};
        }
        rig.manager.OnDoubleClick(click);

        EXPECT_EQ(rig.dialogs.log, c.log);
        EXPECT_EQ(rig.canvas.GetDesign().History().size(), history + (c.changed ? 1 : 0));
        EXPECT_EQ(listener.calls, c.changed ? 1 : 0);
        // The last entry of the element map is the element added last, the one the "topmost wins"
        // case expects to be edited.
        const DElement* top = rig.canvas.GetDesign().Elements().rbegin()->second.get();
        int32_t thickness = 0;
        if (auto* x = dynamic_cast<const DBox*>(top)) thickness = x->thickness;
        if (auto* x = dynamic_cast<const DEllipse*>(top)) thickness = x->thickness;
        if (auto* x = dynamic_cast<const DDiamond*>(top)) thickness = x->thickness;
        if (auto* x = dynamic_cast<const DLine*>(top)) thickness = x->thickness;
        EXPECT_EQ(thickness == 77, c.changed);
        // The listener is declared after rig in the loop body and so is destroyed before it; the
        // canvas must drop the pointer first.
        rig.canvas.SetPropertiesListener(nullptr);
    }
}

// A text left with neither a content nor a data-source name is not touched; one with a
// name takes the dialog's values.
TEST(CanvasEdit, TextWithoutContentOrNameIsLeftAlone) {
    Rig rig;
    auto* text = rig.Add(std::make_unique<DLabelSingleline>(rig.canvas.GetDesign().ElementPage()));
    text->content = L"ABC";
    // A default text answer with only angle and colour filled in; its content and data field stay
    // empty.
    TextDialogResult emptied;
    emptied.angle = 90;
    emptied.fontColour = 0xFF;
    // The same font as the element, so the font is no difference between element and answer.
    emptied.font = text->font;
    rig.dialogs.text = emptied;
    // With content and data field empty in the answer and no name on the element, the edit is
    // refused and even the angle stays 0.
    EXPECT_FALSE(rig.canvas.EditLabel(text));
    EXPECT_EQ(text->content, L"ABC");
    EXPECT_EQ(text->angle, 0);

    // Only the element's own name differs from the first call; now the answer is taken whole, its
    // empty content and empty name included.
    text->dataField = L"name";
    EXPECT_TRUE(rig.canvas.EditLabel(text));
    EXPECT_EQ(text->content, L"");
    EXPECT_EQ(text->angle, 90);
    EXPECT_EQ(text->fontColour, 0xFF);
    EXPECT_EQ(text->dataField, L"");
}

// The paper dialog: the same dpi changes the page; another dpi asks first and No keeps the
// page as it was.
TEST(CanvasEdit, PaperWithAnotherDpiAsksFirst) {
    struct Case {
        int dpi;
        std::deque<bool> answers;
        bool changed;
        size_t questions;
    };
    // Same dpi: no question. Another dpi answered No: one question and nothing changed. Answered
    // Yes: one question and the page changes.
    const Case cases[] = {{203, {}, true, 0}, {300, {false}, false, 1}, {300, {true}, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        Rig rig;
        // No paper answer is scripted yet, so this first call is a cancel.
        EXPECT_FALSE(rig.canvas.EditPaper()); // cancelled
        // Starts from the current page so that only width, rows and dpi differ in the answer.
        PaperDialogResult r{rig.canvas.GetDesign().Paper()};
        r.page.width = 7000;
        r.page.rows = 2;
        r.page.dpi = c.dpi;
        rig.dialogs.paper = r;
        // The prompts hand out these answers in order, one per question asked.
        rig.prompts.answers = c.answers;
        EXPECT_EQ(rig.canvas.EditPaper(), c.changed);
        EXPECT_EQ(rig.prompts.asked.size(), c.questions);
        for (const auto& q : rig.prompts.asked) EXPECT_EQ(q, L"修改DPI可能导致部分控件失真，是否继续？");
        // 6000, 1 and 203 are the rig's page before any change.
        EXPECT_EQ(rig.canvas.GetDesign().Paper().width, c.changed ? 7000 : 6000);
        EXPECT_EQ(rig.canvas.GetDesign().Paper().rows, c.changed ? 2 : 1);
        EXPECT_EQ(rig.canvas.GetDesign().Paper().dpi, c.changed ? c.dpi : 203);
    }
}

// Handle kinds to cursors.
TEST(CanvasCursor, ResizeCursorByHandleKind) {
    using host::Cursor;
    // Kinds 0 to 7 go round the four resize cursors twice in the same order; 9 and 10 take the
    // vertical and horizontal ones, 8 the move-all cursor, and kinds out of range fall back to the
    // arrow.
    const std::pair<int, Cursor> cases[] = {
        {0, Cursor::SizeNWSE}, {4, Cursor::SizeNWSE}, {1, Cursor::SizeNS}, {5, Cursor::SizeNS}, {9, Cursor::SizeNS},
        {2, Cursor::SizeNESW}, {6, Cursor::SizeNESW}, {3, Cursor::SizeWE}, {7, Cursor::SizeWE}, {10, Cursor::SizeWE},
        {8, Cursor::SizeAll},  {-1, Cursor::Arrow},   {11, Cursor::Arrow},
    };
    // Streaming the kind names the failing case.
    for (const auto& [kind, cursor] : cases) EXPECT_EQ(ResizeCursor(kind), cursor) << kind;
}
