/*
 * Runs the designer's main window inside this process and times user actions on it. Start brings
 * up wx, makes an event loop active, shows the maximised frame and waits until it is mapped and
 * quiet. Every later wait goes through PumpUntil on that same loop, so the frame and the timing
 * calls share one thread. Measurements send pointer input through XTest or call the frame
 * directly, pump until the view's frame count moves, and end at Drawn, which syncs with the X
 * server. PressOn records the press point that MoveBy offsets, so it must come first.
 */
#include "designer/app/views/testing/FrameTiming.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/views/MainFrameLocal.h"
#include "designer/app/views/PropertiesWnd.h"
#include "designer/app/views/ZVKLocalView.h"
// After wx, whose names Xlib's macros (None, Bool) would replace.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace app::timing {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How long a window may take to come up or draw on a busy machine.
constexpr auto kPatience = 60s;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

Display* X() { return static_cast<Display*>(wxGetX11Display()); }

} // namespace

std::unique_ptr<FrameTiming> FrameTiming::Start(const korvex::ProgramPaths& paths, std::string* error) {
    static char name[] = "zvk-window-bench";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    int major = 0, minor = 0, event = 0, errorBase = 0;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        *error = "wxWidgets did not start";
        return nullptr;
    }
    std::unique_ptr<FrameTiming> timing(new FrameTiming);
    // wxEntryStart runs no main loop, so one is made from the app's traits and made active;
    // PumpUntil dispatches on it.
    timing->loop_.reset(wxTheApp->GetTraits()->CreateEventLoop());
    wxEventLoopBase::SetActive(timing->loop_.get());
    if (X() == nullptr || !XTestQueryExtension(X(), &event, &errorBase, &major, &minor)) {
        *error = "the display has no XTest extension";
        return nullptr;
    }
    paths.MakeDataFolders();
    timing->frame_ = new CMainFrameLocal(paths, ProgramOptions{0, 0, 3});
    timing->frame_->ShowMaximised();
    CMainFrameLocal* frame = timing->frame_;
    const int width = wxGetClientDisplayRect().width;
    // Maximising happens asynchronously: the frame counts as up once it is shown and within 4
    // pixels of the work area's width, e.g. 1916 or more on a 1920-pixel area.
    if (!timing->PumpUntil([frame, width] { return frame->IsShownOnScreen() && frame->GetSize().x >= width - 4; },
                           kPatience)) {
        *error = "the main window did not come up";
        return nullptr;
    }
    timing->Rest(500ms);
    return timing;
}

FrameTiming::~FrameTiming() {
    // This also runs when Start gives up at the XTest check, with frame_ still null. Destroy only
    // schedules deletion, so the loop is pumped until no top-level window is left before the loop
    // is dropped.
    if (frame_ != nullptr) frame_->Destroy();
    if (loop_) {
        PumpUntil([] { return wxTopLevelWindows.empty(); }, kPatience);
        wxEventLoopBase::SetActive(nullptr);
        loop_.reset();
    }
    if (wxTheApp != nullptr) wxTheApp->OnExit();
    wxEntryCleanup();
}

bool FrameTiming::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    // done is tested before each dispatch, so a condition that already holds returns at once
    // without handling any event.
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        // At most a millisecond's wait for the next event, so a condition is seen soon
        // after it holds. Posted events and idle time come in the toolkit's order, as in
        // the program's own loop.
        loop_->DispatchTimeout(1);
    }
    return true;
}

// A condition that never holds makes PumpUntil run the whole duration, handling events throughout.
void FrameTiming::Rest(std::chrono::milliseconds duration) { PumpUntil([] { return false; }, duration); }

Clock::time_point FrameTiming::Drawn() {
    // XSync returns once the server has processed every request sent so far; False keeps the
    // queued events for the loop.
    XSync(X(), False);
    return Clock::now();
}

std::optional<double> FrameTiming::OpenLabel(const std::filesystem::path& file) {
    // The clock starts before the frame opens the file, so loading, layout and the first paint all
    // count.
    const auto start = Clock::now();
    if (!frame_->OpenLabel(file)) return std::nullopt;
    CZVKLocalView* view = frame_->ActiveView();
    if (view == nullptr || !PumpUntil([view] { return view->FramesDrawn() > 0; }, kPatience)) return std::nullopt;
    return Milliseconds(Drawn() - start);
}

wxWindow* FrameTiming::Notebook() const {
    for (wxWindow* child : frame_->GetChildren())
        if (dynamic_cast<wxAuiNotebook*>(child) != nullptr) return child;
    return nullptr;
}

// Also records how much smaller the view is than the notebook's client area, for NextCanvas, which
// is why inset_ is mutable. Example: a 1200x800 notebook and a 1200x770 view record 0x30.
FrameTiming::Size FrameTiming::CanvasSize() const {
    CZVKLocalView* view = frame_->ActiveView();
    wxWindow* notebook = Notebook();
    if (view == nullptr || notebook == nullptr) return {};
    const wxSize client = view->GetClientSize();
    // The notebook shows its tab strip only while it holds a label.
    inset_ = Size{notebook->GetClientSize().x - client.x, notebook->GetClientSize().y - client.y};
    return {client.x, client.y};
}

// Example: with an inset of 0x30 and the notebook now 1000x700, the next canvas is 1000x670.
std::optional<FrameTiming::Size> FrameTiming::NextCanvas() const {
    wxWindow* notebook = Notebook();
    if (!inset_ || notebook == nullptr) return std::nullopt;
    return Size{notebook->GetClientSize().x - inset_->width, notebook->GetClientSize().y - inset_->height};
}

bool FrameTiming::SizeCanvas(Size size) {
    const auto canvas = [this]() -> std::optional<Size> {
        return frame_->ActiveView() != nullptr ? std::optional(CanvasSize()) : NextCanvas();
    };
    if (!canvas()) return false;
    // The panes and bars around the canvas keep their sizes, so the frame grows by what the
    // canvas lacks; another round catches a layout that moved them after all.
    for (int round = 0; round < 3 && !(*canvas() == size); ++round) {
        const Size now = *canvas();
        // The frame leaves the maximised state first so that a plain size can be set.
        if (frame_->IsMaximized()) frame_->Maximize(false);
        // Example: canvas 1000x670, wanted 800x600, frame 1400x900 is set to 1200x830.
        const wxSize wanted = frame_->GetSize() + wxSize(size.width - now.width, size.height - now.height);
        frame_->SetSize(wanted);
        PumpUntil([&] { return *canvas() == size; }, 2s);
    }
    if (!(*canvas() == size)) return false;
    // The window drawn at its new size before anything is timed.
    Rest(100ms);
    return true;
}

void FrameTiming::CloseLabel() {
    frame_->CloseActive();
    Rest(100ms);
}

bool FrameTiming::PressOn(int32_t id) {
    CZVKLocalDoc* doc = frame_->Documents().Active();
    CZVKLocalView* view = frame_->ActiveView();
    if (doc == nullptr || view == nullptr) return false;
    const auto it = doc->GetDesign().Elements().find(id);
    if (it == doc->GetDesign().Elements().end()) return false;
    doc->SelectElementByNumber(id);
    Rest(100ms);
    korvex::RECT bounds{};
    it->second->GetBounds(&bounds);
    const korvex::UICanvas& canvas = doc->Canvas();
    const float s = canvas.Scale();
    // The element's centre in design units is scaled, shifted by the view and page rectangles,
    // then turned into screen coordinates. Example: bounds 100..300 across at scale 0.5, view left
    // 10 and page left 20 give client x = 10 + 20 + 200 * 0.5 = 130.
    const wxPoint at = view->ClientToScreen(
        wxPoint(canvas.ViewRect().left + canvas.PageRect().left + static_cast<int>((bounds.left + bounds.right) / 2 * s),
                canvas.ViewRect().top + canvas.PageRect().top + static_cast<int>((bounds.top + bounds.bottom) / 2 * s)));
    pressX_ = at.x;
    pressY_ = at.y;
    XTestFakeMotionEvent(X(), -1, pressX_, pressY_, CurrentTime);
    XTestFakeButtonEvent(X(), 1, True, CurrentTime);
    XFlush(X());
    // The press counts only once the canvas has entered a drag mode.
    return PumpUntil([&canvas] { return canvas.DragMode() != 0; }, kPatience);
}

std::optional<double> FrameTiming::MoveBy(int dx, int dy) {
    CZVKLocalView* view = frame_->ActiveView();
    auto* pane = dynamic_cast<CPropertiesWnd*>(frame_->PropertyPane());
    if (view == nullptr || pane == nullptr) return std::nullopt;
    // The wait needs a frame newer than this count and no property-pane update still due, so the
    // time covers both the canvas and the pane.
    const uint64_t frames = view->FramesDrawn();
    const auto start = Clock::now();
    XTestFakeMotionEvent(X(), -1, pressX_ + dx, pressY_ + dy, CurrentTime);
    XFlush(X());
    if (!PumpUntil([&] { return view->FramesDrawn() > frames && !pane->UpdateDue(); }, kPatience)) return std::nullopt;
    return Milliseconds(Drawn() - start);
}

void FrameTiming::Release() {
    XTestFakeButtonEvent(X(), 1, False, CurrentTime);
    XFlush(X());
    Rest(200ms);
}

} // namespace app::timing
