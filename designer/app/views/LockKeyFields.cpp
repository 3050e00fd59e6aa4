/*
 * Keeps fields 3 to 5 of a frame's status line showing "CAP", "NUM" and "SCRL" while those locks
 * are on. The program-wide filter never handles an event: it only tells the LockKeyReading whether
 * each key press or release was a lock key, and when a window or the program was activated.
 * Update, called at idle time, asks the reading whether a read is due and only then queries each
 * lock's state and rewrites the fields whose text differs.
 */
#include "designer/app/views/LockKeyFields.h"

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "platform/host/HostWindow.h"

namespace app {

namespace {

// One row per lock. IsLockKey, LockFieldText and Update all walk this table, so a lock added here
// gets its field, its key and its text together.
const struct {
    int field;
    wxKeyCode key;
    const char* text;
} kLocks[] = {{3, WXK_CAPITAL, "CAP"}, {4, WXK_NUMLOCK, "NUM"}, {5, WXK_SCROLL, "SCRL"}};

bool IsLockKey(int code) {
    for (const auto& lock : kLocks)
        if (lock.key == code) return true;
    return false;
}

} // namespace

// Fields outside the table, such as 0 to 2, get an empty string.
wxString LockFieldText(int field) {
    for (const auto& lock : kLocks)
        if (lock.field == field) return lock.text;
    return wxString();
}

CLockKeyFields::CLockKeyFields(wxFrame& frame) : frame_(frame) { wxEvtHandler::AddFilter(this); }

CLockKeyFields::~CLockKeyFields() { wxEvtHandler::RemoveFilter(this); }

int CLockKeyFields::FilterEvent(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_KEY_DOWN || type == wxEVT_KEY_UP)
        reading_.Key(IsLockKey(static_cast<wxKeyEvent&>(event).GetKeyCode()));
    else if (type == wxEVT_ACTIVATE || type == wxEVT_ACTIVATE_APP)
        reading_.Activated();
    // Event_Skip passes every event on to its usual handlers unchanged.
    return Event_Skip;
}

void CLockKeyFields::Update() {
    wxStatusBar* status = frame_.GetStatusBar();
    const uint32_t now = host::SteadyTickCount();
    // Returning before Read leaves a due reading due, so a frame that gains a status line later is
    // read on the next pass.
    if (status == nullptr || !reading_.Due(now)) return;
    reading_.Read(now);
    for (const auto& lock : kLocks) {
        // Each state is a round trip to the display server.
        const wxString text = wxGetKeyState(lock.key) ? wxString(lock.text) : wxString();
        // Only a field whose text changed is set, so an idle pass with the locks unchanged leaves
        // the status line alone.
        if (status->GetStatusText(lock.field) != text) status->SetStatusText(text, lock.field);
    }
}

} // namespace app
