#pragma once
// The logic of the data-set dialog CDataSetDlg: the data sets of the "DataSet" folder in a
// list sorted by name, with add, modify, delete and preview, and in selection mode the
// choice of one data set with its field types. The editor and the preview come through
// DataSetPrompts and messages through the Feedback hook, so tests drive it headless.

#include <filesystem>
#include <string>
#include <vector>

#include "core/data/DataSetFile.h"
#include "designer/dialogs/Feedback.h"

namespace dataset {

extern const wchar_t kSelectDataSet[];
extern const wchar_t kSelectOneDataSet[];
extern const wchar_t kRemoveMissingDataSet[];
extern const wchar_t kConfirmDeleteDataSet[];
extern const wchar_t kDeleteDataSetFailed[];
extern const wchar_t kBadDataSetFormat[];
extern const wchar_t kBoundDataSourceMissing[];
extern const wchar_t kBadDataSetSql[];
extern const wchar_t kDataSetReadError[];

struct DataSetRow {
    std::wstring name;
    // The data source's name and the SQL text, empty when the file does not give them.
    std::wstring dataSource;
    std::wstring sql;
};

// What the editor is opened with.
struct EditorRequest {
    std::filesystem::path dataSourceFolder;
    std::filesystem::path dataSetFolder;
    std::filesystem::path path; // empty for a new data set
    std::wstring name;          // empty for a new data set
    std::vector<std::wstring> usedNames;
};

class DataSetPrompts {
public:
    virtual ~DataSetPrompts() = default;
    // The data-set editor; true when it saved the data set under a new name.
    virtual bool EditDataSet(const EditorRequest& request) = 0;
    virtual void Preview(const std::wstring& connectionString, const std::wstring& sql) = 0;
};

class DataSetForm {
public:
    DataSetForm(std::filesystem::path dataSourceFolder, std::filesystem::path dataSetFolder, bool selectionMode,
                DataSetPrompts& prompts, dialogs::Feedback& feedback);

    bool SelectionMode() const { return selectionMode_; }

    // Fills the rows from the folder, sorted by name.
    void Fill();
    const std::vector<DataSetRow>& Rows() const { return rows_; }
    // The selected row, -1 for none.
    int selected = -1;

    void Add();
    void Modify();
    void Delete();
    void Preview();
    // Selection mode's OK: true when the dialog ends, with the choice in the two results.
    bool Confirm();

    std::wstring chosenName;
    // The data set's fields in its column order.
    std::vector<korvex::dataset::DataSetField> chosenFieldTypes;

private:
    bool HasSelection() const { return selected >= 0 && selected < int(rows_.size()); }
    // The selected row's file when it exists; otherwise offers to drop the row.
    std::filesystem::path ExistingSelectedFile();
    EditorRequest Request(std::filesystem::path path, std::wstring name) const;
    void RemoveSelectedRow();

    std::filesystem::path dataSourceFolder_;
    std::filesystem::path dataSetFolder_;
    bool selectionMode_;
    DataSetPrompts& prompts_;
    dialogs::Feedback& feedback_;
    std::vector<DataSetRow> rows_;
};

} // namespace dataset
