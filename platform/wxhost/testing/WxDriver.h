#pragma once
// The driver for windows this test process makes with wx on the rig's display: clicks on a
// window, a list row or cell as the toolkit lays them out, typing into an edit, and scripts
// run inside a dialog's modal loop once the dialog is on the screen. Each waits for its
// condition through the test application's event loop, with the rig's patience.

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "testsupport/gui/Driver.h"

class wxListCtrl;
class wxTextCtrl;
class wxTreeCtrl;

namespace wxhost::testing {

class WxDriver : public testsupport::Driver {
public:
    // The innermost dialog running modally, as the program under test keeps it; null when
    // none runs. Without it the newest modal wx dialog is taken.
    using DialogFinder = std::function<wxWindow*()>;

    void Attach(testsupport::XSession& session, WxTestApp& app, std::filesystem::path output,
                DialogFinder runningDialog = {});

    // The middle of the window, of a rectangle on the screen, a point on the screen. Each
    // click first lets the windows do what they leave for idle time: wx lays a list's new
    // rows out then, and until it has the list drops the clicks it gets.
    void Click(const wxWindow* window);
    void ClickAt(const wxRect& screen);
    void ClickAt(const wxPoint& screen);
    void ClickAt(int x, int y);
    // A row of a list: its middle, or fromLeft pixels into it.
    void ClickRow(wxListCtrl* list, long row, int fromLeft = -1);
    // A cell of a list whose rows are drawn in itemArea (the list's own rectangles are
    // moved into it).
    void ClickCell(wxListCtrl* list, wxWindow* itemArea, long row, int column);
    // Clicks the top-level item of the tree with this text and waits until it is selected.
    void ClickTreeItem(wxTreeCtrl* tree, const wxString& text);
    // Gives the edit the focus, selects its text and types over it, and waits until the
    // edit shows what was typed.
    void TypeInto(wxTextCtrl* edit, const std::string& text);
    // Shown, drawn where it lies, active and holding the focus: clicks and keys reach it.
    bool HasFocusIn(const wxWindow* dialog) const;
    // A screenshot once the windows are drawn; each must show on it.
    std::optional<testsupport::ScreenImage> CaptureDrawn(const std::string& name, std::initializer_list<const wxWindow*> windows);

    wxWindow* RunningDialog() const;
    template <typename T>
    T* Running() const {
        return dynamic_cast<T*>(RunningDialog());
    }
    template <typename T>
    static T* Find(wxWindow* parent, int id) {
        return parent == nullptr ? nullptr : dynamic_cast<T*>(parent->FindWindow(id));
    }

    // Runs open(), which shows a dialog modally, and script inside its modal loop once the
    // dialog is on the screen with the focus. A script that leaves the dialog open fails
    // the test and the dialog is cancelled, so the test never hangs.
    int RunModal(const std::function<int()>& open, const std::function<void(wxDialog&)>& script);
    // Presses the button of a running dialog that opens another one and runs script in
    // the inner dialog's modal loop once it is up.
    void RunInner(wxDialog& outer, int buttonId, const std::function<void(wxDialog&)>& script);
    // As RunModal, for the first running dialog of type D (another may run above it): a
    // timer looks for it, so whichever modal loop runs then picks it up.
    template <typename D>
    int RunModalOf(const std::function<int()>& open, const std::function<void(D&)>& script) {
        bool done = false;
        WhenRunning<D>(script, done);
        const int result = open();
        EXPECT_TRUE(done);
        return result;
    }
    // Runs script on the running dialog of type D once it is on the screen (done is then
    // set), whichever modal loop runs then.
    template <typename D>
    void WhenRunning(const std::function<void(D&)>& script, bool& done) {
        WatchFor([this] { return dynamic_cast<D*>(RunningDialog()); },
                 [script](wxDialog& dialog) { script(static_cast<D&>(dialog)); }, done);
    }
    // Waits until the dialog's modal loop has ended.
    bool WaitForEnd(wxDialog& dialog);
    // Ends the timers the modal scripts left.
    void Detach();

protected:
    // Runs the windows' idle-time work now.
    void CatchUp();
    bool RunScript(wxDialog* outer, const std::function<void(wxDialog&)>& script);
    void WatchFor(std::function<wxDialog*()> find, std::function<void(wxDialog&)> script, bool& done);

    WxTestApp* app_ = nullptr;
    DialogFinder runningDialog_;
    std::vector<std::unique_ptr<wxTimer>> timers_;
};

// Whether the clipboard offers text now, another program's (xclip's) included: a program
// started to own the clipboard has taken it only once this holds.
bool ClipboardOffersText();

// A test of windows made in this process: the display and wx come from the binary's
// GuiEnvironment; windows left open are closed after each test.
class WxXvfbTest : public ::testing::Test, public WxDriver {
protected:
    explicit WxXvfbTest(std::filesystem::path output, DialogFinder runningDialog = {})
        : outputFolder_(std::move(output)), finder_(std::move(runningDialog)) {}
    void SetUp() override;
    void TearDown() override;

private:
    std::filesystem::path outputFolder_;
    DialogFinder finder_;
};

} // namespace wxhost::testing
