#pragma once
// The windows the main frame shows but does not make itself: the property pane's content
// and the settings, about and data-set windows.

#include <string>

#include "designer/app/ProgramOptions.h"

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
// A drag step: the values of the element shown that changed.
void PropertyPaneShowDragged(wxWindow* pane, CZVKLocalDoc& doc, const korvex::DElement& element);
void PropertyPaneClear(wxWindow* pane);
// The pane's width that shows its names and a colour's value whole at its font.
int PropertyPaneWidth(const wxWindow* pane);

bool HasSettingsWindow();
// The options dialog; options become what its OK stored.
void ShowSettingsWindow(wxWindow* parent, const std::wstring& settingsPath, ProgramOptions& options);

void ShowAboutWindow(wxWindow* parent);

bool HasDataSetWindow();
void ShowDataSetWindow(wxWindow* parent);

} // namespace app
