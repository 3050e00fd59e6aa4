#pragma once
// The symbology dialogs' preview: a panel of fixed size that shows the last preview
// bitmap centred on the preview grey, and keeps it when a new one cannot be drawn.

#include <wx/bitmap.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <functional>
#include <memory>

#include "base/WinTypes.h"

namespace gfx {
class Bitmap;
}

namespace dialogs {

class SymbolPreview : public wxWindow {
public:
    // The panel is the area plus a quiet margin on every side.
    static constexpr int kMargin = 12;

    SymbolPreview(wxWindow* parent, wxWindowID id, korvex::SIZE area);
    ~SymbolPreview() override;

    korvex::SIZE Area() const { return area_; }
    // Shows the picture; null keeps the one shown.
    void ShowPicture(std::unique_ptr<gfx::Bitmap> picture);
    const gfx::Bitmap* Picture() const { return picture_.get(); }
    // How many pictures were shown, so tests can tell a redraw.
    int Shown() const { return shown_; }

private:
    void OnPaint(wxPaintEvent& event);

    korvex::SIZE area_;
    std::unique_ptr<gfx::Bitmap> picture_;
    wxBitmap bitmap_;
    int shown_ = 0;
};

// An edit with an up-down control beside it that steps the number in the edit within a
// range; the edit's own change event tells the dialog.
struct NumberSpin {
    wxTextCtrl* edit = nullptr;
    wxSpinButton* arrows = nullptr;
};
NumberSpin CreateNumberSpin(wxWindow* parent, int editId, int spinId, int32_t minimum, int32_t maximum,
                            const std::wstring& text, bool digitsOnly);

} // namespace dialogs
