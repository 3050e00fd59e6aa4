/*
 * Implements the print data dialog's two pages and the dialog itself. Each page owns a NameColumns
 * of distinct names and a DataList built from it, and turns that list into print data on request.
 * The hand-entry page fills rows from its (name, value) entries. The workbook page reads in two
 * steps: a const List/Load step that only touches the file, and an Apply step that changes the
 * page and reports problems through the Feedback hook. WorkbookErrorText gives the reason shown
 * after kCannotReadWorkbook, and DataDlgForm::Ok picks a page by its tab.
 */
#include "designer/data/DataEntryForms.h"

#include "base/TextConvert.h"
#include "core/data/SheetData.h"
#include "platform/spreadsheet/TemplateWriter.h"
#include "platform/spreadsheet/Workbook.h"

#include <algorithm>

namespace dataentry {

const wchar_t kConfirmDeleteRow[] = L"您确定删除行[%s]吗";
const wchar_t kStaticLabel[] = L"此标签为静态标签，无需使用模板！";
const wchar_t kOverwriteFailed[] = L"覆盖文件失败！";
const wchar_t kCannotReadWorkbook[] = L"无法读取工作簿：";
const wchar_t kNoMatchingColumn[] = L"工作表中没有与标签数据源同名的列！";
const wchar_t kNoRows[] = L"工作表中没有数据！";

namespace {

// Only the first "%s" is replaced; a pattern without one comes back unchanged, so the value is
// then lost rather than appended.
std::wstring Replaced(std::wstring pattern, const std::wstring& value) {
    const size_t at = pattern.find(L"%s");
    if (at != std::wstring::npos) pattern.replace(at, 2, value);
    return pattern;
}

} // namespace

// Keeps the first occurrence of each name and drops later duplicates, so {A, B, A} gives {A, B}.
// The linear search makes this quadratic in the name count, which is fine for a label's few names.
NameColumns::NameColumns(const std::vector<std::wstring>& names) {
    for (const std::wstring& name : names) {
        if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
    }
}

size_t NameColumns::ColumnOf(const std::wstring& name) const {
    const auto found = std::find(names_.begin(), names_.end(), name);
    // The position is shifted by one because column 0 of the data list is "#": for names {A, B}, B
    // gives 2 and an unknown name gives 0.
    return found == names_.end() ? 0 : size_t(found - names_.begin()) + 1;
}

// The headers are "#" followed by the names in NameColumns order, which is what lets ColumnOf's
// result index a row directly.
DataList::DataList(const NameColumns& columns) {
    headers_.push_back(L"#");
    headers_.insert(headers_.end(), columns.Names().begin(), columns.Names().end());
}

std::vector<std::wstring>& DataList::AppendRow() {
    // Each new row is sized to the header count, so every cell exists and Add/Reset can assign by
    // index without growing the row.
    rows_.emplace_back(headers_.size());
    // rows_.size() is read after the push, so with two rows already present the new row gets "3".
    // After a deletion this can repeat an existing number.
    rows_.back()[0] = std::to_wstring(rows_.size());
    return rows_.back();
}

void DataList::AskDeleteRow(size_t row, dialogs::Feedback& feedback) {
    // An out-of-range row is ignored without asking.
    if (row >= rows_.size()) return;
    // The prompt shows the row's own "#" cell, not its position, so deleting position 1 of rows
    // "1","3" asks about "3".
    const int answer = feedback.MessageBox(Replaced(kConfirmDeleteRow, rows_[row][0]), dialogs::MessageButtons::YesNo,
                                           dialogs::MessageIcon::Question);
    if (answer == dialogs::kAnswerYes) rows_.erase(rows_.begin() + std::ptrdiff_t(row));
}

std::string DataList::PrintData(const NameColumns& columns) const {
    return korvex::PrintDataOfRows(columns.Names(), rows_);
}

// The initializers rely on member order: columns_ is declared before list_, so the list is built
// from the deduplicated names, and entries_ follows the same order.
DataFormPageForm::DataFormPageForm(const std::vector<std::wstring>& names) : columns_(names), list_(columns_) {
    for (const std::wstring& name : columns_.Names()) entries_.push_back({name, L""});
}

void DataFormPageForm::SetValue(size_t entry, std::wstring value) {
    if (entry < entries_.size()) entries_[entry].value = std::move(value);
}

void DataFormPageForm::Add() {
    std::vector<std::wstring>& row = list_.AppendRow();
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Entry i maps to column i + 1 because entries_ and the headers both follow columns_
        // order. The value is moved out, and clear() is needed because a moved-from string is not
        // guaranteed to be empty.
        row[i + 1] = std::move(entries_[i].value);
        entries_[i].value.clear();
    }
}

void DataFormPageForm::Reset() {
    // Without entries no row is added, unlike Add, which still appends a row holding only "#".
    if (entries_.empty()) return;
    std::vector<std::wstring>& row = list_.AppendRow();
    // The value is copied, not moved, so the entries keep their text. Entry names come from
    // columns_, so ColumnOf never returns 0 here.
    for (const Entry& entry : entries_) row[columns_.ColumnOf(entry.name)] = entry.value;
}

DataFilePageForm::DataFilePageForm(const std::vector<std::wstring>& names, dialogs::Feedback& feedback)
    : columns_(names), feedback_(feedback), list_(columns_) {}

DataFilePageForm::~DataFilePageForm() = default;

void DataFilePageForm::Refuse(const spreadsheet::ReadError& error) {
    dialogs::ShowMessage(feedback_, kCannotReadWorkbook + WorkbookErrorText(error));
}

WorkbookListing DataFilePageForm::ListWorkbook(const std::filesystem::path& path) const {
    WorkbookListing listing;
    listing.path = path;
    // OpenWorkbook fills listing.error on failure; the listing then carries no sheets and
    // ApplyListing refuses it.
    const auto workbook = spreadsheet::OpenWorkbook(path, listing.error);
    if (!workbook) return listing;
    for (const std::string& name : workbook->SheetNames()) listing.sheets.push_back(korvex::Utf8ToWide(name));
    return listing;
}

bool DataFilePageForm::ApplyListing(WorkbookListing listing) {
    // Checked before anything is assigned, so a failed import keeps both the previous sheet names
    // and the previous workbook path.
    if (listing.error) {
        Refuse(listing.error);
        return false;
    }
    sheets_ = std::move(listing.sheets);
    workbookPath_ = std::move(listing.path);
    return true;
}

SheetRead DataFilePageForm::LoadSheet(size_t sheet) const {
    SheetRead read;
    if (sheet >= sheets_.size()) {
        // An index past the listed sheets is reported as a damaged-file error with an empty
        // detail.
        read.error.fault = spreadsheet::Fault::Damaged;
        return read;
    }
    const auto workbook = spreadsheet::OpenWorkbook(workbookPath_, read.error);
    if (!workbook) return read;
    // The file may have changed since its sheets were listed.
    if (sheet >= workbook->SheetNames().size() || korvex::Utf8ToWide(workbook->SheetNames()[sheet]) != sheets_[sheet]) {
        read.error.fault = spreadsheet::Fault::Damaged;
        read.error.detail = korvex::WideToUtf8(sheets_[sheet]);
        return read;
    }
    // Rows read before a failure are dropped, so ApplySheet never sees a partial list alongside an
    // error.
    if (!korvex::ReadSheetRows(*workbook, sheet, columns_.Names(), read.rows, read.matched, read.error)) read.rows.clear();
    return read;
}

bool DataFilePageForm::ApplySheet(SheetRead read) {
    // The checks run in this order, so a sheet with neither a matching column nor rows reports
    // kNoMatchingColumn, not kNoRows.
    if (read.error) {
        Refuse(read.error);
        return false;
    }
    // A sheet that gives no rows leaves the list as it was.
    if (!read.matched) {
        dialogs::ShowMessage(feedback_, kNoMatchingColumn);
        return false;
    }
    if (read.rows.empty()) {
        dialogs::ShowMessage(feedback_, kNoRows);
        return false;
    }
    list_.Replace(std::move(read.rows));
    return true;
}

bool DataFilePageForm::CanMakeTemplate() {
    // An empty columns_ means the label gave no names, so there is nothing to put in a header row.
    if (!columns_.empty()) return true;
    dialogs::ShowMessage(feedback_, kStaticLabel);
    return false;
}

bool DataFilePageForm::MakeTemplate(const std::filesystem::path& path) {
    if (!CanMakeTemplate()) return false;
    std::vector<std::string> names;
    // The template header follows columns_ order, with duplicates already removed.
    for (const std::wstring& name : columns_.Names()) names.push_back(korvex::WideToUtf8(name));
    if (spreadsheet::WriteTemplateWorkbook(path, names)) return true;
    dialogs::ShowMessage(feedback_, kOverwriteFailed);
    return false;
}

std::wstring WorkbookErrorText(const spreadsheet::ReadError& error) {
    using spreadsheet::Fault;
    const std::wstring detail = korvex::Utf8ToWide(error.detail);
    switch (error.fault) {
    case Fault::None: return L"";
    case Fault::CannotOpen: return L"无法打开文件 " + detail;
    case Fault::UnknownFormat: return L"不是 .xlsx 或 .xls 工作簿";
    case Fault::FileTooLarge: return L"文件过大";
    case Fault::TooManyEntries: return L"压缩包中的条目过多（" + detail + L"）";
    case Fault::TooManySheets: return L"工作表过多（" + detail + L"）";
    case Fault::PartTooLarge: return L"内容过大（" + detail + L"）";
    case Fault::CompressionRatio: return L"压缩比异常（" + detail + L"）";
    case Fault::TooManyCells: return L"单元格过多（" + detail + L"）";
    case Fault::TooManyStrings: return L"字符串过多（" + detail + L"）";
    case Fault::DocumentType: return L"含有文档类型声明（" + detail + L"）";
    case Fault::Damaged: return L"文件已损坏（" + detail + L"）";
    }
    // Reached only for a fault value outside the listed enumerators.
    return L"";
}

DataDlgForm::DataDlgForm(std::vector<std::wstring> names, dialogs::Feedback& feedback)
    : formPage_(names), filePage_(names, feedback) {}

void DataDlgForm::Ok() {
    // Any tab other than 1 takes the hand-entry page.
    if (tab == 1) filePage_.GetPrintData(result_);
    else formPage_.GetPrintData(result_);
}

} // namespace dataentry
