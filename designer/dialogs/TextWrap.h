#pragma once
// Text broken into lines no wider than a width, for message boxes: the toolkit's own
// wrapping breaks only at blanks, which Chinese text does not have, so a long Chinese
// message ran off the box in one line.

#include <functional>
#include <string>

namespace dialogs {

// The text with line feeds inserted so that no line is wider than maxWidth as measure()
// measures it. Lines break where the text has line feeds, after blanks, and between the
// characters of Chinese (wide-script) text, never before closing punctuation; a word wider
// than the width stays whole on a line of its own. Blanks at a break are dropped.
std::wstring WrapText(const std::wstring& text, int maxWidth, const std::function<int(const std::wstring&)>& measure);

} // namespace dialogs
