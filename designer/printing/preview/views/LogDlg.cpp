#include "designer/printing/preview/views/LogDlg.h"
#include "designer/dialogs/views/DialogDemo.h"

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <functional>

#include "core/model/settings/ProgramPaths.h"
#include "designer/dialogs/Feedback.h"
#include "designer/library/LabelTree.h"
#include "designer/printing/preview/views/PreviewDlg.h"

namespace {

enum Ids : int {
    kTree = 14115,
    kQuery = 14116,
    kReprint = 14117,
    kClear = 14118,
    kAscending = 14119,
    kDescending = 14120,
    kList = 14121,
};

// Local midnight of the picked day.
std::time_t DayOf(const wxDatePickerCtrl* picker) {
    wxDateTime day = picker->GetValue();
    day.ResetTime();
    return day.GetTicks();
}

void AddNodes(wxTreeCtrl* tree, const wxTreeItemId& parent, const std::vector<library::LabelTreeNode>& nodes,
              std::map<void*, std::filesystem::path>& labels) {
    for (const library::LabelTreeNode& node : nodes) {
        const wxTreeItemId item = tree->AppendItem(parent, node.text);
        if (node.isLabel) {
            labels[item.GetID()] = node.path;
        } else {
            AddNodes(tree, item, node.children, labels);
        }
    }
}

} // namespace

CLogLocalDlg::CLogLocalDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, L"打印日志", wxDefaultPosition, wxSize(900, 560),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      form_(dialogs::CurrentFeedback(), [this](korvex::PrintJob& job) { RunPrintPreview(job, this); }) {
    tree_ = new wxTreeCtrl(this, kTree, wxDefaultPosition, wxSize(200, -1),
                           wxTR_DEFAULT_STYLE | wxTR_SINGLE | wxBORDER_SUNKEN);
    start_ = new wxDatePickerCtrl(this, wxID_ANY);
    end_ = new wxDatePickerCtrl(this, wxID_ANY);
    ascending_ = new wxRadioButton(this, kAscending, L"升序", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* descending = new wxRadioButton(this, kDescending, L"降序");
    ascending_->SetValue(true);
    list_ = new wxListCtrl(this, kList, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    list_->InsertColumn(0, L"打印时间", wxLIST_FORMAT_LEFT, 140);
    list_->InsertColumn(1, L"打印数据", wxLIST_FORMAT_LEFT, 560);

    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    bar->Add(start_, 0, wxALIGN_CENTER_VERTICAL);
    bar->Add(new wxStaticText(this, wxID_ANY, L" 至 "), 0, wxALIGN_CENTER_VERTICAL);
    bar->Add(end_, 0, wxALIGN_CENTER_VERTICAL);
    bar->Add(ascending_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 12);
    bar->Add(descending, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    bar->AddStretchSpacer();
    bar->Add(new wxButton(this, kQuery, L"查询"), 0, wxLEFT, 6);
    bar->Add(new wxButton(this, kReprint, L"重新打印"), 0, wxLEFT, 6);
    bar->Add(new wxButton(this, kClear, L"清空日志"), 0, wxLEFT, 6);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(bar, 0, wxEXPAND | wxBOTTOM, 6);
    right->Add(list_, 1, wxEXPAND);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(tree_, 0, wxEXPAND | wxRIGHT, 8);
    body->Add(right, 1, wxEXPAND);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(body, 1, wxEXPAND | wxALL, 10);
    SetSizer(outer);
    Layout();
    CentreOnParent();

    Bind(wxEVT_BUTTON, &CLogLocalDlg::OnQuery, this, kQuery);
    Bind(wxEVT_BUTTON, &CLogLocalDlg::OnReprint, this, kReprint);
    Bind(wxEVT_BUTTON, &CLogLocalDlg::OnClear, this, kClear);
    Bind(wxEVT_RADIOBUTTON, &CLogLocalDlg::OnOrder, this, kAscending);
    Bind(wxEVT_RADIOBUTTON, &CLogLocalDlg::OnOrder, this, kDescending);
    FillLabelTree();
}

void CLogLocalDlg::FillLabelTree() {
    tree_->DeleteAllItems();
    labels_.clear();
    const wxTreeItemId root = tree_->AddRoot(L"我的标签");
    AddNodes(tree_, root, library::FillLabelTree(korvex::ProgramPaths::Current().UserLabelsFolder()), labels_);
    tree_->SelectItem(root);
    tree_->Expand(root);
}

std::optional<std::filesystem::path> CLogLocalDlg::SelectedLabel() const {
    const wxTreeItemId item = tree_->GetSelection();
    if (!item.IsOk()) return std::nullopt;
    auto it = labels_.find(item.GetID());
    if (it == labels_.end()) return std::nullopt;
    return it->second;
}

void CLogLocalDlg::ShowRows() {
    list_->DeleteAllItems();
    long row = 0;
    for (const auto& [time, data] : form_.Rows()) {
        list_->InsertItem(row, time);
        list_->SetItem(row, 1, data);
        ++row;
    }
}

void CLogLocalDlg::OnQuery(wxCommandEvent&) {
    form_.Query(SelectedLabel(), DayOf(start_), DayOf(end_));
    ShowRows();
}

void CLogLocalDlg::OnReprint(wxCommandEvent&) {
    std::vector<std::size_t> rows;
    for (long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = list_->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<std::size_t>(row));
    form_.Reprint(rows);
}

void CLogLocalDlg::OnClear(wxCommandEvent&) {
    form_.Clear();
    ShowRows();
}

void CLogLocalDlg::OnOrder(wxCommandEvent&) {
    if (form_.SetOrder(ascending_->GetValue() ? korvex::LogOrder::Ascending : korvex::LogOrder::Descending))
        ShowRows();
}

void AddLogDemoItem(wxFrame* frame) {
    wxMenu* menu = dialogs::DialogsDemoMenu(frame);
    wxMenuItem* item = menu->Append(wxID_ANY, L"打印日志...");
    frame->Bind(wxEVT_MENU, [frame](wxCommandEvent&) { CLogLocalDlg(frame).ShowModal(); }, item->GetId());
}
