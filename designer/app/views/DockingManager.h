#pragma once
// CDockingManager: the main frame's docking manager, whose toolbars dock at every side. A
// toolbar let go near an edge of the frame docks at that edge, also where no toolbar lies
// yet; the toolbars of a row share its length, and one that gets less than it needs shows
// its overflow button; a row closes up when a toolbar leaves it; a floating pane that has
// been moved is kept on the screen.

#include <wx/aui/framemanager.h>

#include <vector>

#include "designer/app/ToolbarDocking.h"

namespace app {

class CDockingManager : public wxAuiManager {
public:
    CDockingManager();
    ~CDockingManager() override;
    CDockingManager(const CDockingManager&) = delete;
    CDockingManager& operator=(const CDockingManager&) = delete;

    wxAuiFloatingFrame* CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane) override;

    // Each docked toolbar gets its share of its row, and the frame is laid out again when
    // that changes anything. Runs by itself after every layout.
    void FitToolbars();
    // A floating pane let go after a drag: it docks where the pointer is, if it may.
    void LetGo(wxWindow* paneWindow);
    // The floating frame of the pane's window moved onto the work area of its screen.
    void KeepOnScreen(wxWindow* paneWindow);

protected:
    bool ProcessDockResult(wxAuiPaneInfo& target, const wxAuiPaneInfo& newPos) override;

private:
    void OnRenderFirst(wxAuiManagerEvent& event);
    std::vector<DockedBar> DockedBars() const;
    // The rows that bars left since the last fit closed up; whether any bar moved.
    bool CloseUpLeftRows();

    bool fitPending_ = false;
    // The docked toolbars as the last fit left them.
    std::vector<DockedBar> docked_;
};

} // namespace app
