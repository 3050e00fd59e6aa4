#pragma once
// CPropertiesWnd: the property pane. An element list names the page and every element of
// the design; a property grid shows the rows of the page or of one element and hands each
// edit to the canvas. The rows and the dispatch are plain classes; this view only shows
// them and reports edits.

#include <wx/odcombo.h>
#include <wx/panel.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/model/elements/ElementMap.h"
#include "designer/app/PropertyPaneState.h"
#include "designer/app/PropertyRows.h"

class wxTimer;
class wxPGProperty;
class wxPropertyGrid;
class wxPropertyGridEvent;
class wxPropertyGridManager;
class wxToolBar;

namespace korvex {
class DPaper;
class UIBaseCanvas;
} // namespace korvex

namespace app {

class CPropertiesWnd : public wxPanel {
public:
    enum : int {
        kElementListId = 192,
        kGridId = 193,
        kToolBarId = 184,
        kExpandAllId = 156,
        kAlphabeticId = 153,
    };

    explicit CPropertiesWnd(wxWindow* parent);
    ~CPropertiesWnd() override;

    // The canvas edits go to (borrowed); null while no label is active: edits and list
    // choices are then dropped and the rows stay.
    void SetCanvas(korvex::UIBaseCanvas* canvas);
    // Told the element number chosen in the element list (0 for the page).
    void SetSelectHandler(std::function<void(int)> handler) { selectHandler_ = std::move(handler); }
    // Told after an edit changed the design.
    void SetChangedHandler(std::function<void()> handler) { changedHandler_ = std::move(handler); }

    void ShowPaperProperties(const korvex::ElementMap& elements, const korvex::DPaper* paper);
    // No label open: an empty element list and no rows.
    void Clear();
    void ShowElementProperties(const korvex::ElementMap& elements, const korvex::DElement* element);
    // A drag step moved or resized the element with that number: the values that changed
    // are set in place, at most once a frame, from the canvas. The element list and the
    // other rows wait for the refresh at the drag's end.
    void ShowDraggedProperties(int32_t id);
    // Whether a drag step's values still wait for their frame.
    bool UpdateDue() const { return pacer_.Due(); }
    void FillElementCombo(const korvex::ElementMap& elements, const korvex::DElement* shown);

    // The width that shows every name the pane may show and a colour's value whole.
    int FittingWidth() const;

    wxOwnerDrawnComboBox* ElementList() const { return elementList_; }
    wxToolBar* ToolBar() const { return toolBar_; }
    wxPropertyGrid* Grid() const;
    bool IsAlphabetic() const { return alphabetic_; }

private:
    void Apply(const PaneRefresh& refresh);
    void FillList(const PaneRefresh& refresh);
    // The values of the element shown as the canvas holds them now.
    void UpdateDragged();
    void BuildGrid();
    NameColumnLayout Layout() const;
    // The splitter's place that shows the names of the rows whole at the grid's font.
    int NameColumnFor(const std::vector<PropertyRow>& rows) const;
    // The splitter back at the names' width, where the grid has moved it.
    void KeepNameColumn();
    // The text of the cell under the pointer in a tip when the grid cuts it; no tip else.
    void ShowCutText(const wxPoint& at);
    wxPGProperty* MakeProperty(const PropertyRow& row);
    void AddRow(wxPGProperty* parent, const PropertyRow& row);
    // Every row's value from the model, after an edit.
    void RefreshValues();
    void SetPropertyValue(wxPGProperty* property, const PropertyRow& row);
    // The same, drawn with the window's next frame: the grid would draw the row at once,
    // inside the drag step's event, a second frame in the step.
    void SetPropertyValueForNextFrame(wxPGProperty* property, const PropertyRow& row);
    // The typed value of a property as a row value; monostate when it has none.
    RowValue ValueOf(wxPGProperty* property, const PropertyRow& row, const wxVariant& value) const;
    const PropertyRow* RowOf(wxPGProperty* property) const;
    void OnChanging(wxPropertyGridEvent& event);
    void OnChanged(wxPropertyGridEvent& event);
    void OnElementChosen();
    void ToggleAlphabetic();

    wxOwnerDrawnComboBox* elementList_ = nullptr;
    wxToolBar* toolBar_ = nullptr;
    wxPropertyGridManager* grid_ = nullptr;
    korvex::UIBaseCanvas* canvas_ = nullptr;
    std::function<void(int)> selectHandler_;
    std::function<void()> changedHandler_;
    PropertyPaneState state_;
    UpdatePacer pacer_;
    std::unique_ptr<wxTimer> pacerTimer_;
    std::map<wxPGProperty*, std::wstring> names_;
    bool alphabetic_ = false;
    int nameColumn_ = 0;
};

} // namespace app
