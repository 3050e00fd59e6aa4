#include "designer/app/views/DockingManager.h"

#include <wx/aui/dockart.h>
#include <wx/aui/floatpane.h>
#include <wx/display.h>
#include <wx/utils.h>

#include <optional>
#include <vector>

#include "designer/app/views/DockToolBar.h"

namespace app {
namespace {

// The layer the docking manager gives toolbars: outside the panes, at the frame's edge.
constexpr int kToolbarLayer = 10;
// How near an edge a toolbar let go docks there (as far as the manager reaches beyond it).
constexpr int kEdgeZone = 40;

// A pane floating in its own frame. Once it has been dragged it docks where it was let go,
// if that is a place to dock; and where it stays floating partly off the screen, it is
// brought back onto it.
class CFloatingPane : public wxAuiFloatingFrame {
public:
    CFloatingPane(wxWindow* parent, CDockingManager& owner, const wxAuiPaneInfo& pane)
        : wxAuiFloatingFrame(parent, &owner, pane), owner_(owner), window_(pane.window) {
        Bind(wxEVT_MOVE, [this](wxMoveEvent& e) {
            moved_ = true;
            if (!dragged_) dragged_ = wxGetMouseState().LeftIsDown();
            e.Skip();
        });
        // Ahead of the frame's own idle handler, which docks the pane only when the frame
        // has followed the pointer in small steps to where it was let go: a frame held back
        // at the screen's edge does not.
        Bind(wxEVT_IDLE, &CFloatingPane::OnIdleFirst, this);
    }

private:
    void OnIdleFirst(wxIdleEvent& event) {
        event.Skip();
        // The move goes on while the button is held (the window manager's or the docking
        // manager's drag).
        if (!moved_ || wxGetMouseState().LeftIsDown()) return;
        moved_ = false;
        if (dragged_) {
            dragged_ = false;
            owner_.LetGo(window_);
        }
        owner_.KeepOnScreen(window_);
    }

    CDockingManager& owner_;
    wxWindow* window_;
    bool moved_ = true;
    bool dragged_ = false;
};

ScreenRect FromWx(const wxRect& r) { return {r.x, r.y, r.width, r.height}; }

} // namespace

CDockingManager::CDockingManager() { Bind(wxEVT_AUI_RENDER, &CDockingManager::OnRenderFirst, this); }

CDockingManager::~CDockingManager() { Unbind(wxEVT_AUI_RENDER, &CDockingManager::OnRenderFirst, this); }

wxAuiFloatingFrame* CDockingManager::CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane) {
    return new CFloatingPane(parent, *this, pane);
}

void CDockingManager::OnRenderFirst(wxAuiManagerEvent& event) {
    event.Skip();
    if (fitPending_) return;
    fitPending_ = true;
    // After the layout that is being drawn, not inside it.
    CallAfter([this] {
        fitPending_ = false;
        FitToolbars();
    });
}

std::vector<DockedBar> CDockingManager::DockedBars() const {
    std::vector<DockedBar> bars;
    for (size_t i = 0; i < m_panes.GetCount(); ++i) {
        const wxAuiPaneInfo& pane = m_panes.Item(i);
        if (pane.IsToolbar() && pane.IsDocked() && pane.IsShown())
            bars.push_back(
                {pane.name.utf8_string(), pane.dock_direction, pane.dock_layer, pane.dock_row, pane.dock_pos});
    }
    return bars;
}

bool CDockingManager::CloseUpLeftRows() {
    bool moved = false;
    for (const DockedBar& bar : CloseUpRows(docked_, DockedBars())) {
        wxAuiPaneInfo& pane = GetPane(wxString::FromUTF8(bar.name));
        if (!pane.IsOk() || pane.dock_pos == bar.position) continue;
        pane.dock_pos = bar.position;
        moved = true;
    }
    return moved;
}

void CDockingManager::FitToolbars() {
    // While a bar is dragged the manager places it.
    if (m_frame == nullptr || m_action != actionNone) return;
    // The rows are fitted once they are laid out closed up.
    if (CloseUpLeftRows()) {
        docked_ = DockedBars();
        Update();
        return;
    }
    const int border = m_art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
    bool changed = false;
    for (size_t d = 0; d < m_docks.GetCount(); ++d) {
        const wxAuiDockInfo& dock = m_docks.Item(d);
        if (!dock.toolbar || dock.panes.IsEmpty() || dock.rect.IsEmpty()) continue;
        const bool across = dock.IsHorizontal();
        struct Bar {
            wxAuiPaneInfo* pane;
            CDockToolBar* bar;
            int extra;
        };
        std::vector<Bar> bars;
        std::vector<RowBar> row;
        for (size_t i = 0; i < dock.panes.GetCount(); ++i) {
            wxAuiPaneInfo* pane = dock.panes.Item(i);
            auto* bar = dynamic_cast<CDockToolBar*>(pane->window);
            // A bar still turning to its dock is measured once it has turned.
            if (bar == nullptr || bar->IsVerticalBar() == across) {
                bars.clear();
                break;
            }
            const int extra = pane->HasBorder() ? 2 * border : 0;
            bars.push_back({pane, bar, extra});
            std::vector<int> steps = bar->Steps();
            for (int& step : steps) step += extra;
            row.push_back({pane->dock_pos, bar->NeededLength() + extra, bar->LeastLength() + extra, std::move(steps)});
        }
        if (bars.empty()) continue;
        const std::vector<BarPlace> places = FitToolbarRow(row, across ? dock.rect.width : dock.rect.height);
        for (size_t i = 0; i < bars.size(); ++i) {
            const Bar& b = bars[i];
            const int length = places[i].length - b.extra;
            const bool overflow = length < b.bar->NeededLength() || b.bar->HasHiddenControls();
            if (b.bar->GetOverflowVisible() != overflow) {
                b.bar->ShowOverflow(overflow);
                changed = true;
            }
            wxSize best = b.pane->best_size;
            (across ? best.x : best.y) = length;
            if (best != b.pane->best_size || places[i].position != b.pane->dock_pos) {
                b.pane->best_size = best;
                b.pane->dock_pos = places[i].position;
                changed = true;
            }
        }
    }
    // A floating bar shows all of itself, however short its row had made it.
    for (size_t i = 0; i < m_panes.GetCount(); ++i) {
        wxAuiPaneInfo& pane = m_panes.Item(i);
        auto* bar = dynamic_cast<CDockToolBar*>(pane.window);
        if (bar == nullptr || !pane.IsFloating() || pane.frame == nullptr) continue;
        bar->ShowOverflow(bar->HasHiddenControls());
        const wxSize whole = bar->WholeSize();
        if (pane.frame->GetClientSize() == whole) continue;
        pane.best_size = whole;
        pane.frame->SetClientSize(whole);
        pane.floating_size = pane.frame->GetSize();
        KeepOnScreen(pane.window);
    }
    docked_ = DockedBars();
    if (changed) Update();
}

bool CDockingManager::ProcessDockResult(wxAuiPaneInfo& target, const wxAuiPaneInfo& newPos) {
    if (m_frame == nullptr || !target.IsToolbar() || !newPos.IsFloating())
        return wxAuiManager::ProcessDockResult(target, newPos);
    // Let go near an edge of the frame, or just inside the toolbars along it, a toolbar
    // docks there in a row of its own rather than floating half off the frame.
    // The client area within the toolbars along its edges, and the toolbar rows there.
    const wxSize client = m_frame->GetClientSize();
    int left = 0, top = 0, right = client.x, bottom = client.y;
    int rows[4] = {0, 0, 0, 0};
    for (size_t d = 0; d < m_docks.GetCount(); ++d) {
        const wxAuiDockInfo& dock = m_docks.Item(d);
        if (!dock.toolbar || dock.rect.IsEmpty()) continue;
        const bool own = dock.panes.GetCount() == 1 && dock.panes.Item(0)->window == target.window;
        if (own) continue;
        switch (dock.dock_direction) {
        case wxAUI_DOCK_LEFT:
            left = std::max(left, dock.rect.GetRight() + 1);
            rows[0] = std::max(rows[0], dock.dock_row + 1);
            break;
        case wxAUI_DOCK_RIGHT:
            right = std::min(right, dock.rect.GetLeft());
            rows[1] = std::max(rows[1], dock.dock_row + 1);
            break;
        case wxAUI_DOCK_TOP:
            top = std::max(top, dock.rect.GetBottom() + 1);
            rows[2] = std::max(rows[2], dock.dock_row + 1);
            break;
        case wxAUI_DOCK_BOTTOM:
            bottom = std::min(bottom, dock.rect.GetTop());
            rows[3] = std::max(rows[3], dock.dock_row + 1);
            break;
        default:
            break;
        }
    }
    const wxPoint at = m_frame->ScreenToClient(wxGetMousePosition());
    const std::optional<DockSide> edge =
        EdgeNear(at.x - left, at.y - top, right - left, bottom - top, m_frame->FromDIP(kEdgeZone));
    if (!edge) return wxAuiManager::ProcessDockResult(target, newPos);
    wxAuiPaneInfo docked = newPos;
    docked.Dock().Layer(kToolbarLayer);
    switch (*edge) {
    case DockSide::kLeft:
        docked.Left().Row(rows[0]).Position(std::max(0, at.y));
        break;
    case DockSide::kRight:
        docked.Right().Row(rows[1]).Position(std::max(0, at.y));
        break;
    case DockSide::kTop:
        docked.Top().Row(rows[2]).Position(std::max(0, at.x));
        break;
    case DockSide::kBottom:
        docked.Bottom().Row(rows[3]).Position(std::max(0, at.x));
        break;
    }
    return wxAuiManager::ProcessDockResult(target, docked);
}

void CDockingManager::LetGo(wxWindow* paneWindow) {
    const wxAuiPaneInfo& pane = GetPane(paneWindow);
    if (pane.IsOk() && pane.IsFloating() && pane.frame != nullptr) OnFloatingPaneMoved(paneWindow, wxALL);
}

void CDockingManager::KeepOnScreen(wxWindow* paneWindow) {
    wxAuiPaneInfo& pane = GetPane(paneWindow);
    if (!pane.IsOk() || !pane.IsFloating() || pane.frame == nullptr || !pane.frame->IsShown()) return;
    const wxRect rect = pane.frame->GetRect();
    int display = wxDisplay::GetFromWindow(pane.frame);
    if (display == wxNOT_FOUND) display = wxDisplay::GetFromPoint(rect.GetPosition());
    if (display == wxNOT_FOUND) display = 0;
    const ScreenRect kept = KeepInside(FromWx(rect), FromWx(wxDisplay(static_cast<unsigned>(display)).GetClientArea()));
    if (kept.x == rect.x && kept.y == rect.y) return;
    pane.frame->Move(kept.x, kept.y);
    pane.floating_pos = wxPoint(kept.x, kept.y);
}

} // namespace app
