/*
 * Builds a colour button's drop-down. The four colour commands are recognised, the text background
 * and fill add a "无" cell, and the palette colours are laid out in rows of eight.
 */
#include "designer/app/ToolbarColours.h"

#include <iterator>

#include "designer/app/CommandIds.h"
#include "designer/app/ToolbarValues.h"

namespace app {
namespace {

constexpr int kColumns = 8;

} // namespace

bool IsColourButton(int command) {
    return command == cmd::kFontColour || command == cmd::kBackColour || command == cmd::kLineColour ||
           command == cmd::kFillColour;
}

bool OffersNoColour(int command) { return command == cmd::kBackColour || command == cmd::kFillColour; }

ColourPalette ToolbarPalette(bool offersNoColour) {
    std::optional<dialogs::AutomaticCell> none;
    // The "无" cell maps to kNoColour.
    if (offersNoColour) none = dialogs::AutomaticCell{L"无", kNoColour, -1};
    return ColourPalette(none, {std::begin(kToolbarPalette), std::end(kToolbarPalette)}, kColumns);
}

} // namespace app
