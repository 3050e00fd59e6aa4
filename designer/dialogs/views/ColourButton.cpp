/*
 * Draws a colour button over a ColourChoice owned elsewhere, which must outlive the button. A
 * click, Space or Down opens a CColourPopup beneath it, and popup_ tracks that window while it is
 * open. The popup reports its result through Closed, which defers closing and applying the choice
 * to a CallAfter. The choice is either loaded into choice_ directly or taken from the full colour
 * dialog, and then the button repaints from choice_.
 */
#include "designer/dialogs/views/ColourButton.h"

#include <wx/colordlg.h>
#include <wx/dcbuffer.h>
#include <wx/renderer.h>

#include <algorithm>

#include "designer/dialogs/views/WxText.h"

namespace dialogs {
namespace {

// Side of the square swatch in pixels; used both in sizing and in painting.
constexpr int kSwatch = 16;
// Between the button's frame and what it shows.
constexpr int kInset = 6;

// Paints a swatch of the colour; none (-1) as white crossed out.
void PaintSwatch(wxDC& dc, const wxRect& rect, int32_t stored) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(stored == -1 ? *wxWHITE : ColourOf(stored)));
    dc.DrawRectangle(rect);
    // The diagonal runs from bottom-left to top-right.
    if (stored == -1) dc.DrawLine(rect.GetBottomLeft(), rect.GetTopRight());
}

} // namespace

ColourButton::ColourButton(wxWindow* parent, wxWindowID id, ColourChoice& choice)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      choice_(choice) {
    // OnPaint clears and draws the whole client area itself, which the buffered paint DC needs.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Room for the automatic entry's swatch and label in the window's font.
    int labelWidth = 0;
    if (choice_.Automatic()) labelWidth = GetTextExtent(ToWx(choice_.Automatic()->label)).x;
    // With a 30-pixel label, 16+6+30+12+8 = 72 gives a width of 120; a 15-pixel font height gives
    // 15+12+2 = 29.
    SetMinSize(wxSize(std::max(120, kSwatch + 6 + labelWidth + 2 * kInset + 8),
                      std::max(28, GetCharHeight() + 2 * kInset + 2)));
    Bind(wxEVT_PAINT, &ColourButton::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
        SetFocus();
        DropDown();
    });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        // Other keys are skipped so they keep their default handling.
        if (e.GetKeyCode() == WXK_SPACE || e.GetKeyCode() == WXK_DOWN || e.GetKeyCode() == WXK_NUMPAD_DOWN)
            DropDown();
        else
            e.Skip();
    });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        // Repaints so the focus rectangle appears or goes.
        Refresh();
        e.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        Refresh();
        e.Skip();
    });
}

void ColourButton::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    wxRect all(GetClientSize());
    // The parent's colour fills whatever the native button leaves unpainted.
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    wxRendererNative::Get().DrawPushButton(this, dc, all, HasFocus() ? int(wxCONTROL_FOCUSED) : 0);
    // The theme's button may not mark the focus; the keyboard user needs to see it.
    if (HasFocus()) wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(all).Deflate(3));
    wxRect inner = all.Deflate(kInset);
    if (choice_.IsAutomatic()) {
        // The swatch is centred vertically: an inner height of 20 leaves 2 pixels above it.
        wxRect swatch(inner.GetLeft(), inner.GetTop() + (inner.GetHeight() - kSwatch) / 2, kSwatch, kSwatch);
        PaintSwatch(dc, swatch, choice_.ShownColour());
        dc.SetFont(GetFont());
        dc.SetTextForeground(GetForegroundColour());
        dc.DrawLabel(ToWx(choice_.Automatic()->label),
                     wxRect(swatch.GetRight() + 6, inner.GetTop(), inner.GetWidth() - kSwatch - 6, inner.GetHeight()),
                     wxALIGN_CENTER);
    } else {
        PaintSwatch(dc, inner, choice_.ShownColour());
    }
}

void ColourButton::DropDown() {
    // While a drop-down is open, further clicks and keys open no second one.
    if (popup_) return;
    popup_ = new CColourPopup(this, choice_.Palette(), choice_.Value(),
                              [this](std::optional<PaletteChoice> choice) { Closed(choice); });
    popup_->ShowFor(GetScreenRect(), false);
}

void ColourButton::Closed(std::optional<PaletteChoice> choice) {
    // The window goes, and the colour dialog opens, once the drop-down's own event has ended.
    wxWeakRef<CColourPopup> closed = popup_.get();
    // Cleared at once so DropDown can open again; the weak reference turns null if the window was
    // destroyed meanwhile.
    popup_ = nullptr;
    CallAfter([this, choice, closed] {
        if (closed) closed->Destroy();
        SetFocus();
        if (!choice) return;
        if (choice->askDialog)
            ChooseOther();
        else
            choice_.Load(choice->colour); // the automatic entry gives -1
        Refresh();
    });
}

void ColourButton::ChooseOther() {
    wxColourData data;
    data.SetChooseFull(true);
    // The dialog starts on the colour the button shows, and only OK changes the choice.
    data.SetColour(ColourOf(choice_.ShownColour()));
    wxColourDialog dialog(this, &data);
    if (dialog.ShowModal() == wxID_OK) choice_.ChooseColour(StoredOf(dialog.GetColourData().GetColour()));
    SetFocus();
}

} // namespace dialogs
