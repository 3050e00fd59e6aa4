#pragma once
// CDataSetEditorDlg ("数据集编辑"): one data set's data source, tables, fields and SQL, with
// keyword buttons, preview and save. The logic is DataSetEditorForm's; the view copies the
// SQL edit's text and selection into the form before each action and back after it.

#include <wx/dialog.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designer/data/DataSetEditorForm.h"

class wxChoice;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

namespace dataset {

enum DataSetEditorControlId {
    kIdEditorTables = 15036,
    kIdEditorFields = 15037,
    kIdEditorSource = 15052,
    kIdEditorNewSource = 15053,
    kIdEditorEditSource = 15054,
    kIdEditorAddTable = 15056,
    kIdEditorAddFields = 15057,
    kIdEditorSave = 15060,
    kIdEditorSaveAs = 15065,
    kIdEditorName = 15093,
    kIdEditorRefresh = 15098,
    kIdEditorPreview = 13232,
    kIdEditorSql = 14024,
    kIdFilterSystem = 14125,
    kIdFilterAll = 14126,
    kIdFilterUser = 14127,
};

// The editor's windows: the connection editor, the name prompt and the preview.
class WxEditorPrompts final : public EditorPrompts {
public:
    explicit WxEditorPrompts(wxWindow* parent) : parent_(parent) {}
    bool EditConnection(std::wstring& connectionString) override;
    bool AskName(const std::set<std::wstring>& namesInUse, std::wstring& name) override;
    void Preview(const std::wstring& connectionString, const std::wstring& sql) override;

private:
    wxWindow* parent_;
};

class CDataSetEditorDlg : public wxDialog {
public:
    // path and name are empty for a new data set. ShowModal returns wxID_OK when the data
    // set was saved under a new name.
    CDataSetEditorDlg(wxWindow* parent, std::filesystem::path dataSourceFolder, std::filesystem::path dataSetFolder,
                      std::filesystem::path path, std::wstring name);

    // The data-set names in use, filled by the caller before ShowModal.
    std::vector<std::wstring> m_arrUsedNames;

    int ShowModal() override;
    DataSetEditorForm& Form() { return *form_; }

private:
    void ShowSources();
    void ShowTables();
    void ShowFields();
    void ReadSql();
    void WriteSql();
    // Runs an action of the form with the SQL edit copied in and out.
    void OnSql(void (DataSetEditorForm::*action)());

    EditorRequest request_;
    WxEditorPrompts prompts_;
    std::unique_ptr<DataSetEditorForm> form_;
    wxStaticText* name_ = nullptr;
    wxChoice* sources_ = nullptr;
    wxListBox* tables_ = nullptr;
    wxListBox* fields_ = nullptr;
    wxTextCtrl* sql_ = nullptr;
};

} // namespace dataset
