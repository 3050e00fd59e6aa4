#include "designer/app/views/FramePainting.h"

#include <wx/menu.h>
#include <wx/region.h>
#include <wx/window.h>

#include <cmath>

#ifdef __WXGTK3__
#include <cairo.h>
#endif

namespace app {

CCoveredPaintFilter::CCoveredPaintFilter(wxWindow* window) : window_(window) {
    // The docking manager takes the erase step and does nothing there: its paint handler
    // draws all of the window.
    window_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CCoveredPaintFilter::OnPaint, this);
    window_->PushEventHandler(this);
}

CCoveredPaintFilter::~CCoveredPaintFilter() { window_->RemoveEventHandler(this); }

// The region a paint is for. The toolkit hands it on as the box around its parts, which
// takes in what lies between two far apart (the panes and bars between the design and the
// property pane, when both changed); the drawing context it paints through is clipped to
// the parts themselves.
wxRegion CCoveredPaintFilter::Painted() const {
    const wxRegion box = window_->GetUpdateRegion();
#ifdef __WXGTK3__
    cairo_t* cr = window_->GTKPaintContext();
    cairo_rectangle_list_t* list = cr != nullptr ? cairo_copy_clip_rectangle_list(cr) : nullptr;
    if (list != nullptr && list->status == CAIRO_STATUS_SUCCESS &&
        window_->GetLayoutDirection() != wxLayout_RightToLeft) {
        wxRegion parts;
        for (int i = 0; i < list->num_rectangles; ++i) {
            const cairo_rectangle_t& c = list->rectangles[i];
            const int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
            const int x1 = static_cast<int>(std::ceil(c.x + c.width)), y1 = static_cast<int>(std::ceil(c.y + c.height));
            parts.Union(wxRect(x0, y0, x1 - x0, y1 - y0));
        }
        cairo_rectangle_list_destroy(list);
        parts.Intersect(box);
        return parts;
    }
    if (list != nullptr) cairo_rectangle_list_destroy(list);
#endif
    return box;
}

void CCoveredPaintFilter::OnPaint(wxPaintEvent& event) {
    wxRegion uncovered = Painted();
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
