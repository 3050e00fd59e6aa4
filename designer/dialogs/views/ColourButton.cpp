#include "designer/dialogs/views/ColourButton.h"

#include <wx/bitmap.h>
#include <wx/colordlg.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/renderer.h>

#include "designer/dialogs/views/WxText.h"

namespace dialogs {

const int32_t kPaletteColours[16] = {
    0x000000, 0x808080, 0x000080, 0x0000FF, 0x008080, 0x00FFFF, 0x008000, 0x00FF00,
    0x808000, 0xFFFF00, 0x800000, 0xFF0000, 0x800080, 0xFF00FF, 0xC0C0C0, 0xFFFFFF,
};

namespace {

constexpr int kSwatch = 16;
constexpr int kMenuAutomatic = 1;
constexpr int kMenuPalette = 100;
constexpr int kMenuOther = 200;

// Paints a swatch of the colour; none (-1) as white crossed out.
void PaintSwatch(wxDC& dc, const wxRect& rect, int32_t stored) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(stored == -1 ? *wxWHITE : ColourOf(stored)));
    dc.DrawRectangle(rect);
    if (stored == -1) dc.DrawLine(rect.GetBottomLeft(), rect.GetTopRight());
}

wxBitmap Swatch(int32_t stored) {
    wxBitmap bitmap(kSwatch, kSwatch);
    wxMemoryDC dc(bitmap);
    PaintSwatch(dc, wxRect(0, 0, kSwatch, kSwatch), stored);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

} // namespace

ColourButton::ColourButton(wxWindow* parent, wxWindowID id, ColourChoice& choice)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      choice_(choice) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(120, 28));
    Bind(wxEVT_PAINT, &ColourButton::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
        SetFocus();
        ChooseFromMenu();
    });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_SPACE || e.GetKeyCode() == WXK_DOWN)
            ChooseFromMenu();
        else
            e.Skip();
    });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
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
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    wxRendererNative::Get().DrawPushButton(this, dc, all, HasFocus() ? int(wxCONTROL_FOCUSED) : 0);
    wxRect inner = all.Deflate(6);
    if (choice_.IsAutomatic()) {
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

void ColourButton::ChooseFromMenu() {
    wxMenu menu;
    if (choice_.Automatic()) {
        auto* item = new wxMenuItem(&menu, kMenuAutomatic, ToWx(choice_.Automatic()->label));
        item->SetBitmap(Swatch(choice_.Automatic()->shownColour));
        menu.Append(item);
        menu.AppendSeparator();
    }
    for (int i = 0; i < 16; ++i) {
        wxColour colour = ColourOf(kPaletteColours[i]);
        auto* item = new wxMenuItem(&menu, kMenuPalette + i, colour.GetAsString(wxC2S_HTML_SYNTAX));
        item->SetBitmap(Swatch(kPaletteColours[i]));
        menu.Append(item);
    }
    menu.AppendSeparator();
    menu.Append(kMenuOther, ToWx(kOtherColours));

    int chosen = GetPopupMenuSelectionFromUser(menu, 0, GetSize().y);
    if (chosen == kMenuAutomatic)
        choice_.ChooseAutomatic();
    else if (chosen >= kMenuPalette && chosen < kMenuPalette + 16)
        choice_.ChooseColour(kPaletteColours[chosen - kMenuPalette]);
    else if (chosen == kMenuOther)
        ChooseOther();
    Refresh();
}

void ColourButton::ChooseOther() {
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(ColourOf(choice_.ShownColour()));
    wxColourDialog dialog(this, &data);
    if (dialog.ShowModal() == wxID_OK) choice_.ChooseColour(StoredOf(dialog.GetColourData().GetColour()));
}

} // namespace dialogs
