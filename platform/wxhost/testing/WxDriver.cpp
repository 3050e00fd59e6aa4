/*
 * Drives the wx windows made in this process. Each click first runs idle work, then aims at the
 * middle of a window, or of a list row or cell as wx lays it out, converts it to screen
 * coordinates and sends it through the base Driver. A modal dialog is scripted by queuing its
 * script, through CallAfter or a repeating timer, before the dialog opens, so the script runs
 * inside that dialog's own modal loop and cancels any dialog it leaves modal. WxXvfbTest attaches
 * the driver to the environment's display and app for each test and closes the test's windows
 * afterwards.
 */
#include "platform/wxhost/testing/WxDriver.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include <cstdio>

namespace wxhost::testing {

void WxDriver::Attach(testsupport::XSession& session, WxTestApp& app, std::filesystem::path output,
                      DialogFinder runningDialog) {
    Driver::Attach(session, std::move(output));
    app_ = &app;
    runningDialog_ = std::move(runningDialog);
}

void WxDriver::CatchUp() {
    if (wxTheApp != nullptr) wxTheApp->ProcessIdle();
}

void WxDriver::Click(const wxWindow* window) {
    if (window == nullptr) {
        ADD_FAILURE() << "no window to click";
        return;
    }
    CatchUp();
    ClickAt(window->GetScreenRect());
}

// A rectangle at (100, 40) that is 200 by 30 is clicked at (200, 55).
void WxDriver::ClickAt(const wxRect& screen) { ClickAt(screen.x + screen.width / 2, screen.y + screen.height / 2); }

void WxDriver::ClickAt(const wxPoint& screen) { ClickAt(screen.x, screen.y); }

void WxDriver::ClickAt(int x, int y) {
    CatchUp();
    Driver::ClickAt(x, y);
}

void WxDriver::ClickRow(wxListCtrl* list, long row, int fromLeft) {
    CatchUp();
    wxRect rect;
    if (list == nullptr || !list->GetItemRect(row, rect)) {
        ADD_FAILURE() << "no row " << row;
        return;
    }
    // A negative fromLeft aims at the row's middle. Otherwise x lies fromLeft pixels right of the
    // row's left edge, in the list's client coordinates.
    const int x = fromLeft < 0 ? rect.x + rect.width / 2 : rect.x + fromLeft;
    ClickAt(list->ClientToScreen(wxPoint(x, rect.y + rect.height / 2)));
}

void WxDriver::ClickCell(wxListCtrl* list, wxWindow* itemArea, long row, int column) {
    CatchUp();
    wxRect cell;
    if (list == nullptr || itemArea == nullptr || !list->GetSubItemRect(row, column, cell, wxLIST_RECT_BOUNDS)) {
        ADD_FAILURE() << "no cell " << row << ", " << column;
        return;
    }
    // GetSubItemRect gives the cell in the list's coordinates. Subtracting itemArea's position
    // within its parent moves the cell into itemArea's client area before it is converted to the
    // screen.
    cell.Offset(-itemArea->GetPosition());
    ClickAt(itemArea->ClientToScreen(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2)));
}

void WxDriver::ClickTreeItem(wxTreeCtrl* tree, const wxString& text) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie)) {
        if (tree->GetItemText(item) != text) continue;
        // The item is scrolled into view and the app settled first, so GetBoundingRect reports
        // where the item is drawn now. With the last argument true it gives the label's rectangle,
        // and the click lands 10 pixels into that label.
        tree->EnsureVisible(item);
        app_->Settle();
        wxRect r;
        ASSERT_TRUE(tree->GetBoundingRect(item, r, true));
        ClickAt(tree->ClientToScreen(wxPoint(r.x + 10, r.y + r.height / 2)));
        ASSERT_TRUE(app_->RunUntil([&] { return tree->GetSelection() == item; })) << text;
        app_->Settle();
        return;
    }
    FAIL() << "no tree item " << text;
}

void WxDriver::TypeInto(wxTextCtrl* edit, const std::string& text) {
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    ASSERT_TRUE(app_->RunUntil([&] { return wxWindow::FindFocus() == edit; })) << "the edit took no focus";
    // Ctrl+A followed by BackSpace clears whatever the edit held, so the typed text replaces it.
    // The wait then compares the edit's value with the UTF-8 text.
    Do({"key", "ctrl+a", "BackSpace"});
    Type(text);
    ASSERT_TRUE(app_->RunUntil([&] { return edit->GetValue() == wxString::FromUTF8(text); })) << edit->GetValue();
}

bool WxDriver::HasFocusIn(const wxWindow* dialog) const {
    // ReadyNow reads the screen through session_, so this needs Attach to have run.
    return dialog != nullptr && bool(wxhost::testing::ReadyNow(*session_, dialog));
}

std::optional<testsupport::ScreenImage> WxDriver::CaptureDrawn(const std::string& name,
                                                  std::initializer_list<const wxWindow*> windows) {
    std::string error;
    auto screen = wxhost::testing::CaptureDrawn(*session_, *app_, Output() / name, windows, &error);
    EXPECT_TRUE(screen.has_value()) << error;
    if (!screen) return screen;
    std::printf("screenshot: %s\n", (Output() / name).c_str());
    for (const wxWindow* window : windows) EXPECT_TRUE(DrawnOnScreen(*screen, window)) << name;
    return screen;
}

wxWindow* WxDriver::RunningDialog() const {
    if (runningDialog_) return runningDialog_();
    // The newest shown modal dialog: an inner dialog is made after the one that opens it.
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it) {
        auto* dialog = wxDynamicCast(*it, wxDialog);
        if (dialog != nullptr && dialog->IsModal()) return dialog;
    }
    return nullptr;
}

int WxDriver::RunModal(const std::function<int()>& open, const std::function<void(wxDialog&)>& script) {
    bool ran = false;
    // ran is set only once the script has run from inside the dialog's loop, and the EXPECT_TRUE
    // after open() returns checks it.
    wxTheApp->CallAfter([&] { ran = RunScript(nullptr, script); });
    const int result = open();
    EXPECT_TRUE(ran);
    return result;
}

void WxDriver::RunInner(wxDialog& outer, int buttonId, const std::function<void(wxDialog&)>& script) {
    bool ran = false;
    auto* button = outer.FindWindow(buttonId);
    ASSERT_NE(button, nullptr);
    // Queued by the button's own click, so the script runs once the inner loop has started.
    auto queue = [&](wxCommandEvent& event) {
        wxTheApp->CallAfter([&] { ran = RunScript(&outer, script); });
        event.Skip();
    };
    // The handler is bound just before this click and unbound after the wait, so only this click
    // queues the script. event.Skip lets the button's own handler go on and open the inner dialog.
    button->Bind(wxEVT_BUTTON, queue);
    Click(button);
    // RunUntil turns the loop that receives the click. The inner modal loop starts from inside it,
    // and the queued script runs in that inner loop.
    EXPECT_TRUE(app_->RunUntil([&] { return ran; })) << "the inner dialog did not run";
    button->Unbind(wxEVT_BUTTON, queue);
}

bool WxDriver::RunScript(wxDialog* outer, const std::function<void(wxDialog&)>& script) {
    wxDialog* dialog = nullptr;
    // The wait is for a modal dialog other than outer that X has mapped and whose top-level window
    // holds wx's focus. With outer null, any running dialog qualifies.
    const bool shown = app_->RunUntil([&] {
        dialog = wxDynamicCast(RunningDialog(), wxDialog);
        wxWindow* focus = wxWindow::FindFocus();
        return dialog != nullptr && dialog != outer && wxhost::testing::OnScreen(dialog) && focus != nullptr &&
               wxGetTopLevelParent(focus) == dialog;
    });
    EXPECT_TRUE(shown) << "the dialog did not come up with the focus";
    // When no new dialog came up there is nothing to script, and the failure has already been
    // recorded above.
    if (dialog == nullptr || dialog == outer) return true;
    EXPECT_TRUE(wxhost::testing::WaitForReady(*session_, *app_, dialog));
    script(*dialog);
    if (dialog->IsModal()) {
        ADD_FAILURE() << "the script left the dialog open";
        dialog->EndModal(wxID_CANCEL);
    }
    return true;
}

void WxDriver::WatchFor(std::function<wxDialog*()> find, std::function<void(wxDialog&)> script, bool& done) {
    // Each timer lives in timers_ until Detach, which keeps the raw pointer in the handler valid.
    // The 20 ms ticks fire in whichever event loop is running, modal ones included.
    auto* timer = timers_.emplace_back(std::make_unique<wxTimer>()).get();
    timer->Bind(wxEVT_TIMER, [this, timer, find, script, &done](wxTimerEvent&) {
        wxDialog* dialog = find();
        if (dialog == nullptr || !wxhost::testing::OnScreen(dialog)) return;
        // The timer stops before the script runs: the waits that follow turn the event loop, which
        // would otherwise fire this handler again and run the script twice.
        timer->Stop();
        EXPECT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, dialog));
        script(*dialog);
        if (dialog->IsModal()) {
            ADD_FAILURE() << "the script left the dialog open";
            dialog->EndModal(wxID_CANCEL);
        }
        done = true;
    });
    timer->Start(20);
}

bool WxDriver::WaitForEnd(wxDialog& dialog) {
    return app_->RunUntil([&] { return !dialog.IsModal(); });
}

// Destroying the timers stops them and drops their handlers, which hold references to the done
// flags of the calls that made them.
void WxDriver::Detach() { timers_.clear(); }

bool ClipboardOffersText() {
    wxClipboardLocker locker;
    // When the clipboard cannot be opened, the locker tests false and the formats are never asked
    // about.
    return !!locker && wxTheClipboard->IsSupported(wxDF_UNICODETEXT);
}

void WxXvfbTest::SetUp() {
    // When the environment has no display, the test skips or fails here, before anything is
    // attached.
    ZVK_REQUIRE_GUI();
    Attach(*GuiEnvironment::session(), *GuiEnvironment::app(), outputFolder_,
           finder_);
}

void WxXvfbTest::TearDown() {
    Detach();
    // app_ stays null when SetUp ended before Attach, and gtest still runs TearDown after a skip
    // in SetUp.
    if (app_ != nullptr) app_->CloseWindows();
}

} // namespace wxhost::testing
