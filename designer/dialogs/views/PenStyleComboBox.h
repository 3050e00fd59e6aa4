#pragma once
// CPenStyleComboBox: the drop-down of the five pen styles, each entry drawn as two
// one-pixel lines of its style (grey while the box is disabled). The shape editors make it editable (text typed into its
// field leaves no entry selected); it also fits into a toolbar.

#include <wx/odcombo.h>

#include "designer/dialogs/EditorInputs.h"

class CPenStyleComboBox : public wxOwnerDrawnComboBox {
public:
    // input is the form's; null for a drop-down that nobody's form reads (a toolbar's).
    CPenStyleComboBox(wxWindow* parent, wxWindowID id, dialogs::PenStyleInput* input, bool editable = true);

    // Draws one entry of the style into rect: the background, then the two lines in ink.
    static void PaintItem(wxDC& dc, const wxRect& rect, int style, bool selected, const wxColour& background,
                          const wxColour& ink = *wxBLACK);

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;
    wxCoord OnMeasureItemWidth(size_t item) const override;

private:
    dialogs::PenStyleInput* input_;
    bool settingSelection_ = false;
};
