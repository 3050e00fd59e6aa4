// The library panes and naming dialogs under a private X server, as a new user (an empty
// data folder) would use them: pictures added and dragged onto a design view, a glyph
// dragged, the glyphs laid out to a narrow and a wide pane, a category made and renamed in
// place, a new label named into it.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/FileUtil.h"
#include "core/model/labelfile/LabelFile.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/library/views/IconLibraryPanes.h"
#include "designer/library/views/LabelLibraryPanes.h"
#include "designer/library/views/NamingDialogs.h"
#include "designer/library/views/ThumbnailList.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "testsupport/gui/ChildProcess.h"
#include "testsupport/TempDir.h"

namespace library {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

// Stands in for a design view: records what is dropped on it, centred on the drop point
// in its client coordinates as the view does before the canvas inserts it.
struct DropRecord {
    bool picture = false;
    int width = 0, height = 0;
    wxPoint topLeft;
};

class LibraryXvfb : public wxhost::testing::WxXvfbTest {
protected:
    LibraryXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT, &dialogs::RunningDialog) {}
    void TearDown() override {
        WxXvfbTest::TearDown();
        EXPECT_TRUE(feedback_.events.empty()) << "a message was shown: "
                                              << (feedback_.events.empty() ? "" : std::string(wxString(feedback_.events[0].text).utf8_str()));
    }

    void MoveTo(const wxPoint& p) { WxDriver::MoveTo(p.x, p.y); }

    // Presses on an item of a thumbnail list, drags it in steps to the target and lets go.
    void Drag(ThumbnailList* list, long item, const wxPoint& to) {
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(item, rect));
        const wxPoint from = list->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        // Each step is taken in before the next is sent, as a hand would.
        MoveTo(from);
        app_->Settle();
        Do({"mousedown", "1"});
        app_->Settle();
        for (int step = 1; step <= 8; ++step) {
            MoveTo(from + wxPoint((to.x - from.x) * step / 8, (to.y - from.y) * step / 8));
            app_->Settle();
        }
        Do({"mouseup", "1"});
        app_->Settle();
    }

    // Message boxes are answered without being shown, so a refusal never blocks the test.
    dialogstest::FeedbackRecorder feedback_;
    testsupport::TempDir home_;
    korvex::ProgramPaths paths_{home_.path() / "data", ZVK_SOURCE_RESOURCES_DIR};
};

void WritePicture(const fs::path& file, int width, int height, const char* format) {
    const std::string script = "import sys\nfrom PIL import Image\nImage.new('RGB',(int(sys.argv[2]),int(sys.argv[3])),"
                               "(0,90,200)).save(sys.argv[1],sys.argv[4])\n";
    const auto result = testsupport::RunProgram(
        {"/usr/bin/python3", "-c", script, file.string(), std::to_string(width), std::to_string(height), format}, 20s);
    ASSERT_EQ(result.exitCode, 0) << result.error;
}

TEST_F(LibraryXvfb, PicturesAndGlyphsAreDraggedOntoADesignView) {
    auto* frame = wxhost::testing::NewTestFrame(L"图标库", wxPoint(20, 20), wxSize(900, 560));
    auto* view = new wxPanel(frame, wxID_ANY);
    view->SetBackgroundColour(*wxWHITE);
    std::vector<DropRecord> drops;
    IconDropHost host;
    host.isDropTarget = [view](wxWindow* window) { return window == view; };
    host.dropImage = [&](wxWindow* target, std::unique_ptr<gfx::Bitmap> picture, wxPoint screen) {
        const int w = picture->GetWidth(), h = picture->GetHeight();
        drops.push_back({true, w, h, CentredOn(target->ScreenToClient(screen), w, h)});
    };
    host.dropGlyph = [&](wxWindow* target, std::unique_ptr<gfx::GraphicsPath> outline, wxPoint screen) {
        gfx::RectF bounds;
        outline->GetBounds(&bounds);
        const int w = static_cast<int>(bounds.Width), h = static_cast<int>(bounds.Height);
        drops.push_back({false, w, h, CentredOn(target->ScreenToClient(screen), w, h)});
    };
    auto* pictures = new CUserImageViewLocal(frame, paths_, host);
    auto* glyphs = new CSysImageViewLocal(frame, paths_, host);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(pictures, 0, wxEXPAND);
    sizer->Add(glyphs, 0, wxEXPAND);
    sizer->Add(view, 1, wxEXPAND);
    pictures->SetMinSize(wxSize(230, -1));
    glyphs->SetMinSize(wxSize(230, -1));
    frame->SetSizer(sizer);
    frame->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(frame); }));
    EXPECT_EQ(pictures->List()->GetItemCount(), 0) << "a new user has no pictures";
    EXPECT_GT(glyphs->List()->GetItemCount(), 100);
    EXPECT_EQ(glyphs->List()->GetItemText(0), "1");

    // A PNG and a GIF come in; both are listed.
    const fs::path source = home_ / "pictures";
    fs::create_directories(source);
    WritePicture(source / "tall.png", 30, 120, "PNG");
    WritePicture(source / "wide.gif", 80, 40, "GIF");
    pictures->AddPictures({source / "tall.png", source / "wide.gif"});
    ASSERT_EQ(pictures->List()->GetItemCount(), 2);
    EXPECT_EQ(pictures->List()->GetItemText(0), "tall.png");
    EXPECT_EQ(pictures->List()->GetItemText(1), "wide.gif");
    EXPECT_TRUE(fs::exists(paths_.UserImagesFolder() / "wide.gif"));
    app_->Settle();
    Capture("library-icons.png");

    const wxPoint dropAt = view->ClientToScreen(wxPoint(200, 150));
    Drag(pictures->List(), 1, dropAt);
    ASSERT_EQ(drops.size(), 1u) << "the picture was not dropped";
    EXPECT_TRUE(drops[0].picture);
    EXPECT_EQ(drops[0].width, 80);
    EXPECT_EQ(drops[0].height, 40);
    EXPECT_NEAR(drops[0].topLeft.x, 200 - 40, 2);
    EXPECT_NEAR(drops[0].topLeft.y, 150 - 20, 2);
    EXPECT_FALSE(pictures->Dragging());

    Drag(glyphs->List(), 0, view->ClientToScreen(wxPoint(300, 300)));
    ASSERT_EQ(drops.size(), 2u) << "the glyph was not dropped";
    EXPECT_FALSE(drops[1].picture);
    EXPECT_EQ(std::max(drops[1].width, drops[1].height), 60);

    // Let go outside a design view: nothing is inserted.
    Drag(glyphs->List(), 1, glyphs->List()->GetScreenRect().GetPosition() + wxPoint(5, 5));
    EXPECT_EQ(drops.size(), 2u);

    // A picture that no longer decodes inserts nothing.
    std::ofstream(paths_.UserImagesFolder() / "tall.png", std::ios::trunc) << "broken";
    Drag(pictures->List(), 0, dropAt);
    EXPECT_EQ(drops.size(), 2u);
    Capture("library-icons-dropped.png");
}

// The glyphs fill rows as wide as the pane, a narrow one and a wide one, with no column cut
// off; the rows past the bottom are reached with the wheel.
TEST_F(LibraryXvfb, GlyphsAreLaidOutToThePanesWidthAndScroll) {
    auto* frame = wxhost::testing::NewTestFrame(L"图标库", wxPoint(20, 20), wxSize(700, 520));
    auto* glyphs = new CSysImageViewLocal(frame, paths_, IconDropHost{});
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(glyphs, 0, wxEXPAND);
    sizer->AddStretchSpacer();
    frame->SetSizer(sizer);
    ThumbnailList* list = glyphs->List();
    ASSERT_GT(list->GetItemCount(), 100);

    for (const int width : {160, 420}) {
        glyphs->SetMinSize(wxSize(width, -1));
        frame->Layout();
        frame->Show();
        ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(frame) && glyphs->GetSize().x == width; }));
        app_->Settle();
        const int clientWidth = list->GetClientSize().x;
        const int columns = list->Layout().Columns();
        EXPECT_EQ(columns, std::max(1, clientWidth / list->Layout().CellWidth())) << width;
        EXPECT_GE(columns, width == 160 ? 2 : 5) << width;
        // Every tile of the first row lies wholly inside the list.
        for (long item = 0; item < columns; ++item) {
            wxRect tile;
            ASSERT_TRUE(list->GetItemRect(item, tile));
            EXPECT_GE(tile.x, 0) << width << " item " << item;
            EXPECT_LE(tile.GetRight(), clientWidth - 1) << width << " item " << item;
        }
        // The next item starts the second row.
        wxRect first, wrapped;
        ASSERT_TRUE(list->GetItemRect(0, first));
        ASSERT_TRUE(list->GetItemRect(columns, wrapped));
        EXPECT_EQ(wrapped.x, first.x);
        EXPECT_GT(wrapped.y, first.y);
        Capture(width == 160 ? "library-glyphs-narrow.png" : "library-glyphs-wide.png");
    }

    // The wheel brings the last rows into view.
    EXPECT_GT(list->GetVirtualSize().y, list->GetClientSize().y);
    const wxRect shown = list->GetScreenRect();
    Do({"mousemove", std::to_string(shown.x + shown.width / 2), std::to_string(shown.y + shown.height / 2)});
    for (int i = 0; i < 3; ++i) Do({"click", "--repeat", "10", "5"});
    ASSERT_TRUE(app_->RunUntil([&] { return list->GetViewStart().y > 0; }));
    // A click picks the tile under the pointer in the scrolled list.
    const long under = list->HitTest(list->ScreenToClient(wxPoint(shown.x + shown.width / 2, shown.y + 40)));
    ASSERT_GT(under, 0);
    Do({"mousemove", std::to_string(shown.x + shown.width / 2), std::to_string(shown.y + 40), "click", "1"});
    ASSERT_TRUE(app_->RunUntil([&] { return list->GetSelection() == under; }));
    Capture("library-glyphs-scrolled.png");
}

TEST_F(LibraryXvfb, NewCategoryRenamedInPlaceThenANewLabelIsSavedThere) {
    auto* frame = wxhost::testing::NewTestFrame(L"标签库", wxPoint(20, 20), wxSize(700, 520));
    PendingCategory pending;
    int newLabels = 0;
    std::optional<fs::path> saveTarget;
    LabelPaneHost host;
    host.pending = &pending;
    host.newLabel = [&] { ++newLabels; };
    auto* mine = new CUserLabelViewLocal(frame, paths_, host);
    auto* presets = new CSysLabelViewLocal(frame, paths_, host);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(mine, 1, wxEXPAND);
    sizer->Add(presets, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(frame); }));
    wxTreeCtrl* tree = mine->Tree();
    EXPECT_EQ(tree->GetCount(), 1u) << "a new user's tree shows only the root";
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), L"我的标签");

    // Clicking the selected root does not start editing.
    wxRect rootRect;
    ASSERT_TRUE(tree->GetBoundingRect(tree->GetRootItem(), rootRect, true));
    const wxPoint rootAt = tree->ClientToScreen(rootRect.GetPosition() + wxPoint(8, rootRect.height / 2));
    MoveTo(rootAt);
    Do({"click", "1"});
    // The tree starts an in-place edit from a timer after such a click; none must come.
    app_->RunFor(1500ms);
    EXPECT_EQ(tree->GetEditControl(), nullptr);

    // New category: the folder is made and its name is edited in place at once.
    mine->NewCategory();
    ASSERT_TRUE(fs::is_directory(paths_.UserLabelsFolder() / "新建类别"));
    ASSERT_TRUE(app_->RunUntil([&] {
        return tree->GetEditControl() != nullptr && wxWindow::FindFocus() == tree->GetEditControl();
    })) << "no in-place edit";
    Do({"key", "ctrl+a"});
    Do({"type", "--delay", "40", "Shelf"});
    ASSERT_TRUE(app_->RunUntil([&] { return tree->GetEditControl()->GetValue() == "Shelf"; }));
    app_->Settle();
    Capture("library-rename.png");
    Do({"key", "Return"});
    const fs::path shelf = paths_.UserLabelsFolder() / "Shelf";
    ASSERT_TRUE(app_->RunUntil([&] { return fs::is_directory(shelf); })) << "the category was not renamed";
    EXPECT_FALSE(fs::exists(paths_.UserLabelsFolder() / "新建类别"));
    ASSERT_TRUE(app_->RunUntil([&] { return mine->FindItem(shelf).IsOk(); }));
    const wxTreeItemId shelfItem = mine->FindItem(shelf);
    EXPECT_EQ(tree->GetItemText(shelfItem), "Shelf");

    // New label in that category: the save dialog offers it.
    tree->SelectItem(shelfItem);
    mine->NewLabelInCategory();
    EXPECT_EQ(newLabels, 1);
    EXPECT_EQ(pending.folder, shelf);
    EXPECT_EQ(pending.display, L"我的标签>Shelf");
    wxTheApp->CallAfter([&] {
        dialogs::DialogBase* dialog = nullptr;
        ASSERT_TRUE(app_->RunUntil([&] {
            dialog = wxDynamicCast(dialogs::RunningDialog(), dialogs::DialogBase);
            return dialog != nullptr && wxhost::testing::OnScreen(dialog);
        }));
        EXPECT_TRUE(wxhost::testing::WaitForReady(*session_, *app_, dialog));
        auto* category = wxDynamicCast(dialog->FindWindow(library::naming_ids::kIdCategoryEdit), wxTextCtrl);
        ASSERT_NE(category, nullptr);
        EXPECT_EQ(category->GetValue(), L"我的标签>Shelf");
        Capture("library-save-dialog.png");
        Do({"type", "--delay", "40", "Bin"});
        app_->Settle();
        Do({"key", "Return"});
        EXPECT_TRUE(app_->RunUntil([&] { return !dialog->IsModal(); }));
        if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
    });
    CLabelEditor editor(paths_.UserLabelsFolder(), pending, frame);
    ASSERT_EQ(editor.ShowModal(), wxID_OK);
    EXPECT_EQ(editor.Form().resultPath, shelf / "Bin.qzf");
    EXPECT_EQ(editor.Form().categoryPath, shelf);

    // The context menu of a category opens on a right click.
    wxRect shelfRect;
    ASSERT_TRUE(tree->GetBoundingRect(shelfItem, shelfRect, true));
    // The menu runs a loop of its own: a timer inside it looks at the screen until the menu
    // has been drawn (the screen changed, then stayed), takes the screenshot and closes it.
    bool menuOpen = false, menuClosed = false;
    const auto before = session_->Screen();
    std::optional<testsupport::ScreenImage> last;
    wxTimer closer;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        auto now = session_->Screen();
        const bool drawn = now && before && now->rgb != before->rgb && last && now->rgb == last->rgb;
        last = std::move(now);
        if (!drawn) {
            closer.StartOnce(250); // armed anew after each look, which may be slow
            return;
        }
        Capture("library-context-menu.png");
        Do({"key", "Escape"});
    });
    mine->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
        menuOpen = true;
        closer.StartOnce(250);
        e.Skip();
    });
    mine->Bind(wxEVT_MENU_CLOSE, [&](wxMenuEvent& e) {
        menuClosed = true;
        e.Skip();
    });
    MoveTo(tree->ClientToScreen(shelfRect.GetPosition() + wxPoint(10, shelfRect.height / 2)));
    Do({"click", "3"});
    EXPECT_TRUE(app_->RunUntil([&] { return menuOpen && menuClosed; })) << "no context menu";
    EXPECT_EQ(tree->GetSelection(), shelfItem);
    closer.Stop();
    app_->Settle();
}

// Waits inside a modal loop for the running dialog of that type to be drawn on the screen.
template <class Dialog>
Dialog* WaitForDialog(testsupport::XSession& session, wxhost::testing::WxTestApp& app) {
    Dialog* dialog = nullptr;
    app.RunUntil([&] {
        dialog = dynamic_cast<Dialog*>(dialogs::RunningDialog());
        return dialog != nullptr && wxhost::testing::OnScreen(dialog);
    });
    if (dialog != nullptr) {
        EXPECT_TRUE(wxhost::testing::WaitForDrawn(session, app, dialog));
    }
    return dialog;
}

TEST_F(LibraryXvfb, PresetCopiedIntoAPickedCategoryUnderAnotherName) {
    const fs::path preset = paths_.SysLabelsFolder() / "商品" / "价格标签.qzf";
    ASSERT_TRUE(fs::exists(preset));
    const fs::path category = paths_.UserLabelsFolder() / "A";
    fs::create_directories(category / "B");
    fs::copy_file(preset, category / "价格标签.qzf");
    auto* frame = wxhost::testing::NewTestFrame(L"预置标签", wxPoint(20, 20), wxSize(400, 480));
    int refreshed = 0;
    LabelPaneHost host;
    host.userLabelsChanged = [&] { ++refreshed; };
    auto* presets = new CSysLabelViewLocal(frame, paths_, host);
    frame->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(frame); }));
    const wxTreeItemId item = presets->FindItem(preset);
    ASSERT_TRUE(item.IsOk());
    presets->Tree()->SelectItem(item);

    bool pickerDone = false, copyNamed = false;
    wxTheApp->CallAfter([&] {
        auto* picker = WaitForDialog<CClassTreeLocal>(*session_, *app_);
        ASSERT_NE(picker, nullptr) << "no category picker";
        wxTreeCtrl* tree = picker->Tree();
        const wxTreeItemId root = tree->GetRootItem();
        EXPECT_EQ(tree->GetItemText(root), L"我的标签");
        wxTreeItemIdValue cookie;
        const wxTreeItemId a = tree->GetFirstChild(root, cookie);
        ASSERT_TRUE(a.IsOk());
        EXPECT_EQ(tree->GetItemText(a), "A");
        Capture("library-picker.png");
        wxRect rect;
        ASSERT_TRUE(tree->GetBoundingRect(a, rect, true));
        MoveTo(tree->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
        Do({"click", "--repeat", "2", "--delay", "80", "1"});
        pickerDone = app_->RunUntil([&] { return !picker->IsModal(); });
        if (picker->IsModal()) picker->EndModal(wxID_CANCEL);
    });
    // The name is taken in A: the copy-name dialog comes next, once the picker's loop ended.
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        auto* dialog = dynamic_cast<CCopyDlg*>(dialogs::RunningDialog());
        if (dialog == nullptr || !wxhost::testing::OnScreen(dialog)) return;
        poll.Stop();
        {
            EXPECT_TRUE(wxhost::testing::WaitForReady(*session_, *app_, dialog));
            auto* edit = wxDynamicCast(dialog->FindWindow(kCopyNameEditId), wxTextCtrl);
            if (edit == nullptr) {
                ADD_FAILURE() << "no name edit";
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            EXPECT_EQ(edit->GetValue(), L"价格标签");
            Capture("library-copy-name.png");
            Do({"key", "ctrl+a"});
            Do({"type", "--delay", "40", "Copy"});
            app_->Settle();
            Do({"key", "Return"});
            copyNamed = app_->RunUntil([&] { return !dialog->IsModal(); });
            if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
        }
    });
    poll.Start(100);
    presets->Copy();
    poll.Stop();
    EXPECT_TRUE(pickerDone) << "a double click did not accept the category";
    EXPECT_TRUE(copyNamed);
    EXPECT_TRUE(fs::exists(category / "Copy.qzf"));
    EXPECT_EQ(refreshed, 1);
    std::wstring source, copy;
    ASSERT_TRUE(korvex::ReadLabelGuid(korvex::PathToWide(preset), source));
    ASSERT_TRUE(korvex::ReadLabelGuid(korvex::PathToWide(category / "Copy.qzf"), copy));
    EXPECT_NE(source, copy);
}

} // namespace
} // namespace library
