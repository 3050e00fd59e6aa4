#pragma once
// CPenWidthComboBox: the drop-down of the five line widths "1 pt" ... "5 pt", each entry
// drawn as a black bar as many pixels high as its number (grey while the box is disabled).

#include <wx/odcombo.h>

namespace app {

class CPenWidthComboBox : public wxOwnerDrawnComboBox {
public:
    CPenWidthComboBox(wxWindow* parent, wxWindowID id, const wxSize& size);

    // Draws the entry of that many pixels into rect: the background, then the bar in ink.
    static void PaintItem(wxDC& dc, const wxRect& rect, int pixels, bool selected, const wxColour& background,
                          const wxColour& ink = *wxBLACK);

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;
    wxCoord OnMeasureItemWidth(size_t item) const override;
};

} // namespace app
