#pragma once
// CDataSourceWnd: the data-item pane of the main frame, one row per bound element of the
// active label with the data-set field it is mapped to, the bound data set's name with a
// "..." button that chooses another, and a toolbar with the sample print data (138) and
// saving the mapping (32897). CDataSourceFormat ("数据源格式") shows the sample. The
// logic is DataSourcePaneForm's.

#include <wx/dialog.h>
#include <wx/panel.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "designer/data/DataSourcePaneForm.h"

class wxButton;
class wxTextCtrl;
class wxToolBar;

namespace dialogs {
class CMyComboListCtrl;
class ListCellEvent;
} // namespace dialogs

namespace filter {

enum DataSourcePaneId {
    kIdPaneDataSetName = 186,
    kIdPaneChooseDataSet = 1017,
    kIdPaneToolBar = 171,
    kIdPaneSample = 138,
    kIdPaneSaveMapping = 32897,
    kIdPaneItems = 191,
    kDialogDataSourceFormat = 13425,
    kIdFormatText = 13278,
};

class CDataSourceFormat : public wxDialog {
public:
    CDataSourceFormat(wxWindow* parent, const std::wstring& text);
    int ShowModal() override;
};

class CDataSourceWnd : public wxPanel {
public:
    explicit CDataSourceWnd(wxWindow* parent);

    // What saving the mapping calls: the active label document's default-scheme writer.
    using MappingWriter =
        std::function<bool(const std::wstring& dataSetName, const std::map<std::wstring, std::wstring>& mapping)>;
    // The active label document's writer; an empty function when no label is active.
    void SetActiveDocument(MappingWriter writer);

    // Refills the rows from the bound elements and, with a label identity, from the label's
    // solution file and data set.
    void ReloadDataItems(const std::vector<DataItem>& items, const std::wstring* labelIdentity);

    void ChooseDataSet();
    void SaveMapping();
    void ShowSampleFormat();

    DataSourcePaneForm& Form() { return form_; }
    dialogs::CMyComboListCtrl* Items() const { return list_; }
    wxToolBar* ToolBar() const { return toolbar_; }

private:
    void ShowRows();
    void OnChoices(dialogs::ListCellEvent& event);
    void OnChanged(dialogs::ListCellEvent& event);

    DataSourcePaneForm form_;
    MappingWriter writer_;
    wxTextCtrl* name_ = nullptr;
    wxButton* choose_ = nullptr;
    wxToolBar* toolbar_ = nullptr;
    dialogs::CMyComboListCtrl* list_ = nullptr;
};

} // namespace filter
