#pragma once
// The windows the main frame shows but does not make itself: the property pane's content
// and the settings, about and data-set windows. Each has a plain stand-in until its own
// window exists; a command whose window is missing stays disabled.

class wxWindow;

namespace korvex {
class DElement;
}

namespace app {

class CZVKLocalDoc;

// The content of the captioned "属性" pane, and what it shows: the active label's page or
// element, or nothing once no label is open.
wxWindow* CreatePropertyPane(wxWindow* parent);
void PropertyPaneShowPaper(wxWindow* pane, CZVKLocalDoc& doc);
void PropertyPaneShowElement(wxWindow* pane, CZVKLocalDoc& doc, korvex::DElement& element);
void PropertyPaneClear(wxWindow* pane);

bool HasSettingsWindow();
void ShowSettingsWindow(wxWindow* parent);

void ShowAboutWindow(wxWindow* parent);

bool HasDataSetWindow();
void ShowDataSetWindow(wxWindow* parent);

} // namespace app
