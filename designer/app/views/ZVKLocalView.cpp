/*
 * Joins a LabelView to its host window: the constructor gives the view's manager this window,
 * sends input through input_ sized to the client area and starts the view timer, and the
 * destructor undoes these steps in reverse. A right click pops up ViewMenu's commands.
 */
#include "designer/app/views/ZVKLocalView.h"

#include <wx/menu.h>

#include "designer/app/CommandTable.h"
#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/views/MainFrameLocal.h"

namespace app {

CZVKLocalView::CZVKLocalView(wxWindow* parent, CZVKLocalDoc& doc, LabelView& view)
    : wxhost::WxHostWindow(parent), doc_(doc), view_(view), input_(&doc, &view) {
    view_.Manager().window = this;
    SetInput(&input_);
    const wxSize size = GetClientSize();
    input_.SetSize(size.GetWidth(), size.GetHeight());
    StartTimer(kViewTimerId, kViewTimerPeriodMs);
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& e) {
        wxPoint at = e.GetPosition();
        // A menu asked for from the keyboard has no position, so it opens at the client's top-left
        // corner; mouse positions arrive in screen coordinates.
        at = at == wxDefaultPosition ? wxPoint(0, 0) : ScreenToClient(at);
        ShowEditMenu(at);
    });
}

CZVKLocalView::~CZVKLocalView() {
    StopTimer(kViewTimerId);
    SetInput(nullptr);
    input_.Detach();
    view_.Manager().window = nullptr;
}

void CZVKLocalView::ShowEditMenu(const wxPoint& clientPoint) {
    wxMenu menu;
    for (int id : ViewMenu()) {
        if (id == kSeparator)
            menu.AppendSeparator();
        else
            menu.Append(WxId(id), wxString(FindCommand(id)->text).BeforeFirst('\t'));
    }
    PrepareForModal();
    PopupMenu(&menu, clientPoint);
}

} // namespace app
