/*
 * Gives a property-grid row a text box with a drawn pair of arrows beside it. CreateControls
 * narrows the base text control and places the arrow window in the gap to its right, returning
 * both to the grid as one window list. A press captures the mouse and steps once at once. A
 * one-shot timer then waits 400 ms and keeps stepping every 60 ms until release or capture loss.
 * Each step reaches the grid as a line-up or line-down spin event.
 */
#include "designer/app/views/RowSpinEditor.h"

#include <wx/dcbuffer.h>
#include <wx/propgrid/propgrid.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>
#include <wx/timer.h>

#include <algorithm>

namespace app {
namespace {

// The arrows: the upper half steps up, the lower half down. A held button repeats after
// a pause, as spin buttons do.
class CRowSpinButton : public wxWindow {
public:
    // The arrows are parented to the grid's panel so they sit over the row beside the text; the
    // grid is kept to route steps.
    CRowSpinButton(wxPropertyGrid* grid, const wxPoint& position, const wxSize& size)
        : wxWindow(grid->GetPanel(), wxID_ANY, position, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
          grid_(grid), repeat_(this) {
        // OnPaint fills every pixel itself, so no separate erase is needed.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CRowSpinButton::OnPaint, this);
        Bind(wxEVT_LEFT_DOWN, &CRowSpinButton::OnPress, this);
        // Double clicks count as presses, so rapid clicking steps on every click rather than every
        // second one.
        Bind(wxEVT_LEFT_DCLICK, &CRowSpinButton::OnPress, this);
        Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { Release(); });
        // Losing capture also stops the timer, so no steps fire after the press has ended.
        Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { Release(); });
        // Restarting at the shorter interval after each tick gives one step after 400 ms, then one
        // every 60 ms.
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            Step();
            repeat_.Start(kRepeatMs);
        });
    }
    // Capture is released here in case the window is destroyed while held.
    ~CRowSpinButton() override {
        if (HasCapture()) ReleaseMouse();
    }

    // The text keeps the keyboard while the arrows are clicked.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

private:
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 60;

    void OnPress(wxMouseEvent& event) {
        // Picks the half that was hit. For a height of 20, y values 0 to 9 step up and 10 to 19
        // step down.
        up_ = event.GetY() < GetClientSize().y / 2;
        pressed_ = true;
        // Capture keeps the release reaching this window even if the pointer leaves it.
        if (!HasCapture()) CaptureMouse();
        Refresh();
        Step();
        repeat_.StartOnce(kFirstRepeatMs);
    }

    void Release() {
        repeat_.Stop();
        if (HasCapture()) ReleaseMouse();
        pressed_ = false;
        Refresh();
    }

    // One step through the grid, as its own spin button's events arrive.
    void Step() {
        wxSpinEvent step(up_ ? wxEVT_SCROLL_LINEUP : wxEVT_SCROLL_LINEDOWN, GetId());
        step.SetEventObject(this);
        grid_->HandleCustomEditorEvent(step);
    }

    void OnPaint(wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        const wxSize size = GetClientSize();
        const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        const wxColour ink = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
        const wxColour edge = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
        dc.SetPen(wxPen(edge));
        dc.SetBrush(wxBrush(face));
        dc.DrawRectangle(0, 0, size.x, size.y);
        const int middle = size.y / 2;
        if (pressed_) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(edge));
            if (up_)
                dc.DrawRectangle(1, 1, size.x - 2, middle - 1);
            else
                dc.DrawRectangle(1, middle, size.x - 2, size.y - middle - 1);
        }
        dc.SetPen(wxPen(edge));
        dc.DrawLine(1, middle, size.x - 1, middle);
        // Triangles of the half's height, centred in each half.
        const int half = std::max(2, std::min(size.x - 4, middle - 2) / 2);
        const int cx = size.x / 2;
        dc.SetPen(wxPen(ink));
        dc.SetBrush(wxBrush(ink));
        // upTop is (10 - 4) / 2 = 3, and downTop is 10 + (20 - 10 - 4) / 2 = 13.
        const int upTop = (middle - half) / 2;
        const wxPoint upArrow[] = {{cx - half, upTop + half}, {cx + half, upTop + half}, {cx, upTop}};
        dc.DrawPolygon(3, upArrow);
        const int downTop = middle + (size.y - middle - half) / 2;
        const wxPoint downArrow[] = {{cx - half, downTop}, {cx + half, downTop}, {cx, downTop + half}};
        dc.DrawPolygon(3, downArrow);
    }

    wxPropertyGrid* grid_;
    wxTimer repeat_;
    bool up_ = true;
    bool pressed_ = false;
};

} // namespace

wxPGEditor* CRowSpinEditor::Get() {
    // The static is initialised once, so registration happens on the first call and later calls
    // return the same editor.
    static wxPGEditor* const editor = wxPropertyGrid::RegisterEditorClass(new CRowSpinEditor);
    return editor;
}

wxString CRowSpinEditor::GetName() const { return wxS("ZvkRowSpin"); }

wxPGWindowList CRowSpinEditor::CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& position,
                                              const wxSize& size) const {
    constexpr int kGap = 1;
    // The arrows take four fifths of the row height, at least 12. For a height of 20 they are 16
    // wide, and the text gets the rest less the gap, at least 1.
    const int width = std::max(12, size.y * 4 / 5);
    const wxSize textSize(std::max(1, size.x - width - kGap), size.y);
    // Only the primary window of the base text editor is kept.
    wxWindow* text = wxPGTextCtrlEditor::CreateControls(grid, property, position, textSize).GetPrimary();
    auto* arrows = new CRowSpinButton(grid, wxPoint(position.x + textSize.x + kGap, position.y), wxSize(width, size.y));
    return wxPGWindowList(text, arrows);
}

} // namespace app
