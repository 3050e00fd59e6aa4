#pragma once
// CDataSourceDlg ("数据源配置"): the data sources of the "DataSource" folder in a list,
// with buttons to refresh, add, modify, delete and test them, and "关闭" (also Escape and
// the caption) to close. The logic is DataSourceForm's.

#include <wx/dialog.h>

#include <filesystem>
#include <memory>

#include "designer/data/DataSourceForm.h"

class wxFrame;
class wxListCtrl;

namespace datasource {

enum DataSourceControlId {
    kDialogDataSource = 15036,
    kIdAdd = 15097,
    kIdRefresh = 15098,
    kIdModify = 15099,
    kIdDelete = 15100,
    kIdList = 15101,
    kIdTest = 15103,
};

// The windows the dialog opens: the connection editor and the name prompt.
class WxDataSourcePrompts final : public DataSourcePrompts {
public:
    explicit WxDataSourcePrompts(wxWindow* parent) : parent_(parent) {}
    bool EditConnection(std::wstring& connectionString) override;
    bool AskName(const std::set<std::wstring>& namesInUse, std::wstring& name) override;

private:
    wxWindow* parent_;
};

class CDataSourceDlg : public wxDialog {
public:
    // The folder defaults to the data root's "DataSource".
    explicit CDataSourceDlg(wxWindow* parent = nullptr, std::filesystem::path folder = {});

    DataSourceForm& Form() { return *form_; }
    int ShowModal() override;
    // Shows the form's rows.
    void RefreshDataSources();

private:
    void ShowRows();
    void Run(void (DataSourceForm::*action)());

    WxDataSourcePrompts prompts_;
    std::unique_ptr<DataSourceForm> form_;
    wxListCtrl* list_ = nullptr;
};


} // namespace datasource
