#pragma once
// Whether the windows of a dialog or pane hold their text in the font they run with, as the
// toolkit measures it: a top-level window fits the work area of its display; each shown
// label, button, check box and choice is at least as large as it asks to be for its text;
// each entry is taller than a line of its font; each column of a report list is wider
// than its title with the header's margins; each item of a tree lies within its width; each
// tab of a notebook is shown (none scrolled away); each row of a property grid shows its
// name before the splitter; and each field of a status line holds its text.

#include <gtest/gtest.h>

class wxWindow;

namespace wxhost::testing {

// Checks the window and every shown window inside it.
::testing::AssertionResult HoldsItsText(const wxWindow* window);

} // namespace wxhost::testing
