#pragma once
// Key codes of wxWidgets' key events turned into the virtual-key codes the widget tree
// reads. A plain table: no window or display is needed to ask it.

namespace wxhost {

// The virtual-key code of a key-down or key-up event's key code (wxKeyEvent::GetKeyCode),
// or 0 for a key that has none.
int VirtualKeyFromWx(int wxKeyCode);

} // namespace wxhost
