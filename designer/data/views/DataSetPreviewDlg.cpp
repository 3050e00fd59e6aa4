#include "designer/data/views/DataSetPreviewDlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>

#include "designer/dialogs/views/FontFit.h"
#include "designer/dialogs/views/LoadingDlg.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"

namespace dataset {

using dialogs::ToWx;

// Rows come from the form when drawn, so ten thousand rows cost no more than a screenful.
class PreviewList : public wxListCtrl {
public:
    PreviewList(wxWindow* parent, const DataSetPreviewForm& form)
        : wxListCtrl(parent, kIdPreviewList, wxDefaultPosition, wxDefaultSize,
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES),
          form_(form) {}

    void ShowResult() {
        SetItemCount(0);
        DeleteAllColumns();
        const auto& result = form_.Result();
        // An empty result shows no columns.
        if (result.columns.empty()) return;
        const std::vector<int> widths = PreviewColumnWidths(
            result, [this](const std::wstring& text) { return GetTextExtent(ToWx(text)).x; }, GetClientSize().x);
        AppendColumn(L"#", wxLIST_FORMAT_LEFT, widths[0]);
        for (std::size_t i = 0; i < result.columns.size(); ++i)
            AppendColumn(ToWx(result.columns[i]), wxLIST_FORMAT_LEFT, widths[i + 1]);
        SetItemCount(long(result.rows.size()));
        Refresh();
    }

private:
    wxString OnGetItemText(long item, long column) const override {
        const auto& rows = form_.Result().rows;
        if (item < 0 || std::size_t(item) >= rows.size()) return {};
        if (column == 0) return wxString::Format(L"%ld", item + 1);
        const auto& row = rows[std::size_t(item)];
        return std::size_t(column - 1) < row.size() ? ToWx(row[std::size_t(column - 1)]) : wxString();
    }

    const DataSetPreviewForm& form_;
};

CDataSetPreviewDlg::CDataSetPreviewDlg(wxWindow* parent, const std::wstring& connectionString, const std::wstring& sql)
    : wxDialog(parent, kDialogDataSetPreview, L"数据集预览", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      form_(connectionString, sql, taskFeedback_) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, L"当前预览行数"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    rowCount_ = new wxTextCtrl(this, kIdPreviewRowCount, ToWx(form_.rowCountText), wxDefaultPosition, wxDefaultSize, 0,
                               wxTextValidator(wxFILTER_DIGITS));
    row->Add(rowCount_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
    row->Add(new wxStaticText(this, wxID_ANY, L"最大预览行数"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    auto* maxRows = new wxTextCtrl(this, kIdPreviewMaxRows, wxString::Format(L"%d", korvex::dataset::kMaxPreviewRows),
                                   wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    // Room for six digits, and at least the layout's 80 pixels.
    for (wxTextCtrl* count : {rowCount_, maxRows}) {
        count->SetMinSize(
            wxSize(std::max(FromDIP(80), count->GetSizeFromTextSize(count->GetTextExtent("000000").x).x), -1));
    }
    row->Add(maxRows, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
    auto* refresh = new wxButton(this, kIdPreviewRefresh, L"刷新");
    refresh->SetDefault();
    row->Add(refresh, 0, wxALIGN_CENTER_VERTICAL);
    // wxID_CANCEL: Escape closes the dialog too.
    row->AddStretchSpacer();
    row->Add(new wxButton(this, wxID_CANCEL, L"关闭"), 0, wxALIGN_CENTER_VERTICAL);
    dialogs::FitEntriesToFont(this);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->AddSpacer(6);
    top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 15);
    SetSizer(top);
    // The list keeps 15 pixels to the left, right and bottom edges and starts 42 down.
    list_ = new PreviewList(this, form_);
    SetClientSize(930, 560);
    SetMinClientSize(wxSize(400, 200));
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        PlaceList();
    });

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Reload(); }, kIdPreviewRefresh);
    CentreOnScreen();
}

void CDataSetPreviewDlg::PlaceList() {
    const wxSize client = GetClientSize();
    // 42 pixels down, or below the row above where a large font makes it taller.
    const int top = std::max(42, GetSizer()->GetMinSize().y + 2);
    list_->SetSize(15, top, std::max(0, client.x - 30), std::max(0, client.y - top - 15));
}

bool CDataSetPreviewDlg::Reload() {
    form_.rowCountText = dialogs::FromWx(rowCount_->GetValue());
    // The server stops at the row cap, but a slow server still answers late: the window
    // stays responsive behind the busy dialog meanwhile.
    bool ran = false;
    dialogs::CLoadingDlg busy(
        [this, &ran](void*) {
            ran = form_.Load();
            return 0u;
        },
        nullptr, L"正在读取数据...");
    busy.ShowModal();
    // A refusal shows once the busy dialog has gone, not over it.
    taskFeedback_.ShowHeld();
    list_->ShowResult();
    return ran;
}

int CDataSetPreviewDlg::ShowModal() {
    // The first rows are read before the window shows: a query that does not run leaves
    // its message over the window that asked, and no empty preview.
    PlaceList();
    if (!Reload()) return wxID_CANCEL;
    dialogs::PushRunningDialog(this);
    const int result = wxDialog::ShowModal();
    dialogs::PopRunningDialog(this);
    return result;
}

} // namespace dataset
