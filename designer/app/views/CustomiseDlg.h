#pragma once
// The modeless customise window: 命令 lists the commands by menu, to be dragged onto any
// toolbar; 工具栏 shows, hides, makes, renames and deletes the user's toolbars and resets the
// built-in ones; 选项 switches large icons and tool tips. While it is open, buttons are
// dragged between toolbars and off them. Every change goes through the customiser.

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxCheckListBox;
class wxListBox;
class wxListCtrl;
class wxListEvent;
class wxNotebook;
class wxStaticText;

namespace app {

class CToolbarCustomiser;

class CCustomiseDlg : public wxDialog {
public:
    CCustomiseDlg(wxWindow* parent, CToolbarCustomiser& host);

    // The customiser is going away: the window no longer reaches it.
    void Detach() { host_ = nullptr; }

    wxNotebook* Pages() const { return pages_; }
    wxListBox* Groups() const { return groups_; }
    wxListCtrl* Commands() const { return commands_; }
    wxCheckListBox* ToolbarList() const { return toolbars_; }
    wxButton* NewButton() const { return new_; }
    wxCheckBox* LargeIcons() const { return largeIcons_; }
    wxCheckBox* ToolTips() const { return toolTips_; }
    // The command of a row of the command list.
    int CommandAt(long row) const;
    // The toolbar of a row of the toolbar list.
    int ToolbarAt(int row) const;

    // Shows the commands of one group of the list.
    void ShowGroup(int group);
    // The toolbar list again, after toolbars came or went.
    void FillToolbars();

private:
    wxWindow* MakeCommandsPage();
    wxWindow* MakeToolbarsPage();
    wxWindow* MakeOptionsPage();
    void OnBeginDrag(wxListEvent& event);
    void OnToolbarChecked(int row);
    void OnNewToolbar();
    void OnRenameToolbar();
    void OnDeleteToolbar();
    void OnResetToolbar();
    void UpdateButtons();
    void OnIdle();
    void Close();
    // Asks for a name until it is accepted or the user cancels; empty when cancelled.
    wxString AskName(const wxString& title, const wxString& proposed, int except);

    CToolbarCustomiser* host_;
    wxNotebook* pages_ = nullptr;
    wxListBox* groups_ = nullptr;
    wxListCtrl* commands_ = nullptr;
    wxStaticText* description_ = nullptr;
    wxCheckListBox* toolbars_ = nullptr;
    wxButton* new_ = nullptr;
    wxButton* rename_ = nullptr;
    wxButton* delete_ = nullptr;
    wxButton* reset_ = nullptr;
    wxCheckBox* largeIcons_ = nullptr;
    wxCheckBox* toolTips_ = nullptr;
};

} // namespace app
