/*
 * Keeps the rows of the data-source list in step with the .udl files of one folder and carries out
 * the list's buttons. Refresh rebuilds the rows from disk, and Add, Modify, Delete and
 * TestConnection act on the files and on the public selected index. That index points into rows_
 * and is reset to -1 whenever the rows are rebuilt, re-sorted or shortened. Every window goes
 * through DataSourcePrompts and every message through Feedback. SelectedFile is the shared gate
 * for Modify and TestConnection: it checks the selection and that the file still exists.
 */
#include "designer/data/DataSourceForm.h"

#include <algorithm>

#include "base/FileUtil.h"
#include "base/TextCase.h"
#include "base/TextConvert.h"
#include "core/model/settings/ProgramPaths.h"
#include "designer/data/SourcePassword.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DataLinkFile.h"
#include "platform/db/OdbcConnection.h"

namespace datasource {

// These are the texts the form shows; the tests compare against these same constants, so a change
// here changes what they expect.
const wchar_t kSelectDataSource[] = L"请选择一个数据源！";
const wchar_t kRemoveMissing[] = L"选中的数据源不存在，是否从列表中移除此项？";
const wchar_t kCreateFolderFailed[] = L"保存失败：创建数据源目录失败！";
const wchar_t kWriteFailed[] = L"保存失败：写入数据源配置文件出错。";
const wchar_t kReadFailed[] = L"读取数据源配置文件出错。";
// Delete fills in the single %s with the row's name, so the text must keep exactly one %s.
const wchar_t kConfirmDelete[] = L"您确定删除数据源[%s]？";
const wchar_t kDeleteFailed[] = L"删除数据源文件失败！";
const wchar_t kConnected[] = L"连接成功！";
const wchar_t kNameTaken[] = L"名称已存在！";
const wchar_t kNameInvalid[] = L"名称无效！";

namespace fs = std::filesystem;

namespace {

// Matched without regard to case when listing, so a.UDL is listed as a; Add passes this lower-case
// form to NameInFolder.
const std::wstring kExtension = L".udl";

// Turns a file's raw bytes into the text a row shows: the connection string read out of the
// data-link content, with passwords masked.
std::wstring ListedConnection(const std::string& bytes) {
    return db::MaskedConnectionString(db::ConnectionStringOfDataLink(bytes));
}

} // namespace

// prompts and feedback are held by reference, so both must outlive the form.
DataSourceForm::DataSourceForm(fs::path folder, DataSourcePrompts& prompts, dialogs::Feedback& feedback)
    : folder_(std::move(folder)), prompts_(prompts), feedback_(feedback) {}

// Every filesystem call takes an error_code, so a missing folder or a failing entry ends the
// listing without throwing, and rows found before a failure are kept and sorted.
void DataSourceForm::Refresh() {
    rows_.clear();
    // Old indices would point at different rows after the rebuild.
    selected = -1;
    std::error_code error;
    if (!fs::is_directory(folder_, error)) return;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error)) continue;
        const std::wstring file = korvex::PathToWide(it->path().filename());
        // At least one character must come before the extension, so a file called just .udl is
        // skipped, as are files with any other ending.
        if (file.size() <= kExtension.size() || !korvex::EndsWithNoCase(file.c_str(), kExtension.c_str())) continue;
        DataSourceRow row;
        // The row name is the file name minus its last four characters, whatever their case: a.UDL
        // gives a.
        row.name = file.substr(0, file.size() - kExtension.size());
        std::string bytes;
        // A file that cannot be read is listed with an empty connection string.
        if (db::ReadDataLinkFile(it->path(), bytes)) row.connection = ListedConnection(bytes);
        rows_.push_back(std::move(row));
    }
    // Orders by wchar_t code units and is case-sensitive: a, empty and 乙 sort in that order, since
    // ASCII letters have lower code points.
    std::sort(rows_.begin(), rows_.end(), [](const DataSourceRow& a, const DataSourceRow& b) { return a.name < b.name; });
}

// The tests expect a new folder with mode 0700, an existing wider one narrowed to 0700, and
// failure when a symbolic link or a plain file sits at the path.
bool DataSourceForm::EnsureFolder() {
    // Whatever else occupies the path is the user's and stays.
    return korvex::MakePrivateFolder(folder_);
}

// The editor comes first, and an empty result counts as a cancel. Only then is a name asked for,
// with the current rows' names as those in use. Every refusal happens before EnsureFolder, so a
// cancelled or rejected Add leaves no folder behind.
void DataSourceForm::Add() {
    std::wstring connection;
    if (!prompts_.EditConnection(connection) || connection.empty()) return;
    std::set<std::wstring> namesInUse;
    for (const auto& row : rows_) namesInUse.insert(row.name);
    std::wstring name;
    if (!prompts_.AskName(namesInUse, name)) return;

    // NameInFolder yields an empty path for a name it rejects; the tests send ../x, a/b and ..
    // here. The limit counts UTF-8 bytes: 67 three-byte characters make 201, one over
    // kMaxNameBytes.
    const fs::path path = korvex::ProgramPaths::NameInFolder(folder_, name, kExtension);
    if (path.empty() || korvex::WideToUtf8(name).size() > kMaxNameBytes) {
        dialogs::ShowMessage(feedback_, kNameInvalid);
        return;
    }
    // File names differ in letter case here, but two sources differing only so would be
    // confused by the user and by file systems that fold case.
    std::error_code error;
    // Scanned on disk rather than in rows_, so a file added since the last refresh also counts:
    // ABC is refused while abc.udl exists.
    if (fs::is_directory(folder_, error)) {
        for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
            if (korvex::EqualsNoCase(korvex::PathToWide(it->path().filename()), name + kExtension)) {
                dialogs::ShowMessage(feedback_, kNameTaken);
                return;
            }
        }
    }
    // The folder is made only after every check on the name has passed.
    if (!EnsureFolder()) {
        dialogs::ShowMessage(feedback_, kCreateFolderFailed);
        return;
    }
    if (!db::WriteDataLinkFile(path, connection)) {
        dialogs::ShowMessage(feedback_, kWriteFailed);
        return;
    }
    // The row is added without rereading the file, its string masked by the same function Refresh
    // uses.
    rows_.push_back({name, db::MaskedConnectionString(connection)});
    std::sort(rows_.begin(), rows_.end(), [](const DataSourceRow& a, const DataSourceRow& b) { return a.name < b.name; });
    // Sorting moves rows, so any old index is dropped.
    selected = -1;
}

// Asks the user once in each failing case: no selection gets kSelectDataSource, and a vanished
// file gets a yes/no question whose Yes drops the stale row. In both cases the empty path tells
// the caller to stop.
fs::path DataSourceForm::SelectedFile() {
    if (!HasSelection()) {
        dialogs::ShowMessage(feedback_, kSelectDataSource);
        return {};
    }
    const fs::path path = korvex::ProgramPaths::NameInFolder(folder_, rows_[std::size_t(selected)].name, kExtension);
    std::error_code error;
    // An unusable name or anything other than a regular file counts as missing, including a row
    // whose file was deleted after the last Refresh.
    if (path.empty() || !fs::is_regular_file(path, error)) {
        if (feedback_.MessageBox(kRemoveMissing, dialogs::MessageButtons::YesNo, dialogs::MessageIcon::Question) ==
            dialogs::kAnswerYes) {
            RemoveSelectedRow();
        }
        return {};
    }
    return path;
}

// Precondition: selected is a valid index. Both callers check HasSelection first.
void DataSourceForm::RemoveSelectedRow() {
    rows_.erase(rows_.begin() + selected);
    selected = -1;
}

// Reads the file, hands its connection string to the editor and writes back what the editor
// returns. A failed read is reported, but the editor still opens with whatever
// ConnectionStringOfDataLink makes of the bytes.
void DataSourceForm::Modify() {
    const fs::path path = SelectedFile();
    if (path.empty()) return;
    std::string bytes;
    if (!db::ReadDataLinkFile(path, bytes)) dialogs::ShowMessage(feedback_, kReadFailed);
    std::wstring connection = db::ConnectionStringOfDataLink(bytes);
    // Cancelling the editor leaves the file untouched.
    if (!prompts_.EditConnection(connection)) return;
    if (!db::WriteDataLinkFile(path, connection)) dialogs::ShowMessage(feedback_, kWriteFailed);
    // The row shows the new text after the next refresh.
}

// Unlike Modify and TestConnection, it does not go through SelectedFile, so a row whose file is
// already gone can still be confirmed and removed.
void DataSourceForm::Delete() {
    if (!HasSelection()) {
        dialogs::ShowMessage(feedback_, kSelectDataSource);
        return;
    }
    const std::wstring& name = rows_[std::size_t(selected)].name;
    std::wstring question = kConfirmDelete;
    // For the row 本地库, the brackets end up holding 本地库, as the test expects.
    question.replace(question.find(L"%s"), 2, name);
    if (feedback_.MessageBox(question, dialogs::MessageButtons::YesNo, dialogs::MessageIcon::Question) !=
        dialogs::kAnswerYes)
        return;
    const fs::path path = korvex::ProgramPaths::NameInFolder(folder_, name, kExtension);
    std::error_code error;
    // symlink_status looks at the entry itself, so a symbolic link is removed rather than its
    // target, and a dangling one still counts as present. When nothing is there, the row is
    // dropped without an error.
    if (!path.empty() && fs::exists(fs::symlink_status(path, error))) {
        // A failed removal keeps both the row and the selection.
        if (!fs::remove(path, error)) {
            dialogs::ShowMessage(feedback_, kDeleteFailed);
            return;
        }
    }
    RemoveSelectedRow();
}

// Opens the selected file through a File Name keyword, read-only and with a 15-second login
// timeout, then closes it at once. On failure the driver's own error text is shown with an error
// icon.
void DataSourceForm::TestConnection() {
    const fs::path path = SelectedFile();
    if (path.empty()) return;
    db::Connection connection;
    db::ConnectOptions options;
    options.loginTimeout = std::chrono::seconds(15);
    options.readOnly = true;
    if (!OpenDataSource(connection, L"File Name=" + korvex::PathToWide(path), options)) {
        feedback_.MessageBox(connection.LastError(), dialogs::MessageButtons::Ok, dialogs::MessageIcon::Error);
        return;
    }
    connection.Close();
    dialogs::ShowMessage(feedback_, kConnected);
}

} // namespace datasource
