/*
 * Builds the three kinds of colour button and maps between stored values and the automatic entry.
 * Palette hands the 16 dialog colours to ColourPalette, with the automatic cell standing for -1.
 */
#include "designer/dialogs/ColourChoice.h"

#include <iterator>

namespace dialogs {

const wchar_t kOtherColours[] = L"其他...";

const int32_t kDialogPalette[16] = {
    0x000000, 0x808080, 0x000080, 0x0000FF, 0x008080, 0x00FFFF, 0x008000, 0x00FF00,
    0x808000, 0xFFFF00, 0x800000, 0xFF0000, 0x800080, 0xFF00FF, 0xC0C0C0, 0xFFFFFF,
};

ColourChoice ColourChoice::LineColour() { return ColourChoice(AutomaticEntry{L"默认", 0}); }
ColourChoice ColourChoice::PlainColour() { return ColourChoice(std::nullopt); }
ColourChoice ColourChoice::FillColour() { return ColourChoice(AutomaticEntry{L"无", -1}); }

void ColourChoice::Load(int32_t stored) {
    // On a button without an automatic entry, -1 is kept as an ordinary colour, so both Value and
    // ShownColour return -1.
    if (stored == -1 && automatic_) {
        ChooseAutomatic();
        return;
    }
    ChooseColour(stored);
}

void ColourChoice::ChooseAutomatic() {
    // Without an entry this does nothing, and the previous colour stays chosen.
    if (automatic_) isAutomatic_ = true;
}

void ColourChoice::ChooseColour(int32_t colour) {
    isAutomatic_ = false;
    colour_ = colour;
}

ColourPalette ColourChoice::Palette() const {
    std::optional<AutomaticCell> automatic;
    // The automatic cell's colour is -1, so looking up Value() finds that cell while the entry is
    // chosen.
    if (automatic_) automatic = AutomaticCell{automatic_->label, -1, automatic_->shownColour};
    return ColourPalette(automatic, {std::begin(kDialogPalette), std::end(kDialogPalette)}, kDialogPaletteColumns);
}

// isAutomatic_ becomes true only when automatic_ is set, so the dereference has an entry behind
// it.
int32_t ColourChoice::ShownColour() const { return isAutomatic_ ? automatic_->shownColour : colour_; }

} // namespace dialogs
