#pragma once
// The toolbars as the user customises them: the frame's four toolbars and the user's own,
// rebuilt from a ToolbarLayout after every change. It adds the customise button at the end
// of the main, the formatting and every user toolbar, shows the toolbars' right-click menu
// (toolbars and panes to show or hide, and 自定义...), runs the modeless customise window,
// and moves buttons by dragging: from the window's command list onto a toolbar, between
// toolbars and off a toolbar (removed) while the window is open, or with Alt held without
// it. A button keeps its command, so it runs and updates as the original does.

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "designer/app/ToolbarLayout.h"
#include "designer/app/views/ToolBarArt.h"

class wxMenu;
class wxPopupWindow;

namespace app {

class CCustomiseDlg;

struct ToolbarHooks {
    // The frame's own handlers for a toolbar it did not build (drop-downs, status line).
    std::function<void(wxAuiToolBar*)> prepareBar;
    // The view menu lists the user's toolbars: names and count changed.
    std::function<void()> toolbarsRenamed;
};

// Menu ids of the user's toolbars in the view and right-click menus.
inline constexpr int kUserToolbarMenuFirst = 20400;

class CToolbarCustomiser {
public:
    // builtIn: the frame's toolbars by view command, filled as the command table says;
    // boxes: the controls of the formatting toolbar by command.
    CToolbarCustomiser(wxFrame& frame, wxAuiManager& docking, std::map<int, wxAuiToolBar*> builtIn,
                       std::map<int, wxControl*> boxes, ToolbarHooks hooks);
    ~CToolbarCustomiser();
    CToolbarCustomiser(const CToolbarCustomiser&) = delete;
    CToolbarCustomiser& operator=(const CToolbarCustomiser&) = delete;

    const ToolbarLayout& Layout() const { return layout_; }
    // Every toolbar, built-in and the user's, by id.
    const std::map<int, wxAuiToolBar*>& Bars() const { return bars_; }
    wxAuiToolBar* Bar(int id) const;
    // The bar under the pointer that holds the tool, else the first that holds it.
    wxAuiToolBar* BarWithTool(int wxId) const;

    // The customise window: opened, or brought forward when it is open.
    void ShowDialog();
    CCustomiseDlg* Dialog() const { return dialog_; }
    bool Customising() const { return dialog_ != nullptr; }
    // The window tells that it has closed.
    void DialogClosed();

    // The user's toolbars as check items of a menu.
    void AppendUserToolbars(wxMenu& menu) const;
    // The right-click menu of the toolbars and the dock area, at a point of the frame.
    void ShowContextMenu(const wxPoint& at);

    // What the window's buttons and options do; each change reaches the toolbars at once.
    bool ShowToolbar(int id, bool shown);
    bool IsShown(int id) const;
    ToolbarLayout::Created NewToolbar(const std::wstring& name);
    std::wstring SuggestedName() const { return layout_.SuggestedName(); }
    NameProblem RenameToolbar(int id, const std::wstring& name);
    bool DeleteToolbar(int id);
    bool ResetToolbar(int id);
    void SetLargeIcons(bool large);
    void SetToolTips(bool tips);
    // The command's picture at the usual size; a picture of its text where it has none.
    wxBitmap PictureOf(int command) const;

    // A drag of a command from the window's list, the pointer held by source.
    void BeginCommandDrag(int command, wxWindow* source);
    bool Dragging() const { return drag_.has_value(); }

private:
    struct Drag {
        wxWindow* capture = nullptr;
        int command = 0;
        std::optional<int> fromBar; // empty: from the command list
        size_t fromIndex = 0;
    };
    struct Drop {
        int bar;
        size_t index;
    };

    void Attach(wxAuiToolBar* bar);
    void Rebuild(int id);
    void AddButton(wxAuiToolBar* bar, int command);
    void AddCustomiseButton(wxAuiToolBar* bar);
    bool HasCustomiseButton(int id) const;
    void UpdatePane(wxAuiToolBar* bar);
    void ApplyArt(wxAuiToolBar* bar);
    std::shared_ptr<const ToolPictures> LargePictures();

    void OnUserToolbarMenu(wxCommandEvent& event);
    void OnUserToolbarUpdate(wxUpdateUIEvent& event);
    void OnFrameRightUp(wxMouseEvent& event);
    void OnBarLeftDown(wxMouseEvent& event);
    void OnBarRightUp(wxMouseEvent& event);
    // The bar's overflow menu: what does not show on it.
    void OnOverflow(wxAuiToolBarEvent& event);
    void BeginDrag(Drag drag);
    void OnDragMotion(wxMouseEvent& event);
    void OnDragRelease(wxMouseEvent& event);
    void OnDragLost(wxMouseCaptureLostEvent& event);
    void EndDrag();
    std::optional<Drop> DropAt(const wxPoint& screen) const;
    void ShowMarker(const std::optional<Drop>& drop);
    void SyncShown();

    wxFrame& frame_;
    wxAuiManager& docking_;
    ToolbarLayout layout_;
    std::map<int, wxAuiToolBar*> bars_;
    std::map<int, wxControl*> boxes_;
    ToolbarHooks hooks_;
    std::shared_ptr<const ToolPictures> usualPictures_;
    std::shared_ptr<const ToolPictures> largePictures_;
    CCustomiseDlg* dialog_ = nullptr;
    std::optional<Drag> drag_;
    wxPopupWindow* marker_ = nullptr;
};

} // namespace app
