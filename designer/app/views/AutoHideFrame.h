#pragma once
// Auto-hide for the frame's docking panes. Each pane's caption gets the docking manager's pin
// button; the pin folds the pane into a tab of a strip along the side it was docked on (the
// strip is a docked pane of its own, shown while it has tabs). Pointing at a tab for a
// moment, or clicking it, slides the pane out over the labels in a panel of the frame that
// draws the pane's caption with the docking manager's art, the pin included; the pin there
// docks the pane where it was. When it slides back follows AutoHidePanes.

#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "designer/app/AutoHidePanes.h"

class wxBookCtrlBase;
class wxBookCtrlEvent;

namespace app {

class CAutoHideStrip;
class CSlideBox;

class CPaneAutoHide {
public:
    // Every docked pane with a caption gets the pin.
    CPaneAutoHide(wxFrame& frame, wxAuiManager& docking);
    ~CPaneAutoHide();
    CPaneAutoHide(const CPaneAutoHide&) = delete;
    CPaneAutoHide& operator=(const CPaneAutoHide&) = delete;

    const AutoHidePanes& State() const { return state_; }
    bool IsFolded(const std::string& pane) const { return state_.IsFolded(pane); }
    // As the pins do: false when the pane cannot fold (hidden, floating, a toolbar) or is
    // not folded.
    bool Fold(const std::string& pane);
    bool Dock(const std::string& pane);

    // Where things are on the screen, for the pointer: a pane's tab, the pin of the pane
    // that is out; empty when not shown.
    wxRect TabOnScreen(const std::string& pane) const;
    wxRect PinOnScreen() const;
    // The pane in the slide panel, once it has come all the way out.
    std::optional<std::string> FullyOut() const;
    wxWindow* Panel() const { return panel_; }
    wxWindow* Strip(DockSide side) const;

    // The moments before a pointed-at pane comes out and after the pointer left it.
    void SetDelays(int hoverMs, int leaveMs);

    // What the strips and the slide panel report.
    void PointerOnTab(const std::string& pane);
    void PointerOffTabs();
    void ClickTab(const std::string& pane);
    void PinClicked();

private:
    void OnPaneButton(wxAuiManagerEvent& event);
    void OnFrameSize(wxSizeEvent& event);
    void OnBookPage(wxBookCtrlEvent& event);
    void OnDelay(wxTimerEvent& event);
    void OnPoll(wxTimerEvent& event);
    void OnSlide(wxTimerEvent& event);
    // Brings the windows in line with the state after each change.
    void Sync();
    void Extend(const std::string& pane);
    void Place();
    void FinishRetract();
    wxRect FullRect(const std::string& pane) const;
    // The shown panes docked in the same row as pane, in their order there.
    std::vector<std::string> RowOf(const wxAuiPaneInfo& pane) const;
    CAutoHideStrip* StripFor(DockSide side);
    void UpdateStrips();
    void ReturnFocus();

    wxFrame& frame_;
    wxAuiManager& docking_;
    AutoHidePanes state_;
    std::map<std::string, wxWindow*> windows_;
    std::map<wxBookCtrlBase*, std::string> books_;
    std::map<std::string, wxAuiPaneInfo> docked_; // where each folded pane was docked
    std::map<std::string, RowPlace> places_;      // and between which panes of its row
    std::map<std::string, int> extent_;           // its width (height at the top or bottom) then
    std::array<CAutoHideStrip*, 4> strips_{};
    wxWindow* panel_ = nullptr; // clips the box while it slides
    CSlideBox* box_ = nullptr;  // caption, pin and the pane's window
    std::optional<std::string> shown_;
    int visible_ = 0;
    int target_ = 0;
    wxTimer delay_;
    wxTimer poll_;
    wxTimer slide_;
    std::pair<AutoHidePanes::Timer, std::optional<std::string>> armed_{AutoHidePanes::Timer::kNone, std::nullopt};
    int hoverMs_ = 400;
    int leaveMs_ = 600;
};

} // namespace app
