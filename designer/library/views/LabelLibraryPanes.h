#pragma once
// The label library panes: "我的标签" (CUserLabelViewLocal, the user's labels, which the
// user renames, moves, deletes and adds to) and "预置标签" (CSysLabelViewLocal, the preset
// labels, read-only). Both are trees of categories and labels rebuilt from the folders
// after every change; the file work is LabelLibrary's.

#include <wx/panel.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "core/model/settings/ProgramPaths.h"
#include "designer/library/LabelLibrary.h"
#include "designer/library/NamingForms.h"

class wxTreeCtrl;
class wxTreeEvent;
class wxTreeItemId;

namespace library {

// Command ids of the panes' context menus (wx menu ids stay below 0x7fff).
enum LabelPaneCommand : int {
    kCmdOpen = 139,
    kCmdCopy = 20634,
    kCmdRefresh = 20605,
    kCmdDelete = 20632,
    kCmdRename = 20600,
    kCmdMove = 20601,
    kCmdNewLabel = 20603,
    kCmdNewCategory = 20604,
};

// What the panes need of the program around them.
struct LabelPaneHost {
    // Opens a label in the designer (activates it when already open).
    std::function<void(const std::filesystem::path&)> openLabel;
    // File New: the new label's first save offers the pending category.
    std::function<void()> newLabel;
    // A label was copied into the user's labels.
    std::function<void()> userLabelsChanged;
    // The category New label asks for; owned by the program.
    PendingCategory* pending = nullptr;
    // The open documents, told of renames, moves and deletes.
    LibraryDocuments* documents = nullptr;
};

// The tree both panes share: items mapped to paths, labels told from categories.
class LabelTreePane : public wxPanel {
public:
    LabelTreePane(wxWindow* parent, korvex::ProgramPaths paths, LabelPaneHost host, std::filesystem::path root,
                  const wchar_t* rootText, bool editable);

    // Rebuilds the tree from the folder (F5).
    void Fill();
    wxTreeCtrl* Tree() const { return tree_; }
    // The item showing path, or an invalid item.
    wxTreeItemId FindItem(const std::filesystem::path& path) const;

    void Open();
    void Copy();

protected:
    struct ItemInfo {
        std::filesystem::path path;
        bool isLabel = false;
    };
    const ItemInfo* Info(const wxTreeItemId& item) const;
    wxTreeItemId Selected() const;
    bool IsRoot(const wxTreeItemId& item) const;
    // The category of an item: itself, or a label's parent; the root without an item.
    wxTreeItemId CategoryOf(const wxTreeItemId& item) const;
    std::vector<std::wstring> TextsFromRoot(const wxTreeItemId& item) const;
    virtual void ShowContextMenu(const wxTreeItemId& item, const wxPoint& at) = 0;
    void OnCommand(wxCommandEvent& event);
    virtual void RunCommand(int id);
    dialogs::Feedback& Feedback() { return feedback_; }

    korvex::ProgramPaths paths_;
    LabelPaneHost host_;
    std::filesystem::path root_;
    const wchar_t* rootText_;
    wxTreeCtrl* tree_ = nullptr;
    std::map<void*, ItemInfo> items_;
    InstalledFeedback feedback_;

private:
    void AddNodes(const wxTreeItemId& parent, const std::vector<LabelTreeNode>& nodes);
    void OnContextMenu(wxContextMenuEvent& event);
};

class CSysLabelViewLocal : public LabelTreePane {
public:
    CSysLabelViewLocal(wxWindow* parent, korvex::ProgramPaths paths, LabelPaneHost host);

private:
    void ShowContextMenu(const wxTreeItemId& item, const wxPoint& at) override;
};

class CUserLabelViewLocal : public LabelTreePane {
public:
    CUserLabelViewLocal(wxWindow* parent, korvex::ProgramPaths paths, LabelPaneHost host);

    void BeginRename();
    void Delete();
    void Move();
    void NewCategory();
    void NewLabelInCategory();

private:
    void ShowContextMenu(const wxTreeItemId& item, const wxPoint& at) override;
    void RunCommand(int id) override;
    void OnBeginEdit(wxTreeEvent& event);
    void OnEndEdit(wxTreeEvent& event);
    void RenameItem(const wxTreeItemId& item, const std::wstring& text);
    void ApplyChange(const LibraryResult& result);
    void StartEditing(const wxTreeItemId& item);

    LabelLibrary library_;
    bool renameRequested_ = false;
};

} // namespace library
