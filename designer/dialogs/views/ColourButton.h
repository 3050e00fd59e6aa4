#pragma once
// A colour button over the form's ColourChoice, drawn by itself: a swatch of the chosen
// colour (with the automatic entry's label while it is chosen). A click, Space or Down
// drops down the automatic entry, the palette's swatches and "其他...", which opens the
// full colour dialog; the focus comes back to the button when it closes.

#include <wx/window.h>
// After the window: the weak reference needs what it brings in.
#include <wx/weakref.h>

#include "designer/dialogs/ColourChoice.h"
#include "designer/dialogs/views/ColourPopup.h"

namespace dialogs {

class ColourButton : public wxWindow {
public:
    ColourButton(wxWindow* parent, wxWindowID id, ColourChoice& choice);

    bool AcceptsFocus() const override { return true; }

    // Drops the palette down under the button; what the user picks is applied once it
    // has closed.
    void DropDown();
    // The drop-down while it is open, else null.
    CColourPopup* DropDownWindow() const { return popup_.get(); }

private:
    void OnPaint(wxPaintEvent& event);
    void Closed(std::optional<PaletteChoice> choice);
    void ChooseOther();

    ColourChoice& choice_;
    wxWeakRef<CColourPopup> popup_;
};

} // namespace dialogs
