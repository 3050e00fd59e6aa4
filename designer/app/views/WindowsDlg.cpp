/*
 * Mirrors WindowsListModel in a list with buttons: Fill copies the model's rows and selection into
 * the list, ReadSelection copies the user's selection back, and UpdateButtons enables each button
 * from the model's answers. The filling_ flag stops the selection events that Fill itself raises
 * from being written back to the model. Each button acts through the model, then refills the list
 * or ends the dialog.
 */
#include "designer/app/views/WindowsDlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace app {
namespace {

wxString U(const char* text) { return wxString::FromUTF8(text); }

} // namespace

CWindowsDlg::CWindowsDlg(wxWindow* parent, const DocumentList& docs, LabelWindowHost& host)
    : wxDialog(parent, wxID_ANY, U("窗口"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      model_(docs, host) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    list_ = new wxListCtrl(this, kListId, wxDefaultPosition, wxSize(320, 240), wxLC_REPORT | wxBORDER_SUNKEN);
    list_->AppendColumn(U("选择窗口："), wxLIST_FORMAT_LEFT, 300);
    row->Add(list_, 1, wxEXPAND | wxALL, 10);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, kActivateId, U("激活(&A)")), 0, wxEXPAND | wxBOTTOM, 6);
    buttons->Add(new wxButton(this, kSaveId, U("保存(&S)")), 0, wxEXPAND | wxBOTTOM, 6);
    buttons->Add(new wxButton(this, kCloseWindowsId, U("关闭(&C)")), 0, wxEXPAND | wxBOTTOM, 6);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, U("确定")), 0, wxEXPAND);
    row->Add(buttons, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(row);
    // Escape ends the dialog with wxID_OK, the same as 确定.
    SetEscapeId(wxID_OK);
    CentreOnParent();

    // Selecting and deselecting both reread the whole selection, so several rows can be held at
    // once.
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { ReadSelection(); });
    list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { ReadSelection(); });
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { Activate(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Activate(); }, kActivateId);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            model_.Save();
            Fill();
        },
        kSaveId);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            model_.Close();
            // When no window is left there is nothing to list, so the dialog ends instead of
            // refilling.
            if (model_.Windows().empty()) {
                EndModal(wxID_OK);
                return;
            }
            Fill();
        },
        kCloseWindowsId);
    Fill();
    list_->SetFocus();
}

void CWindowsDlg::Fill() {
    // Deleting items and setting their state raise selection events; while this flag is set
    // ReadSelection ignores them, so a half-filled list never overwrites the model's selection.
    filling_ = true;
    list_->DeleteAllItems();
    const std::vector<std::wstring> rows = model_.Rows();
    for (size_t i = 0; i < rows.size(); ++i) list_->InsertItem(static_cast<long>(i), wxString(rows[i]));
    for (size_t i : model_.Selected()) {
        list_->SetItemState(static_cast<long>(i), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        list_->EnsureVisible(static_cast<long>(i));
    }
    // Focus goes to the first selected row, so keyboard moves start from there.
    if (!model_.Selected().empty())
        list_->SetItemState(static_cast<long>(model_.Selected().front()), wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    filling_ = false;
    UpdateButtons();
}

void CWindowsDlg::ReadSelection() {
    if (filling_) return;
    std::vector<size_t> rows;
    // GetNextItem starting from -1 walks the selected rows in ascending order; with rows 0 and 2
    // selected the model gets {0, 2}.
    for (long i = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
         i = list_->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<size_t>(i));
    model_.Select(rows);
    UpdateButtons();
}

void CWindowsDlg::UpdateButtons() {
    FindWindow(kActivateId)->Enable(model_.CanActivate());
    FindWindow(kSaveId)->Enable(model_.CanSave());
    FindWindow(kCloseWindowsId)->Enable(model_.CanClose());
}

void CWindowsDlg::Activate() {
    // The dialog stays open when the model reports that nothing was activated.
    if (model_.Activate()) EndModal(wxID_OK);
}

} // namespace app
