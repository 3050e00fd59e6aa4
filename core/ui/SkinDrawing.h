#pragma once
// Skins: bitmap resources of the program that give the widgets, the sheet list and the
// canvas' scrollbars their look. Each skin is loaded once, on first use, and kept for the
// life of the program; a skin that cannot be loaded draws nothing.
//
// The plain functions copy the skin's pixels as they are, alpha included, over the target
// (a window blit); the Alpha functions blend the skin over what is there.

#include <cstdint>
#include <vector>

#include "base/WinTypes.h"

namespace gfx {
class Bitmap;
class Graphics;
} // namespace gfx

namespace korvex {

// Skin resources of the widgets.
namespace skin {
inline constexpr uint32_t kUpDownAtMaximum = 13436;
inline constexpr uint32_t kUpDownAtMinimum = 13437;
inline constexpr uint32_t kUpDownNormal = 13438;
inline constexpr uint32_t kUpDownUpPressed = 13439;
inline constexpr uint32_t kUpDownDownPressed = 13440;
inline constexpr uint32_t kUpDownDisabled = 13441;
inline constexpr uint32_t kUpDownFocused = 13442;
inline constexpr uint32_t kCheckBoxChecked = 13434;
inline constexpr uint32_t kCheckBoxNormal = 13435;
// The canvas' scrollbar thumb, drawn in nine parts.
inline constexpr uint32_t kScrollThumb = 12504;
// A plain button face without a caption in its three looks, drawn in nine parts with the
// centre kButtonGrid.
inline constexpr uint32_t kButtonNormal = 13500;
inline constexpr uint32_t kButtonHover = 13501;
inline constexpr uint32_t kButtonPressed = 13502;
inline constexpr RECT kButtonGrid{5, 5, 19, 19};
} // namespace skin

// The skin of that id, or null when there is none or it does not decode. The bitmap lives
// as long as the program.
const gfx::Bitmap* GetSkinBitmap(uint32_t id);

// The skin at (rect.left, rect.top) in its own size.
void DrawSkinBitmap(gfx::Graphics* g, const RECT* rect, uint32_t id);
// The whole skin stretched over rect.
void DrawSkinBitmapStretched(gfx::Graphics* g, const RECT* rect, uint32_t id);
// Nine parts (see NineGridParts); an empty grid stretches the whole skin.
void DrawSkinBitmapNineGrid(gfx::Graphics* g, const RECT* rect, const RECT* grid, uint32_t id);
// The whole skin blended stretched over rect; a failure is the graphics' last status.
void DrawSkinBitmapAlpha(gfx::Graphics* g, const RECT* rect, uint32_t id);
void DrawSkinBitmapAlphaNineGrid(gfx::Graphics* g, const RECT* rect, const RECT* grid, uint32_t id);

// One part of a nine-part drawing: a source rectangle of the skin and where it goes.
struct SkinPart {
    RECT source;
    RECT target;
    friend bool operator==(const SkinPart&, const SkinPart&) = default;
};

// The parts that draw a width x height skin over target with grid as its centre part (in
// skin pixels): four corners unscaled, four edges stretched along their length, the centre
// stretched both ways, in the order top-left, top-right, bottom-left, bottom-right, top,
// left, right, bottom, centre. The grid is first clamped into the skin. Parts whose source
// is empty are left out, and so are edges and centre when the target is smaller than its
// corners: their spans are clamped to 0 rather than turned inside out.
std::vector<SkinPart> NineGridParts(int width, int height, const RECT& grid, const RECT& target);

} // namespace korvex
