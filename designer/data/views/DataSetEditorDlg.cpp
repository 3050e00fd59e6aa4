/*
 * Edits one data set file: WxEditorPrompts gives DataSetEditorForm modal dialogs for the
 * connection, a new name and the preview, and CDataSetEditorDlg lays out data source, tables,
 * fields and SQL. Each control calls one form method and then redraws, from the form's state, the
 * parts that call may change. Actions that touch the SQL copy the text and its selection into the
 * form before the call and write them back afterwards, so the form sees the user's edits and sets
 * the caret. m_arrUsedNames must be set before ShowModal, which hands the names to the form and
 * defers opening the data set until the modal loop runs.
 */
#include "designer/data/views/DataSetEditorDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

#include "designer/data/views/ConnectionDlg.h"
#include "designer/data/views/DataSetPreviewDlg.h"
#include "designer/dialogs/views/DialogBase.h"
#include "designer/dialogs/views/FileNameDlg.h"
#include "designer/dialogs/views/FontFit.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"
#include "platform/db/OdbcConnection.h"

namespace dataset {

using dialogs::FromWx;
using dialogs::ToWx;
using korvex::dataset::TableFilter;

bool WxEditorPrompts::EditConnection(std::wstring& connectionString) {
    datasource::ConnectionForm form(db::InstalledDrivers());
    // An empty string opens the connection dialog with the driver list only; a current string is
    // loaded into the form first.
    if (!connectionString.empty()) form.Load(connectionString);
    datasource::CConnectionDlg dialog(parent_, form);
    // On cancel the caller's string is left untouched.
    if (dialog.ShowModal() != wxID_OK) return false;
    connectionString = dialog.ConnectionString();
    return true;
}

bool WxEditorPrompts::AskName(const std::set<std::wstring>& namesInUse, std::wstring& name) {
    CFileNameDlg dialog(parent_);
    dialog.Form().namesInUse = namesInUse;
    // The name is written only when the dialog ends with OK.
    if (dialog.ShowModal() != wxID_OK) return false;
    name = dialog.Form().name;
    return true;
}

void WxEditorPrompts::Preview(const std::wstring& connectionString, const std::wstring& sql) {
    CDataSetPreviewDlg dialog(parent_, connectionString, sql);
    dialog.ShowModal();
}

CDataSetEditorDlg::CDataSetEditorDlg(wxWindow* parent, std::filesystem::path dataSourceFolder,
                                     std::filesystem::path dataSetFolder, std::filesystem::path path, std::wstring name)
    : wxDialog(parent, wxID_ANY, L"数据集编辑", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      request_{std::move(dataSourceFolder), std::move(dataSetFolder), std::move(path), std::move(name), {}},
      prompts_(this) {
    form_ = std::make_unique<DataSetEditorForm>(request_, prompts_, dialogs::CurrentFeedback());
    const auto du = [this](int units) { return dialogs::DialogUnitsX(this, units); };

    auto* current = new wxStaticBoxSizer(wxHORIZONTAL, this, L"当前数据集");
    // Starts with the name from the request and is reset from the form after every save.
    name_ = new wxStaticText(current->GetStaticBox(), kIdEditorName, ToWx(request_.name));
    current->Add(name_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    auto* saveAs = new wxButton(current->GetStaticBox(), kIdEditorSaveAs, L"另存为");
    saveAs->Hide();
    current->Add(saveAs, 0, wxALL, 2);
    current->Add(new wxButton(current->GetStaticBox(), kIdEditorSave, L"保存"), 0, wxALL, 2);
    current->Add(new wxButton(current->GetStaticBox(), kIdEditorPreview, L"预览"), 0, wxALL, 2);
    current->Add(new wxButton(current->GetStaticBox(), wxID_CANCEL, L"取消"), 0, wxALL, 2);

    auto* source = new wxStaticBoxSizer(wxHORIZONTAL, this, L"数据源");
    sources_ = new wxChoice(source->GetStaticBox(), kIdEditorSource);
    source->Add(sources_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    source->Add(new wxButton(source->GetStaticBox(), kIdEditorRefresh, L"刷新"), 0, wxALL, 2);
    source->Add(new wxButton(source->GetStaticBox(), kIdEditorNewSource, L"新建"), 0, wxALL, 2);
    source->Add(new wxButton(source->GetStaticBox(), kIdEditorEditSource, L"编辑"), 0, wxALL, 2);

    auto* tableGroup = new wxStaticBoxSizer(wxVERTICAL, this, L"数据表");
    tables_ = new wxListBox(tableGroup->GetStaticBox(), kIdEditorTables, wxDefaultPosition, wxSize(du(150), du(90)), 0,
                            nullptr, wxLB_SINGLE | wxLB_HSCROLL);
    tableGroup->Add(tables_, 1, wxEXPAND | wxALL, 2);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    auto* user = new wxRadioButton(tableGroup->GetStaticBox(), kIdFilterUser, L"用户", wxDefaultPosition, wxDefaultSize,
                                   wxRB_GROUP);
    radios->Add(user, 0, wxRIGHT, 8);
    radios->Add(new wxRadioButton(tableGroup->GetStaticBox(), kIdFilterSystem, L"系统"), 0, wxRIGHT, 8);
    radios->Add(new wxRadioButton(tableGroup->GetStaticBox(), kIdFilterAll, L"全部"), 0, wxRIGHT, 8);
    user->SetValue(true);
    tableGroup->Add(radios, 0, wxALL, 2);
    tableGroup->Add(new wxButton(tableGroup->GetStaticBox(), kIdEditorAddTable, L"添加表到SQL"), 0, wxALL, 2);

    auto* fieldGroup = new wxStaticBoxSizer(wxVERTICAL, this, L"表字段");
    // Extended selection lets several fields be added at once.
    fields_ = new wxListBox(fieldGroup->GetStaticBox(), kIdEditorFields, wxDefaultPosition, wxSize(du(150), du(70)), 0,
                            nullptr, wxLB_EXTENDED | wxLB_HSCROLL);
    fieldGroup->Add(fields_, 1, wxEXPAND | wxALL, 2);
    fieldGroup->Add(new wxButton(fieldGroup->GetStaticBox(), kIdEditorAddFields, L"添加字段到SQL"), 0, wxALL, 2);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(tableGroup, 1, wxEXPAND | wxBOTTOM, 4);
    left->Add(fieldGroup, 1, wxEXPAND);

    auto* sqlGroup = new wxStaticBoxSizer(wxHORIZONTAL, this, L"SQL");
    sql_ = new wxTextCtrl(sqlGroup->GetStaticBox(), kIdEditorSql, wxEmptyString, wxDefaultPosition,
                          wxSize(du(230), du(200)), wxTE_MULTILINE | wxTE_PROCESS_ENTER | wxVSCROLL);
    sqlGroup->Add(sql_, 1, wxEXPAND | wxALL, 2);
    auto* keywords = new wxBoxSizer(wxVERTICAL);
    // One width for the column: 50 dialog units, or what the widest caption needs.
    int keywordWidth = du(50);
    std::vector<wxButton*> keywordButtons;
    for (const SqlKeyword& keyword : SqlKeywords()) {
        auto* button = new wxButton(sqlGroup->GetStaticBox(), keyword.id, keyword.caption);
        keywordWidth = std::max(keywordWidth, button->GetBestSize().x);
        keywordButtons.push_back(button);
        keywords->Add(button, 0, wxBOTTOM, 1);
        Bind(
            wxEVT_BUTTON,
            [this, id = keyword.id](wxCommandEvent&) {
                ReadSql();
                form_->PressKeyword(id);
                WriteSql();
            },
            keyword.id);
    }
    for (wxButton* button : keywordButtons) button->SetMinSize(wxSize(keywordWidth, -1));
    sqlGroup->Add(keywords, 0, wxALL, 2);

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(left, 0, wxEXPAND | wxRIGHT, 6);
    body->Add(sqlGroup, 1, wxEXPAND);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(current, 0, wxEXPAND | wxALL, 7);
    column->Add(source, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    column->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    SetSizerAndFit(column);
    dialogs::FitToDisplay(this, {tables_, fields_, sql_});
    CentreOnScreen();

    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent&) {
            // The busy cursor covers form calls that may query the data source; sources are
            // redrawn after them because the call may change their list or selection.
            wxBusyCursor busy;
            form_->ChooseDataSource(sources_->GetSelection());
            ShowSources();
            ShowTables();
        },
        kIdEditorSource);
    // Each radio button sets one table filter; the tables are then listed again under that filter.
    const std::pair<int, TableFilter> filters[] = {
        {kIdFilterUser, TableFilter::User}, {kIdFilterSystem, TableFilter::System}, {kIdFilterAll, TableFilter::All}};
    for (const auto& [id, filter] : filters) {
        Bind(
            wxEVT_RADIOBUTTON,
            [this, filter](wxCommandEvent&) {
                wxBusyCursor busy;
                form_->SetFilter(filter);
                ShowSources();
                ShowTables();
            },
            id);
    }
    Bind(
        wxEVT_LISTBOX,
        [this](wxCommandEvent&) {
            wxBusyCursor busy;
            // A new table changes only the field list, so tables are not rebuilt here.
            form_->ChooseTable(tables_->GetSelection());
            ShowSources();
            ShowFields();
        },
        kIdEditorTables);
    Bind(
        wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnSql(&DataSetEditorForm::AddTableToSql); }, kIdEditorTables);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSql(&DataSetEditorForm::AddTableToSql); }, kIdEditorAddTable);
    const auto addFields = [this](wxCommandEvent&) {
        // The field list's selected indices, copied to plain ints for the form.
        wxArrayInt selections;
        fields_->GetSelections(selections);
        ReadSql();
        form_->AddFieldsToSql(std::vector<int>(selections.begin(), selections.end()));
        WriteSql();
    };
    Bind(wxEVT_LISTBOX_DCLICK, addFields, kIdEditorFields);
    Bind(wxEVT_BUTTON, addFields, kIdEditorAddFields);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            form_->RefreshDataSources();
            ShowSources();
            ShowTables();
        },
        kIdEditorRefresh);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // A new source changes only the source list, so tables are not reloaded.
            form_->NewDataSource();
            ShowSources();
        },
        kIdEditorNewSource);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            form_->EditDataSource();
            ShowSources();
            ShowTables();
        },
        kIdEditorEditSource);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // The current SQL is read first so that the preview runs what is on screen.
            ReadSql();
            form_->Preview();
            ShowSources();
        },
        kIdEditorPreview);
    // The form's save action returns whether the editor is done; only then does the dialog end
    // with wxID_OK.
    const auto save = [this](bool (DataSetEditorForm::*action)()) {
        ReadSql();
        // No busy cursor here: saving may ask for a name.
        const bool ended = ((*form_).*action)();
        ShowSources();
        // Saving may have given the data set a new name.
        name_->SetLabel(ToWx(form_->Name()));
        if (ended) EndModal(wxID_OK);
    };
    Bind(
        wxEVT_BUTTON, [save](wxCommandEvent&) { save(&DataSetEditorForm::Save); }, kIdEditorSave);
    Bind(
        wxEVT_BUTTON, [save](wxCommandEvent&) { save(&DataSetEditorForm::SaveAs); }, kIdEditorSaveAs);
}

int CDataSetEditorDlg::ShowModal() {
    dialogs::PushRunningDialog(this);
    // The names in use reach the form before Open.
    form_->SetUsedNames(m_arrUsedNames);
    // The work is queued to run once the modal loop handles events; the inner block ends the busy
    // cursor before the lists are drawn.
    CallAfter([this] {
        {
            wxBusyCursor busy;
            form_->Open();
        }
        ShowSources();
        ShowTables();
        WriteSql();
        // The drop-down list filled now asks for more height at a large font.
        dialogs::GrowToLayout(this);
    });
    const int result = wxDialog::ShowModal();
    dialogs::PopRunningDialog(this);
    return result;
}

void CDataSetEditorDlg::ShowSources() {
    wxArrayString items;
    for (const auto& name : form_->DataSources()) items.Add(ToWx(name));
    // The choice is replaced only when the names changed; the selection is set either way.
    if (sources_->GetStrings() != items) sources_->Set(items);
    sources_->SetSelection(form_->SelectedDataSource());
}

void CDataSetEditorDlg::ShowTables() {
    wxArrayString items;
    for (const auto& table : form_->Tables()) items.Add(ToWx(korvex::dataset::TableCaption(table)));
    tables_->Set(items);
    // A negative index means no table is chosen, and no selection is set.
    if (form_->SelectedTable() >= 0) tables_->SetSelection(form_->SelectedTable());
    // Fields depend on the chosen table, so they are redrawn with the tables.
    ShowFields();
}

void CDataSetEditorDlg::ShowFields() {
    wxArrayString items;
    for (const auto& field : form_->Fields()) items.Add(ToWx(field));
    fields_->Set(items);
}

void CDataSetEditorDlg::ReadSql() {
    long from = 0, to = 0;
    sql_->GetSelection(&from, &to);
    // Negative positions are clamped before conversion: a selection of -1 to -1 becomes 0 to 0.
    form_->sql = {FromWx(sql_->GetValue()), std::size_t(std::max(0L, from)), std::size_t(std::max(0L, to))};
}

void CDataSetEditorDlg::WriteSql() {
    sql_->ChangeValue(ToWx(form_->sql.text));
    // Equal from and to leave no selection, only the caret at that position.
    sql_->SetSelection(long(form_->sql.from), long(form_->sql.to));
    // The focus returns to the SQL box so that typing continues where the form left the caret.
    sql_->SetFocus();
}

void CDataSetEditorDlg::OnSql(void (DataSetEditorForm::*action)()) {
    ReadSql();
    ((*form_).*action)();
    WriteSql();
}

} // namespace dataset
