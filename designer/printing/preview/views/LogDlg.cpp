/*
 * Builds the print log dialog: a tree of the user's label folder, two day pickers, a pair of order
 * radio buttons, command buttons and a two-column list. Tree items that stand for labels are
 * mapped to their files in labels_. A query sends the selected label's file (or none) and the
 * local midnight of both picked days to the PrintLogForm, and ShowRows then redraws the list from
 * the form's rows. Reprint hands the form the numbers of the selected list rows. The form is given
 * a callback that runs a modal preview of a job with this dialog as parent.
 */
#include "designer/printing/preview/views/LogDlg.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <ctime>
#include <functional>

#include "core/model/settings/ProgramPaths.h"
#include "designer/dialogs/Feedback.h"
#include "designer/dialogs/views/DatePicker.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/library/LabelTree.h"
#include "designer/printing/preview/views/PreviewDlg.h"
#include "platform/wxhost/FramedCentring.h"

using namespace korvex;

namespace {

// Local midnight of the picked day.
std::time_t DayOf(const dialogs::DatePicker* picker) {
    wxDateTime day = picker->GetDate();
    // ResetTime drops the time of day, so GetTicks gives the seconds of that day's 00:00 in local
    // time.
    day.ResetTime();
    return day.GetTicks();
}

// Copies the library's nodes under parent. A label node becomes a leaf and is recorded in labels;
// any other node becomes a branch filled recursively. A label node's children are never visited.
void AddNodes(wxTreeCtrl* tree, const wxTreeItemId& parent, const std::vector<library::LabelTreeNode>& nodes,
              std::map<void*, std::filesystem::path>& labels) {
    for (const library::LabelTreeNode& node : nodes) {
        const wxTreeItemId item = tree->AppendItem(parent, node.text);
        if (node.isLabel) {
            // Folder items get no entry, so selecting one makes SelectedLabel return nothing.
            labels[item.GetID()] = node.path;
        } else {
            AddNodes(tree, item, node.children, labels);
        }
    }
}

// Room for a time text in the list's font: the widest of the header and the given texts,
// with the cell's margins.
int TimeColumnWidth(wxListCtrl* list, const std::vector<std::wstring>& texts) {
    int widest = list->GetTextExtent(L"打印时间").x;
    for (const std::wstring& text : texts) widest = std::max(widest, list->GetTextExtent(text).x);
    // Adds 24 pixels of margin: a widest text of 150 gives a width of 174.
    return widest + 24;
}

} // namespace

// The form receives the current feedback and the reprint callback.
CLogLocalDlg::CLogLocalDlg(wxWindow* parent)
    : wxDialog(parent, kLogDialogId, L"打印日志", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      form_(dialogs::CurrentFeedback(), [this](korvex::PrintJob& job) { RunPrintPreview(job, this); }) {
    tree_ = new wxTreeCtrl(this, kLogTreeId, wxDefaultPosition, wxSize(200, -1),
                           wxTR_DEFAULT_STYLE | wxTR_SINGLE | wxBORDER_SUNKEN);
    // Month and weekday names in Chinese whatever the locale.
    start_ = new dialogs::DatePicker(this, kLogStartId);
    end_ = new dialogs::DatePicker(this, kLogEndId);
    // wxRB_GROUP starts the group that the next radio button joins, so only one of the two is on
    // at a time. Ascending is the initial choice.
    ascending_ = new wxRadioButton(this, kLogAscendingId, L"按时间升序排列", wxDefaultPosition, wxDefaultSize,
                                   wxRB_GROUP);
    auto* descending = new wxRadioButton(this, kLogDescendingId, L"按时间降序排列");
    ascending_->SetValue(true);
    list_ = new wxListCtrl(this, kLogListId, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    // The time column starts wide enough for the header or for the current time's text, whichever
    // is wider. ShowRows only ever widens it.
    list_->InsertColumn(0, L"打印时间", wxLIST_FORMAT_LEFT,
                        TimeColumnWidth(list_, {LocalTimeText(std::time(nullptr))}));
    list_->InsertColumn(1, L"打印数据", wxLIST_FORMAT_LEFT, 560);

    auto* dates = new wxBoxSizer(wxHORIZONTAL);
    dates->Add(new wxStaticText(this, wxID_ANY, L"打印日期："), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    dates->Add(start_, 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(new wxStaticText(this, wxID_ANY, L"-"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    dates->Add(end_, 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(ascending_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 16);
    dates->Add(descending, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    auto* commands = new wxBoxSizer(wxHORIZONTAL);
    commands->Add(new wxButton(this, kLogQueryId, L"查询"), 0, wxRIGHT, 6);
    commands->Add(new wxButton(this, kLogReprintId, L"标签补打"), 0, wxRIGHT, 6);
    commands->Add(new wxButton(this, kLogClearId, L"清除日志"), 0);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(dates, 0, wxEXPAND | wxBOTTOM, 8);
    right->Add(commands, 0, wxBOTTOM, 10);
    right->Add(new wxStaticText(this, wxID_ANY, L"打印内容："), 0, wxBOTTOM, 4);
    right->Add(list_, 1, wxEXPAND);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(tree_, 0, wxEXPAND | wxRIGHT, 8);
    body->Add(right, 1, wxEXPAND);
    auto* close = new wxBoxSizer(wxHORIZONTAL);
    close->AddStretchSpacer();
    // wxID_CANCEL: Escape ends the dialog as it ends every other.
    close->Add(new wxButton(this, wxID_CANCEL, L"关闭"));
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(body, 1, wxEXPAND | wxLEFT | wxTOP | wxRIGHT, 10);
    outer->Add(close, 0, wxEXPAND | wxALL, 10);
    SetSizer(outer);
    // Sized by its client area: given its whole size, the first window of a run is shown
    // only once the window manager has told its frame, and loses its place on the way. At
    // least what the layout needs, which a large font makes more than the usual size.
    SetMinClientSize(outer->CalcMin());
    // The preferred size, scaled for the display, is raised in each dimension to the layout's
    // minimum where that is larger.
    wxSize size = FromDIP(wxSize(940, 556));
    size.IncTo(outer->CalcMin());
    SetClientSize(size);
    Layout();
    wxhost::CentreOnParentWhenFramed(*this);

    Bind(wxEVT_BUTTON, &CLogLocalDlg::OnQuery, this, kLogQueryId);
    Bind(wxEVT_BUTTON, &CLogLocalDlg::OnReprint, this, kLogReprintId);
    Bind(wxEVT_BUTTON, &CLogLocalDlg::OnClear, this, kLogClearId);
    Bind(wxEVT_RADIOBUTTON, &CLogLocalDlg::OnOrder, this, kLogAscendingId);
    Bind(wxEVT_RADIOBUTTON, &CLogLocalDlg::OnOrder, this, kLogDescendingId);
    // Bound on the list itself, because key events do not propagate up to the dialog.
    list_->Bind(wxEVT_KEY_DOWN, &CLogLocalDlg::OnListKey, this);
    // Filled last, once tree_ exists. The root ends up selected, so a query sends no label until
    // one is picked.
    FillLabelTree();
}

int CLogLocalDlg::ShowModal() {
    // Message boxes of the buttons belong to this dialog.
    dialogs::PushRunningDialog(this);
    const int result = wxDialog::ShowModal();
    dialogs::PopRunningDialog(this);
    return result;
}

void CLogLocalDlg::FillLabelTree() {
    // Cleared together, so labels_ only holds ids of items that are now in the tree.
    tree_->DeleteAllItems();
    labels_.clear();
    const wxTreeItemId root = tree_->AddRoot(L"我的标签");
    AddNodes(tree_, root, library::FillLabelTree(korvex::ProgramPaths::Current().UserLabelsFolder()), labels_);
    tree_->SelectItem(root);
    tree_->Expand(root);
}

std::optional<std::filesystem::path> CLogLocalDlg::SelectedLabel() const {
    const wxTreeItemId item = tree_->GetSelection();
    // Returns nothing when no item is selected, and also for the root or a folder, which have no
    // entry in labels_.
    if (!item.IsOk()) return std::nullopt;
    auto it = labels_.find(item.GetID());
    if (it == labels_.end()) return std::nullopt;
    return it->second;
}

void CLogLocalDlg::ShowRows() {
    // Rebuilt from scratch, so list row i is row i of form_.Rows(). OnReprint relies on this when
    // it passes row numbers.
    list_->DeleteAllItems();
    long row = 0;
    std::vector<std::wstring> times;
    for (const auto& [time, data] : form_.Rows()) {
        list_->InsertItem(row, time);
        list_->SetItem(row, 1, data);
        times.push_back(time);
        ++row;
    }
    const int width = TimeColumnWidth(list_, times);
    // Only widens, so a wider width set earlier is kept.
    if (width > list_->GetColumnWidth(0)) list_->SetColumnWidth(0, width);
}

void CLogLocalDlg::OnListKey(wxKeyEvent& event) {
    // The modifiers must be exactly wxMOD_CONTROL, so Ctrl+Shift+A is passed on.
    if (event.GetKeyCode() == 'A' && event.GetModifiers() == wxMOD_CONTROL) {
        for (long row = 0; row < list_->GetItemCount(); ++row)
            list_->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        return;
    }
    // Other keys go on to the list's own handling, such as arrow navigation.
    event.Skip();
}

void CLogLocalDlg::OnQuery(wxCommandEvent&) {
    // Reads the tree's selection and both days at the moment of the click.
    form_.Query(SelectedLabel(), DayOf(start_), DayOf(end_));
    ShowRows();
}

void CLogLocalDlg::OnReprint(wxCommandEvent&) {
    std::vector<std::size_t> rows;
    // Starting from -1, GetNextItem walks the selected rows in ascending order and returns -1
    // after the last one. With no selection, an empty vector is passed.
    for (long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = list_->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<std::size_t>(row));
    form_.Reprint(rows);
}

void CLogLocalDlg::OnClear(wxCommandEvent&) {
    form_.Clear();
    // Redraws from whatever rows the form holds after Clear.
    ShowRows();
}

void CLogLocalDlg::OnOrder(wxCommandEvent&) {
    // Both radio buttons share this handler and read ascending_. The list is redrawn only when
    // SetOrder reports a change.
    if (form_.SetOrder(ascending_->GetValue() ? korvex::LogOrder::Ascending : korvex::LogOrder::Descending))
        ShowRows();
}

