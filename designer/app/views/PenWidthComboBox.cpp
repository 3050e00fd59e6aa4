/*
 * Fills a read-only owner-drawn drop-down with one entry per pen width and paints each entry as a
 * horizontal bar instead of its text. The bar is centred in a fixed-size row.
 */
#include "designer/app/views/PenWidthComboBox.h"

#include <wx/dc.h>
#include <wx/settings.h>

#include "designer/app/ToolbarValues.h"

namespace app {

CPenWidthComboBox::CPenWidthComboBox(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxOwnerDrawnComboBox(parent, id, wxEmptyString, wxDefaultPosition, size, 0, nullptr, wxCB_READONLY) {
    // Entry i-1 reads "i pt", so OnDrawItem turns an entry index into a bar height by adding one.
    for (int i = 1; i <= kPenWidthCount; ++i) Append(wxString::Format("%d pt", i));
}

void CPenWidthComboBox::PaintItem(wxDC& dc, const wxRect& rect, int pixels, bool selected, const wxColour& background,
                                  const wxColour& ink) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(selected ? wxColour(180, 202, 233) : background));
    dc.DrawRectangle(rect);
    // Centres the bar vertically. For a row spanning 0..15 and 3 pixels, the centre is (0 + 15 +
    // 1) / 2 = 8, so the bar covers rows 7 to 9.
    const int top = (rect.GetTop() + rect.GetBottom() + 1) / 2 - pixels / 2;
    dc.SetBrush(wxBrush(ink));
    dc.DrawRectangle(rect.x + 2, top, rect.width - 4, pixels);
}

void CPenWidthComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
    // A negative item has no entry to draw, so nothing is painted.
    if (item < 0) return;
    // The highlight is shown only in the open list. The closed control's own face is drawn
    // unhighlighted.
    const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0 && (flags & wxODCB_PAINTING_CONTROL) == 0;
    // Disabled, it looks as the pen-style box beside it does.
    if (IsEnabled())
        PaintItem(dc, rect, item + 1, selected, wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    else
        PaintItem(dc, rect, item + 1, selected, GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
}

wxCoord CPenWidthComboBox::OnMeasureItem(size_t) const { return 16; }

wxCoord CPenWidthComboBox::OnMeasureItemWidth(size_t) const { return 120; }

} // namespace app
