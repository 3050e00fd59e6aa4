#pragma once
// CDockToolBar: a toolbar that docks at any side of the frame: across at the top and the
// bottom, down the sides, and floating as it last was. Its controls (the formatting bar's
// boxes) would make a bar down a side as wide as themselves, so there they leave the bar
// and are reached from its overflow menu. A bar given less than its length (its row is
// full, its side too short) shows the overflow button at its end; the menu it opens lists
// what the bar cannot show (the frame's toolbars build that menu).

#include <wx/aui/auibar.h>

#include <vector>

namespace app {

class CDockToolBar : public wxAuiToolBar {
public:
    CDockToolBar(wxWindow* parent, bool vertical);

    bool IsVerticalBar() const { return m_orientation == wxVERTICAL; }
    // The length that shows everything the bar shows in its orientation (with the overflow
    // button while controls wait there), and the least it can have: its gripper and the
    // overflow button.
    int NeededLength() const;
    int LeastLength() const;
    // The lengths between those at which the bar shows its first items whole, each one more,
    // with the overflow button after them; ascending.
    std::vector<int> Steps();
    // The size that shows everything the bar shows in its orientation.
    wxSize WholeSize() const;
    // Controls that are not on the bar for its orientation.
    bool HasHiddenControls() const;
    // Shows or hides the overflow button; the bar is laid out again when that changes.
    void ShowOverflow(bool shown);
    // Where the overflow button lies in the bar; empty while it is not shown.
    wxRect OverflowButton() const;

private:
    void OnIdleFirst(wxIdleEvent& event);
    void OnSizeFirst(wxSizeEvent& event);
    int OverflowLength() const;
    // The orientation the bar takes for where it is docked now.
    wxOrientation Wanted() const;
    // The controls are on a bar across and off one down a side.
    void PlaceControls(wxOrientation orientation);
    int Along(const wxSize& size) const { return IsVerticalBar() ? size.y : size.x; }
};

} // namespace app
