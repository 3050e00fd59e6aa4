#include "designer/app/views/FrameParts.h"

#include <wx/msgdlg.h>
#include <wx/panel.h>

namespace app {

wxWindow* CreatePropertyPane(wxWindow* parent) { return new wxPanel(parent, wxID_ANY); }
void PropertyPaneShowPaper(wxWindow*, CZVKLocalDoc&) {}
void PropertyPaneShowElement(wxWindow*, CZVKLocalDoc&, korvex::DElement&) {}
void PropertyPaneClear(wxWindow*) {}

bool HasSettingsWindow() { return false; }
void ShowSettingsWindow(wxWindow*) {}

void ShowAboutWindow(wxWindow* parent) {
    wxMessageBox(wxString::FromUTF8("栎印通 标签设计与打印"), wxString::FromUTF8("关于 栎印通"),
                 wxOK | wxICON_INFORMATION, parent);
}

bool HasDataSetWindow() { return false; }
void ShowDataSetWindow(wxWindow*) {}

} // namespace app
