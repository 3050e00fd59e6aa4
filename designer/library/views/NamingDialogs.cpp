/*
 * Three modal dialogs whose wx controls only gather input, while the form objects own the state
 * and the checks. The picker fills a tree from the form's categories and keeps a map from each
 * tree item's id to its folder. On accept, it turns the selection into display texts plus a path
 * for CategoryPickerForm::Accept. The save dialog shows the pending category and can run the
 * picker to change it. The copy dialog asks only for a name. Every Accept reports refusals through
 * dialogs::CurrentFeedback() and returns false so the dialog stays open.
 */
#include "designer/library/views/NamingDialogs.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <vector>

#include "designer/dialogs/Feedback.h"
#include "designer/dialogs/views/FileNameEdit.h"
#include "designer/dialogs/views/WxText.h"

namespace {

const dialogs::DialogLook kClassTreeLook{472, L"请选择所属类别", L"", L""};
const dialogs::DialogLook kLabelEditorLook{474, L"保存标签", L"标签属性", L"设置标签类别和名称。"};
const dialogs::DialogLook kCopyLook{505, L"复制标签", L"", L""};

using namespace library::naming_ids;

// Recursive, depth-first: each node is appended under its parent with image 0 (the one folder
// icon), and its path is recorded under the new item's id before its children are added.
void AddCategories(wxTreeCtrl* tree, const wxTreeItemId& parent, const std::vector<library::LabelTreeNode>& nodes,
                   std::map<void*, std::filesystem::path>& paths) {
    for (const library::LabelTreeNode& node : nodes) {
        const wxTreeItemId item = tree->AppendItem(parent, dialogs::ToWx(node.text), 0);
        paths[item.GetID()] = node.path;
        AddCategories(tree, item, node.children, paths);
    }
}

} // namespace

CClassTreeLocal::CClassTreeLocal(const std::filesystem::path& userRoot, const std::filesystem::path& start, bool skip,
                                 wxWindow* parent)
    : DialogBase(parent, kClassTreeLook), form_(userRoot, start, skip) {
    tree_ = new wxTreeCtrl(this, kIdTree, wxDefaultPosition, wxSize(dialogs::DialogUnitsX(this, 160), 240),
                           wxTR_DEFAULT_STYLE | wxTR_SINGLE | wxBORDER_SUNKEN);
    auto* images = new wxImageList(16, 16, true, 1);
    images->Add(wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, wxSize(16, 16)));
    tree_->AssignImageList(images);
    Content()->Add(tree_, 1, wxEXPAND);
    tree_->Bind(wxEVT_TREE_ITEM_ACTIVATED, &CClassTreeLocal::OnActivated, this);
    FillCategoryTree();
    Finish(true);
}

void CClassTreeLocal::FillCategoryTree() {
    // The tree and the id map are cleared together, so no id left from an earlier fill can resolve
    // to a stale path; form_.Fill() then reloads the categories.
    tree_->DeleteAllItems();
    paths_.clear();
    form_.Fill();
    // The root maps to the user root, so picking "我的标签" itself chooses the top level.
    const wxTreeItemId root = tree_->AddRoot(dialogs::ToWx(library::kUserRootText), 0);
    paths_[root.GetID()] = form_.UserRoot();
    AddCategories(tree_, root, form_.Categories(), paths_);
    tree_->Expand(root);
}

bool CClassTreeLocal::AcceptForm() {
    const wxTreeItemId selected = tree_->GetSelection();
    std::optional<library::CategoryPickerForm::Selection> selection;
    if (selected.IsOk()) {
        selection.emplace();
        // Walks from the selection up to the root, inserting each text at the front, so "Shelf"
        // under the root gives {"我的标签", "Shelf"}.
        for (wxTreeItemId item = selected; item.IsOk(); item = tree_->GetItemParent(item))
            selection->texts.insert(selection->texts.begin(), dialogs::FromWx(tree_->GetItemText(item)));
        const auto it = paths_.find(selected.GetID());
        // An item missing from the map leaves the selection's path at its default.
        if (it != paths_.end()) selection->path = it->second;
    }
    // With no selection the form receives an empty optional and decides the outcome itself.
    return form_.Accept(selection, dialogs::CurrentFeedback());
}

void CClassTreeLocal::OnActivated(wxTreeEvent& event) {
    // Skipped so the tree still handles the activation itself; the dialog closes with wxID_OK only
    // when the form accepts.
    event.Skip();
    if (AcceptForm()) EndModal(wxID_OK);
}

CLabelEditor::CLabelEditor(const std::filesystem::path& userRoot, const library::PendingCategory& pending,
                           wxWindow* parent)
    : DialogBase(parent, kLabelEditorLook), form_(userRoot, pending), userRoot_(userRoot) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, L"属性(P)");
    auto* grid = new wxFlexGridSizer(2, 3, 6, 6);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, L"类别："), 0, wxALIGN_CENTER_VERTICAL);
    category_ = new wxTextCtrl(group->GetStaticBox(), kIdCategoryEdit, dialogs::ToWx(form_.categoryDisplay),
                               wxDefaultPosition, wxSize(dialogs::DialogUnitsX(this, 180), -1), wxTE_READONLY);
    grid->Add(category_, 1, wxEXPAND);
    auto* choose = new wxButton(group->GetStaticBox(), kIdChooseButton, L"选择...");
    grid->Add(choose);
    grid->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, L"名称："), 0, wxALIGN_CENTER_VERTICAL);
    name_ = new CFileNameEdit(group->GetStaticBox(), library::kLabelNameEditId);
    grid->Add(name_, 1, wxEXPAND);
    grid->AddSpacer(0);
    group->Add(grid, 1, wxEXPAND | wxALL, 6);
    Content()->Add(group, 1, wxEXPAND);
    choose->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseCategory(); });
    Finish(true);
}

int CLabelEditor::ShowModal() {
    // The name is shown only when the form has one; focus and select-all make the first keystrokes
    // replace it.
    if (!form_.name.empty()) name_->ShowText(form_.name);
    name_->SetFocus();
    name_->SelectAll();
    return DialogBase::ShowModal();
}

void CLabelEditor::ChooseCategory() {
    // skip is false: every category is offered, starting from the current one.
    CClassTreeLocal picker(userRoot_, form_.categoryPath, false, this);
    if (picker.ShowModal() != wxID_OK) return;
    // The form and the read-only field change only on wxID_OK; ChangeValue sets the text without
    // sending a text event.
    form_.ChooseCategory(picker.Form().path, picker.Form().displayPath);
    category_->ChangeValue(dialogs::ToWx(form_.categoryDisplay));
}

bool CLabelEditor::AcceptForm() { return form_.Accept(dialogs::FromWx(name_->GetValue()), dialogs::CurrentFeedback()); }

CCopyDlg::CCopyDlg(const std::filesystem::path& targetFolder, const std::wstring& sourceFileName, wxWindow* parent)
    : DialogBase(parent, kCopyLook), form_(targetFolder, sourceFileName) {
    name_ = new CFileNameEdit(this, library::kCopyNameEditId);
    name_->SetMinSize(wxSize(dialogs::DialogUnitsX(this, 160), -1));
    Content()->Add(name_, 0, wxEXPAND);
    Finish(false);
}

int CCopyDlg::ShowModal() {
    // The form supplies the starting text, e.g. "价格标签" for a source named "价格标签.qzf", selected so
    // typing replaces it.
    name_->ShowText(form_.InitialText());
    name_->SetFocus();
    name_->SelectAll();
    return DialogBase::ShowModal();
}

bool CCopyDlg::AcceptForm() { return form_.Accept(dialogs::FromWx(name_->GetValue()), dialogs::CurrentFeedback()); }
