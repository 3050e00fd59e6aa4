#pragma once
// The welcome window, the About box and the options dialog in the demo's "对话框" menu.

class wxFrame;

namespace app {

void AddAppDialogsDemoMenu(wxFrame* frame);

} // namespace app
