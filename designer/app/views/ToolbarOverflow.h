#pragma once
// The overflow menu of a toolbar: the buttons past its end, in order, and the controls
// that are off the bar (a bar down a side holds none), each as a submenu of its choices.
// A choice works as on the bar: a button runs its command, a check shows its state, a
// drop-down opens its own menu at the overflow button, a control takes the entry and
// tells its choice as its own list does.

#include <wx/control.h>

#include <map>

namespace app {

class CDockToolBar;

// boxes: the controls the toolbars hold, by command; commands go to the frame.
void ShowOverflowMenu(CDockToolBar& bar, const std::map<int, wxControl*>& boxes, wxWindow& frame);

} // namespace app
