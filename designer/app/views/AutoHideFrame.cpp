/*
 * Folds docked panes of a frame into tab strips along its edges, and slides a folded pane out over
 * the frame while the pointer rests on its tab or the tab is clicked. The pane goes back in when
 * the pointer and the keyboard leave it. CPaneAutoHide keeps the docking manager, the strips and
 * one sliding panel in step with a state object (state_), which decides which pane is out and
 * which delay is due; every event feeds state_ and then calls Sync, which acts on what changed.
 * The pin in a docked pane's caption folds it (Fold), and the pin in the out pane's caption docks
 * it back where it was in its row (Dock). One pane is out at a time: a pane going in finishes its
 * slide before the next one starts out.
 */
#include "designer/app/views/AutoHideFrame.h"

#include <wx/aui/dockart.h>
#include <wx/bookctrl.h>
#include <wx/dcbuffer.h>
#include <wx/notebook.h>
#include <wx/utils.h>

#include <algorithm>

namespace app {
namespace {

// Pixels along a strip: room before and after a tab's text, the gap between tabs, and the room
// before the first tab.
constexpr int kTabPadding = 8;
constexpr int kTabGap = 4;
constexpr int kTabStart = 4;
// Each slide tick moves a fifth of the larger of the visible and wanted extent, so a slide out
// takes five ticks of 15 ms.
constexpr int kSlideSteps = 5;
constexpr int kSlideTickMs = 15;
// While a pane is out, the pointer and the focus are sampled this often.
constexpr int kPollMs = 100;

// Top and bottom strips run along the frame's width: their tabs are found by x, and a folded
// pane's extent is its height.
bool Across(DockSide side) { return side == DockSide::kTop || side == DockSide::kBottom; }

// Only panes docked on one of the four sides can fold; the centre and any other direction give
// nothing.
std::optional<DockSide> SideOf(int direction) {
    switch (direction) {
    case wxAUI_DOCK_LEFT:
        return DockSide::kLeft;
    case wxAUI_DOCK_RIGHT:
        return DockSide::kRight;
    case wxAUI_DOCK_TOP:
        return DockSide::kTop;
    case wxAUI_DOCK_BOTTOM:
        return DockSide::kBottom;
    default:
        return std::nullopt;
    }
}

// The docking manager's pane name for the side's strip.
const char* StripName(DockSide side) {
    switch (side) {
    case DockSide::kLeft:
        return "autohide-left";
    case DockSide::kRight:
        return "autohide-right";
    case DockSide::kTop:
        return "autohide-top";
    case DockSide::kBottom:
        return "autohide-bottom";
    }
    return "";
}

// Whether window is container or lies below it among its parents; false for a null window.
bool Inside(const wxWindow* container, const wxWindow* window) {
    for (; window != nullptr; window = window->GetParent())
        if (window == container) return true;
    return false;
}

} // namespace

// The tabs of the folded panes of one side, drawn in the docking manager's caption colours;
// the tab of the pane that is out in the active ones.
class CAutoHideStrip : public wxWindow {
public:
    // The tab is looked up on every motion and enter, so passing from one tab to the next reports
    // the new pane. Leaving the strip reports no tab, and a press on a tab counts as a click on
    // it.
    CAutoHideStrip(wxWindow* parent, wxAuiManager& docking, CPaneAutoHide& owner, DockSide side)
        : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE), docking_(docking),
          owner_(owner), side_(side) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CAutoHideStrip::OnPaint, this);
        Bind(wxEVT_MOTION, [this](wxMouseEvent& e) { Point(e.GetPosition()); });
        Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& e) { Point(e.GetPosition()); });
        Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) { owner_.PointerOffTabs(); });
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
            const int tab = TabAt(Spans(), Along(e.GetPosition()));
            if (tab >= 0) owner_.ClickTab(tabs_[static_cast<size_t>(tab)].pane);
        });
    }

    // out names the pane that is out, if any; its tab is drawn in the active caption colours.
    void SetTabs(std::vector<FoldedPane> tabs, std::optional<std::string> out) {
        tabs_ = std::move(tabs);
        out_ = std::move(out);
        Refresh();
    }
    bool Empty() const { return tabs_.empty(); }

    // On a side strip the characters stand upright one under the other, as Chinese is
    // written down a narrow column.
    int Thickness() {
        // The strip's depth across its length. A top or bottom strip takes the taller of a Latin
        // and a Chinese sample. A side strip takes the taller Latin sample or the wider Chinese
        // character, since its characters are stacked. Ten pixels of margin are added.
        wxClientDC dc(this);
        dc.SetFont(CaptionFont());
        const wxSize latin = dc.GetTextExtent("Ag"), han = dc.GetTextExtent(wxString::FromUTF8("属"));
        return (Across(side_) ? std::max(latin.y, han.y) : std::max(latin.y, han.x)) + 10;
    }

    // The tab's rectangle in client coordinates, inset one pixel on both long sides; an empty
    // rectangle for a pane that has no tab on this strip.
    wxRect TabRect(const std::string& pane) const {
        const std::vector<TabSpan> spans = Spans();
        for (size_t i = 0; i < tabs_.size(); ++i) {
            if (tabs_[i].pane != pane) continue;
            const wxSize size = GetClientSize();
            return Across(side_) ? wxRect(spans[i].start, 1, spans[i].length, size.y - 2)
                                 : wxRect(1, spans[i].start, size.x - 2, spans[i].length);
        }
        return {};
    }

private:
    wxFont CaptionFont() const { return docking_.GetArtProvider()->GetFont(wxAUI_DOCKART_CAPTION_FONT); }
    int Along(const wxPoint& p) const { return Across(side_) ? p.x : p.y; }

    // Each tab's length along the strip: the text width on a top or bottom strip, the sum of the
    // characters' heights on a side strip. LayoutTabs turns these lengths into spans.
    std::vector<TabSpan> Spans() const {
        wxClientDC dc(const_cast<CAutoHideStrip*>(this));
        dc.SetFont(CaptionFont());
        std::vector<int> lengths;
        for (const FoldedPane& tab : tabs_) {
            if (Across(side_)) {
                lengths.push_back(dc.GetTextExtent(wxString(tab.caption)).x);
                continue;
            }
            int length = 0;
            for (wchar_t c : tab.caption) length += dc.GetTextExtent(wxString(c)).y;
            lengths.push_back(length);
        }
        return LayoutTabs(lengths, kTabPadding, kTabGap, kTabStart);
    }

    void Point(const wxPoint& at) {
        const int tab = TabAt(Spans(), Along(at));
        if (tab >= 0)
            owner_.PointerOnTab(tabs_[static_cast<size_t>(tab)].pane);
        else
            owner_.PointerOffTabs();
    }

    void OnPaint(wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        wxAuiDockArt* art = docking_.GetArtProvider();
        dc.SetBackground(wxBrush(art->GetColour(wxAUI_DOCKART_BACKGROUND_COLOUR)));
        dc.Clear();
        dc.SetFont(CaptionFont());
        for (size_t i = 0; i < tabs_.size(); ++i) {
            // Comparing the optional with the name gives false while no pane is out.
            const bool out = out_ == tabs_[i].pane;
            const wxRect rect = TabRect(tabs_[i].pane);
            dc.SetPen(wxPen(art->GetColour(wxAUI_DOCKART_BORDER_COLOUR)));
            dc.SetBrush(wxBrush(
                art->GetColour(out ? wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR : wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR)));
            dc.DrawRectangle(rect);
            dc.SetTextForeground(art->GetColour(out ? wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR
                                                    : wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR));
            const wxString text(tabs_[i].caption);
            if (Across(side_)) {
                dc.DrawText(text, rect.x + kTabPadding, rect.y + (rect.height - dc.GetTextExtent(text).y) / 2);
                continue;
            }
            // On a side strip each character gets its own line, centred across the tab, starting
            // the padding below the tab's top.
            int y = rect.y + kTabPadding;
            for (wchar_t c : tabs_[i].caption) {
                const wxSize extent = dc.GetTextExtent(wxString(c));
                dc.DrawText(wxString(c), rect.x + (rect.width - extent.x) / 2, y);
                y += extent.y;
            }
        }
    }

    wxAuiManager& docking_;
    CPaneAutoHide& owner_;
    DockSide side_;
    std::vector<FoldedPane> tabs_;
    std::optional<std::string> out_;
};

// The pane that is out: its border, its caption with the pin, and its window below.
class CSlideBox : public wxWindow {
public:
    // A press on the pin docks the pane back. The pin is redrawn only when the pointer enters or
    // leaves it.
    CSlideBox(wxWindow* parent, wxAuiManager& docking, CPaneAutoHide& owner)
        : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE), docking_(docking),
          owner_(owner) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CSlideBox::OnPaint, this);
        Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
            LayOut();
            e.Skip();
        });
        Bind(wxEVT_MOTION, [this](wxMouseEvent& e) { Hover(PinRect().Contains(e.GetPosition())); });
        Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) { Hover(false); });
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
            if (PinRect().Contains(e.GetPosition())) owner_.PinClicked();
        });
    }

    // The pane info is copied so that the box draws the border and caption the pane had while
    // docked; the active flag selects the active caption colours. The pane's window moves into the
    // box and is sized below the caption.
    void Host(wxWindow* content, const wxAuiPaneInfo& pane, const wxString& caption) {
        content_ = content;
        pane_ = pane;
        pane_.state |= wxAuiPaneInfo::optionActive;
        caption_ = caption;
        if (content_->GetParent() != this) content_->Reparent(this);
        LayOut();
        content_->Show();
        Refresh();
    }
    void SetCaption(const wxString& caption) {
        caption_ = caption;
        Refresh();
    }
    wxWindow* Content() const { return content_; }
    // The pane's window leaves the box.
    void Release() { content_ = nullptr; }

    // The pin button sits at the right end of the caption, one pixel from its edge and centred in
    // its height.
    wxRect PinRect() const {
        const wxRect caption = CaptionRect();
        const int button = Metric(wxAUI_DOCKART_PANE_BUTTON_SIZE);
        return wxRect(caption.GetRight() - button - 1, caption.y + (caption.height - button) / 2, button, button);
    }

private:
    int Metric(int id) const { return docking_.GetArtProvider()->GetMetric(id); }
    wxRect CaptionRect() const {
        const int border = Metric(wxAUI_DOCKART_PANE_BORDER_SIZE);
        return wxRect(border, border, GetClientSize().x - 2 * border, Metric(wxAUI_DOCKART_CAPTION_SIZE));
    }

    // The pane's window fills the box inside the border and below the caption. Its height stays at
    // zero when the box is smaller than the caption and borders.
    void LayOut() {
        if (content_ == nullptr) return;
        const int border = Metric(wxAUI_DOCKART_PANE_BORDER_SIZE);
        const wxRect caption = CaptionRect();
        const wxSize size = GetClientSize();
        content_->SetSize(border, caption.GetBottom() + 1, size.x - 2 * border,
                          std::max(0, size.y - caption.GetBottom() - 1 - border));
    }

    void Hover(bool on) {
        if (on == hover_) return;
        hover_ = on;
        RefreshRect(PinRect());
    }

    void OnPaint(wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        wxAuiDockArt* art = docking_.GetArtProvider();
        dc.SetBackground(wxBrush(art->GetColour(wxAUI_DOCKART_BACKGROUND_COLOUR)));
        dc.Clear();
        art->DrawBorder(dc, this, wxRect(wxPoint(0, 0), GetClientSize()), pane_);
        art->DrawCaption(dc, this, caption_, CaptionRect(), pane_);
        art->DrawPaneButton(dc, this, wxAUI_BUTTON_PIN, hover_ ? wxAUI_BUTTON_STATE_HOVER : wxAUI_BUTTON_STATE_NORMAL,
                            PinRect(), pane_);
    }

    wxAuiManager& docking_;
    CPaneAutoHide& owner_;
    wxWindow* content_ = nullptr;
    wxAuiPaneInfo pane_;
    wxString caption_;
    bool hover_ = false;
};

// Only captioned panes docked on a side, not toolbars, get a pin and can fold. Their windows are
// remembered by pane name, because a folded pane is detached from the docking manager and its
// window must be found again.
CPaneAutoHide::CPaneAutoHide(wxFrame& frame, wxAuiManager& docking) : frame_(frame), docking_(docking) {
    wxAuiPaneInfoArray& panes = docking_.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        wxAuiPaneInfo& pane = panes.Item(i);
        if (pane.IsToolbar() || !pane.HasCaption() || !SideOf(pane.dock_direction)) continue;
        pane.PinButton(true);
        const std::string name = pane.name.utf8_string();
        windows_[name] = pane.window;
        // A folded pane's tab follows the page on top, as the caption does.
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(pane.window)) {
            books_[book] = name;
            book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CPaneAutoHide::OnBookPage, this);
        }
    }
    // The panel is a hidden child of the frame that clips the box: its size is how far the pane is
    // out, while the box keeps the pane's full size.
    panel_ = new wxWindow(&frame_, wxID_ANY);
    panel_->Hide();
    box_ = new CSlideBox(panel_, docking_, *this);
    // Escape in the out pane gives the keyboard back to the frame and sends the pane in.
    panel_->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() != WXK_ESCAPE) {
            e.Skip();
            return;
        }
        ReturnFocus();
        state_.SlideIn();
        Sync();
    });
    frame_.Bind(wxEVT_SIZE, &CPaneAutoHide::OnFrameSize, this);
    docking_.Bind(wxEVT_AUI_PANE_BUTTON, &CPaneAutoHide::OnPaneButton, this);
    delay_.Bind(wxEVT_TIMER, &CPaneAutoHide::OnDelay, this);
    poll_.Bind(wxEVT_TIMER, &CPaneAutoHide::OnPoll, this);
    slide_.Bind(wxEVT_TIMER, &CPaneAutoHide::OnSlide, this);
}

// The timers are stopped first so that no tick arrives during destruction. The handlers bound on
// the docking manager, the frame and the book controls are removed, since those objects are not
// owned here.
CPaneAutoHide::~CPaneAutoHide() {
    delay_.Stop();
    poll_.Stop();
    slide_.Stop();
    docking_.Unbind(wxEVT_AUI_PANE_BUTTON, &CPaneAutoHide::OnPaneButton, this);
    frame_.Unbind(wxEVT_SIZE, &CPaneAutoHide::OnFrameSize, this);
    for (const auto& [book, name] : books_) book->Unbind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CPaneAutoHide::OnBookPage, this);
}

void CPaneAutoHide::OnFrameSize(wxSizeEvent& event) {
    // Skipped so that the docking manager still lays the frame out. While a pane is out, its panel
    // is placed again afterwards, because FullRect depends on the strip's place and the frame's
    // client size.
    event.Skip();
    // The docking manager lays the strips out first.
    if (shown_) frame_.CallAfter([this] { Place(); });
}

// Follows the page shown in a folded book control: its tab takes the page's title, and so does the
// box caption if that pane is out. Page changes in a docked book, and changes that report no
// selection, are ignored.
void CPaneAutoHide::OnBookPage(wxBookCtrlEvent& event) {
    event.Skip();
    auto* book = dynamic_cast<wxBookCtrlBase*>(event.GetEventObject());
    const auto it = books_.find(book);
    if (it == books_.end() || !state_.IsFolded(it->second) || event.GetSelection() == wxNOT_FOUND) return;
    const wxString caption = book->GetPageText(static_cast<size_t>(event.GetSelection()));
    state_.SetCaption(it->second, caption.ToStdWstring());
    if (shown_ == it->second) box_->SetCaption(caption);
    UpdateStrips();
}

wxWindow* CPaneAutoHide::Strip(DockSide side) const { return strips_[static_cast<size_t>(side)]; }

void CPaneAutoHide::SetDelays(int hoverMs, int leaveMs) {
    hoverMs_ = hoverMs;
    leaveMs_ = leaveMs;
}

// Only the pin button is handled here; any other button goes on to the docking manager.
void CPaneAutoHide::OnPaneButton(wxAuiManagerEvent& event) {
    if (event.GetButton() != wxAUI_BUTTON_PIN || event.GetPane() == nullptr) {
        event.Skip();
        return;
    }
    // The manager is still handling the click; the pane leaves it afterwards.
    const std::string name = event.GetPane()->name.utf8_string();
    frame_.CallAfter([this, name] { Fold(name); });
}

// A strip is made on the first use of its side. It is a fixed, captionless docked pane of the
// strip's thickness in layer 2, so the docking manager puts it outside panes of lower layers. It
// is added hidden and shown once it has a tab.
CAutoHideStrip* CPaneAutoHide::StripFor(DockSide side) {
    CAutoHideStrip*& strip = strips_[static_cast<size_t>(side)];
    if (strip != nullptr) return strip;
    strip = new CAutoHideStrip(&frame_, docking_, *this, side);
    const int thickness = strip->Thickness();
    wxAuiPaneInfo pane = wxAuiPaneInfo()
                             .Name(StripName(side))
                             .CaptionVisible(false)
                             .PaneBorder(false)
                             .Gripper(false)
                             .Floatable(false)
                             .Movable(false)
                             .CloseButton(false)
                             .DockFixed()
                             .Layer(2);
    if (Across(side))
        pane.BestSize(-1, thickness).MinSize(-1, thickness);
    else
        pane.BestSize(thickness, -1).MinSize(thickness, -1);
    switch (side) {
    case DockSide::kLeft:
        pane.Left();
        break;
    case DockSide::kRight:
        pane.Right();
        break;
    case DockSide::kTop:
        pane.Top();
        break;
    case DockSide::kBottom:
        pane.Bottom();
        break;
    }
    docking_.AddPane(strip, pane.Hide());
    return strip;
}

// Fails without change for an unknown, hidden, floating or non-side pane, and when state_ refuses
// the fold. The pane's docked info is kept so that Dock can restore it.
bool CPaneAutoHide::Fold(const std::string& name) {
    wxAuiPaneInfo& pane = docking_.GetPane(wxString::FromUTF8(name));
    const auto window = windows_.find(name);
    if (!pane.IsOk() || window == windows_.end() || !pane.IsShown() || !pane.IsDocked()) return false;
    const std::optional<DockSide> side = SideOf(pane.dock_direction);
    if (!side || !state_.Fold(name, *side, pane.caption.ToStdWstring())) return false;
    docked_[name] = pane;
    // Panes folded from the row before count as its neighbours still.
    std::vector<std::pair<std::string, RowPlace>> earlier;
    for (const FoldedPane& f : state_.Tabs(*side)) {
        const wxAuiPaneInfo& was = docked_[f.pane];
        if (f.pane != name && was.dock_direction == pane.dock_direction && was.dock_layer == pane.dock_layer &&
            was.dock_row == pane.dock_row)
            earlier.emplace_back(f.pane, places_[f.pane]);
    }
    // Records where the pane stood among the row's docked panes and its earlier folded neighbours,
    // so that Dock can restore the order.
    places_[name] = PlaceInRow(RowWithFolded(RowOf(pane), earlier), name);
    // The extent across the strip is kept: the height of a top or bottom pane, the width of a side
    // pane. It sizes the slid-out box, and the docked pane when it returns.
    const wxSize size = window->second->GetSize();
    extent_[name] = Across(*side) ? size.y : size.x;
    // The window is detached and hidden, not destroyed; windows_ still holds it.
    docking_.DetachPane(window->second);
    window->second->Hide();
    CAutoHideStrip* strip = StripFor(*side);
    docking_.GetPane(strip).Show();
    UpdateStrips();
    docking_.Update();
    Sync();
    return true;
}

// A pane that is out is taken in at once, with no slide, because its window goes back into the
// dock.
bool CPaneAutoHide::Dock(const std::string& name) {
    const FoldedPane* folded = state_.Find(name);
    if (folded == nullptr) return false;
    const std::wstring caption = folded->caption;
    state_.Dock(name);
    if (shown_ == name) {
        slide_.Stop();
        visible_ = target_ = 0;
        FinishRetract();
    }
    wxWindow* window = windows_[name];
    // The window leaves the slide box for the frame before the docking manager takes it.
    window->Reparent(&frame_);
    wxAuiPaneInfo pane = docked_[name];
    // The caption is the one state_ holds, which may have followed a book page while the pane was
    // folded.
    pane.Caption(wxString(caption)).Show();
    // Back between the panes it lay between: the docking manager keeps a row in the order
    // of the panes' positions, and those behind it have moved up meanwhile.
    const std::vector<std::string> order = ReturnOrder(places_[name], RowOf(pane), name);
    // Each pane in the order, the returning one included, gets its index as its dock position. For
    // example, the order B, A, C with A returning gives B 0, A 1 and C 2.
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == name)
            pane.dock_pos = static_cast<int>(i);
        else
            docking_.GetPane(wxString::FromUTF8(order[i])).dock_pos = static_cast<int>(i);
    }
    // As wide (high) as it was, should its row have to be made anew.
    if (const auto extent = extent_.find(name); extent != extent_.end()) {
        if (pane.dock_direction == wxAUI_DOCK_TOP || pane.dock_direction == wxAUI_DOCK_BOTTOM)
            pane.best_size.y = extent->second;
        else
            pane.best_size.x = extent->second;
    }
    docking_.AddPane(window, pane);
    window->Show();
    UpdateStrips();
    docking_.Update();
    Sync();
    return true;
}

// Each existing strip shows state_'s tabs for its side and marks the out pane. A strip without
// tabs is hidden and one with tabs is shown; the docking manager lays out again only when that
// changes.
void CPaneAutoHide::UpdateStrips() {
    for (DockSide side : {DockSide::kLeft, DockSide::kRight, DockSide::kTop, DockSide::kBottom}) {
        CAutoHideStrip* strip = strips_[static_cast<size_t>(side)];
        if (strip == nullptr) continue;
        strip->SetTabs(state_.Tabs(side), state_.Out());
        wxAuiPaneInfo& pane = docking_.GetPane(strip);
        if (pane.IsShown() == strip->Empty()) {
            pane.Show(!strip->Empty());
            docking_.Update();
        }
    }
}

void CPaneAutoHide::PointerOnTab(const std::string& pane) {
    state_.PointerOnTab(pane);
    Sync();
}

void CPaneAutoHide::PointerOffTabs() {
    state_.PointerOffTabs();
    Sync();
}

void CPaneAutoHide::ClickTab(const std::string& pane) {
    state_.ClickTab(pane);
    Sync();
}

void CPaneAutoHide::PinClicked() {
    if (const std::optional<std::string> out = shown_) frame_.CallAfter([this, out] { Dock(*out); });
}

// The delay elapsed. armed_ is cleared so that the next Sync arms a timer anew, even when state_
// asks for the same kind again.
void CPaneAutoHide::OnDelay(wxTimerEvent&) {
    armed_ = {AutoHidePanes::Timer::kNone, std::nullopt};
    state_.TimerElapsed();
    Sync();
}

// While a pane is out: is the pointer over it or its tab, and where is the keyboard?
void CPaneAutoHide::OnPoll(wxTimerEvent&) {
    // Nothing is watched while no pane is out.
    if (!state_.Out()) return;
    const wxPoint pointer = wxGetMousePosition();
    // A pressed left button counts as over, so a drag that leaves the pane does not send it in.
    const bool over = (panel_->IsShown() && panel_->GetScreenRect().Contains(pointer)) ||
                      TabOnScreen(*state_.Out()).Contains(pointer) || wxGetMouseState().LeftIsDown();
    state_.PointerOverOut(over);
    // The keyboard in another program or a menu says nothing about the pane.
    const wxWindow* focus = wxWindow::FindFocus();
    // Focus inside the panel holds the pane out, and focus elsewhere in this frame lets it go.
    // With no focus, or focus in another top-level window, state_'s record stays as it was.
    if (focus != nullptr && Inside(panel_, focus))
        state_.FocusInOut(true);
    else if (focus != nullptr && wxGetTopLevelParent(const_cast<wxWindow*>(focus)) == &frame_)
        state_.FocusInOut(false);
    Sync();
    // When no slide is running, the panel is placed again so that it follows the strip if the
    // layout moved.
    if (shown_ && visible_ == target_) Place();
}

void CPaneAutoHide::Sync() {
    // The delay timer restarts only when the kind of timer due or the hovered pane changes, so
    // repeated calls do not push the delay back.
    const std::pair<AutoHidePanes::Timer, std::optional<std::string>> due{state_.Due(), state_.Hovered()};
    if (due != armed_) {
        armed_ = due;
        delay_.Stop();
        if (due.first == AutoHidePanes::Timer::kHover) delay_.StartOnce(hoverMs_);
        if (due.first == AutoHidePanes::Timer::kLeave) delay_.StartOnce(leaveMs_);
    }
    const std::optional<std::string>& out = state_.Out();
    // When state_ wants another pane out, or none, the shown pane slides in first. When none is
    // shown, the wanted pane starts out.
    if (out != shown_) {
        if (shown_) {
            // Back first; the next pane follows once this one is in.
            if (target_ != 0) {
                // Focus leaves a pane before it hides, so the keyboard is not left in a hidden
                // window.
                if (Inside(panel_, wxWindow::FindFocus())) ReturnFocus();
                target_ = 0;
                slide_.Start(kSlideTickMs);
            }
        } else if (out) {
            Extend(*out);
        }
    } else if (shown_ && target_ == 0) {
        target_ = Across(state_.Find(*shown_)->side) ? FullRect(*shown_).height : FullRect(*shown_).width;
        slide_.Start(kSlideTickMs);
    }
    // The poll runs only while a pane is out.
    if (out && !poll_.IsRunning()) poll_.Start(kPollMs);
    if (!out && poll_.IsRunning()) poll_.Stop();
    UpdateStrips();
}

// The names of the shown, docked panes in like's row (same direction, layer and row), ordered by
// dock position; toolbars and strips are left out. The sort is stable, so equal positions keep the
// docking manager's order.
std::vector<std::string> CPaneAutoHide::RowOf(const wxAuiPaneInfo& like) const {
    std::vector<std::pair<int, std::string>> row;
    const wxAuiPaneInfoArray& panes = docking_.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        const wxAuiPaneInfo& pane = panes.Item(i);
        if (!pane.IsShown() || !pane.IsDocked() || pane.IsToolbar() || pane.dock_direction != like.dock_direction ||
            pane.dock_layer != like.dock_layer || pane.dock_row != like.dock_row ||
            std::find(strips_.begin(), strips_.end(), pane.window) != strips_.end())
            continue;
        row.emplace_back(pane.dock_pos, pane.name.utf8_string());
    }
    std::stable_sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (auto& [position, name] : row) names.push_back(std::move(name));
    return names;
}

// The fully out box in frame client coordinates, against the strip's inner edge and as long as the
// strip. Its extent is the remembered one, at least 100 and at most three fifths of the client
// extent, or 200 when none is remembered. With a client width of 1000, 700 gives 600 and 50 gives
// 100.
wxRect CPaneAutoHide::FullRect(const std::string& name) const {
    const FoldedPane* folded = state_.Find(name);
    if (folded == nullptr) return {};
    const CAutoHideStrip* strip = strips_[static_cast<size_t>(folded->side)];
    const wxRect edge = strip->GetRect();
    const wxSize client = frame_.GetClientSize();
    const auto it = extent_.find(name);
    const int wanted = it != extent_.end() ? it->second : 200;
    const int across = std::clamp(wanted, 100, std::max(100, (Across(folded->side) ? client.y : client.x) * 3 / 5));
    switch (folded->side) {
    case DockSide::kLeft:
        return {edge.GetRight() + 1, edge.y, across, edge.height};
    case DockSide::kRight:
        return {edge.x - across, edge.y, across, edge.height};
    case DockSide::kTop:
        return {edge.x, edge.GetBottom() + 1, edge.width, across};
    case DockSide::kBottom:
        return {edge.x, edge.y - across, edge.width, across};
    }
    return {};
}

// Starts the slide out from a one-pixel sliver. The box takes the pane's window at full size and
// the panel is raised above the frame's other windows. The keyboard moves in only when state_ says
// the out pane has focus.
void CPaneAutoHide::Extend(const std::string& name) {
    const FoldedPane* folded = state_.Find(name);
    if (folded == nullptr) return;
    shown_ = name;
    box_->Host(windows_[name], docked_[name], wxString(folded->caption));
    visible_ = 0;
    const wxRect full = FullRect(name);
    target_ = Across(folded->side) ? full.height : full.width;
    Place();
    panel_->Show();
    panel_->Raise();
    if (state_.OutHasFocus()) box_->Content()->SetFocus();
    slide_.Start(kSlideTickMs);
}

// The panel shows visible_ pixels of the box from the strip's edge.
void CPaneAutoHide::Place() {
    if (!shown_) return;
    const FoldedPane* folded = state_.Find(*shown_);
    if (folded == nullptr) return;
    const wxRect full = FullRect(*shown_);
    // The panel is kept at least one pixel wide, never empty.
    const int shown = std::max(visible_, 1);
    wxRect panel;
    wxPoint box;
    // On the left and top the box is moved back so that its far edge shows first, as if it came
    // from under the strip; a left box 300 wide with 60 visible sits at x -240. On the right and
    // bottom the box stays at the panel's origin and the panel moves instead.
    switch (folded->side) {
    case DockSide::kLeft:
        panel = {full.x, full.y, shown, full.height};
        box = {shown - full.width, 0};
        break;
    case DockSide::kRight:
        panel = {full.GetRight() + 1 - shown, full.y, shown, full.height};
        break;
    case DockSide::kTop:
        panel = {full.x, full.y, full.width, shown};
        box = {0, shown - full.height};
        break;
    case DockSide::kBottom:
        panel = {full.x, full.GetBottom() + 1 - shown, full.width, shown};
        break;
    }
    // Sizes are set only when they differ, so an unchanged place causes no resize.
    if (panel_->GetRect() != panel) panel_->SetSize(panel);
    const wxRect boxRect(box, full.GetSize());
    if (box_->GetRect() != boxRect) box_->SetSize(boxRect);
}

// Each tick moves visible_ toward target_ by a fifth of the larger of the two, at least one pixel.
// Going out to 300 gives 60, 120 … 300. Going in from 300, the steps shrink with what is left:
// 240, 192, 154 … and the last pixels go one at a time.
void CPaneAutoHide::OnSlide(wxTimerEvent&) {
    const int step = std::max(1, std::max(target_, visible_) / kSlideSteps);
    visible_ = visible_ < target_ ? std::min(target_, visible_ + step) : std::max(target_, visible_ - step);
    Place();
    if (visible_ != target_) return;
    slide_.Stop();
    // Once fully in, the panel hides, and a pane that state_ wanted out meanwhile starts its
    // slide.
    if (visible_ != 0) return;
    FinishRetract();
    if (state_.Out()) Extend(*state_.Out());
    UpdateStrips();
}

// The pane's window is hidden and released, but it stays a child of the box until Host or Dock
// moves it.
void CPaneAutoHide::FinishRetract() {
    panel_->Hide();
    if (wxWindow* content = box_->Content()) content->Hide();
    box_->Release();
    shown_.reset();
}

void CPaneAutoHide::ReturnFocus() { frame_.SetFocus(); }

// The out pane, only once its slide is over and it shows at full extent; nothing during a slide or
// while no pane is out.
std::optional<std::string> CPaneAutoHide::FullyOut() const {
    if (!shown_ || !panel_->IsShown() || visible_ == 0 || visible_ != target_) return std::nullopt;
    return shown_;
}

// The tab's rectangle in screen coordinates; empty when the pane is not folded or its strip is not
// on screen.
wxRect CPaneAutoHide::TabOnScreen(const std::string& pane) const {
    const FoldedPane* folded = state_.Find(pane);
    if (folded == nullptr) return {};
    const CAutoHideStrip* strip = strips_[static_cast<size_t>(folded->side)];
    if (strip == nullptr || !strip->IsShownOnScreen()) return {};
    const wxRect rect = strip->TabRect(pane);
    return wxRect(strip->ClientToScreen(rect.GetPosition()), rect.GetSize());
}

// The pin's place on screen, only while a pane is fully out.
wxRect CPaneAutoHide::PinOnScreen() const {
    if (!FullyOut()) return {};
    const wxRect rect = box_->PinRect();
    return wxRect(box_->ClientToScreen(rect.GetPosition()), rect.GetSize());
}

} // namespace app
