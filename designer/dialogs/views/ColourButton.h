#pragma once
// A colour button over the form's ColourChoice: shows the chosen colour (and the
// automatic entry's label while it is chosen); a click drops down the automatic entry,
// a palette and "其他...", which opens the full colour dialog.

#include <wx/button.h>

#include "designer/dialogs/ColourChoice.h"

namespace dialogs {

class ColourButton : public wxButton {
public:
    ColourButton(wxWindow* parent, wxWindowID id, ColourChoice& choice);

    // Shows the choice as it is now.
    void Refresh();

private:
    void OnClick(wxCommandEvent& event);
    void ChooseOther();
    ColourChoice& choice_;
};

// The palette offered under the automatic entry, as stored colour values.
extern const int32_t kPaletteColours[16];

} // namespace dialogs
