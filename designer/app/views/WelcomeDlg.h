#pragma once
// CWelcomeDlg: the borderless start-up window: the welcome picture with the version, slogan,
// rights and web lines drawn on it; it closes itself after three seconds.

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/timer.h>

namespace app {

class CWelcomeDlg : public wxDialog {
public:
    static constexpr int kCloseAfterMs = 3000;

    CWelcomeDlg();

private:
    void DrawLines();

    wxBitmap picture_;
    wxTimer timer_;
};

// The picture of an embedded "bitmap" resource; not ok when there is none or it does not
// decode.
wxBitmap LoadBitmapResource(unsigned id);

} // namespace app
