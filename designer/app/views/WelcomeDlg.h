#pragma once
// CWelcomeDlg: the borderless start-up window that closes itself after three seconds.

#include <wx/dialog.h>
#include <wx/timer.h>

namespace app {

class CWelcomeDlg : public wxDialog {
public:
    CWelcomeDlg();

private:
    wxTimer timer_;
};

} // namespace app
