#include "designer/dialogs/views/ColourButton.h"

#include <wx/bitmap.h>
#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>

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

// A swatch of the colour; none (-1) as white crossed out.
wxBitmap Swatch(int32_t stored) {
    wxBitmap bitmap(kSwatch, kSwatch);
    wxMemoryDC dc(bitmap);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(stored == -1 ? *wxWHITE : ColourOf(stored)));
    dc.DrawRectangle(0, 0, kSwatch, kSwatch);
    if (stored == -1) dc.DrawLine(0, kSwatch - 1, kSwatch - 1, 0);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

} // namespace

ColourButton::ColourButton(wxWindow* parent, wxWindowID id, ColourChoice& choice)
    : wxButton(parent, id, wxEmptyString), choice_(choice) {
    Refresh();
    Bind(wxEVT_BUTTON, &ColourButton::OnClick, this);
}

void ColourButton::Refresh() {
    SetBitmap(Swatch(choice_.ShownColour()));
    SetLabel(choice_.IsAutomatic() ? ToWx(choice_.Automatic()->label) : wxString(L"        "));
}

void ColourButton::OnClick(wxCommandEvent&) {
    wxMenu menu;
    if (choice_.Automatic()) {
        auto* item = new wxMenuItem(&menu, kMenuAutomatic, ToWx(choice_.Automatic()->label));
        item->SetBitmap(Swatch(choice_.Automatic()->shownColour));
        menu.Append(item);
        menu.AppendSeparator();
    }
    for (int i = 0; i < 16; ++i) {
        auto* item = new wxMenuItem(&menu, kMenuPalette + i, wxString::Format("#%06X", unsigned(StoredOf(ColourOf(kPaletteColours[i])))));
        item->SetBitmap(Swatch(kPaletteColours[i]));
        menu.Append(item);
    }
    menu.AppendSeparator();
    menu.Append(kMenuOther, ToWx(kOtherColours));

    int chosen = GetPopupMenuSelectionFromUser(menu, 0, GetSize().y);
    if (chosen == kMenuAutomatic) choice_.ChooseAutomatic();
    else if (chosen >= kMenuPalette && chosen < kMenuPalette + 16) choice_.ChooseColour(kPaletteColours[chosen - kMenuPalette]);
    else if (chosen == kMenuOther) ChooseOther();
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
