#include "designer/app/views/ZVKLocalView.h"

#include <wx/menu.h>

#include "designer/app/ZVKLocalDoc.h"

namespace app {

CZVKLocalView::CZVKLocalView(wxWindow* parent, CZVKLocalDoc& doc)
    : wxhost::WxHostWindow(parent), doc_(doc), input_(&doc) {
    doc_.Manager().window = this;
    SetInput(&input_);
    const wxSize size = GetClientSize();
    input_.SetSize(size.GetWidth(), size.GetHeight());
    StartTimer(kViewTimerId, kViewTimerPeriodMs);
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& e) {
        wxPoint at = e.GetPosition();
        at = at == wxDefaultPosition ? wxPoint(0, 0) : ScreenToClient(at);
        ShowEditMenu(at);
    });
}

CZVKLocalView::~CZVKLocalView() {
    StopTimer(kViewTimerId);
    SetInput(nullptr);
    input_.Detach();
    doc_.Manager().window = nullptr;
}

void CZVKLocalView::ShowEditMenu(const wxPoint& clientPoint) {
    wxMenu menu;
    menu.Append(wxID_CUT, wxString::FromUTF8("剪切(&T)"));
    menu.Append(wxID_COPY, wxString::FromUTF8("复制(&C)"));
    menu.Append(wxID_PASTE, wxString::FromUTF8("粘贴(&P)"));
    menu.Append(wxID_DELETE, wxString::FromUTF8("删除(&D)"));
    menu.AppendSeparator();
    menu.Append(wxID_SELECTALL, wxString::FromUTF8("全选(&A)"));
    PrepareForModal();
    PopupMenu(&menu, clientPoint);
}

} // namespace app
