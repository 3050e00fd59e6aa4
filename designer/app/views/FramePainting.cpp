#include "designer/app/views/FramePainting.h"

#include <wx/menu.h>
#include <wx/region.h>
#include <wx/window.h>

namespace app {

CCoveredPaintFilter::CCoveredPaintFilter(wxWindow* window) : window_(window) {
    // The docking manager takes the erase step and does nothing there: its paint handler
    // draws all of the window.
    window_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CCoveredPaintFilter::OnPaint, this);
    window_->PushEventHandler(this);
}

CCoveredPaintFilter::~CCoveredPaintFilter() { window_->RemoveEventHandler(this); }

void CCoveredPaintFilter::OnPaint(wxPaintEvent& event) {
    wxRegion uncovered = window_->GetUpdateRegion();
    for (const wxWindow* child : window_->GetChildren()) {
        if (child->IsShown() && !child->IsTopLevel()) uncovered.Subtract(child->GetRect());
        if (uncovered.IsEmpty()) return;
    }
    event.Skip();
}

CStatusLine::CStatusLine(wxWindow* parent, int fields, long style, wxWindowID id, const wxString& name)
    : wxStatusBar(parent, id, style, name) {
    SetFieldsCount(fields);
    KeepDefaultLook(this);
}

void CStatusLine::DoUpdateStatusText(int number) {
    wxRect rect;
    if (GetFieldRect(number, rect)) Refresh(true, &rect);
}

void ReplaceMenus(wxMenuBar& bar, wxMenuBar& fresh) {
    size_t at = 0;
    for (; fresh.GetMenuCount() > 0; ++at) {
        const wxString title = fresh.GetMenuLabel(0);
        wxMenu* menu = fresh.Remove(0);
        if (at < bar.GetMenuCount()) delete bar.Replace(at, menu, title);
        else bar.Append(menu, title);
    }
    while (bar.GetMenuCount() > at) delete bar.Remove(bar.GetMenuCount() - 1);
}

void CStatusLine::DrawField(wxDC& dc, int i, int textHeight) {
    wxRect rect;
    if (GetFieldRect(i, rect) && GetUpdateRegion().Contains(rect) == wxOutRegion) return;
    wxStatusBar::DrawField(dc, i, textHeight);
}

void KeepDefaultLook(wxWindow* window) {
    window->SetOwnFont(window->GetFont());
    window->SetOwnForegroundColour(window->GetForegroundColour());
    window->SetOwnBackgroundColour(window->GetBackgroundColour());
}

} // namespace app
