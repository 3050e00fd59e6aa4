#pragma once
// The font of a text element, shared by the printer graphics and the system-printer
// drawing so that both print a text at the same size.

#include <memory>

#include "base/WinTypes.h"

namespace gfx {
class Font;
}

namespace korvex {

// The label's face (the generic sans-serif family when it is not installed) and style,
// sized in pixels so that one line is lineHeight: em = line height x em height / line
// spacing of the family. Null when lineHeight is not positive or no such font can be made.
std::unique_ptr<gfx::Font> MakeLabelFont(const LOGFONTW& font, float lineHeight);

} // namespace korvex
