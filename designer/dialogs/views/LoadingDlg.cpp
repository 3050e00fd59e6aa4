/*
 * Shows a borderless modal busy dialog while a task runs on a worker thread. A timer animates
 * frames and repaints the message. ShowModal installs a UI-thread hook that queues calls through
 * wxApp::CallAfter, then starts the worker and the timer and runs the modal loop. On each tick the
 * controller, told whether the worker is done, decides whether to close. Keys and the close box
 * end the dialog only when the controller allows. After the loop, and in the destructor, the
 * worker is joined while queued UI calls keep running.
 */
#include "designer/dialogs/views/LoadingDlg.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>

#include <chrono>
#include <thread>

#include "core/model/resources/ImageResources.h"
#include "designer/dialogs/Feedback.h"
#include "designer/dialogs/UiThread.h"
#include "designer/dialogs/views/PictureEditors.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/StringFormat.h"

namespace dialogs {
namespace {

// The frames that load, in id order; one that does not is skipped.
std::vector<std::unique_ptr<gfx::Bitmap>> LoadFrames(const CLoadingDlg::FrameLoader& loader) {
    std::vector<std::unique_ptr<gfx::Bitmap>> frames;
    for (uint32_t id = kBusyFirstFrameId; id <= kBusyLastFrameId; ++id) {
        // A supplied loader replaces the PNG resources. A null bitmap, a bad status or a zero
        // width drops that id, so the controller may get fewer frames than ids, even none.
        std::unique_ptr<gfx::Bitmap> frame = loader ? loader(id) : korvex::LoadPngResource(id);
        if (frame && frame->GetLastStatus() == gfx::Ok && frame->GetWidth() > 0) frames.push_back(std::move(frame));
    }
    return frames;
}

} // namespace

void InstallWxUiThread() {
    InstallUiThread([](std::function<void()> fn) {
        wxAppConsole* app = wxTheApp;
        if (app == nullptr) return false; // no application: nothing would ever run it
        // CallAfter queues fn to run later on the main thread's event loop.
        app->CallAfter(std::move(fn));
        return true;
    });
}

CLoadingDlg::CLoadingDlg(BusyTaskProc task, void* parameter, std::wstring message, FrameLoader frames)
    : wxDialog(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
      message_(std::move(message)), task_(std::move(task)), parameter_(parameter), frames_(LoadFrames(frames)),
      controller_(static_cast<int>(frames_.size())), timer_(this) {
    // The window painted on is a child that takes the focus, so the keys the dialog
    // ignores reach it: a top-level window without children gets no key events here.
    canvas_ = new wxWindow(this, wxID_ANY, wxDefaultPosition, ConvertDialogToPixels(wxSize(227, 53)),
                           wxBORDER_NONE | wxWANTS_CHARS);
    // The paint handler covers every pixel, so the background is never erased first.
    canvas_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(canvas_, 1, wxEXPAND);
    SetSizerAndFit(sizer);
    Bind(wxEVT_TIMER, &CLoadingDlg::OnTimer, this);
    canvas_->Bind(wxEVT_PAINT, &CLoadingDlg::OnPaint, this);
    Bind(wxEVT_CHAR_HOOK, &CLoadingDlg::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CLoadingDlg::OnClose, this);
}

CLoadingDlg::~CLoadingDlg() {
    timer_.Stop();
    JoinWorker();
}

void CLoadingDlg::JoinWorker() {
    // No event loop runs here: the calls the task waits for run meanwhile, or it never ends.
    while (worker_.Started() && !worker_.Done()) {
        if (RunWaitingUiCalls() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    worker_.Join();
}

int CLoadingDlg::ShowModal() {
    InstallWxUiThread();
    // The dialog is centred over the application's top window when that is another window, and on
    // the screen otherwise.
    if (wxWindow* owner = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr; owner != nullptr && owner != this)
        CentreOnParent();
    else
        CentreOnScreen();
    // The task starts before the modal loop. If it is missing or its thread fails, a message is
    // shown and no timer runs, so only a key or the close box can end the dialog, when the
    // controller allows.
    StartTask();
    canvas_->SetFocus();
    PushRunningDialog(this);
    int result = wxDialog::ShowModal();
    PopRunningDialog(this);
    // Stopping the timer here keeps a later tick from calling EndModal after the loop has ended.
    timer_.Stop();
    JoinWorker();
    return result;
}

void CLoadingDlg::StartTask() {
    if (!task_) {
        ShowMessage(CurrentFeedback(), kBusyNoTask);
        return;
    }
    if (!worker_.Start(task_, parameter_)) {
        ShowMessage(CurrentFeedback(), kBusyThreadFailed);
        return;
    }
    controller_.TaskStarted();
    timer_.Start(kBusyTickMs);
}

void CLoadingDlg::OnTimer(wxTimerEvent&) {
    // Refresh(false) repaints on every tick without erasing, which advances the animation.
    const bool close = controller_.OnTick(worker_.Done());
    canvas_->Refresh(false);
    if (!close) return;
    timer_.Stop();
    worker_.Join();
    if (IsModal()) EndModal(wxID_OK);
}

void CLoadingDlg::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(canvas_);
    const wxSize client = canvas_->GetClientSize();
    if (client.x <= 0 || client.y <= 0) return;
    // Each paint draws into an offscreen bitmap at the client size, then blits it once.
    gfx::Bitmap canvas(client.x, client.y);
    auto graphics = gfx::Graphics::FromImage(&canvas);
    graphics->Clear(gfx::Color(204, 205, 219));
    // frames_ is indexed only when the controller says a frame is drawn; the controller was sized
    // by frames_.size().
    const gfx::Bitmap* frame = controller_.DrawsFrame() ? frames_[controller_.frameIndex()].get() : nullptr;
    const BusyLayout layout = LayOutBusyDialog(client.x, client.y, frame != nullptr, frame ? frame->GetWidth() : 0,
                                               frame ? frame->GetHeight() : 0);
    if (frame != nullptr)
        graphics->DrawImage(frame, gfx::Rect(layout.frame.x, layout.frame.y, layout.frame.width, layout.frame.height));
    if (!message_.empty()) {
        gfx::Font font(L"宋体", 12.0f, gfx::FontStyleRegular, gfx::UnitPixel);
        gfx::StringFormat format;
        format.SetAlignment(gfx::StringAlignmentNear);
        format.SetLineAlignment(gfx::StringAlignmentCenter);
        gfx::SolidBrush black(gfx::Color(0, 0, 0));
        graphics->DrawString(
            message_, font,
            gfx::RectF(float(layout.text.x), float(layout.text.y), float(layout.text.width), float(layout.text.height)),
            &format, black);
    }
    // Releasing the Graphics object first means it no longer draws into canvas when canvas is
    // converted.
    graphics.reset();
    dc.DrawBitmap(wxBitmap(ToWxImage(canvas)), 0, 0);
}

void CLoadingDlg::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const bool escape = key == WXK_ESCAPE;
    const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    if (!escape && !enter) {
        event.Skip();
        return;
    }
    // Escape gives wxID_CANCEL and Enter gives wxID_OK, but only when the controller allows
    // ending. Otherwise the key is swallowed, since it is not skipped.
    if (controller_.MayEnd() && IsModal()) EndModal(escape ? wxID_CANCEL : wxID_OK);
}

void CLoadingDlg::OnClose(wxCloseEvent& event) {
    // A close that can be vetoed is refused while the controller forbids ending. A close that
    // cannot be vetoed falls through and cancels the dialog.
    if (!controller_.MayEnd() && event.CanVeto()) {
        event.Veto();
        return;
    }
    if (IsModal()) EndModal(wxID_CANCEL);
}

} // namespace dialogs
