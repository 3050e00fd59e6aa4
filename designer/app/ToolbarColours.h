#pragma once
// The font toolbar's colour buttons and the drop-down each offers: "无" where the button
// offers no colour, the 32 colours of the palette in rows of eight, "其他...".

#include "designer/dialogs/ColourPalette.h"

namespace app {

using dialogs::ColourName;
using dialogs::ColourPalette;
using dialogs::PaletteCell;
using dialogs::PaletteCellKind;
using dialogs::PaletteChoice;
using dialogs::PaletteKey;
using dialogs::PaletteLayout;
using dialogs::PaletteMetrics;
using dialogs::PaletteRect;

// The four colour buttons of the font toolbar.
bool IsColourButton(int command);
// "无" is offered where no colour is a colour: the text background and the fill.
bool OffersNoColour(int command);

// The toolbar's drop-down, with or without "无".
ColourPalette ToolbarPalette(bool offersNoColour);
// The drop-down of a colour button.
inline ColourPalette ButtonPalette(int command) { return ToolbarPalette(OffersNoColour(command)); }

} // namespace app
