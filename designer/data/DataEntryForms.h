#pragma once
// The logic of the print data dialog CDataDlg: the hand-entry page (CDataFormPage) and the
// workbook page (CDataFilePage), each building a data list with one column per distinct
// data-source name, and OK turning the visible page's rows into print data. Messages go
// through the dialogs' Feedback hook, so tests drive the pages without a display.

#include "designer/dialogs/Feedback.h"
#include "platform/spreadsheet/Workbook.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace dataentry {

extern const wchar_t kConfirmDeleteRow[];   // "您确定删除行[%s]吗"
extern const wchar_t kStaticLabel[];        // "此标签为静态标签，无需使用模板！"
extern const wchar_t kOverwriteFailed[];    // "覆盖文件失败！"
extern const wchar_t kCannotReadWorkbook[]; // "无法读取工作簿："
extern const wchar_t kNoMatchingColumn[];   // "工作表中没有与标签数据源同名的列！"
extern const wchar_t kNoRows[];             // "工作表中没有数据！"

// The distinct data-source names in first-seen order; name i has data-list column i + 1.
class NameColumns {
public:
    explicit NameColumns(const std::vector<std::wstring>& names);
    const std::vector<std::wstring>& Names() const { return names_; }
    // The data-list column of a name, 0 when the label has no such name.
    size_t ColumnOf(const std::wstring& name) const;
    bool empty() const { return names_.empty(); }

private:
    std::vector<std::wstring> names_;
};

// The data list of either page: "#" then one column per name; every row has every cell.
class DataList {
public:
    explicit DataList(const NameColumns& columns);
    const std::vector<std::wstring>& Headers() const { return headers_; }
    const std::vector<std::vector<std::wstring>>& Rows() const { return rows_; }
    // Appends a row whose "#" is the previous row count + 1 and returns it.
    std::vector<std::wstring>& AppendRow();
    void Replace(std::vector<std::vector<std::wstring>> rows) { rows_ = std::move(rows); }
    void Clear() { rows_.clear(); }
    // Double click: asks "您确定删除行[#]吗" for the row; Yes deletes it. The "#" of the
    // other rows stays as it was.
    void AskDeleteRow(size_t row, dialogs::Feedback& feedback);
    // The rows as print data: one object per row with a member per name, or {"#": i} for
    // a label without names; "[]" when there are no rows. Classic styled JSON, UTF-8.
    std::string PrintData(const NameColumns& columns) const;

private:
    std::vector<std::wstring> headers_;
    std::vector<std::vector<std::wstring>> rows_;
};

// "手动录入": an entry list of (name, value) and the data list.
class DataFormPageForm {
public:
    explicit DataFormPageForm(const std::vector<std::wstring>& names);

    struct Entry {
        std::wstring name;
        std::wstring value;
    };
    const std::vector<Entry>& Entries() const { return entries_; }
    // Editing a value is always accepted.
    void SetValue(size_t entry, std::wstring value);

    // "添加": a data row from the entries by position; the entries are emptied.
    void Add();
    // "重置": with entries, a data row from the entries by name; the entries stay.
    void Reset();

    DataList& List() { return list_; }
    const DataList& List() const { return list_; }
    void GetPrintData(std::string& out) const { out = list_.PrintData(columns_); }

private:
    NameColumns columns_;
    std::vector<Entry> entries_;
    DataList list_;
};

// A workbook's sheets or a sheet's rows, read without touching the page (so off the
// user-interface thread), then applied to it.
struct WorkbookListing {
    std::filesystem::path path;
    std::vector<std::wstring> sheets;
    spreadsheet::ReadError error;
};
struct SheetRead {
    std::vector<std::vector<std::wstring>> rows;
    bool matched = false;
    spreadsheet::ReadError error;
};

// "文件导入": the sheets of the imported workbook and the data list read from one of them.
class DataFilePageForm {
public:
    DataFilePageForm(const std::vector<std::wstring>& names, dialogs::Feedback& feedback);
    ~DataFilePageForm();

    // "从Excel导入" after the file dialog: lists the workbook's sheets. A workbook that
    // cannot be read is refused with "无法读取工作簿：" and the reason; the lists stay.
    bool ImportWorkbook(const std::filesystem::path& path) { return ApplyListing(ListWorkbook(path)); }
    WorkbookListing ListWorkbook(const std::filesystem::path& path) const;
    bool ApplyListing(WorkbookListing listing);
    const std::vector<std::wstring>& Sheets() const { return sheets_; }

    // A click on a sheet: row 1 names the columns; every later row up to the last that
    // holds a cell becomes a data row. A sheet without a matching column or without rows
    // says so and, like a failed read, keeps the list.
    bool ReadSheet(size_t sheet) { return ApplySheet(LoadSheet(sheet)); }
    SheetRead LoadSheet(size_t sheet) const;
    bool ApplySheet(SheetRead read);

    // "生成Excel模板": false (after "此标签为静态标签，无需使用模板！") for a label
    // without names, asked before the save dialog.
    bool CanMakeTemplate();
    // Writes the template workbook; "覆盖文件失败！" and the old file kept on failure.
    bool MakeTemplate(const std::filesystem::path& path);
    // The names in column order, as the template's header.
    const std::vector<std::wstring>& TemplateNames() const { return columns_.Names(); }

    DataList& List() { return list_; }
    const DataList& List() const { return list_; }
    void GetPrintData(std::string& out) const { out = list_.PrintData(columns_); }

private:
    void Refuse(const spreadsheet::ReadError& error);

    NameColumns columns_;
    dialogs::Feedback& feedback_;
    DataList list_;
    std::filesystem::path workbookPath_;
    std::vector<std::wstring> sheets_;
};

// The reason after "无法读取工作簿：".
std::wstring WorkbookErrorText(const spreadsheet::ReadError& error);

// The dialog: the names its caller gave, the selected tab and the result of OK.
class DataDlgForm {
public:
    DataDlgForm(std::vector<std::wstring> names, dialogs::Feedback& feedback);
    DataFormPageForm& FormPage() { return formPage_; }
    DataFilePageForm& FilePage() { return filePage_; }
    int tab = 0; // 0 "手动录入", 1 "文件导入"
    // OK: the visible page's rows as print data; no check is made.
    void Ok();
    const std::string& Result() const { return result_; }

private:
    DataFormPageForm formPage_;
    DataFilePageForm filePage_;
    std::string result_;
};

} // namespace dataentry
