#include "platform/wxhost/testing/WxTestApp.h"

#include "platform/wxhost/testing/ToolkitChecks.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
// After wx, whose names Xlib's macros (None, Bool) would replace.
#include <X11/Xlib.h>

#include <thread>

namespace wxhost::testing {

WxTestApp::WxTestApp() {
    static char name[] = "zvk-gui-test";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    wxApp::SetInstance(new wxApp);
    FailTestsOnToolkitComplaints();
    ok_ = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    if (!ok_) return;
    loop_.reset(wxTheApp->GetTraits()->CreateEventLoop());
    wxEventLoopBase::SetActive(loop_.get());
}

WxTestApp::~WxTestApp() {
    if (ok_) {
        CloseWindows();
        wxEventLoopBase::SetActive(nullptr);
        loop_.reset();
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
}

bool WxTestApp::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        loop_->YieldFor(wxEVT_CATEGORY_ALL);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void WxTestApp::RunFor(std::chrono::milliseconds duration) {
    RunUntil([] { return false; }, duration);
}

void WxTestApp::Settle() {
    auto* display = wxGetX11Display();
    const auto deadline = std::chrono::steady_clock::now() + testsupport::kPatience;
    // Quiet for a few looks a frame apart: GTK hands motion on at its next frame, from a timer
    // that is due by the next look.
    for (int quiet = 0; quiet < 3 && std::chrono::steady_clock::now() < deadline;) {
        // A round trip to the server: what this process sent has been handled there (drawn,
        // or passed on as messages to windows, its own included), and every event the server
        // made before the reply is queued here.
        if (display != nullptr) XSync(display, False);
        const bool busy = loop_->Pending() || wxTheApp->HasPendingEvents();
        loop_->YieldFor(wxEVT_CATEGORY_ALL);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        quiet = busy ? 0 : quiet + 1;
        if (!busy) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void WxTestApp::CloseWindows() {
    for (wxWindow* window : wxTopLevelWindows) window->Destroy();
    RunUntil([] { return wxTopLevelWindows.empty(); });
    Settle();
}

wxFrame* NewTestFrame(const wxString& title, const wxPoint& position, const wxSize& clientSize) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, title, position);
    frame->SetClientSize(clientSize);
    return frame;
}

GuiEnvironment* GuiEnvironment::owner_ = nullptr;
bool GuiEnvironment::started_ = false;
std::unique_ptr<testsupport::XSession> GuiEnvironment::session_;
std::unique_ptr<WxTestApp> GuiEnvironment::app_;
std::string GuiEnvironment::why_;
std::string GuiEnvironment::desktopFont_;

// The first registered environment stops the display for all of them.
GuiEnvironment::GuiEnvironment() {
    if (owner_ == nullptr) owner_ = this;
}

bool GuiEnvironment::UseDesktopFont(const std::string& font) {
    if (started_) return desktopFont_ == font;
    desktopFont_ = font;
    return true;
}

void GuiEnvironment::Start() {
    if (started_) return;
    started_ = true;
    testsupport::XSession::Outcome outcome;
    testsupport::XSession::Options options;
    options.desktopFont = desktopFont_;
    session_ = testsupport::XSession::Start(&outcome, &why_, options);
    if (!session_) {
        // Each test then skips or fails on its own (ZVK_REQUIRE_GUI); a display that is
        // there and does not start is a failure.
        if (outcome != testsupport::XSession::Outcome::ProgramsMissing) ADD_FAILURE() << "no private X display: " << why_;
        return;
    }
    app_ = std::make_unique<WxTestApp>();
    EXPECT_TRUE(app_->ok()) << "wxWidgets did not start on " << session_->display();
}

void GuiEnvironment::TearDown() {
    if (owner_ != this) return;
    // wx lets go of the display before the display stops.
    app_.reset();
    session_.reset();
}

} // namespace wxhost::testing
