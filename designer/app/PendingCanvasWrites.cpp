// Stand-ins for the canvas' property and font writes, built only while the canvas does not
// define them (see CMakeLists.txt): every write changes nothing.

#include "core/ui/UICanvas.h"

namespace korvex {

bool UIBaseCanvas::SetElementProperty(int, const wchar_t*, const PropertyValue*) { return false; }

bool UIBaseCanvas::SetElementFont(int, const wchar_t*, const LOGFONTW*) { return false; }

} // namespace korvex
