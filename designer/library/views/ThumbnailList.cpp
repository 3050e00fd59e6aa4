/*
 * Draws a vertically scrolled grid of bitmap tiles with a caption under each, keeping only the
 * items and one selected index (-1 for none). Every question about geometry goes to a
 * ThumbnailLayout built from the current client width, item count, tile size and caption height:
 * cells, tiles, captions, hit tests, arrow-key steps, scroll targets and content height. Any
 * change to the items or the size calls UpdateScrolling, which sets the virtual height from that
 * layout, and then Refresh. Painting, clicks and keys all use the same layout, so they agree on
 * where each item is.
 */
#include "designer/library/views/ThumbnailList.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

namespace library {
namespace {

// The wheel and the scroll bar move by this many pixels a step.
constexpr int kScrollStep = 10;

// The size until the pane lays the list out: a hidden tab is laid out only when it is first
// shown, and the toolkit cannot fit a scroll bar into the default 20 x 20 pixels.
const wxSize kStartSize(160, 160);

// Copies the fields one for one, so the result stays in the layout's coordinates, which are
// content coordinates here.
wxRect ToWx(const TileRect& r) { return wxRect(r.x, r.y, r.width, r.height); }

} // namespace

ThumbnailList::ThumbnailList(wxWindow* parent, wxWindowID id, int tileSize)
    : wxScrolledCanvas(parent, id, wxDefaultPosition, kStartSize, wxVSCROLL | wxBORDER_SIMPLE | wxWANTS_CHARS),
      tileSize_(tileSize) {
    // wxAutoBufferedPaintDC in OnPaint expects this style: OnPaint clears and draws the whole
    // client area itself instead of having the background erased first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    // Rows scroll, columns never: the layout fits them to the width.
    ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
    // A horizontal rate of 0 keeps the view from scrolling sideways, and one vertical unit is
    // kScrollStep pixels, which EnsureVisible relies on when it divides pixels by kScrollStep.
    SetScrollRate(0, kScrollStep);
    Bind(wxEVT_PAINT, &ThumbnailList::OnPaint, this);
    Bind(wxEVT_SIZE, &ThumbnailList::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &ThumbnailList::OnLeftDown, this);
    // Arrow keys reach OnKeyDown instead of moving focus because the window is created with
    // wxWANTS_CHARS.
    Bind(wxEVT_KEY_DOWN, &ThumbnailList::OnKeyDown, this);
}

// The caption row is the font's character height plus 4 pixels of room.
int ThumbnailList::CaptionHeight() const { return GetCharHeight() + 4; }

// Built anew on each call, so a changed width or item count takes effect without any cached state.
ThumbnailLayout ThumbnailList::Layout() const {
    return ThumbnailLayout(GetClientSize().x, static_cast<int>(items_.size()), tileSize_, CaptionHeight());
}

void ThumbnailList::DeleteAllItems() {
    items_.clear();
    selection_ = -1;
    // Scrolling back to the top first keeps the view from pointing past the new, shorter content.
    Scroll(0, 0);
    UpdateScrolling();
    Refresh();
}

long ThumbnailList::InsertItem(const wxBitmap& tile, const wxString& text) {
    items_.push_back({tile, text});
    UpdateScrolling();
    Refresh();
    // The item is appended, so its index is the count less one; each insert sets the scrolling and
    // repaints once.
    return GetItemCount() - 1;
}

wxString ThumbnailList::GetItemText(long item) const {
    if (item < 0 || item >= GetItemCount()) return wxString();
    return items_[static_cast<size_t>(item)].text;
}

bool ThumbnailList::GetItemRect(long item, wxRect& rect) const {
    if (item < 0 || item >= GetItemCount()) return false;
    // The layout gives content coordinates, and shifting by the scroll offset turns them into
    // client coordinates.
    rect = ToWx(Layout().Tile(static_cast<int>(item)));
    rect.SetPosition(CalcScrolledPosition(rect.GetPosition()));
    return true;
}

long ThumbnailList::HitTest(const wxPoint& point) const {
    // The client point becomes a content point before the layout is asked.
    const wxPoint content = CalcUnscrolledPosition(point);
    return Layout().ItemAt(content.x, content.y);
}

void ThumbnailList::Select(long item) {
    // -1 is accepted and clears the selection; an index out of range, or the index already
    // selected, changes nothing and skips the repaint.
    if (item < -1 || item >= GetItemCount() || item == selection_) return;
    selection_ = item;
    Refresh();
}

void ThumbnailList::EnsureVisible(long item) {
    if (item < 0 || item >= GetItemCount()) return;
    const int top = CalcUnscrolledPosition(wxPoint(0, 0)).y;
    // top is the content y shown at the client's top edge, and the layout returns, in pixels, the
    // content y the view should start at.
    const int wanted = Layout().ScrollToShow(static_cast<int>(item), top, GetClientSize().y, kScrollStep);
    // Scroll takes scroll units, so the pixel target is divided by kScrollStep: for example, 235
    // becomes unit 23, which is 230 pixels.
    if (wanted != top) Scroll(0, wanted / kScrollStep);
}

void ThumbnailList::UpdateScrolling() {
    // The virtual width equals the client width, so only the height can exceed the window.
    SetVirtualSize(GetClientSize().x, Layout().ContentHeight());
}

void ThumbnailList::OnSize(wxSizeEvent& event) {
    // A new width may change the number of columns.
    UpdateScrolling();
    Refresh();
    // Skip lets the canvas's own size handling run as well.
    event.Skip();
}

void ThumbnailList::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    DoPrepareDC(dc);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    const ThumbnailLayout layout = Layout();
    const int top = CalcUnscrolledPosition(wxPoint(0, 0)).y;
    const int bottom = top + GetClientSize().y;
    // Painting starts at the first item of the topmost visible row: integer division gives the
    // row, and multiplying by the columns gives its first index. For example, top 250, cell height
    // 100 and 3 columns give row 2, so item 6.
    const int first = std::max(0, top / layout.CellHeight() * layout.Columns());
    for (int i = first; i < static_cast<int>(items_.size()); ++i) {
        const wxRect cell = ToWx(layout.Cell(i));
        // Items go in index order and their cells move downward, so the first cell that starts
        // below the client area ends the loop.
        if (cell.y >= bottom) break;
        const bool chosen = i == selection_;
        if (chosen) {
            dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
            dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT).ChangeLightness(170)));
            // The highlight fills the whole cell, tile and caption together, one pixel inside its
            // edge.
            dc.DrawRectangle(wxRect(cell).Deflate(1));
        }
        const Item& item = items_[static_cast<size_t>(i)];
        const wxRect tile = ToWx(layout.Tile(i));
        // A bitmap that is not ok draws nothing; a valid one is centred in the tile and drawn with
        // its mask, as the true argument asks.
        if (item.tile.IsOk())
            dc.DrawBitmap(item.tile, tile.x + (tile.width - item.tile.GetWidth()) / 2,
                          tile.y + (tile.height - item.tile.GetHeight()) / 2, true);
        const wxRect caption = ToWx(layout.Caption(i));
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT));
        // A caption wider than its rectangle is cut at the end with an ellipsis.
        const wxString shown = wxControl::Ellipsize(item.text, dc, wxELLIPSIZE_END, caption.width);
        dc.DrawLabel(shown, caption, wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP);
    }
}

void ThumbnailList::OnLeftDown(wxMouseEvent& event) {
    // Taking focus on a click sends the following arrow keys here.
    SetFocus();
    const long item = HitTest(event.GetPosition());
    // A click outside every item leaves the selection as it is.
    if (item >= 0) Select(item);
    event.Skip();
}

void ThumbnailList::OnKeyDown(wxKeyEvent& event) {
    int dx = 0, dy = 0;
    switch (event.GetKeyCode()) {
    case WXK_LEFT: dx = -1; break;
    case WXK_RIGHT: dx = 1; break;
    case WXK_UP: dy = -1; break;
    case WXK_DOWN: dy = 1; break;
    // Other keys are skipped on to other handlers, while arrow keys are consumed here.
    default: event.Skip(); return;
    }
    // With no selection the layout steps from -1; a negative result leaves selection and scrolling
    // alone.
    const long next = Layout().Step(static_cast<int>(selection_), dx, dy);
    if (next < 0) return;
    Select(next);
    EnsureVisible(next);
}

} // namespace library
