#pragma once
// How a text element's stored font and alignment codes become a font style, an em size
// and string alignments, the same for the designer and for printing; and the one
// conversion between a stored font height and the points that every window shows.

#include <cstdint>
#include <optional>

#include "base/WinTypes.h"
#include "platform/graphics/StringFormat.h"

namespace gfx {
class FontFamily;
}

namespace korvex {

enum TextAlign : int32_t { kAlignNear = 0, kAlignCentre = 1, kAlignFar = 2 };

// The string alignment of a stored alignment code; any unknown code is near.
gfx::StringAlignment StringAlignmentOf(int32_t align);

// Bold from weight 700 up, and the italic, underline and strike-out flags.
int FontStyleOf(const LOGFONTW& font);

// The em size whose line spacing is lineHeight: a label keeps its font height as the line
// spacing, while fonts are made by em size. Nothing when the family gives no em height or
// no line spacing for the style.
std::optional<float> EmSizeForLineHeight(const gfx::FontFamily& family, int style, float lineHeight);

// Font heights are stored in 0.01 mm and shown in points, 72 to the inch: points x 2540 / 72,
// rounded half away from zero. A negative height counts by its size; heights beyond the
// font record's range give -1.
int32_t FontHeightFromPoints(int64_t points);
int FontPointsFromHeight(int64_t height);
// The stored height of a font a window hands over: -lfHeight points when it is negative,
// lfHeight x 96 / 72 points (rounded to whole points first) otherwise; -1 beyond the range.
int32_t FontHeightFromLogFont(int32_t lfHeight);

} // namespace korvex
