#pragma once
// The status line's lock fields ("CAP", "NUM" and "SCRL" in fields 3 to 5), following the
// keyboard. The keyboard is read only when LockKeyReading says so: an event filter sees the
// key and activation events of every window of the program, wherever the focus is.

#include <wx/eventfilter.h>
#include <wx/string.h>

#include "designer/app/LockKeys.h"

class wxFrame;

namespace app {

// The text a lock field of the status line shows while its lock is on; empty for the other
// fields.
wxString LockFieldText(int field);

class CLockKeyFields : public wxEventFilter {
public:
    // The fields of frame's status line; the filter is on while this lives.
    explicit CLockKeyFields(wxFrame& frame);
    ~CLockKeyFields() override;
    CLockKeyFields(const CLockKeyFields&) = delete;
    CLockKeyFields& operator=(const CLockKeyFields&) = delete;

    int FilterEvent(wxEvent& event) override;
    // At idle time: reads the keyboard when a reading is due and sets the fields that differ.
    void Update();

private:
    wxFrame& frame_;
    LockKeyReading reading_;
};

} // namespace app
