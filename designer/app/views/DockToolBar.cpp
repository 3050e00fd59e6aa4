#include "designer/app/views/DockToolBar.h"

#include <wx/aui/framemanager.h>
#include <wx/sizer.h>

#include <map>

namespace app {

CDockToolBar::CDockToolBar(wxWindow* parent, bool vertical)
    : wxAuiToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                   wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_PLAIN_BACKGROUND | wxAUI_TB_GRIPPER) {
    // Without an orientation in its style the bar turns with its dock.
    SetOrientation(vertical ? wxVERTICAL : wxHORIZONTAL);
    // Ahead of the toolbar's own handlers: the controls leave before a turned bar is laid
    // out, and leave the overflow button free after a size change.
    Bind(wxEVT_IDLE, &CDockToolBar::OnIdleFirst, this);
    Bind(wxEVT_SIZE, &CDockToolBar::OnSizeFirst, this);
}

wxOrientation CDockToolBar::Wanted() const {
    wxAuiManager* manager = wxAuiManager::GetManager(const_cast<CDockToolBar*>(this));
    if (manager == nullptr) return m_orientation;
    const wxAuiPaneInfo& pane = manager->GetPane(const_cast<CDockToolBar*>(this));
    if (!pane.IsOk() || !pane.IsDocked()) return m_orientation;
    switch (pane.dock_direction) {
    case wxAUI_DOCK_LEFT:
    case wxAUI_DOCK_RIGHT:
        return wxVERTICAL;
    case wxAUI_DOCK_TOP:
    case wxAUI_DOCK_BOTTOM:
        return wxHORIZONTAL;
    default:
        return m_orientation;
    }
}

void CDockToolBar::OnIdleFirst(wxIdleEvent& event) {
    event.Skip();
    const wxOrientation wanted = Wanted();
    if (wanted != m_orientation) PlaceControls(wanted);
}

void CDockToolBar::PlaceControls(wxOrientation orientation) {
    const bool across = orientation == wxHORIZONTAL;
    for (size_t i = 0; i < m_items.GetCount(); ++i)
        if (wxWindow* control = m_items[i].GetWindow()) control->Show(across);
}

bool CDockToolBar::HasHiddenControls() const {
    for (size_t i = 0; i < m_items.GetCount(); ++i)
        if (const wxWindow* control = m_items[i].GetWindow(); control != nullptr && !control->IsShown()) return true;
    return false;
}

int CDockToolBar::OverflowLength() const {
    if (m_overflowSizerItem != nullptr) return Along(m_overflowSizerItem->GetMinSize());
    return FromDIP(m_art->GetElementSize(wxAUI_TBART_OVERFLOW_SIZE));
}

int CDockToolBar::NeededLength() const {
    if (m_sizer == nullptr) return Along(GetSize());
    int length = Along(m_sizer->GetMinSize());
    if (m_overflowSizerItem != nullptr) length -= Along(m_overflowSizerItem->GetMinSize());
    if (HasHiddenControls()) length += OverflowLength();
    return length;
}

wxSize CDockToolBar::WholeSize() const { return m_sizer != nullptr ? m_sizer->GetMinSize() : GetSize(); }

int CDockToolBar::LeastLength() const {
    const int gripper = m_gripperVisible ? FromDIP(m_art->GetElementSize(wxAUI_TBART_GRIPPER_SIZE)) : 0;
    return gripper + OverflowLength() + FromDIP(4);
}

std::vector<int> CDockToolBar::Steps() {
    std::vector<int> steps;
    if (m_sizer == nullptr) return steps;
    m_sizer->GetMinSize();
    // The items lie in a row sizer within the outer one (which only pads the bar across), at
    // their least sizes from the bar's start.
    const wxSizer* row = nullptr;
    for (const wxSizerItem* child : m_sizer->GetChildren())
        if (child->IsSizer()) row = child->GetSizer();
    if (row == nullptr) return steps;
    std::map<const wxSizerItem*, int> ends;
    int along = 0;
    for (const wxSizerItem* child : row->GetChildren()) {
        if (child->IsShown()) along += Along(child->GetMinSizeWithBorder());
        ends[child] = along;
    }
    // The toolkit counts an item as on the bar when it ends before the overflow button.
    const int overflow = OverflowLength();
    for (size_t i = 0; i + 1 < m_items.GetCount(); ++i) {
        wxAuiToolBarItem& item = m_items[i];
        const wxWindow* control = item.GetWindow();
        if (item.GetKind() == wxITEM_SEPARATOR || (control != nullptr && !control->IsShown())) continue;
        if (const auto end = ends.find(item.GetSizerItem()); end != ends.end())
            steps.push_back(end->second + overflow + 1);
    }
    return steps;
}

void CDockToolBar::ShowOverflow(bool shown) {
    if (GetOverflowVisible() == shown) return;
    SetOverflowVisible(shown);
    Realize();
}

wxRect CDockToolBar::OverflowButton() const {
    if (!m_overflowVisible || m_overflowSizerItem == nullptr) return {};
    return GetOverflowRect();
}

void CDockToolBar::OnSizeFirst(wxSizeEvent& event) {
    OnSize(event);
    // A control cut by the bar's end would lie over the overflow button; it waits in the
    // overflow menu with the buttons past the end.
    const int end = Along(GetClientSize()) - (OverflowButton().IsEmpty() ? 0 : OverflowLength());
    for (size_t i = 0; i < m_items.GetCount(); ++i) {
        wxWindow* control = m_items[i].GetWindow();
        wxSizerItem* place = m_items[i].GetSizerItem();
        if (control == nullptr || place == nullptr || !control->IsShown()) continue;
        const wxRect rect = place->GetRect();
        // As the toolkit tells what fits: the item ends before the overflow button.
        if ((IsVerticalBar() ? rect.GetBottom() : rect.GetRight()) + 1 >= end)
            control->Move(IsVerticalBar() ? wxPoint(rect.x, GetClientSize().y) : wxPoint(GetClientSize().x, rect.y));
    }
}

} // namespace app
