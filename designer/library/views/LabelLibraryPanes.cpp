/*
 * Tree panes over label folders. LabelTreePane fills a wxTreeCtrl from FillLabelTree of its root
 * folder and keeps items_, which maps each tree item id to a path and whether that path is a
 * label; every command reads the selection through that map. Menu and accelerator ids arrive as
 * menu events and go through RunCommand, which the user pane overrides before falling back to the
 * base. CSysLabelViewLocal, over the preset folder, opens, copies and refreshes.
 * CUserLabelViewLocal adds in-place rename, move, delete, new category and new label, all carried
 * out by LabelLibrary, whose result decides whether one item changes, is removed, or the tree is
 * rebuilt. After a rebuild, items are found again by path, because every item id is new.
 */
#include "designer/library/views/LabelLibraryPanes.h"

#include <wx/accel.h>
#include <wx/artprov.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "base/FileUtil.h"
#include "designer/dialogs/views/WxText.h"
#include "designer/library/views/NamingDialogs.h"

namespace library {
namespace fs = std::filesystem;

namespace {

constexpr int kTreeId = 194;
constexpr int kMaxNameLength = 50;
// The image indices follow the order the two bitmaps are added in the constructor.
enum Image { kImageCategory = 0, kImageLabel = 1 };
// The tree's size until the pane lays it out, which may come after the first show: the
// toolkit cannot fit a scroll bar into the default 20 x 20 pixels.
const wxSize kStartSize(160, 160);

} // namespace

LabelTreePane::LabelTreePane(wxWindow* parent, korvex::ProgramPaths paths, LabelPaneHost host, fs::path root,
                             const wchar_t* rootText, bool editable)
    : wxPanel(parent, wxID_ANY), paths_(std::move(paths)), host_(std::move(host)), root_(std::move(root)),
      rootText_(rootText) {
    long style = wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxBORDER_SIMPLE;
    // In-place label editing is turned on only for the editable pane.
    if (editable) style |= wxTR_EDIT_LABELS;
    tree_ = new wxTreeCtrl(this, kTreeId, wxDefaultPosition, kStartSize, style);
    auto* images = new wxImageList(16, 16, true, 2);
    images->Add(wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, wxSize(16, 16)));
    images->Add(wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(16, 16)));
    tree_->AssignImageList(images);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(tree_, 1, wxEXPAND | wxALL, 1);
    SetSizer(sizer);

    // Activation opens the selected label. Skip keeps the tree's own handling.
    tree_->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& event) {
        event.Skip();
        Open();
    });
    tree_->Bind(wxEVT_CONTEXT_MENU, &LabelTreePane::OnContextMenu, this);
    // Commands from popup menus and accelerators both arrive here as menu events.
    Bind(wxEVT_MENU, &LabelTreePane::OnCommand, this);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { tree_->SetFocus(); });
    // The table takes only its first N entries, so F5 and Ctrl+C must stay first for the read-only
    // pane.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_NORMAL, WXK_F5, kCmdRefresh},
        {wxACCEL_CTRL, 'C', kCmdCopy},
        {wxACCEL_CTRL, 'R', kCmdRename},
        {wxACCEL_CTRL, 'M', kCmdMove},
    };
    // The preset pane copies with Ctrl+C too; only the user's labels are renamed and moved.
    SetAcceleratorTable(wxAcceleratorTable(editable ? 4 : 2, keys));
}

void LabelTreePane::Fill() {
    // items_ is cleared together with the tree, because the old item ids are no longer valid.
    tree_->DeleteAllItems();
    items_.clear();
    const wxTreeItemId root = tree_->AddRoot(dialogs::ToWx(rootText_), kImageCategory);
    // The root maps to the root folder as a category.
    items_[root.GetID()] = {root_, false};
    AddNodes(root, FillLabelTree(root_));
    tree_->SelectItem(root);
    tree_->Expand(root);
}

void LabelTreePane::AddNodes(const wxTreeItemId& parent, const std::vector<LabelTreeNode>& nodes) {
    for (const LabelTreeNode& node : nodes) {
        const wxTreeItemId item =
            tree_->AppendItem(parent, dialogs::ToWx(node.text), node.isLabel ? kImageLabel : kImageCategory);
        items_[item.GetID()] = {node.path, node.isLabel};
        // Recursion goes only into categories; labels are leaves.
        if (!node.isLabel) AddNodes(item, node.children);
    }
}

wxTreeItemId LabelTreePane::FindItem(const fs::path& path) const {
    // A linear search on exact path equality. An unmapped path gives an invalid id, which callers
    // check with IsOk.
    for (const auto& [id, info] : items_)
        if (info.path == path) return wxTreeItemId(id);
    return {};
}

const LabelTreePane::ItemInfo* LabelTreePane::Info(const wxTreeItemId& item) const {
    // Null for an invalid item or one missing from items_.
    if (!item.IsOk()) return nullptr;
    const auto it = items_.find(item.GetID());
    return it == items_.end() ? nullptr : &it->second;
}

wxTreeItemId LabelTreePane::Selected() const { return tree_->GetSelection(); }

bool LabelTreePane::IsRoot(const wxTreeItemId& item) const { return item.IsOk() && item == tree_->GetRootItem(); }

wxTreeItemId LabelTreePane::CategoryOf(const wxTreeItemId& item) const {
    // No selection means the root. A label's category is its parent, and a category is its own.
    if (!item.IsOk()) return tree_->GetRootItem();
    const ItemInfo* info = Info(item);
    if (info && info->isLabel) return tree_->GetItemParent(item);
    return item;
}

std::vector<std::wstring> LabelTreePane::TextsFromRoot(const wxTreeItemId& item) const {
    std::vector<std::wstring> texts;
    // Walks up to the root, inserting at the front, so the root text comes first. For example,
    // root R, category C and label L give {R, C, L}.
    for (wxTreeItemId at = item; at.IsOk(); at = tree_->GetItemParent(at))
        texts.insert(texts.begin(), dialogs::FromWx(tree_->GetItemText(at)));
    return texts;
}

void LabelTreePane::Open() {
    const ItemInfo* info = Info(Selected());
    // Only a label with a path opens, and only when the host gave an openLabel callback.
    if (!info || !info->isLabel || info->path.empty() || !host_.openLabel) return;
    host_.openLabel(info->path);
}

void LabelTreePane::Copy() {
    const ItemInfo* info = Info(Selected());
    if (!info || !info->isLabel || info->path.empty()) return;
    const fs::path source = info->path;
    CClassTreeLocal picker(paths_.UserLabelsFolder(), source, false, this);
    if (picker.ShowModal() != wxID_OK) return;
    LabelLibrary library(paths_.FilesFolder(), paths_.UserLabelsFolder(), feedback_, host_.documents);
    // True in the preset pane, whose root is not the user labels folder.
    const bool fromPresets = root_ != paths_.UserLabelsFolder();
    // The library calls this when the copy needs a name; cancelling the dialog gives nullopt.
    auto chooseName = [this](const fs::path& category, const std::wstring& fileName) -> std::optional<fs::path> {
        CCopyDlg dialog(category, fileName, this);
        if (dialog.ShowModal() != wxID_OK) return std::nullopt;
        return dialog.Form().resultPath;
    };
    // The tree is refilled and the host told only after a successful copy.
    if (!library.Copy(source, picker.Form().path, fromPresets, chooseName)) return;
    Fill();
    if (host_.userLabelsChanged) host_.userLabelsChanged();
}

void LabelTreePane::OnContextMenu(wxContextMenuEvent& event) {
    wxPoint at = event.GetPosition();
    // A keyboard-opened menu arrives with wxDefaultPosition, so the menu is placed under the
    // selected item's text instead.
    if (at != wxDefaultPosition) {
        int flags = 0;
        const wxTreeItemId hit = tree_->HitTest(tree_->ScreenToClient(at), flags);
        // A right click selects the item under it first, so the menu acts on that item. A click on
        // empty space keeps the current selection.
        if (hit.IsOk()) tree_->SelectItem(hit);
    } else {
        wxRect rect;
        if (Selected().IsOk() && tree_->GetBoundingRect(Selected(), rect, true))
            at = tree_->ClientToScreen(rect.GetBottomLeft());
    }
    tree_->SetFocus();
    const wxTreeItemId item = Selected();
    if (!item.IsOk()) return;
    // Falls back to the mouse position when no place was found, then converts to pane coordinates
    // for PopupMenu.
    ShowContextMenu(item, ScreenToClient(at == wxDefaultPosition ? wxGetMousePosition() : at));
}

void LabelTreePane::OnCommand(wxCommandEvent& event) { RunCommand(event.GetId()); }

void LabelTreePane::RunCommand(int id) {
    switch (id) {
    case kCmdOpen:
        Open();
        break;
    case kCmdCopy:
        Copy();
        break;
    case kCmdRefresh:
        Fill();
        break;
    default:
        // Ids this pane does not handle are ignored.
        break;
    }
}

CSysLabelViewLocal::CSysLabelViewLocal(wxWindow* parent, korvex::ProgramPaths paths, LabelPaneHost host)
    : LabelTreePane(parent, paths, std::move(host), paths.SysLabelsFolder(), kPresetRootText, false) {
    Fill();
}

void CSysLabelViewLocal::ShowContextMenu(const wxTreeItemId& item, const wxPoint& at) {
    const ItemInfo* info = Info(item);
    wxMenu menu;
    if (info && info->isLabel) {
        menu.Append(kCmdOpen, L"打开(&O)");
        menu.AppendSeparator();
    }
    menu.Append(kCmdRefresh, L"刷新\tF5");
    PopupMenu(&menu, at);
}

CUserLabelViewLocal::CUserLabelViewLocal(wxWindow* parent, korvex::ProgramPaths paths, LabelPaneHost host)
    : LabelTreePane(parent, paths, std::move(host), paths.UserLabelsFolder(), kUserRootText, true),
      library_(paths.FilesFolder(), paths.UserLabelsFolder(), feedback_, host_.documents) {
    tree_->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, &CUserLabelViewLocal::OnBeginEdit, this);
    tree_->Bind(wxEVT_TREE_END_LABEL_EDIT, &CUserLabelViewLocal::OnEndEdit, this);
    Fill();
}

void CUserLabelViewLocal::ShowContextMenu(const wxTreeItemId& item, const wxPoint& at) {
    const ItemInfo* info = Info(item);
    const bool root = IsRoot(item);
    wxMenu menu;
    if (info && info->isLabel) {
        menu.Append(kCmdOpen, L"打开(&O)");
        menu.AppendSeparator();
        menu.Append(kCmdCopy, L"复制到(&C)\tCtrl+C");
        menu.Append(kCmdMove, L"移动到(&M)\tCtrl+M");
        menu.Append(kCmdRename, L"重命名(&R)\tCtrl+R");
    } else {
        auto* add = new wxMenu;
        add->Append(kCmdNewLabel, L"新建标签(&L)");
        add->Append(kCmdNewCategory, L"新建类别(&C)");
        menu.AppendSubMenu(add, L"添加(&A)");
        menu.AppendSeparator();
        menu.Append(kCmdRename, L"重命名(&R)");
        menu.Append(kCmdMove, L"移动到(&M)");
    }
    menu.AppendSeparator();
    menu.Append(kCmdRefresh, L"刷新\tF5");
    menu.Append(kCmdDelete, L"删除(&D)");
    // Rename and move are disabled on the root, while delete stays enabled there.
    menu.Enable(kCmdRename, !root);
    menu.Enable(kCmdMove, !root);
    PopupMenu(&menu, at);
}

void CUserLabelViewLocal::RunCommand(int id) {
    switch (id) {
    case kCmdDelete:
        Delete();
        break;
    case kCmdRename:
        BeginRename();
        break;
    case kCmdMove:
        Move();
        break;
    case kCmdNewCategory:
        NewCategory();
        break;
    case kCmdNewLabel:
        NewLabelInCategory();
        break;
    default:
        // Open, copy and refresh fall through to the base pane.
        LabelTreePane::RunCommand(id);
        break;
    }
}

void CUserLabelViewLocal::StartEditing(const wxTreeItemId& item) {
    // Allows the next begin-edit event; OnBeginEdit clears the flag whatever happens.
    renameRequested_ = true;
    tree_->SetFocus();
    tree_->EditLabel(item);
}

void CUserLabelViewLocal::BeginRename() {
    const wxTreeItemId item = Selected();
    if (!item.IsOk() || IsRoot(item)) return;
    StartEditing(item);
}

void CUserLabelViewLocal::OnBeginEdit(wxTreeEvent& event) {
    const bool requested = renameRequested_;
    renameRequested_ = false;
    // Clicking an item never starts editing by itself; the root is never edited.
    if (!requested || IsRoot(event.GetItem())) {
        event.Veto();
        return;
    }
    // The edit control may not exist yet while this event runs, so the 50-character limit is set
    // afterwards.
    CallAfter([this] {
        if (wxTextCtrl* edit = tree_->GetEditControl()) edit->SetMaxLength(kMaxNameLength);
    });
}

void CUserLabelViewLocal::OnEndEdit(wxTreeEvent& event) {
    // The tree never applies the text itself: the rename decides what the item shows.
    event.Veto();
    if (event.IsEditCancelled()) return;
    const wxTreeItemId item = event.GetItem();
    const std::wstring text = dialogs::FromWx(event.GetLabel());
    // The rename runs after the edit has finished, because it may call Fill and delete the item
    // being edited.
    CallAfter([this, item, text] { RenameItem(item, text); });
}

void CUserLabelViewLocal::RenameItem(const wxTreeItemId& item, const std::wstring& text) {
    const ItemInfo* info = Info(item);
    if (!info) return;
    // A non-root item whose parent has no mapping is not renamed; the user gets a message instead.
    if (!IsRoot(item) && !Info(tree_->GetItemParent(item))) {
        dialogs::ShowMessage(feedback_, library_message::kNoParentPath);
        return;
    }
    const LibraryResult result = library_.Rename(info->path, info->isLabel, text);
    switch (result.change) {
    case LibraryChange::Renamed:
        // Only this item's path and text are updated; the tree is not filled again.
        items_[item.GetID()].path = result.newPath;
        tree_->SetItemText(item, dialogs::ToWx(text));
        break;
    case LibraryChange::RemoveItem:
        items_.erase(item.GetID());
        tree_->Delete(item);
        break;
    case LibraryChange::Rebuild: {
        // A rebuild makes new ids, so the renamed item is selected again by its new path.
        Fill();
        const wxTreeItemId renamed = FindItem(result.newPath);
        if (renamed.IsOk()) tree_->SelectItem(renamed);
        break;
    }
    case LibraryChange::None:
        break;
    }
}

void CUserLabelViewLocal::ApplyChange(const LibraryResult& result) {
    // Any change rebuilds the tree. A new path, when given, is selected again.
    if (result.change == LibraryChange::None) return;
    Fill();
    if (!result.newPath.empty()) {
        const wxTreeItemId moved = FindItem(result.newPath);
        if (moved.IsOk()) tree_->SelectItem(moved);
    }
}

void CUserLabelViewLocal::Delete() {
    const wxTreeItemId item = Selected();
    const ItemInfo* info = Info(item);
    if (!item.IsOk()) return;
    // The library gets an empty path when the item has no mapping, together with the item's
    // displayed text.
    const fs::path path = info ? info->path : fs::path();
    ApplyChange(library_.Delete(path, info && info->isLabel, dialogs::FromWx(tree_->GetItemText(item))));
}

void CUserLabelViewLocal::Move() {
    const wxTreeItemId item = Selected();
    const ItemInfo* info = Info(item);
    if (!item.IsOk() || IsRoot(item) || !info || info->path.empty()) return;
    const fs::path path = info->path;
    CClassTreeLocal picker(paths_.UserLabelsFolder(), path, !info->isLabel, this);
    if (picker.ShowModal() != wxID_OK) return;
    // The move is applied to the tree through ApplyChange.
    ApplyChange(library_.Move(path, picker.Form().path));
}

void CUserLabelViewLocal::NewCategory() {
    // A new category goes under the selected category, or under the selected label's category.
    const wxTreeItemId parent = CategoryOf(Selected());
    const ItemInfo* info = Info(parent);
    if (!info || info->path.empty()) return;
    const std::optional<fs::path> folder = library_.NewCategory(info->path);
    if (!folder) return;
    Fill();
    const wxTreeItemId item = FindItem(*folder);
    if (!item.IsOk()) return;
    tree_->EnsureVisible(item);
    tree_->SelectItem(item);
    // The new folder opens straight into in-place rename.
    StartEditing(item);
}

void CUserLabelViewLocal::NewLabelInCategory() {
    // Cleared first, so no stale target survives when no category is found.
    if (host_.pending) *host_.pending = {};
    const wxTreeItemId category = CategoryOf(Selected());
    const ItemInfo* info = Info(category);
    if (host_.pending && info && !info->path.empty())
        *host_.pending = {info->path, JoinDisplayPath(TextsFromRoot(category))};
    // newLabel is called even when no target was set.
    if (host_.newLabel) host_.newLabel();
}

} // namespace library
