#pragma once
// Tool tips close when a modal dialog opens, the widget trees' own and the toolkit's. A
// toolkit tool tip would otherwise stay on the screen over the dialog, and the windows
// behind the dialog would go on showing theirs when the pointer passes over them. The
// toolkit's come back when the dialog closes.

namespace wxhost {

// Installs the hook once for the program; every later call does nothing.
void CloseTooltipsOnModalDialogs();

} // namespace wxhost
