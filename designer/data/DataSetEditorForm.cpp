/*
 * Backs the data set editor. It lists data-source link files from a folder, connects read-only to
 * the chosen one to list tables and fields, and builds the SQL text by insertions at the editor's
 * selection. It saves that SQL, with the field types it yields, as a data set file. The selected
 * source and table are kept as indexes into dataSources_ and tables_, with -1 meaning none. Most
 * database steps go through SelectedConnection or ConnectionOf, then OpenSession. Prompts go to
 * EditorPrompts and messages to Feedback; PreviewColumnWidths and DataSetPreviewForm size and fill
 * the preview list.
 */
#include "designer/data/DataSetEditorForm.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "base/FileUtil.h"
#include "base/TextCase.h"
#include "base/TextConvert.h"
#include "core/data/DataSetFile.h"
#include "core/model/settings/ProgramPaths.h"
#include "designer/data/SourcePassword.h"

namespace dataset {

const wchar_t kSqlEmpty[] = L"SQL不能为空！";
const wchar_t kEditorDataSourceMissing[] = L"注意：当前数据集所绑定的数据源不存在！";
const wchar_t kDataSetFileReadError[] = L"读取数据集文件出错！";
const wchar_t kCreateDataSetFolderFailed[] = L"保存失败：创建数据集目录失败！";
const wchar_t kWriteDataSetFailed[] = L"操作失败：写入数据出错！";
const wchar_t kDataSetNameTaken[] = L"名称已存在！";
const wchar_t kDataSetNameInvalid[] = L"名称无效！";

namespace fs = std::filesystem;
namespace ds = korvex::dataset;

namespace {

const std::wstring kLinkExtension = L".udl";
const std::wstring kDataSetExtension = L".json";
const std::wstring kFileNamePrefix = L"File Name=";

// Uses the error_code overloads so an unreadable folder yields a shorter list instead of throwing.
// The extension match ignores letter case, a file named only by the extension is skipped, and the
// names come back sorted without their extension.
std::vector<std::wstring> FileNamesIn(const fs::path& folder, const std::wstring& extension) {
    std::vector<std::wstring> names;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return names;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error)) continue;
        const std::wstring file = korvex::PathToWide(it->path().filename());
        if (file.size() <= extension.size() || !korvex::EndsWithNoCase(file.c_str(), extension.c_str())) continue;
        names.push_back(file.substr(0, file.size() - extension.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

DataSetEditorForm::DataSetEditorForm(const EditorRequest& request, EditorPrompts& prompts, dialogs::Feedback& feedback)
    : request_(request), prompts_(prompts), feedback_(feedback), name_(request.name) {}

void DataSetEditorForm::ShowError(const std::wstring& text) {
    feedback_.MessageBox(text, dialogs::MessageButtons::Ok, dialogs::MessageIcon::Error);
}

void DataSetEditorForm::Open() {
    RefreshDataSources();
    // Load's result tells whether the data set names a data source, even one whose link file is
    // missing; only when it does not is a default source chosen.
    const bool namesDataSource = !request_.path.empty() && Load();
    // A new data set starts on the first data source, so its tables show at once.
    if (!namesDataSource && selectedSource_ < 0 && !dataSources_.empty()) ChooseDataSource(0);
}

void DataSetEditorForm::RefreshDataSources() {
    // The choice is remembered by name because the list is rebuilt and indexes may shift.
    const std::wstring chosen =
        selectedSource_ >= 0 && selectedSource_ < int(dataSources_.size()) ? dataSources_[std::size_t(selectedSource_)]
                                                                            : std::wstring();
    dataSources_ = FileNamesIn(request_.dataSourceFolder, kLinkExtension);
    // The chosen source stays chosen, with its tables, while its file is there.
    const auto kept = std::find(dataSources_.begin(), dataSources_.end(), chosen);
    // Example: with "b" chosen at index 1, a new listing {a, a2, b} puts it at index 2. If "b" is
    // gone, nothing is selected and the tables and fields are cleared.
    selectedSource_ = !chosen.empty() && kept != dataSources_.end() ? int(kept - dataSources_.begin()) : -1;
    if (selectedSource_ < 0) {
        tables_.clear();
        fields_.clear();
        selectedTable_ = -1;
    }
}

std::wstring DataSetEditorForm::ConnectionOf(int index) {
    const fs::path path =
        korvex::ProgramPaths::NameInFolder(request_.dataSourceFolder, dataSources_[std::size_t(index)], kLinkExtension);
    std::error_code error;
    // The connection string is the link file's path after kFileNamePrefix; Write later strips that
    // prefix to recover the path.
    if (!path.empty() && fs::is_regular_file(path, error)) return kFileNamePrefix + korvex::PathToWide(path);
    if (feedback_.MessageBox(datasource::kRemoveMissing, dialogs::MessageButtons::YesNo,
                             dialogs::MessageIcon::Question) == dialogs::kAnswerYes) {
        // On removal the selection is kept pointing at the same name. Example: with 3 selected and
        // 1 removed, the selection becomes 2; removing the selected entry leaves none selected.
        // The caller gets an empty string either way.
        dataSources_.erase(dataSources_.begin() + index);
        if (selectedSource_ == index)
            selectedSource_ = -1;
        else if (selectedSource_ > index)
            --selectedSource_;
    }
    return {};
}

std::wstring DataSetEditorForm::SelectedConnection() {
    if (selectedSource_ < 0 || selectedSource_ >= int(dataSources_.size())) {
        dialogs::ShowMessage(feedback_, datasource::kSelectDataSource);
        return {};
    }
    return ConnectionOf(selectedSource_);
}

bool DataSetEditorForm::OpenSession(const std::wstring& connectionString, db::Connection& connection) {
    db::ConnectOptions options;
    // Sessions are opened read-only, so listing, type reading and preview do not write through
    // this connection.
    options.readOnly = true;
    if (datasource::OpenDataSource(connection, connectionString, options)) return true;
    ShowError(connection.LastError());
    return false;
}

void DataSetEditorForm::ChooseDataSource(int index) {
    selectedSource_ = index >= 0 && index < int(dataSources_.size()) ? index : -1;
    if (selectedSource_ < 0) {
        tables_.clear();
        fields_.clear();
        selectedTable_ = -1;
        return;
    }
    const std::wstring connection = ConnectionOf(selectedSource_);
    if (!connection.empty()) ListTables(connection);
}

void DataSetEditorForm::ListTables(const std::wstring& connectionString) {
    // The lists are cleared before connecting, so a failed connection or listing leaves them empty
    // rather than showing another source's tables.
    tables_.clear();
    fields_.clear();
    selectedTable_ = -1;
    db::Connection connection;
    if (!OpenSession(connectionString, connection)) return;
    // The quote mark is kept for later table and field insertions into the SQL.
    quoteMark_ = ds::IdentifierQuoteMark(connection);
    if (!ds::ListTables(connection, filter_, tables_)) ShowError(connection.LastError());
}

void DataSetEditorForm::SetFilter(ds::TableFilter filter) {
    // An unchanged filter returns early, avoiding a reconnection.
    if (filter == filter_) return;
    filter_ = filter;
    if (selectedSource_ < 0) {
        tables_.clear();
        fields_.clear();
        selectedTable_ = -1;
        return;
    }
    const std::wstring connection = ConnectionOf(selectedSource_);
    if (!connection.empty()) ListTables(connection);
}

void DataSetEditorForm::ChooseTable(int index) {
    selectedTable_ = index >= 0 && index < int(tables_.size()) ? index : -1;
    if (selectedTable_ < 0) {
        fields_.clear();
        return;
    }
    const std::wstring connectionString = SelectedConnection();
    if (connectionString.empty()) return;
    // "*" is set before connecting, so a failed connection or field listing leaves a list holding
    // only "*".
    fields_ = {L"*"};
    db::Connection connection;
    if (!OpenSession(connectionString, connection)) return;
    std::vector<std::wstring> names;
    if (!ds::ListFields(connection, tables_[std::size_t(selectedTable_)], names)) {
        ShowError(connection.LastError());
        return;
    }
    fields_.insert(fields_.end(), names.begin(), names.end());
}

void DataSetEditorForm::AddTableToSql() {
    if (selectedTable_ < 0 || selectedTable_ >= int(tables_.size())) return;
    sql = InsertAtSelection(sql, ds::TableReference(tables_[std::size_t(selectedTable_)], quoteMark_));
}

void DataSetEditorForm::AddFieldsToSql(const std::vector<int>& selectedFields) {
    std::vector<int> indexes = selectedFields;
    // Sorting makes the inserted names follow list order, not click order. Example: picks {2, 0}
    // over {*, id, name} give "*," followed by name through NameReference. Out-of-range picks are
    // skipped, and "*" is never quoted.
    std::sort(indexes.begin(), indexes.end());
    std::wstring text;
    for (const int index : indexes) {
        if (index < 0 || index >= int(fields_.size())) continue;
        if (!text.empty()) text += L',';
        const std::wstring& field = fields_[std::size_t(index)];
        text += field == L"*" ? field : ds::NameReference(field, quoteMark_);
    }
    if (!text.empty()) sql = InsertAtSelection(sql, text);
}

void DataSetEditorForm::PressKeyword(int id) {
    const SqlKeyword* keyword = FindSqlKeyword(id);
    if (keyword == nullptr) return;
    // An unknown id does nothing; a keyword with no text replaces the whole SQL with an empty
    // EditText.
    sql = keyword->text == nullptr ? EditText{} : InsertAtSelection(sql, keyword->text);
}

void DataSetEditorForm::NewDataSource() {
    datasource::DataSourceForm sources(request_.dataSourceFolder, prompts_, feedback_);
    sources.Refresh();
    std::set<std::wstring> before;
    // The names before Add are recorded so that any source it creates can be found by difference
    // afterwards.
    for (const auto& row : sources.Rows()) before.insert(row.name);
    sources.Add();
    // The new source goes at the end without being selected.
    for (const auto& row : sources.Rows()) {
        // New names are appended unsorted and the selection index is untouched, so it still points
        // at the same source.
        if (!before.contains(row.name)) dataSources_.push_back(row.name);
    }
}

namespace {

// The editor's prompts, noting whether the connection editor ended with OK.
class EditedConnection final : public datasource::DataSourcePrompts {
public:
    // Forwards every prompt and records only whether the connection editor returned true.
    explicit EditedConnection(datasource::DataSourcePrompts& prompts) : prompts_(prompts) {}
    bool EditConnection(std::wstring& connectionString) override {
        edited = prompts_.EditConnection(connectionString);
        return edited;
    }
    bool AskName(const std::set<std::wstring>& namesInUse, std::wstring& name) override {
        return prompts_.AskName(namesInUse, name);
    }
    bool edited = false;

private:
    datasource::DataSourcePrompts& prompts_;
};

} // namespace

void DataSetEditorForm::EditDataSource() {
    if (SelectedConnection().empty()) return;
    EditedConnection prompts(prompts_);
    datasource::DataSourceForm sources(request_.dataSourceFolder, prompts, feedback_);
    sources.Refresh();
    const auto& rows = sources.Rows();
    // The selected source is located by exact name among the form's rows; if it is not there,
    // nothing is edited.
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const datasource::DataSourceRow& r) {
        return r.name == dataSources_[std::size_t(selectedSource_)];
    });
    if (row == rows.end()) return;
    sources.selected = int(row - rows.begin());
    sources.Modify();
    // The tables of the source as it now connects.
    if (!prompts.edited) return;
    const std::wstring connection = ConnectionOf(selectedSource_);
    if (!connection.empty()) ListTables(connection);
}

bool DataSetEditorForm::Load() {
    {
        // The probe separates a file that cannot be opened, which shows kDataSetFileReadError,
        // from bad content, which returns false silently.
        std::ifstream probe(request_.path, std::ios::binary);
        if (!probe) {
            ShowError(kDataSetFileReadError);
            return false;
        }
    }
    const auto content = ds::ReadDataSetFile(request_.path);
    // Both the data-source and SQL entries must be present in the file, even if either holds no
    // value.
    if (!content || !content->hasDataSource || !content->hasSql) return false;
    if (content->dataSource) {
        const fs::path link = ds::ResolveDataSource(request_.dataSourceFolder, *content->dataSource);
        std::error_code error;
        if (link.empty() || !fs::is_regular_file(link, error)) {
            dialogs::ShowMessage(feedback_, kEditorDataSourceMissing);
            // A missing link file deselects the source after the message. Load still returns true,
            // so Open does not substitute the first source.
            selectedSource_ = -1;
        } else {
            const std::wstring name = ds::DataSourceName(*content->dataSource);
            const auto it = std::find_if(dataSources_.begin(), dataSources_.end(),
                                         [&](const std::wstring& item) { return korvex::EqualsNoCase(item, name); });
            if (it != dataSources_.end()) ChooseDataSource(int(it - dataSources_.begin()));
        }
    }
    // The loaded SQL replaces the text and puts the selection at position 0.
    if (content->sql) sql = EditText{*content->sql, 0, 0};
    return content->dataSource.has_value();
}

bool DataSetEditorForm::ReadFieldTypes(std::wstring& connectionString, std::vector<ds::DataSetField>& fields) {
    connectionString = SelectedConnection();
    if (connectionString.empty()) return false;
    // The checks run in this order: a source must be selected and present before an empty SQL is
    // reported, and the database is contacted only after both pass.
    if (sql.text.empty()) {
        dialogs::ShowMessage(feedback_, kSqlEmpty);
        return false;
    }
    db::Connection connection;
    if (!OpenSession(connectionString, connection)) return false;
    if (!ds::ReadFieldTypes(connection, sql.text, fields)) {
        ShowError(connection.LastError());
        return false;
    }
    return true;
}

bool DataSetEditorForm::Write(const std::wstring& connectionString, const std::vector<ds::DataSetField>& fields,
                              const std::wstring& name) {
    // The connection string always starts with kFileNamePrefix here, since it comes from
    // ConnectionOf through ReadFieldTypes, so removing the prefix leaves the link path.
    const std::wstring link = connectionString.substr(kFileNamePrefix.size());
    switch (ds::SaveDataSetFile(request_.dataSetFolder, name, ds::DataSetBytes(link, sql.text, fields))) {
    case ds::SaveResult::Saved:
        return true;
    case ds::SaveResult::FolderFailed:
        dialogs::ShowMessage(feedback_, kCreateDataSetFolderFailed);
        return false;
    case ds::SaveResult::WriteFailed:
        dialogs::ShowMessage(feedback_, kWriteDataSetFailed);
        return false;
    }
    return false;
}

bool DataSetEditorForm::NameFree(const std::wstring& name) {
    // Names differing only in letter case would be confused by the user and by file
    // systems that fold case.
    for (const auto& used : request_.usedNames) {
        if (korvex::EqualsNoCase(used, name)) return false;
    }
    for (const auto& existing : FileNamesIn(request_.dataSetFolder, kDataSetExtension)) {
        if (korvex::EqualsNoCase(existing, name)) return false;
    }
    return true;
}

bool DataSetEditorForm::Save() {
    // Without a name the data set has never been saved, so the user is asked for one.
    if (name_.empty()) return SaveAs();
    std::wstring connectionString;
    std::vector<ds::DataSetField> fields;
    // An existing name is written without the name checks SaveAs makes.
    if (ReadFieldTypes(connectionString, fields)) Write(connectionString, fields, name_);
    return false;
}

bool DataSetEditorForm::SaveAs() {
    std::wstring connectionString;
    std::vector<ds::DataSetField> fields;
    // Field types are read before asking for a name, so SQL or connection errors appear before the
    // name prompt.
    if (!ReadFieldTypes(connectionString, fields)) return false;
    const std::set<std::wstring> used(request_.usedNames.begin(), request_.usedNames.end());
    std::wstring name;
    if (!prompts_.AskName(used, name)) return false;
    // A name is invalid when NameInFolder gives no path for it or its UTF-8 form exceeds
    // kMaxNameBytes bytes.
    if (korvex::ProgramPaths::NameInFolder(request_.dataSetFolder, name, kDataSetExtension).empty() ||
        korvex::WideToUtf8(name).size() > datasource::kMaxNameBytes) {
        dialogs::ShowMessage(feedback_, kDataSetNameInvalid);
        return false;
    }
    if (!NameFree(name)) {
        dialogs::ShowMessage(feedback_, kDataSetNameTaken);
        return false;
    }
    if (!Write(connectionString, fields, name)) return false;
    // The name is adopted only after a successful write, so a later Save goes to this file.
    name_ = name;
    return true;
}

void DataSetEditorForm::Preview() {
    const std::wstring connectionString = SelectedConnection();
    if (connectionString.empty()) return;
    if (sql.text.empty()) {
        dialogs::ShowMessage(feedback_, kSqlEmpty);
        return;
    }
    prompts_.Preview(connectionString, sql.text);
}

std::vector<int> PreviewColumnWidths(const ds::PreviewResult& result,
                                     const std::function<int(const std::wstring&)>& textWidth, int listWidth) {
    // Room for the cell's margins on both sides; columns keep at least their usual widths
    // (30 pixels for "#", 60 for a field).
    constexpr int kMargin = 16;
    constexpr int kNumberWidth = 30;
    constexpr int kFieldWidth = 60;
    std::vector<int> widths;
    if (result.columns.empty()) return widths;
    // Taking at least kFieldWidth keeps the cap at or above both minimums, which std::clamp needs,
    // even for a list narrower than 76.
    const int widest = std::max(kFieldWidth, listWidth - kMargin);
    const auto fit = [&](int text, int narrowest) { return std::clamp(text + kMargin, narrowest, widest); };
    // The "#" column fits the wider of its header and the largest row number; for 120 rows that is
    // the width of "120".
    widths.push_back(fit(std::max(textWidth(L"#"), textWidth(std::to_wstring(result.rows.size()))), kNumberWidth));
    // Only the first kMeasuredPreviewRows rows are measured, which bounds the work on large
    // results.
    const std::size_t measured = std::min(result.rows.size(), kMeasuredPreviewRows);
    for (std::size_t column = 0; column < result.columns.size(); ++column) {
        int text = textWidth(result.columns[column]);
        for (std::size_t row = 0; row < measured; ++row) {
            // Rows shorter than the column list are skipped for the missing columns.
            if (column < result.rows[row].size()) text = std::max(text, textWidth(result.rows[row][column]));
        }
        widths.push_back(fit(text, kFieldWidth));
    }
    return widths;
}

DataSetPreviewForm::DataSetPreviewForm(std::wstring connectionString, std::wstring sql, dialogs::Feedback& feedback)
    : connectionString_(std::move(connectionString)), sql_(std::move(sql)), feedback_(feedback) {}

bool DataSetPreviewForm::Load() {
    // The row limit is derived from the user's text by PreviewRowLimit before connecting.
    const int limit = ds::PreviewRowLimit(rowCountText);
    db::Connection connection;
    db::ConnectOptions options;
    options.readOnly = true;
    if (!datasource::OpenDataSource(connection, connectionString_, options) ||
        !ds::RunPreview(connection, sql_, limit, result_)) {
        // A failed connection and a failed query both show the connection's last error.
        feedback_.MessageBox(connection.LastError(), dialogs::MessageButtons::Ok, dialogs::MessageIcon::Error);
        return false;
    }
    return true;
}

} // namespace dataset
