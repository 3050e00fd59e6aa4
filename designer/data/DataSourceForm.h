#pragma once
// The logic of the data-source dialog CDataSourceDlg: the list of data-link files in the
// "DataSource" folder and the buttons that add, modify, delete and test them. The windows
// it opens (the connection editor and the name prompt) come through DataSourcePrompts, and
// every message through the dialogs' Feedback hook, so tests drive it without a display.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "designer/dialogs/Feedback.h"

namespace datasource {

extern const wchar_t kSelectDataSource[];
extern const wchar_t kRemoveMissing[];
extern const wchar_t kCreateFolderFailed[];
extern const wchar_t kWriteFailed[];
extern const wchar_t kReadFailed[];
extern const wchar_t kConfirmDelete[];
extern const wchar_t kDeleteFailed[];
extern const wchar_t kConnected[];
extern const wchar_t kNameTaken[];
extern const wchar_t kNameInvalid[];

// A name longer than this many UTF-8 bytes leaves no room for the extension and the
// temporary file beside it.
constexpr std::size_t kMaxNameBytes = 200;

struct DataSourceRow {
    std::wstring name;
    // The file's connection string by the list rule, passwords masked.
    std::wstring connection;
};

class DataSourcePrompts {
public:
    virtual ~DataSourcePrompts() = default;
    // The connection editor: connectionString in (empty for a new source), the edited one
    // out; false when the user cancelled.
    virtual bool EditConnection(std::wstring& connectionString) = 0;
    // The name prompt with the names in use; false when the user cancelled.
    virtual bool AskName(const std::set<std::wstring>& namesInUse, std::wstring& name) = 0;
};

class DataSourceForm {
public:
    DataSourceForm(std::filesystem::path folder, DataSourcePrompts& prompts, dialogs::Feedback& feedback);

    // Fills the rows from the folder, sorted by name.
    void Refresh();
    const std::vector<DataSourceRow>& Rows() const { return rows_; }
    // The selected row, -1 for none.
    int selected = -1;

    void Add();
    void Modify();
    void Delete();
    void TestConnection();

    const std::filesystem::path& Folder() const { return folder_; }

private:
    bool HasSelection() const { return selected >= 0 && selected < int(rows_.size()); }
    // The selected row's file; empty (after telling the user) when there is none or it
    // is gone.
    std::filesystem::path SelectedFile();
    bool EnsureFolder();
    void RemoveSelectedRow();

    std::filesystem::path folder_;
    DataSourcePrompts& prompts_;
    dialogs::Feedback& feedback_;
    std::vector<DataSourceRow> rows_;
};

} // namespace datasource
