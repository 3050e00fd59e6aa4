#pragma once
// The clipboard's offers for every window of the process, learnt without waiting: the X
// server tells (XFixes, on a connection of its own) when the clipboard changes hands, and
// the new owner's formats are then asked for asynchronously. Asking whether a format is
// offered never waits for the owner; until the first answer the format counts as unknown.

#include <wx/event.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/wxhost/ClipboardOffers.h"

class wxClipboardEvent;
class wxEventLoopSource;

namespace wxhost {

class ClipboardWatch : public wxEvtHandler {
public:
    // The process's watch, made on first use; gone when wx shuts down.
    static ClipboardWatch& Instance();
    // Ends the watch (wx shutting down); Instance() makes a new one.
    static void Shutdown();
    ~ClipboardWatch() override;

    // As ClipboardOffers::Offers, starting an ask when one is needed.
    std::optional<bool> Offers(const std::string& format);
    // This process put the format on the clipboard.
    void Put(const std::string& format);

    // The XFixes connection's events (the event loop calls it when the connection is readable).
    void ReadServerEvents();

private:
    ClipboardWatch();
    // Tells the X server to report the clipboard's changes of hands; false when it cannot.
    bool StartWatching();
    void AskWhenNeeded();
    void OnAnswer(wxClipboardEvent& event);

    // How long an answer holds when the server does not tell of changes of hands.
    static constexpr uint32_t kUnwatchedAnswerMs = 1000;

    ClipboardOffers offers_;
    uint64_t ask_ = 0;
    std::optional<uint32_t> answered_; // when the last answer came
    void* display_ = nullptr; // the XFixes connection (Display*)
    int changeEvent_ = 0;     // the XFixes selection-notify event's type
    unsigned long clipboard_ = 0; // the CLIPBOARD atom
    unsigned long ownWindow_ = 0; // the window that holds this process's last copy (an X Window)
    class Reader;
    std::unique_ptr<Reader> reader_;
    std::unique_ptr<wxEventLoopSource> source_;
    bool watching_ = false;
};

} // namespace wxhost
