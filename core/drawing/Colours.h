#pragma once
// Colours as the label stores them: Windows colour values with red in the low byte.

#include <cstdint>

#include "platform/graphics/Geometry.h"

namespace korvex {

// The opaque colour of a stored colour value. Only the three low bytes are the colour,
// so none (-1) comes out as white wherever a caller draws it.
constexpr gfx::Color OpaqueColour(int32_t colour) { return gfx::Color::FromCOLORREF(static_cast<uint32_t>(colour)); }

} // namespace korvex
