// Stand-ins for the canvas' formatting, alignment and order operations while this tree has
// none; they change nothing and report no change. The build leaves out each one that a
// canvas source defines (ZVK_CANVAS_HAS_<name>), and they are weak besides, so the canvas'
// own definitions always win.

#include "core/ui/UICanvas.h"

// The GCC and Clang weak attribute makes the linker take a strong definition of the same member
// over this one, with no duplicate-symbol error, and keep this one only when no strong definition
// exists.
#define ZVK_PENDING __attribute__((weak))

namespace korvex {

#ifndef ZVK_CANVAS_HAS_SetFormatPainter
// Each setter from here to SetTextBackColor ignores its unnamed argument and returns false,
// leaving the selected elements' format as it was.
ZVK_PENDING bool UIBaseCanvas::SetFormatPainter(bool) { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_SetFontName
ZVK_PENDING bool UIBaseCanvas::SetFontName(const wchar_t*) { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_SetFontSize
ZVK_PENDING bool UIBaseCanvas::SetFontSize(int) { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_SetBold
ZVK_PENDING bool UIBaseCanvas::SetBold(bool) { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_SetItalic
ZVK_PENDING bool UIBaseCanvas::SetItalic(bool) { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_SetUnderline
ZVK_PENDING bool UIBaseCanvas::SetUnderline(bool) { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_SetInverse
ZVK_PENDING bool UIBaseCanvas::SetInverse(bool) { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_SetHAlign
ZVK_PENDING bool UIBaseCanvas::SetHAlign(int) { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_SetVAlign
ZVK_PENDING bool UIBaseCanvas::SetVAlign(int) { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_SetFontColor
ZVK_PENDING bool UIBaseCanvas::SetFontColor(COLORREF) { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_SetTextBackColor
ZVK_PENDING bool UIBaseCanvas::SetTextBackColor(COLORREF) { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_ToggleBold
// The toggles take no argument and return false in the same way, so a toggle command flips
// nothing.
ZVK_PENDING bool UIBaseCanvas::ToggleBold() { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_ToggleItalic
ZVK_PENDING bool UIBaseCanvas::ToggleItalic() { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_ToggleUnderline
ZVK_PENDING bool UIBaseCanvas::ToggleUnderline() { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_ToggleInverse
ZVK_PENDING bool UIBaseCanvas::ToggleInverse() { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_IsBold
// The style queries read false whatever is selected, so any caller sees every style as off.
ZVK_PENDING bool UIBaseCanvas::IsBold() const { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_IsItalic
ZVK_PENDING bool UIBaseCanvas::IsItalic() const { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_IsUnderline
ZVK_PENDING bool UIBaseCanvas::IsUnderline() const { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_IsInverse
ZVK_PENDING bool UIBaseCanvas::IsInverse() const { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_GetHAlign
// Returns the canvas' defaultHAlign member without looking at the selection.
ZVK_PENDING int UIBaseCanvas::GetHAlign() const { return defaultHAlign; }
#endif
#ifndef ZVK_CANVAS_HAS_GetVAlign
// Returns defaultVAlign in the same way, so both alignment queries always give the defaults.
ZVK_PENDING int UIBaseCanvas::GetVAlign() const { return defaultVAlign; }
#endif
#ifndef ZVK_CANVAS_HAS_SetLineColor
// The line and fill setters ignore their colour, thickness or style argument and return false like
// the text setters.
ZVK_PENDING bool UIBaseCanvas::SetLineColor(COLORREF) { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_SetFillColor
ZVK_PENDING bool UIBaseCanvas::SetFillColor(COLORREF) { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_SetLineThickness
ZVK_PENDING bool UIBaseCanvas::SetLineThickness(int) { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_SetLineStyle
ZVK_PENDING bool UIBaseCanvas::SetLineStyle(int) { return false; }
#endif
#ifndef ZVK_CANVAS_HAS_Rotate
// Returns at once with its integer argument ignored; the void operations from here on have no
// result, and each leaves the design and selection untouched.
ZVK_PENDING void UIBaseCanvas::Rotate(int) {}
#endif
#ifndef ZVK_CANVAS_HAS_MakeSameWidth
// The size, spacing and centring operations act on nothing, whatever the number of selected
// elements.
ZVK_PENDING void UIBaseCanvas::MakeSameWidth() {}
#endif
#ifndef ZVK_CANVAS_HAS_MakeSameHeight
ZVK_PENDING void UIBaseCanvas::MakeSameHeight() {}
#endif
#ifndef ZVK_CANVAS_HAS_SpaceEvenlyHorizontal
ZVK_PENDING void UIBaseCanvas::SpaceEvenlyHorizontal() {}
#endif
#ifndef ZVK_CANVAS_HAS_SpaceEvenlyVertical
ZVK_PENDING void UIBaseCanvas::SpaceEvenlyVertical() {}
#endif
#ifndef ZVK_CANVAS_HAS_CenterHorizontally
ZVK_PENDING void UIBaseCanvas::CenterHorizontally() {}
#endif
#ifndef ZVK_CANVAS_HAS_CenterVertically
ZVK_PENDING void UIBaseCanvas::CenterVertically() {}
#endif
#ifndef ZVK_CANVAS_HAS_AlignSelection
// The alignment mode argument is ignored.
ZVK_PENDING void UIBaseCanvas::AlignSelection(int) {}
#endif
#ifndef ZVK_CANVAS_HAS_BringToFront
// Layer order stays as it was for both BringToFront and SendToBack.
ZVK_PENDING void UIBaseCanvas::BringToFront() {}
#endif
#ifndef ZVK_CANVAS_HAS_SendToBack
ZVK_PENDING void UIBaseCanvas::SendToBack() {}
#endif

} // namespace korvex
