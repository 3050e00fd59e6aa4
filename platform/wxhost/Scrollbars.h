#pragma once
// Scroll bars beside a window's content instead of over it. GTK lays its overlay scroll
// bars over the content's right end, where they take the clicks meant for what lies there
// (the buttons at the end of a property grid's row).

class wxWindow;

namespace wxhost {

// For a window with scroll bars of its own; any other window is left as it is.
void KeepScrollBarsBeside(wxWindow& window);

} // namespace wxhost
