/*
 * Owner-drawn combo box listing the pen styles, each entry holding its style index as client data
 * and painted as a two-pixel-high pattern of filled runs instead of text. The constructor fills
 * the entries, mirrors the input's current selection without reporting it back, and forwards
 * chosen entries and typed text to the optional PenStyleInput. PaintItem is static, so it can be
 * called without a box; OnDrawItem feeds it the entry's style and colours, and the measure
 * overrides give every entry the same fixed size.
 */
#include "designer/dialogs/views/PenStyleComboBox.h"

#include <wx/dc.h>
#include <wx/settings.h>

#include "designer/dialogs/PenStyleChoice.h"
#include "designer/dialogs/views/WxText.h"

CPenStyleComboBox::CPenStyleComboBox(wxWindow* parent, wxWindowID id, dialogs::PenStyleInput* input, bool editable)
    : wxOwnerDrawnComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                           editable ? 0 : wxCB_READONLY),
      input_(input) {
    // Entry index equals style index here, but the style is also stored as client data so
    // OnDrawItem reads it from the entry rather than from its position.
    for (int style = 0; style < dialogs::kPenStyleCount; ++style) {
        Append(dialogs::ToWx(dialogs::kPenStyleTexts[style]), reinterpret_cast<void*>(static_cast<intptr_t>(style)));
    }
    if (input_ != nullptr && input_->Selection() >= 0) {
        // The flag brackets the programmatic selection so that any text event raised meanwhile is
        // not reported to the input as typing.
        settingSelection_ = true;
        SetSelection(input_->Selection());
        settingSelection_ = false;
    }
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
        // GetSelection may be wxNOT_FOUND; it is passed on unchanged.
        if (input_ != nullptr) input_->Select(GetSelection());
        e.Skip();
    });
    Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        // Text typed into the field leaves no entry selected; choosing an entry writes
        // its own text, and that keeps the entry.
        int selection = GetSelection();
        // Nothing is reported while the selection is being set, or while the field still holds
        // exactly the selected entry's text; one extra typed character makes the texts differ and
        // TextTyped is called.
        if (input_ != nullptr && !settingSelection_ &&
            (selection == wxNOT_FOUND || GetValue() != GetString(selection))) {
            input_->TextTyped();
        }
        e.Skip();
    });
}

void CPenStyleComboBox::PaintItem(wxDC& dc, const wxRect& rect, int style, bool selected, const wxColour& background,
                                  const wxColour& ink) {
    wxColour fill = selected ? dialogs::ColourOf(dialogs::kPenStyleSelectedBackground) : background;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(fill));
    dc.DrawRectangle(rect);
    // Each run covers the two lines at y and y + 1, drawn as filled pixels so that
    // every pixel is where the pattern puts it.
    dialogs::PenStyleItemLines lines =
        dialogs::PenStyleItemGeometry(rect.GetLeft(), rect.GetTop(), rect.GetRight() + 1, rect.GetBottom() + 1);
    dc.SetBrush(wxBrush(ink));
    for (const dialogs::PixelRun& run : dialogs::PenStyleRuns(style, lines.from, lines.to)) {
        // Each run is treated as the half-open range first to last, so a run with first 10 and
        // last 14 fills x 10 to 13, two pixels high.
        dc.DrawRectangle(run.first, lines.y, run.last - run.first, 2);
    }
}

void CPenStyleComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
    if (item == wxNOT_FOUND) return;
    // In an editable box the control area holds the text field, so only a read-only box paints the
    // chosen style into the control itself.
    if ((flags & wxODCB_PAINTING_CONTROL) != 0 && !(GetWindowStyle() & wxCB_READONLY)) return;
    // Reverses the cast made when the entries were appended.
    int style = static_cast<int>(reinterpret_cast<intptr_t>(GetClientData(item)));
    PaintItem(dc, rect, style, (flags & wxODCB_PAINTING_SELECTED) != 0, GetBackgroundColour(),
              IsEnabled() ? *wxBLACK : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
}

wxCoord CPenStyleComboBox::OnMeasureItem(size_t) const { return dialogs::kPenStyleItemHeight; }
wxCoord CPenStyleComboBox::OnMeasureItemWidth(size_t) const { return dialogs::kPenStyleItemWidth; }
