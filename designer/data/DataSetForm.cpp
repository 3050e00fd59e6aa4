/*
 * Builds the data-set list from the files in the data-set folder and carries out the list's
 * buttons. Fill reads every ".json" file into a DataSetRow, sorts the rows by name and clears the
 * selection. Modify, Delete, Preview and Confirm each check the row index in selected with
 * HasSelection. All of them except Delete then find the file through ExistingSelectedFile, which
 * offers to drop a row whose file is gone. Add and Modify pass the editor prompt an EditorRequest
 * holding every listed name, and refill the list when the editor reports a save. Preview and
 * Confirm read the file again instead of using the row's stored text.
 */
#include "designer/data/DataSetForm.h"

#include <algorithm>

#include "base/FileUtil.h"
#include "base/TextCase.h"
#include "core/data/DataSetFile.h"
#include "core/model/settings/ProgramPaths.h"

namespace dataset {

const wchar_t kSelectDataSet[] = L"请选择一个数据集！";
const wchar_t kSelectOneDataSet[] = L"请选中一个数据集！";
const wchar_t kRemoveMissingDataSet[] = L"选中的数据集不存在，是否从列表中移除此项？";
const wchar_t kConfirmDeleteDataSet[] = L"您确定要删除数据集【%s】？";
const wchar_t kDeleteDataSetFailed[] = L"删除失败！";
const wchar_t kBadDataSetFormat[] = L"数据集配置格式不正确！";
const wchar_t kBoundDataSourceMissing[] = L"当前数据集所绑定的数据源不存在！";
const wchar_t kBadDataSetSql[] = L"当前数据集的SQL不正确！";
const wchar_t kDataSetReadError[] = L"数据集信息读取出错！";

namespace fs = std::filesystem;
using korvex::dataset::ReadDataSetFile;

namespace {

// The extension is matched without regard to case, and its length is cut from the file name, so
// "乙.json" lists as "乙".
const std::wstring kExtension = L".json";

// Only the yes answer counts as yes; every other answer the hook returns counts as no.
bool Yes(dialogs::Feedback& feedback, const std::wstring& question) {
    return feedback.MessageBox(question, dialogs::MessageButtons::YesNo, dialogs::MessageIcon::Question) ==
           dialogs::kAnswerYes;
}

} // namespace

DataSetForm::DataSetForm(fs::path dataSourceFolder, fs::path dataSetFolder, bool selectionMode, DataSetPrompts& prompts,
                         dialogs::Feedback& feedback)
    : dataSourceFolder_(std::move(dataSourceFolder)), dataSetFolder_(std::move(dataSetFolder)),
      selectionMode_(selectionMode), prompts_(prompts), feedback_(feedback) {}

void DataSetForm::Fill() {
    rows_.clear();
    // Row indices change on every refill, so a selection kept from before could point at another
    // data set.
    selected = -1;
    std::error_code error;
    // A missing folder leaves the list empty without a message. Errors go through error_code, so a
    // folder that cannot be read throws nothing.
    if (!fs::is_directory(dataSetFolder_, error)) return;
    // The first iteration error ends the loop, and the rows read up to that point are kept.
    for (fs::directory_iterator it(dataSetFolder_, error), end; !error && it != end; it.increment(error)) {
        // Directories are skipped even when their name ends in ".json".
        if (it->is_directory(error)) continue;
        const std::wstring file = korvex::PathToWide(it->path().filename());
        // The name must be longer than the extension, so a file named only ".json" is skipped
        // rather than listed with an empty name.
        if (file.size() <= kExtension.size() || !korvex::EndsWithNoCase(file.c_str(), kExtension.c_str())) continue;
        DataSetRow row;
        row.name = file.substr(0, file.size() - kExtension.size());
        // A file that does not parse is listed by its name only.
        if (const auto content = ReadDataSetFile(it->path()); content && content->hasDataSource && content->hasSql) {
            if (content->dataSource) row.dataSource = korvex::dataset::DataSourceName(*content->dataSource);
            if (content->sql) row.sql = *content->sql;
        }
        rows_.push_back(std::move(row));
    }
    // Names are compared by plain wchar_t order, case-sensitively, so ASCII names come before
    // Chinese ones.
    std::sort(rows_.begin(), rows_.end(), [](const DataSetRow& a, const DataSetRow& b) { return a.name < b.name; });
}

// The list of used names includes the name of the data set being edited.
EditorRequest DataSetForm::Request(fs::path path, std::wstring name) const {
    EditorRequest request{dataSourceFolder_, dataSetFolder_, std::move(path), std::move(name), {}};
    for (const auto& row : rows_) request.usedNames.push_back(row.name);
    return request;
}

// Callers call this only after HasSelection has passed.
void DataSetForm::RemoveSelectedRow() {
    rows_.erase(rows_.begin() + selected);
    selected = -1;
}

fs::path DataSetForm::ExistingSelectedFile() {
    const fs::path path =
        korvex::ProgramPaths::NameInFolder(dataSetFolder_, rows_[std::size_t(selected)].name, kExtension);
    std::error_code error;
    // An empty result from NameInFolder is treated the same as a missing file. Whether or not the
    // row is dropped, the empty path tells the caller to stop.
    if (path.empty() || !fs::is_regular_file(path, error)) {
        if (Yes(feedback_, kRemoveMissingDataSet)) RemoveSelectedRow();
        return {};
    }
    return path;
}

void DataSetForm::Add() {
    // An empty path and name mark a new data set. The list is refilled only when the editor
    // reports a save, and the refill also clears the selection.
    if (prompts_.EditDataSet(Request({}, {}))) Fill();
}

void DataSetForm::Modify() {
    if (!HasSelection()) return;
    const fs::path path = ExistingSelectedFile();
    if (path.empty()) return;
    if (prompts_.EditDataSet(Request(path, rows_[std::size_t(selected)].name))) Fill();
}

void DataSetForm::Delete() {
    if (!HasSelection()) {
        dialogs::ShowMessage(feedback_, kSelectOneDataSet);
        return;
    }
    std::wstring question = kConfirmDeleteDataSet;
    // The single "%s" is replaced by the row's name; for row "a" the question becomes
    // "您确定要删除数据集【a】？".
    question.replace(question.find(L"%s"), 2, rows_[std::size_t(selected)].name);
    if (!Yes(feedback_, question)) return;
    const fs::path path =
        korvex::ProgramPaths::NameInFolder(dataSetFolder_, rows_[std::size_t(selected)].name, kExtension);
    std::error_code error;
    // symlink_status lets a broken link be removed as a link. A file that is already gone counts
    // as deleted and its row is dropped. Only a failed remove of an entry that exists shows the
    // message and keeps the row.
    if (!path.empty() && fs::exists(fs::symlink_status(path, error)) && !fs::remove(path, error)) {
        dialogs::ShowMessage(feedback_, kDeleteDataSetFailed);
        return;
    }
    RemoveSelectedRow();
}

void DataSetForm::Preview() {
    if (!HasSelection()) {
        dialogs::ShowMessage(feedback_, kSelectDataSet);
        return;
    }
    const fs::path path = ExistingSelectedFile();
    if (path.empty()) return;
    const auto content = ReadDataSetFile(path);
    // An empty SQL passes this check and is reported only after the data source is found. A data
    // set with both faults therefore shows the missing data source first.
    if (!content || !content->dataSource || !content->sql) {
        dialogs::ShowMessage(feedback_, kBadDataSetFormat);
        return;
    }
    // The stored path's file name inside our own folder: a data set from elsewhere cannot
    // point at another file.
    const fs::path link = korvex::dataset::ResolveDataSource(dataSourceFolder_, *content->dataSource);
    std::error_code error;
    if (link.empty() || !fs::is_regular_file(link, error)) {
        dialogs::ShowMessage(feedback_, kBoundDataSourceMissing);
        return;
    }
    if (content->sql->empty()) {
        dialogs::ShowMessage(feedback_, kBadDataSetSql);
        return;
    }
    // The connection string is "File Name=" followed by the path of the data-link file.
    prompts_.Preview(L"File Name=" + korvex::PathToWide(link), *content->sql);
}

bool DataSetForm::Confirm() {
    if (!HasSelection()) {
        dialogs::ShowMessage(feedback_, kSelectDataSet);
        return false;
    }
    const fs::path path = ExistingSelectedFile();
    if (path.empty()) return false;
    // Cleared first, so a file that does not parse cannot leave the previous choice's fields
    // behind.
    chosenFieldTypes.clear();
    // A file that does not parse still gives its name, with no fields.
    if (const auto content = ReadDataSetFile(path)) {
        chosenFieldTypes = content->fields;
    }
    chosenName = rows_[std::size_t(selected)].name;
    return true;
}

} // namespace dataset
