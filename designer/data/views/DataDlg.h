#pragma once
// CDataDlg ("打印数据设置"): the print data dialog with the pages "手动录入"
// (CDataFormPage) and "文件导入" (CDataFilePage). The logic is DataEntryForms'; the
// windows only show it and forward clicks. The data lists are virtual, so a sheet of many
// thousand rows shows at once.

#include <wx/listctrl.h>
#include <wx/panel.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "designer/data/DataEntryForms.h"
#include "designer/dialogs/views/CellEditList.h"
#include "designer/dialogs/views/DialogBase.h"

class wxFrame;
class wxNotebook;


namespace dataentry {

enum DataEntryControlId {
    kDialogData = 13448,
    kIdTab = 14019,
    kIdDataList = 14020,
    kIdReset = 14025,
    kIdEntryList = 14026,
    kIdAdd = 14027,
    kDialogFormPage = 13450,
    kDialogFilePage = 15014,
    kIdImportExcel = 15034,
    kIdMakeTemplate = 15035,
    kIdSheetList = 15036,
};

// A data list: "#" and one column per name, its rows read from the page's form.
class DataListView : public wxListCtrl {
public:
    DataListView(wxWindow* parent, DataList& list, int nameColumnWidth);
    // Shows the form's rows again.
    void Refill();

private:
    wxString OnGetItemText(long item, long column) const override;
    void OnActivated(wxListEvent& event);
    DataList& list_;
};

// The entry list: a click anywhere on a row edits that row's value.
class EntryListCtrl : public dialogs::CMyComboListCtrl {
public:
    using CMyComboListCtrl::CMyComboListCtrl;

protected:
    void OnCellClick(long row, int column, const wxMouseEvent& event) override;
};

class CDataFormPage : public wxPanel {
public:
    CDataFormPage(wxWindow* parent, DataFormPageForm& form);
    EntryListCtrl* EntryList() const { return entries_; }
    DataListView* DataListCtrl() const { return data_; }

private:
    void ShowEntries();
    DataFormPageForm& form_;
    EntryListCtrl* entries_ = nullptr;
    DataListView* data_ = nullptr;
};

class CDataFilePage : public wxPanel {
public:
    CDataFilePage(wxWindow* parent, DataFilePageForm& form);
    wxListCtrl* SheetList() const { return sheets_; }
    DataListView* DataListCtrl() const { return data_; }

private:
    void OnImport();
    void OnSheet(long row);
    void OnMakeTemplate();
    DataFilePageForm& form_;
    wxListCtrl* sheets_ = nullptr;
    DataListView* data_ = nullptr;
};

class CDataDlg : public dialogs::DialogBase {
public:
    // names: the label's data-source names in element order, repeats included.
    CDataDlg(wxWindow* parent, std::vector<std::wstring> names);
    ~CDataDlg() override;

    // After OK: the print data (UTF-8 classic styled JSON).
    const std::string& Result() const { return form_->Result(); }
    DataDlgForm& Form() { return *form_; }
    wxNotebook* Tabs() const { return tabs_; }
    CDataFormPage* FormPage() const { return formPage_; }
    CDataFilePage* FilePage() const { return filePage_; }

private:
    bool AcceptForm() override;

    std::unique_ptr<DataDlgForm> form_;
    wxNotebook* tabs_ = nullptr;
    CDataFormPage* formPage_ = nullptr;
    CDataFilePage* filePage_ = nullptr;
};


} // namespace dataentry
