/*
 * Builds the print data dialog's windows over the DataEntryForms models. A notebook holds a
 * manual-entry page and a file-import page, and each page has a virtual DataListView that reads
 * its cells straight from the page's DataList. Button and list events call into the page forms and
 * then refresh the views, so the forms hold all the data. Workbook and sheet reads run through
 * RunBusy while a busy dialog shows. On OK the selected tab is handed to the form before Ok() is
 * called.
 */
#include "designer/data/views/DataDlg.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/utils.h>

#include "designer/dialogs/views/LoadingDlg.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"

namespace dataentry {

using dialogs::FromWx;
using dialogs::ToWx;

namespace {

const dialogs::DialogLook kDataLook{kDialogData, L"打印数据设置", L"", L""};

// A workbook read on the busy dialog's worker, so a large one leaves the windows alive;
// where no worker can run, it is read here.
void RunBusy(const wchar_t* message, const std::function<void()>& read) {
    // done is set only after read returns on the worker. If ShowModal comes back with done still
    // unset, read runs here instead.
    bool done = false;
    dialogs::CLoadingDlg busy(
        [&](void*) {
            read();
            done = true;
            return 0u;
        },
        nullptr, message);
    busy.ShowModal();
    if (!done) read();
}

// A report list with lines between its rows and its columns.
constexpr long kListStyle = wxLC_REPORT | wxLC_HRULES | wxLC_VRULES;

wxStaticBoxSizer* Group(wxWindow* parent, const wchar_t* caption) {
    return new wxStaticBoxSizer(wxVERTICAL, parent, ToWx(caption));
}

} // namespace

DataListView::DataListView(wxWindow* parent, DataList& list, int nameColumnWidth)
    : wxListCtrl(parent, kIdDataList, wxDefaultPosition, wxSize(-1, 180), kListStyle | wxLC_VIRTUAL), list_(list) {
    const auto& headers = list_.Headers();
    for (size_t i = 0; i < headers.size(); ++i) {
        // The first column, the row number, is fixed at 30 pixels. Each name column takes the
        // width the page passes in.
        AppendColumn(ToWx(headers[i]), wxLIST_FORMAT_LEFT, i == 0 ? 30 : nameColumnWidth);
    }
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &DataListView::OnActivated, this);
    Refill();
}

void DataListView::Refill() {
    // Tells the virtual list the new row count. Refresh repaints, so cells that changed are asked
    // for again.
    SetItemCount(long(list_.Rows().size()));
    Refresh();
}

wxString DataListView::OnGetItemText(long item, long column) const {
    const auto& rows = list_.Rows();
    // A cell outside the rows, or past the end of a short row, shows as empty rather than reading
    // out of range.
    if (item < 0 || size_t(item) >= rows.size() || column < 0 || size_t(column) >= rows[size_t(item)].size()) return {};
    return ToWx(rows[size_t(item)][size_t(column)]);
}

// A double click asks to delete the first selected row.
void DataListView::OnActivated(wxListEvent&) {
    const long first = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (first < 0) return;
    // The form decides and asks about the deletion. The view only passes the row index and the
    // feedback.
    list_.AskDeleteRow(size_t(first), dialogs::CurrentFeedback());
    // Every selection is cleared, because after a deletion the old indexes may point at other
    // rows.
    for (long i = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
         i = GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        SetItemState(i, 0, wxLIST_STATE_SELECTED);
    }
    Refill();
}

void EntryListCtrl::OnCellClick(long row, int column, const wxMouseEvent& event) {
    // Any clicked column is replaced with 1, so a click on the read-only name column still edits
    // the value column.
    CMyComboListCtrl::OnCellClick(row, 1, event);
}

CDataFormPage::CDataFormPage(wxWindow* parent, DataFormPageForm& form)
    : wxPanel(parent, kDialogFormPage), form_(form) {
    auto* add = new wxButton(this, kIdAdd, L"添加");
    auto* reset = new wxButton(this, kIdReset, L"重置");
    // The default button, so Enter in the page adds the row.
    add->SetDefault();

    auto* entryGroup = Group(this, L"数据编辑(单击行可编辑)");
    entries_ = new EntryListCtrl(entryGroup->GetStaticBox(), kIdEntryList, wxDefaultPosition,
                                             wxSize(230, 180), kListStyle | wxLC_SINGLE_SEL);
    entries_->InsertColumn(0, L"名称");
    entries_->InsertColumn(1, L"数值");
    // Only the value column can be edited.
    entries_->AddReadOnlyColumn(0);
    entryGroup->Add(entries_, 1, wxEXPAND | wxALL, 4);

    auto* dataGroup = Group(this, L"数据列表(双击删除一行)");
    data_ = new DataListView(dataGroup->GetStaticBox(), form_.List(), 80);
    dataGroup->Add(data_, 1, wxEXPAND | wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(add, 0, wxRIGHT, 6);
    buttons->Add(reset, 0);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(entryGroup, 1, wxEXPAND);
    left->Add(buttons, 0, wxTOP | wxALIGN_RIGHT, 6);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(left, 0, wxEXPAND | wxALL, 6);
    row->Add(dataGroup, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 6);
    SetSizer(row);

    Bind(dialogs::EVT_LISTCELL_CHANGED, [this](dialogs::ListCellEvent& event) {
        // Only value edits on a real row reach the form. Edits with a negative row are dropped.
        if (event.column() == 1 && event.row() >= 0) form_.SetValue(size_t(event.row()), event.text());
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // After Add, ShowEntries re-reads every value from the form, and Refill shows the new row
        // count.
        form_.Add();
        ShowEntries();
        data_->Refill();
    }, kIdAdd);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        form_.Reset();
        // Reset changes the data list, which is refilled to show it.
        data_->Refill();
    }, kIdReset);
    ShowEntries();
}

void CDataFormPage::ShowEntries() {
    const auto& entries = form_.Entries();
    // Rows are rebuilt only when the count differs. Otherwise just the values are rewritten and
    // the list's rows stay as they are.
    if (entries_->GetItemCount() != long(entries.size())) {
        entries_->DeleteAllItems();
        for (size_t i = 0; i < entries.size(); ++i) entries_->InsertItem(long(i), ToWx(entries[i].name));
    }
    for (size_t i = 0; i < entries.size(); ++i) entries_->SetItem(long(i), 1, ToWx(entries[i].value));
}

CDataFilePage::CDataFilePage(wxWindow* parent, DataFilePageForm& form)
    : wxPanel(parent, kDialogFilePage), form_(form) {
    auto* import = new wxButton(this, kIdImportExcel, L"从Excel导入");
    auto* makeTemplate = new wxButton(this, kIdMakeTemplate, L"生成Excel模板");

    auto* sheetGroup = Group(this, L"Sheet列表");
    sheets_ = new wxListCtrl(sheetGroup->GetStaticBox(), kIdSheetList, wxDefaultPosition, wxSize(150, 180),
                             kListStyle | wxLC_SINGLE_SEL);
    sheets_->AppendColumn(L"Sheet名称", wxLIST_FORMAT_LEFT, 100);
    sheetGroup->Add(sheets_, 1, wxEXPAND | wxALL, 4);

    auto* dataGroup = Group(this, L"数据列表(双击删除一行)");
    data_ = new DataListView(dataGroup->GetStaticBox(), form_.List(), 60);
    dataGroup->Add(data_, 1, wxEXPAND | wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(import, 0, wxRIGHT, 6);
    buttons->Add(makeTemplate, 0);
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    lists->Add(sheetGroup, 0, wxEXPAND | wxRIGHT, 6);
    lists->Add(dataGroup, 1, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(buttons, 0, wxALL, 6);
    column->Add(lists, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizer(column);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnImport(); }, kIdImportExcel);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMakeTemplate(); }, kIdMakeTemplate);
    // Both selecting a sheet and activating it load that sheet.
    sheets_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) { OnSheet(event.GetIndex()); });
    sheets_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) { OnSheet(event.GetIndex()); });
}

void CDataFilePage::OnImport() {
    wxFileDialog dialog(this, L"从Excel导入", L"", L"", L"Excel (*.xlsx;*.xls)|*.xlsx;*.xls", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    const std::filesystem::path path(dialog.GetPath().utf8_string());
    WorkbookListing listing;
    // The workbook is listed under the busy dialog. The sheet list changes only if the form
    // accepts the listing.
    RunBusy(L"正在读取工作簿...", [&] { listing = form_.ListWorkbook(path); });
    if (!form_.ApplyListing(std::move(listing))) return;
    sheets_->DeleteAllItems();
    // Inserting at the current count appends, so the sheets keep the form's order.
    for (const std::wstring& sheet : form_.Sheets()) sheets_->InsertItem(sheets_->GetItemCount(), ToWx(sheet));
}

void CDataFilePage::OnSheet(long row) {
    // A negative index names no sheet, so nothing is read.
    if (row < 0) return;
    SheetRead read;
    RunBusy(L"正在读取工作表...", [&] { read = form_.LoadSheet(size_t(row)); });
    form_.ApplySheet(std::move(read));
    data_->Refill();
}

void CDataFilePage::OnMakeTemplate() {
    // When the form cannot make a template, no save dialog appears.
    if (!form_.CanMakeTemplate()) return;
    wxFileDialog dialog(this, L"生成Excel模板", L"", L"template.xlsx", L"Excel (*.xlsx)|*.xlsx",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return;
    // The template is written on the UI thread, with only a busy cursor and no worker, unlike the
    // reads.
    wxBusyCursor busy;
    form_.MakeTemplate(std::filesystem::path(dialog.GetPath().utf8_string()));
}

CDataDlg::CDataDlg(wxWindow* parent, std::vector<std::wstring> names)
    : DialogBase(parent, kDataLook),
      form_(std::make_unique<DataDlgForm>(std::move(names), dialogs::CurrentFeedback())) {
    tabs_ = new wxNotebook(this, kIdTab);
    formPage_ = new CDataFormPage(tabs_, form_->FormPage());
    filePage_ = new CDataFilePage(tabs_, form_->FilePage());
    // true makes 手动录入 the page shown first.
    tabs_->AddPage(formPage_, L"手动录入", true);
    tabs_->AddPage(filePage_, L"文件导入");
    Content()->Add(tabs_, 1, wxEXPAND | wxALL, 7);
    SetMinSize(wxSize(640, 400));
    Finish();
}

CDataDlg::~CDataDlg() = default;

bool CDataDlg::AcceptForm() {
    // The selected page's index is given to the form before Ok, so the form knows which page the
    // user finished on.
    form_->tab = tabs_->GetSelection();
    form_->Ok();
    // OK is always accepted. What the form made of the data is read through Result().
    return true;
}

} // namespace dataentry
