#pragma once
// The logic of the data-set editor CDataSetEditorDlg: the data source, its tables and a
// table's fields, the SQL text with its caret, and saving, which describes the query in a
// read-only session to learn its fields and never runs it. Every database session is
// read-only and rolled back.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/data/DataSetQuery.h"
#include "designer/data/DataSetForm.h"
#include "designer/data/DataSourceForm.h"
#include "designer/data/SqlKeywords.h"
#include "designer/dialogs/Feedback.h"

namespace dataset {

extern const wchar_t kSqlEmpty[];
extern const wchar_t kEditorDataSourceMissing[];
extern const wchar_t kDataSetFileReadError[];
extern const wchar_t kCreateDataSetFolderFailed[];
extern const wchar_t kWriteDataSetFailed[];
extern const wchar_t kDataSetNameTaken[];
extern const wchar_t kDataSetNameInvalid[];

// The connection editor and the name prompt of the data-source dialog, and the preview.
class EditorPrompts : public datasource::DataSourcePrompts {
public:
    virtual void Preview(const std::wstring& connectionString, const std::wstring& sql) = 0;
};

class DataSetEditorForm {
public:
    DataSetEditorForm(const EditorRequest& request, EditorPrompts& prompts, dialogs::Feedback& feedback);

    // The data-set names a new name may not take.
    void SetUsedNames(std::vector<std::wstring> names) { request_.usedNames = std::move(names); }

    // Opening: the data sources listed, then the data set loaded when there is one; the
    // data source it names is chosen, or for a data set that names none the first.
    void Open();

    // The current data set's name; empty for a new one.
    const std::wstring& Name() const { return name_; }

    // Data sources, in name order; -1 for none selected.
    const std::vector<std::wstring>& DataSources() const { return dataSources_; }
    int SelectedDataSource() const { return selectedSource_; }
    // The chosen data source stays chosen while it is listed.
    void RefreshDataSources();
    void ChooseDataSource(int index);
    void NewDataSource();
    // The connection editor on the chosen source; after OK its tables are listed again.
    void EditDataSource();

    korvex::dataset::TableFilter Filter() const { return filter_; }
    void SetFilter(korvex::dataset::TableFilter filter);
    const std::vector<db::TableEntry>& Tables() const { return tables_; }
    int SelectedTable() const { return selectedTable_; }
    void ChooseTable(int index);
    // "*" and then the table's fields.
    const std::vector<std::wstring>& Fields() const { return fields_; }

    // The SQL edit: its text and selection, read from and written back to the control.
    EditText sql;
    void AddTableToSql();
    void AddFieldsToSql(const std::vector<int>& selectedFields);
    void PressKeyword(int id);

    // "保存": true when the editor ends (the data set got a name through "另存为").
    bool Save();
    bool SaveAs();
    void Preview();

private:
    // The selected data source's connection string, or empty after telling the user.
    std::wstring SelectedConnection();
    std::wstring ConnectionOf(int index);
    bool OpenSession(const std::wstring& connectionString, db::Connection& connection);
    void ListTables(const std::wstring& connectionString);
    // True when the data set names a data source (chosen when it is listed).
    bool Load();
    // The query's fields for saving; false after telling the user.
    bool ReadFieldTypes(std::wstring& connectionString, std::vector<korvex::dataset::DataSetField>& fields);
    bool Write(const std::wstring& connectionString, const std::vector<korvex::dataset::DataSetField>& fields,
               const std::wstring& name);
    bool NameFree(const std::wstring& name);
    void ShowError(const std::wstring& text);

    EditorRequest request_;
    EditorPrompts& prompts_;
    dialogs::Feedback& feedback_;
    std::wstring name_;
    std::vector<std::wstring> dataSources_;
    int selectedSource_ = -1;
    korvex::dataset::TableFilter filter_ = korvex::dataset::TableFilter::User;
    std::vector<db::TableEntry> tables_;
    int selectedTable_ = -1;
    std::vector<std::wstring> fields_;
    // The driver's identifier quote, learnt when the tables are listed.
    std::wstring quoteMark_ = L"\"";
};

// Widths in pixels of the preview's columns, "#" first: each as wide as its title and the
// widest of its values in the first kMeasuredPreviewRows rows, with the cell's margins,
// at least 30 pixels for "#" and 60 for a field, but never wider than the list
// (listWidth), so one long value does not push the others out of the window. None for a
// result without columns.
constexpr std::size_t kMeasuredPreviewRows = 500;
std::vector<int> PreviewColumnWidths(const korvex::dataset::PreviewResult& result,
                                     const std::function<int(const std::wstring&)>& textWidth, int listWidth);

// The logic of the preview CDataSetPreviewDlg: the row-count edit and the rows read.
class DataSetPreviewForm {
public:
    DataSetPreviewForm(std::wstring connectionString, std::wstring sql, dialogs::Feedback& feedback);

    std::wstring rowCountText = std::to_wstring(korvex::dataset::kDefaultPreviewRows);
    // Reads the rows afresh; true when the query ran. A failure (no connection, a refused
    // text, the driver's error) shows its text and keeps the rows read. The window opens
    // only after a first load that ran.
    bool Load();
    const korvex::dataset::PreviewResult& Result() const { return result_; }

private:
    std::wstring connectionString_;
    std::wstring sql_;
    dialogs::Feedback& feedback_;
    korvex::dataset::PreviewResult result_;
};

} // namespace dataset
