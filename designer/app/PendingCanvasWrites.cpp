// Weak stand-ins for the canvas' property and font writes, so the program links while the
// canvas does not define them yet; the canvas' own definitions take their place at link
// time, and this file goes once they are in.

#include "core/ui/UICanvas.h"

namespace korvex {

__attribute__((weak)) bool UIBaseCanvas::SetElementProperty(int, const wchar_t*, const PropertyValue*) {
    return false;
}

__attribute__((weak)) bool UIBaseCanvas::SetElementFont(int, const wchar_t*, const LOGFONTW*) { return false; }

} // namespace korvex
