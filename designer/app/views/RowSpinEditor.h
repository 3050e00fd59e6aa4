#pragma once
// The editor of the property pane's whole-number rows that have a range: the row's text
// with a narrow pair of arrows drawn in the row's height beside it. A click on an arrow
// (held, it repeats) steps the value by one within the row's range, as the Up and Down
// keys do in the text. The toolkit's own spin button is taller than a row and cannot be
// made smaller; squeezed into one, it is cut off and the toolkit complains.

#include <wx/propgrid/advprops.h>

namespace app {

class CRowSpinEditor : public wxPGSpinCtrlEditor {
public:
    // The editor, registered with the property grid at the first call.
    static wxPGEditor* Get();

    wxString GetName() const override;
    wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& position,
                                  const wxSize& size) const override;
};

} // namespace app
