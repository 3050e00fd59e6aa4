/*
 * Implements the fixed-size preview panel and the number edit-with-spin helper. The panel keeps
 * the last good picture both as the gfx::Bitmap for Picture() and as a wxBitmap for painting, and
 * repaints it centred on a grey background. CreateNumberSpin wires a text edit to a spin button so
 * the arrows step the number in the edit.
 */
#include "designer/dialogs/views/SymbolPreview.h"

#include <wx/dcbuffer.h>

#include "designer/dialogs/BarcodePreview.h"
#include "designer/dialogs/BarcodeWizardForms.h"
#include "designer/dialogs/views/PictureEditors.h"
#include "designer/dialogs/views/WxText.h"
#include "platform/graphics/Bitmap.h"

namespace dialogs {

SymbolPreview::SymbolPreview(wxWindow* parent, wxWindowID id, korvex::SIZE area)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(area.cx + 2 * kMargin, area.cy + 2 * kMargin), wxBORDER_SUNKEN),
      area_(area) {
    const wxSize size(area.cx + 2 * kMargin, area.cy + 2 * kMargin);
    // Equal minimum and maximum client sizes keep sizers from stretching or shrinking the panel;
    // e.g. an area of 100x40 gives a 124x64 client.
    SetMinClientSize(size);
    SetMaxClientSize(size);
    // This paint style lets the buffered DC draw the whole background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &SymbolPreview::OnPaint, this);
}

SymbolPreview::~SymbolPreview() = default;

void SymbolPreview::ShowPicture(std::unique_ptr<gfx::Bitmap> picture) {
    if (!picture) return;
    wxImage image = ToWxImage(*picture);
    // A null picture or a failed conversion returns before any member changes, so the old picture
    // stays and Shown() does not count it.
    if (!image.IsOk()) return;
    picture_ = std::move(picture);
    bitmap_ = wxBitmap(image);
    ++shown_;
    Refresh();
}

void SymbolPreview::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const uint32_t grey = kPreviewBackColour;
    dc.SetBackground(wxBrush(wxColour((grey >> 16) & 0xFF, (grey >> 8) & 0xFF, grey & 0xFF)));
    dc.Clear();
    if (!bitmap_.IsOk()) return;
    const wxSize client = GetClientSize();
    // Centring offset: e.g. a 124-wide client and a 100-wide bitmap start the bitmap at x 12.
    dc.DrawBitmap(bitmap_, (client.x - bitmap_.GetWidth()) / 2, (client.y - bitmap_.GetHeight()) / 2);
}

NumberSpin CreateNumberSpin(wxWindow* parent, int editId, int spinId, int32_t minimum, int32_t maximum,
                            const std::wstring& text, bool digitsOnly) {
    NumberSpin spin;
    spin.edit = new wxTextCtrl(parent, editId, ToWx(text));
    if (digitsOnly) {
        spin.edit->Bind(wxEVT_CHAR, [](wxKeyEvent& event) {
            const wxChar c = event.GetUnicodeKey();
            // Keys without a character and control characters pass; printable ones only as digits.
            if (c == WXK_NONE || c < 32 || (c >= '0' && c <= '9')) event.Skip();
        });
    }
    spin.arrows = new wxSpinButton(parent, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    spin.arrows->SetRange(minimum, maximum);
    const std::optional<int32_t> start = ParseSpinNumber(text);
    // Text that does not parse, or lies outside the range, starts the arrows at minimum; e.g.
    // range 1..10 with text "25" gives 1.
    spin.arrows->SetValue(start && *start >= minimum && *start <= maximum ? *start : minimum);
    wxTextCtrl* edit = spin.edit;
    wxSpinButton* arrows = spin.arrows;
    auto step = [edit, arrows, minimum, maximum](wxSpinEvent& event, int delta) {
        const int32_t position =
            StepSpinNumber(FromWx(edit->GetValue()).c_str(), arrows->GetValue(), delta, minimum, maximum);
        // The veto stops the arrows moving on their own; StepSpinNumber's result is then written
        // to both controls.
        event.Veto();
        arrows->SetValue(position);
        edit->SetValue(std::to_wstring(position)); // sends the change event
    };
    arrows->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& e) { step(e, +1); });
    arrows->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& e) { step(e, -1); });
    return spin;
}

} // namespace dialogs
