/*
 * Shows CZVKPrintSetting as a wxWidgets dialog: it lays out the current-label line, the label
 * tree, Refresh, the template box and OK/Cancel, and mirrors the model's tree into a wxTreeCtrl
 * whose rows carry pointers to model items. Refresh and OK go to the logic object. Since rows
 * point into logic_.Tree(), the view is rebuilt whenever that tree is refreshed.
 */
#include "addin/settings/views/PrintSettingDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

namespace addin {

namespace {

// Ties a tree row to its item of the model's tree.
class ItemLink : public wxTreeItemData {
public:
    // The pointer is not owned; the tree control deletes this wrapper along with its row.
    explicit ItemLink(const LabelTreeItem* item) : item(item) {}
    const LabelTreeItem* item;
};

// Builds the wxString from the C string, so the text ends at the first NUL.
wxString Wide(const std::wstring& text) { return wxString(text.c_str()); }

} // namespace

PrintSettingDlg::PrintSettingDlg(wxWindow* parent, CZVKPrintSetting& logic)
    : wxDialog(parent, kDialogPrintSetting, L"打印设置", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      logic_(logic) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, L"打印模板");
    auto* currentRow = new wxBoxSizer(wxHORIZONTAL);
    currentRow->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, L"当前模板："), 0, wxALIGN_CENTER_VERTICAL);
    current_ = new wxStaticText(group->GetStaticBox(), kIdCurrentLabel, Wide(logic_.CurrentLabelText()));
    currentRow->Add(current_, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    group->Add(currentRow, 0, wxEXPAND | wxALL, 6);
    tree_ = new wxTreeCtrl(group->GetStaticBox(), kIdLabelTree, wxDefaultPosition, wxSize(320, 260),
                           wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
    group->Add(tree_, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
    auto* refresh = new wxButton(group->GetStaticBox(), kIdRefresh, L"刷新");
    makeTemplate_ = new wxCheckBox(group->GetStaticBox(), kIdMakeTemplate, L"生成Excel模板");
    auto* options = new wxBoxSizer(wxHORIZONTAL);
    options->Add(refresh, 0);
    options->AddStretchSpacer();
    options->Add(makeTemplate_, 0, wxALIGN_CENTER_VERTICAL);
    group->Add(options, 0, wxEXPAND | wxALL, 6);

    auto* buttons = new wxStdDialogButtonSizer();
    auto* ok = new wxButton(this, wxID_OK, L"确定");
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, L"取消"));
    buttons->Realize();

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(group, 1, wxEXPAND | wxALL, 8);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);

    refresh->Bind(wxEVT_BUTTON, &PrintSettingDlg::OnRefresh, this);
    // Binding wxID_OK replaces the dialog's default OK handling, so the dialog closes only through
    // EndModal in OnOk.
    Bind(wxEVT_BUTTON, &PrintSettingDlg::OnOk, this, wxID_OK);
    ShowTree();
    tree_->SetFocus();
    CentreOnScreen();
}

// Clearing first drops every row and its link, since old links may point at items the refresh
// replaced; the root is then selected, so OK without a choice sends the root, which is not a leaf.
void PrintSettingDlg::ShowTree() {
    tree_->DeleteAllItems();
    const LabelTreeItem& root = logic_.Tree();
    const wxTreeItemId rootId = tree_->AddRoot(Wide(root.text), -1, -1, new ItemLink(&root));
    AddChildren(rootId, root);
    tree_->Expand(rootId);
    tree_->SelectItem(rootId);
}

void PrintSettingDlg::AddChildren(const wxTreeItemId& parent, const LabelTreeItem& item) {
    for (const LabelTreeItem& child : item.children) {
        const wxTreeItemId id = tree_->AppendItem(parent, Wide(child.text), -1, -1, new ItemLink(&child));
        AddChildren(id, child);
    }
}

// The model is refreshed before the view is rebuilt, so the new rows link to the new items.
void PrintSettingDlg::OnRefresh(wxCommandEvent&) {
    logic_.RefreshLabelTree();
    ShowTree();
}

void PrintSettingDlg::OnOk(wxCommandEvent&) {
    const wxTreeItemId selected = tree_->GetSelection();
    // A missing selection or item data gives null, which the logic reports as no label chosen.
    const auto* link = selected.IsOk() ? dynamic_cast<ItemLink*>(tree_->GetItemData(selected)) : nullptr;
    const CZVKPrintSetting::OkResult result = logic_.OnOk(link ? link->item : nullptr, makeTemplate_->GetValue());
    if (!result.message.empty()) wxMessageBox(Wide(result.message), L"提示", wxOK, this);
    // Updated even when the dialog stays open, because the logic saves a chosen leaf before
    // checking the label.
    current_->SetLabel(Wide(logic_.CurrentLabelText()));
    // Makes ShowModal return wxID_OK, which the caller reads as acceptance.
    if (result.close) EndModal(wxID_OK);
}

} // namespace addin
