/*
 * Connects the main frame to the property pane and to the settings, about and data-set dialogs.
 * The pane travels as a plain wxWindow made by CreatePropertyPane and is cast back to
 * CPropertiesWnd in each call, so every pane passed in must come from that function. Each show
 * call first attaches the pane to the document's canvas and a select handler; PropertyPaneClear
 * detaches both before clearing.
 */
#include "designer/app/views/FrameParts.h"

#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/views/AboutDlg.h"
#include "designer/app/views/PropertiesWnd.h"
#include "designer/app/views/SetupDlg.h"
#include "designer/data/views/DataSetDlg.h"

namespace app {
namespace {

// The pane edits the active label's canvas and picks its elements by number.
CPropertiesWnd* Attach(wxWindow* pane, CZVKLocalDoc& doc) {
    auto* properties = static_cast<CPropertiesWnd*>(pane);
    properties->SetCanvas(&doc.Canvas());
    // The handler holds doc by reference, so the pane must be cleared or attached to another
    // document before doc is destroyed.
    properties->SetSelectHandler([&doc](int number) { doc.SelectElementByNumber(number); });
    return properties;
}

} // namespace

wxWindow* CreatePropertyPane(wxWindow* parent) { return new CPropertiesWnd(parent); }

void PropertyPaneShowPaper(wxWindow* pane, CZVKLocalDoc& doc) {
    CPropertiesWnd* properties = Attach(pane, doc);
    properties->ShowPaperProperties(doc.Canvas().GetDesign().Elements(), doc.Canvas().GetDesign().ElementPage());
}

void PropertyPaneShowElement(wxWindow* pane, CZVKLocalDoc& doc, korvex::DElement& element) {
    CPropertiesWnd* properties = Attach(pane, doc);
    properties->ShowElementProperties(doc.Canvas().GetDesign().Elements(), &element);
}

void PropertyPaneShowDragged(wxWindow* pane, CZVKLocalDoc& doc, const korvex::DElement& element) {
    // Only the element's id is handed on, not the element itself.
    Attach(pane, doc)->ShowDraggedProperties(element.id);
}

void PropertyPaneClear(wxWindow* pane) {
    auto* properties = static_cast<CPropertiesWnd*>(pane);
    properties->SetCanvas(nullptr);
    properties->SetSelectHandler(nullptr);
    properties->Clear();
}

int PropertyPaneWidth(const wxWindow* pane) { return static_cast<const CPropertiesWnd*>(pane)->FittingWidth(); }

bool HasSettingsWindow() { return true; }

void ShowSettingsWindow(wxWindow* parent, const std::wstring& settingsPath, ProgramOptions& options) {
    CZVKSetup dialog(parent, settingsPath);
    // A cancelled dialog leaves options as they were.
    if (dialog.ShowModal() == wxID_OK) options = dialog.Options();
}

void ShowAboutWindow(wxWindow* parent) {
    CZVKAbout dialog(0, parent);
    dialog.ShowModal();
}

bool HasDataSetWindow() { return true; }

void ShowDataSetWindow(wxWindow* parent) {
    dataset::CDataSetDlg dialog(0, parent);
    dialog.ShowModal();
}

} // namespace app
