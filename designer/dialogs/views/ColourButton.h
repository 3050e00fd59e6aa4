#pragma once
// A colour button over the form's ColourChoice, drawn by itself: a swatch of the chosen
// colour (with the automatic entry's label while it is chosen). A click or Space drops
// down the automatic entry, a palette and "其他...", which opens the full colour dialog.

#include <wx/window.h>

#include "designer/dialogs/ColourChoice.h"

namespace dialogs {

class ColourButton : public wxWindow {
public:
    ColourButton(wxWindow* parent, wxWindowID id, ColourChoice& choice);

    bool AcceptsFocus() const override { return true; }

    // Drops the menu down and applies what the user picks.
    void ChooseFromMenu();

private:
    void OnPaint(wxPaintEvent& event);
    void ChooseOther();
    ColourChoice& choice_;
};

// The palette offered under the automatic entry, as stored colour values.
extern const int32_t kPaletteColours[16];

} // namespace dialogs
