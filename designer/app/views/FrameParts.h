#pragma once
// The windows the main frame shows but does not make itself: the property pane's content
// and the settings, about and data-set windows. Each has a plain stand-in until its own
// window exists; a command whose window is missing stays disabled.

class wxWindow;

namespace app {

// The content of the captioned "属性" pane.
wxWindow* CreatePropertyPane(wxWindow* parent);

bool HasSettingsWindow();
void ShowSettingsWindow(wxWindow* parent);

void ShowAboutWindow(wxWindow* parent);

bool HasDataSetWindow();
void ShowDataSetWindow(wxWindow* parent);

} // namespace app
