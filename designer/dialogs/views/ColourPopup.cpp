#include "designer/dialogs/views/ColourPopup.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

namespace dialogs {
namespace {

wxColour FromStored(int32_t stored) { return wxColour(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF); }

wxRect ToWx(const PaletteRect& r) { return wxRect(r.x, r.y, r.width, r.height); }

wxColour System(wxSystemColour which) { return wxSystemSettings::GetColour(which); }

} // namespace

CColourPopup::CColourPopup(wxWindow* parent, ColourPalette palette, int32_t current, Closed closed)
    : wxPopupTransientWindow(parent, wxBORDER_NONE), palette_(std::move(palette)), closed_(std::move(closed)) {
    marked_ = palette_.CellOf(current);
    focused_ = palette_.StartCell(current);

    // The cells from the font the window shows its texts in.
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    PaletteMetrics metrics;
    metrics.lineHeight = std::max(GetCharHeight(), dc.GetTextExtent(wxString::FromUTF8("无其他...Ag")).y);
    for (const PaletteCell& cell : palette_.Cells())
        if (cell.kind != PaletteCellKind::kColour)
            metrics.textWidth = std::max(metrics.textWidth, dc.GetTextExtent(wxString(cell.text)).x);
    layout_ = palette_.LayOut(metrics);
    SetSize(layout_.width, layout_.height);

    cells_ = new wxWindow(this, wxID_ANY, wxPoint(0, 0), wxSize(layout_.width, layout_.height),
                          wxBORDER_NONE | wxWANTS_CHARS);
    cells_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    cells_->Bind(wxEVT_PAINT, &CColourPopup::OnPaint, this);
    cells_->Bind(wxEVT_MOTION, &CColourPopup::OnMotion, this);
    cells_->Bind(wxEVT_LEFT_UP, &CColourPopup::OnLeftUp, this);
    cells_->Bind(wxEVT_KEY_DOWN, &CColourPopup::OnKey, this);
    // Escape is taken before the key reaches the windows below, where a dialog would take
    // it for its Cancel.
    cells_->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            Finish(std::nullopt);
        else
            event.Skip();
    });
}

void CColourPopup::ShowFor(const wxRect& button, bool verticalBar) {
    // Below the button, or above it where the screen ends; on a vertical bar at its right,
    // or at its left.
    if (verticalBar)
        Position(button.GetTopRight() + wxPoint(1, 0), wxSize(button.width, 0));
    else
        Position(button.GetTopLeft(), wxSize(0, button.height));
    Popup(cells_);
}

wxRect CColourPopup::CellOnScreen(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(layout_.cells.size())) return {};
    const wxRect r = ToWx(layout_.cells[cell]);
    return wxRect(cells_->ClientToScreen(r.GetPosition()), r.GetSize());
}

void CColourPopup::OnKey(wxKeyEvent& event) {
    if (finished_) return;
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: Focus(palette_.Move(focused_, PaletteKey::kLeft)); break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: Focus(palette_.Move(focused_, PaletteKey::kRight)); break;
    case WXK_UP:
    case WXK_NUMPAD_UP: Focus(palette_.Move(focused_, PaletteKey::kUp)); break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: Focus(palette_.Move(focused_, PaletteKey::kDown)); break;
    case WXK_HOME:
    case WXK_NUMPAD_HOME: Focus(palette_.Move(focused_, PaletteKey::kHome)); break;
    case WXK_END:
    case WXK_NUMPAD_END: Focus(palette_.Move(focused_, PaletteKey::kEnd)); break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE: Finish(palette_.Choose(focused_)); break;
    default: break; // as in a menu, other keys do nothing while it is open
    }
}

void CColourPopup::Focus(int cell) {
    if (cell == focused_) return;
    focused_ = cell;
    cells_->Refresh();
}

void CColourPopup::OnMotion(wxMouseEvent& event) {
    const std::optional<int> cell = ColourPalette::HitTest(layout_, event.GetX(), event.GetY());
    if (cell) Focus(*cell);
    // A swatch names its colour; the text rows say what they are.
    const int tip = cell && palette_.Cells()[*cell].kind == PaletteCellKind::kColour ? *cell : -1;
    if (tip != tipCell_) {
        tipCell_ = tip;
        if (tip >= 0)
            cells_->SetToolTip(wxString(palette_.Cells()[tip].text));
        else
            cells_->UnsetToolTip();
    }
}

void CColourPopup::OnLeftUp(wxMouseEvent& event) {
    // The release of the click that opened the window lands on the button, outside every cell.
    if (const std::optional<int> cell = ColourPalette::HitTest(layout_, event.GetX(), event.GetY()))
        Finish(palette_.Choose(*cell));
}

void CColourPopup::OnDismiss() { Finish(std::nullopt); }

void CColourPopup::Finish(std::optional<PaletteChoice> choice) {
    if (finished_) return;
    finished_ = true;
    if (IsShown()) Dismiss();
    if (closed_) closed_(choice);
}

void CColourPopup::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(cells_);
    dc.SetFont(GetFont());
    const wxColour ground = System(wxSYS_COLOUR_MENU), text = System(wxSYS_COLOUR_MENUTEXT);
    const wxColour highlight = System(wxSYS_COLOUR_HIGHLIGHT), highlightText = System(wxSYS_COLOUR_HIGHLIGHTTEXT);
    const wxColour frame = System(wxSYS_COLOUR_BTNSHADOW);

    dc.SetPen(wxPen(frame));
    dc.SetBrush(wxBrush(ground));
    dc.DrawRectangle(0, 0, layout_.width, layout_.height);

    const auto& cells = palette_.Cells();
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const PaletteCell& cell = cells[i];
        const wxRect r = ToWx(layout_.cells[i]);
        const bool focused = i == focused_;
        if (focused) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(highlight));
            dc.DrawRectangle(r);
        }
        if (cell.kind == PaletteCellKind::kColour) {
            // A grey edge keeps white and the lightest colours apart from the ground.
            dc.SetPen(wxPen(wxColour(0x80, 0x80, 0x80)));
            dc.SetBrush(wxBrush(FromStored(cell.colour)));
            dc.DrawRectangle(wxRect(r).Deflate(3));
        } else {
            const wxString label(cell.text);
            const wxSize extent = dc.GetTextExtent(label);
            dc.SetTextForeground(focused ? highlightText : text);
            dc.DrawText(label, r.x + (r.width - extent.x) / 2, r.y + (r.height - extent.y) / 2);
            if (cell.kind == PaletteCellKind::kAutomatic && !layout_.automaticSwatch.IsEmpty()) {
                dc.SetPen(wxPen(wxColour(0x80, 0x80, 0x80)));
                dc.SetBrush(wxBrush(FromStored(cell.shown)));
                dc.DrawRectangle(ToWx(layout_.automaticSwatch));
            }
            // The separator between the text row and the swatches.
            const int y = cell.kind == PaletteCellKind::kAutomatic ? r.GetBottom() + 3 : r.y - 3;
            dc.SetPen(wxPen(frame));
            dc.DrawLine(r.x + 2, y, r.GetRight() - 1, y);
        }
        // The button's own colour has a frame in the text's colour.
        if (marked_ && *marked_ == i) {
            dc.SetPen(wxPen(focused ? highlightText : text));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(wxRect(r).Deflate(1));
        }
    }
}

} // namespace dialogs
