#pragma once
// ThumbnailList: the icon panes' list of 60 x 60 thumbnails with a caption under each, laid
// out in rows as wide as the pane (ThumbnailLayout) and scrolled vertically. One item is
// chosen at a time, with the mouse or the arrow keys.

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

#include <vector>

#include "designer/library/ThumbnailLayout.h"

namespace library {

class ThumbnailList : public wxScrolledCanvas {
public:
    ThumbnailList(wxWindow* parent, wxWindowID id, int tileSize);

    void DeleteAllItems();
    long InsertItem(const wxBitmap& tile, const wxString& text);
    long GetItemCount() const { return static_cast<long>(items_.size()); }
    wxString GetItemText(long item) const;
    // The tile of an item in client coordinates (scrolled); false for no such item.
    bool GetItemRect(long item, wxRect& rect) const;
    // The item under a point in client coordinates; -1 for none.
    long HitTest(const wxPoint& point) const;
    long GetSelection() const { return selection_; }
    void Select(long item);
    void EnsureVisible(long item);

    ThumbnailLayout Layout() const;

private:
    struct Item {
        wxBitmap tile;
        wxString text;
    };

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void UpdateScrolling();
    int CaptionHeight() const;

    int tileSize_;
    std::vector<Item> items_;
    long selection_ = -1;
};

} // namespace library
