#include "platform/wxhost/ClipboardWatch.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/evtloopsrc.h>
#include <wx/module.h>
#include <wx/utils.h>

#include "platform/host/HostWindow.h"
// After wx, whose names Xlib's macros (None, Bool) would replace.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace wxhost {

namespace {

ClipboardWatch* theWatch = nullptr;

wxDataFormat FormatNamed(const std::string& format) {
    if (format == host::kClipboardText) return wxDataFormat(wxDF_UNICODETEXT);
    return wxDataFormat(wxString::FromUTF8(format));
}

// Ends the watch before wx lets go of the display.
class ClipboardWatchModule : public wxModule {
public:
    bool OnInit() override { return true; }
    void OnExit() override { ClipboardWatch::Shutdown(); }

private:
    wxDECLARE_DYNAMIC_CLASS(ClipboardWatchModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(ClipboardWatchModule, wxModule);

} // namespace

class ClipboardWatch::Reader : public wxEventLoopSourceHandler {
public:
    explicit Reader(ClipboardWatch& watch) : watch_(watch) {}
    void OnReadWaiting() override { watch_.ReadServerEvents(); }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

private:
    ClipboardWatch& watch_;
};

ClipboardWatch& ClipboardWatch::Instance() {
    if (theWatch == nullptr) theWatch = new ClipboardWatch;
    return *theWatch;
}

void ClipboardWatch::Shutdown() {
    delete theWatch;
    theWatch = nullptr;
}

ClipboardWatch::ClipboardWatch() {
    Bind(wxEVT_CLIPBOARD_CHANGED, &ClipboardWatch::OnAnswer, this);
    watching_ = StartWatching();
}

ClipboardWatch::~ClipboardWatch() {
    source_.reset();
    reader_.reset();
    if (display_ != nullptr) XCloseDisplay(static_cast<Display*>(display_));
}

bool ClipboardWatch::StartWatching() {
    auto* shared = static_cast<Display*>(wxGetX11Display());
    if (shared == nullptr) return false;
    Display* own = XOpenDisplay(DisplayString(shared));
    if (own == nullptr) return false;
    int errorBase = 0;
    if (!XFixesQueryExtension(own, &changeEvent_, &errorBase)) {
        XCloseDisplay(own);
        return false;
    }
    display_ = own;
    changeEvent_ += XFixesSelectionNotify;
    clipboard_ = XInternAtom(own, "CLIPBOARD", False);
    XFixesSelectSelectionInput(own, DefaultRootWindow(own), clipboard_,
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
    XFlush(own);
    reader_ = std::make_unique<Reader>(*this);
    source_.reset(wxEventLoopBase::AddSourceForFD(ConnectionNumber(own), reader_.get(), wxEVENT_SOURCE_INPUT));
    return source_ != nullptr;
}

void ClipboardWatch::ReadServerEvents() {
    auto* own = static_cast<Display*>(display_);
    bool changed = false;
    while (XPending(own) > 0) {
        XEvent event;
        XNextEvent(own, &event);
        if (event.type != changeEvent_) continue;
        // This process's own copy was taken in by Put already.
        const auto& notice = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        if (notice.subtype == XFixesSetSelectionOwnerNotify && notice.owner != 0 && notice.owner == ownWindow_)
            continue;
        ownWindow_ = 0;
        changed = true;
    }
    if (!changed) return;
    offers_.OwnerChanged();
    AskWhenNeeded();
}

std::optional<bool> ClipboardWatch::Offers(const std::string& format) {
    // Without word of the changes of hands, an answer is taken as stale a while after it came.
    if (!watching_ && answered_ && host::SteadyTickCount() - *answered_ >= kUnwatchedAnswerMs) {
        answered_.reset();
        offers_.Stale();
    }
    const std::optional<bool> known = offers_.Offers(format);
    AskWhenNeeded();
    return known;
}

void ClipboardWatch::Put(const std::string& format) {
    offers_.Put(format);
    if (display_ == nullptr) return;
    // The window that owns the clipboard for this process, once the server has it.
    auto* own = static_cast<Display*>(display_);
    XSync(static_cast<Display*>(wxGetX11Display()), False);
    ownWindow_ = XGetSelectionOwner(own, clipboard_);
}

void ClipboardWatch::AskWhenNeeded() {
    if (!offers_.NeedsAsk() || wxTheClipboard == nullptr) return;
    // One ask at a time is ours; the toolkit refuses another while one is under way.
    if (!wxTheClipboard->IsSupportedAsync(this)) return;
    ask_ = offers_.AskStarted();
}

void ClipboardWatch::OnAnswer(wxClipboardEvent& event) {
    offers_.Answered(ask_, [&event](const std::string& format) { return event.SupportsFormat(FormatNamed(format)); });
    answered_ = host::SteadyTickCount();
    AskWhenNeeded();
    // The commands' state follows at the next idle time.
    wxWakeUpIdle();
}

} // namespace wxhost
