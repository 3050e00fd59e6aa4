// Stand-ins for the canvas' formatting, alignment and order operations while this tree has
// none. They are weak and sit in a library linked after the canvas', so the canvas' own
// definitions win wherever they exist; they change nothing and report no change.

#include "core/ui/UICanvas.h"

#define ZVK_PENDING __attribute__((weak))

namespace korvex {

ZVK_PENDING bool UIBaseCanvas::SetFormatPainter(bool) { return false; }
ZVK_PENDING bool UIBaseCanvas::SetFontName(const wchar_t*) { return false; }
ZVK_PENDING bool UIBaseCanvas::SetFontSize(int) { return false; }
ZVK_PENDING bool UIBaseCanvas::SetBold(bool) { return false; }
ZVK_PENDING bool UIBaseCanvas::SetItalic(bool) { return false; }
ZVK_PENDING bool UIBaseCanvas::SetUnderline(bool) { return false; }
ZVK_PENDING bool UIBaseCanvas::SetInverse(bool) { return false; }
ZVK_PENDING bool UIBaseCanvas::SetHAlign(int) { return false; }
ZVK_PENDING bool UIBaseCanvas::SetVAlign(int) { return false; }
ZVK_PENDING bool UIBaseCanvas::SetFontColor(COLORREF) { return false; }
ZVK_PENDING bool UIBaseCanvas::SetTextBackColor(COLORREF) { return false; }
ZVK_PENDING bool UIBaseCanvas::ToggleBold() { return false; }
ZVK_PENDING bool UIBaseCanvas::ToggleItalic() { return false; }
ZVK_PENDING bool UIBaseCanvas::ToggleUnderline() { return false; }
ZVK_PENDING bool UIBaseCanvas::ToggleInverse() { return false; }
ZVK_PENDING bool UIBaseCanvas::IsBold() const { return false; }
ZVK_PENDING bool UIBaseCanvas::IsItalic() const { return false; }
ZVK_PENDING bool UIBaseCanvas::IsUnderline() const { return false; }
ZVK_PENDING bool UIBaseCanvas::IsInverse() const { return false; }
ZVK_PENDING int UIBaseCanvas::GetHAlign() const { return defaultHAlign; }
ZVK_PENDING int UIBaseCanvas::GetVAlign() const { return defaultVAlign; }
ZVK_PENDING bool UIBaseCanvas::SetLineColor(COLORREF) { return false; }
ZVK_PENDING bool UIBaseCanvas::SetFillColor(COLORREF) { return false; }
ZVK_PENDING bool UIBaseCanvas::SetLineThickness(int) { return false; }
ZVK_PENDING bool UIBaseCanvas::SetLineStyle(int) { return false; }
ZVK_PENDING void UIBaseCanvas::Rotate(int) {}
ZVK_PENDING void UIBaseCanvas::MakeSameWidth() {}
ZVK_PENDING void UIBaseCanvas::MakeSameHeight() {}
ZVK_PENDING void UIBaseCanvas::SpaceEvenlyHorizontal() {}
ZVK_PENDING void UIBaseCanvas::SpaceEvenlyVertical() {}
ZVK_PENDING void UIBaseCanvas::CenterHorizontally() {}
ZVK_PENDING void UIBaseCanvas::CenterVertically() {}
ZVK_PENDING void UIBaseCanvas::AlignSelection(int) {}
ZVK_PENDING void UIBaseCanvas::BringToFront() {}
ZVK_PENDING void UIBaseCanvas::SendToBack() {}

} // namespace korvex
