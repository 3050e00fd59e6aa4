#pragma once
// CDataSetDlg ("数据集配置"): the data sets of the "DataSet" folder in a list that shows
// icons or a report, with refresh, add, modify, delete, preview and "关闭"; in selection
// mode "确定" and "取消" instead, and after "确定" the chosen data set's name and field
// types. The logic is DataSetForm's.

#include <wx/dialog.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designer/data/DataSetForm.h"

class wxButton;
class wxFrame;
class wxListCtrl;

namespace dataset {

enum DataSetControlId {
    kDialogDataSet = 15020,
    kIdDataSetList = 15045,
    kIdDataSetRefresh = 15072,
    kIdDataSetAdd = 15073,
    kIdDataSetModify = 15074,
    kIdDataSetDelete = 15075,
    kIdDataSetPreview = 15076,
    kIdDataSetView = 15091,
    kIdViewIcons = 20000,
    kIdViewReport = 20001,
};

// The editor and the preview as windows.
class WxDataSetPrompts final : public DataSetPrompts {
public:
    explicit WxDataSetPrompts(wxWindow* parent) : parent_(parent) {}
    bool EditDataSet(const EditorRequest& request) override;
    void Preview(const std::wstring& connectionString, const std::wstring& sql) override;

private:
    wxWindow* parent_;
};

class CDataSetDlg : public wxDialog {
public:
    // Folders default to the data root's "DataSource" and "DataSet".
    explicit CDataSetDlg(int selectionMode, wxWindow* parent = nullptr, std::filesystem::path dataSourceFolder = {},
                         std::filesystem::path dataSetFolder = {});

    // Selection mode's results, set when the dialog ends with wxID_OK.
    std::wstring m_strDataSetName;
    // The fields in the data set's column order.
    std::vector<korvex::dataset::DataSetField> m_mapFieldTypes;

    int ShowModal() override;
    DataSetForm& Form() { return *form_; }
    void FillList();
    // "图标" (true) or "列表".
    void ShowIcons(bool icons);

private:
    void ShowRows();
    void Run(void (DataSetForm::*action)());

    WxDataSetPrompts prompts_;
    std::unique_ptr<DataSetForm> form_;
    wxListCtrl* list_ = nullptr;
    wxButton* view_ = nullptr;
};


} // namespace dataset
