/*
 * Keeps the folded panes in one vector in folding order, plus the slide-out state: the pane that
 * is out, the hovered tab, and whether the out pane holds the keyboard or has the pointer over it.
 * Each pointer, click and focus event only updates these fields, and Due derives the timer from
 * them, so TimerElapsed acts on whatever Due says when the timer runs out. The free functions
 * remember a folded pane's row neighbours to put it back, and they lay out and hit-test tab
 * strips.
 */
#include "designer/app/AutoHidePanes.h"

#include <algorithm>

namespace app {

// Folding any pane first slides back whatever pane is out.
bool AutoHidePanes::Fold(const std::string& pane, DockSide side, const std::wstring& caption) {
    if (IsFolded(pane)) return false;
    SlideIn();
    folded_.push_back({pane, side, caption});
    return true;
}

// Slides the pane in when it is out and clears it as the hovered tab before erasing it, so neither
// out_ nor hovered_ can name a pane that is no longer folded and Due cannot report a timer for it.
bool AutoHidePanes::Dock(const std::string& pane) {
    const auto it = std::find_if(folded_.begin(), folded_.end(), [&](const FoldedPane& f) { return f.pane == pane; });
    if (it == folded_.end()) return false;
    if (out_ == pane) SlideIn();
    if (hovered_ == pane) hovered_.reset();
    folded_.erase(it);
    return true;
}

bool AutoHidePanes::IsFolded(const std::string& pane) const { return Find(pane) != nullptr; }

// The pointer points into folded_, so it is valid only until the next Fold or Dock changes the
// vector.
const FoldedPane* AutoHidePanes::Find(const std::string& pane) const {
    const auto it = std::find_if(folded_.begin(), folded_.end(), [&](const FoldedPane& f) { return f.pane == pane; });
    return it != folded_.end() ? &*it : nullptr;
}

std::vector<FoldedPane> AutoHidePanes::Tabs(DockSide side) const {
    std::vector<FoldedPane> tabs;
    for (const FoldedPane& f : folded_)
        if (f.side == side) tabs.push_back(f);
    return tabs;
}

// Changes nothing when the pane is not folded.
void AutoHidePanes::SetCaption(const std::string& pane, const std::wstring& caption) {
    for (FoldedPane& f : folded_)
        if (f.pane == pane) f.caption = caption;
}

// Hovering wins over leaving: with A out and the pointer resting on B's tab, kHover is due. kLeave
// needs a pane out with neither the keyboard nor the pointer.
AutoHidePanes::Timer AutoHidePanes::Due() const {
    if (hovered_) return Timer::kHover;
    if (out_ && !focused_ && !pointerOver_) return Timer::kLeave;
    return Timer::kNone;
}

// Resting on the out pane's own tab counts as the pointer being over that pane, which cancels a
// running leave timer. Any other folded tab becomes the hovered one and replaces the previous one.
void AutoHidePanes::PointerOnTab(const std::string& pane) {
    if (!IsFolded(pane)) return;
    if (out_ == pane) {
        hovered_.reset();
        pointerOver_ = true;
        return;
    }
    hovered_ = pane;
}

void AutoHidePanes::PointerOffTabs() { hovered_.reset(); }

// Only a pane that is out and holds the keyboard is sent back. A pane the pointer brought out,
// which has no focus, is slid out again, this time with the keyboard.
void AutoHidePanes::ClickTab(const std::string& pane) {
    if (!IsFolded(pane)) return;
    hovered_.reset();
    if (out_ == pane && focused_) {
        SlideIn();
        return;
    }
    SlideOut(pane, true);
}

// Ignored while nothing is out, so pointerOver_ stays false then.
void AutoHidePanes::PointerOverOut(bool over) {
    if (out_) pointerOver_ = over;
}

// Losing the keyboard sends the pane back only if it had the keyboard, so a pane the pointer
// brought out stays.
void AutoHidePanes::FocusInOut(bool inside) {
    if (!out_) return;
    if (inside)
        focused_ = true;
    else if (focused_)
        SlideIn();
}

// Due is checked again when the timer runs out, so a timer whose reason has gone does nothing.
void AutoHidePanes::TimerElapsed() {
    switch (Due()) {
    case Timer::kHover: {
        // The name is copied because SlideOut takes a reference, and resetting hovered_ would
        // destroy the string it refers to.
        const std::string pane = *hovered_;
        hovered_.reset();
        SlideOut(pane, false);
        break;
    }
    case Timer::kLeave:
        SlideIn();
        break;
    case Timer::kNone:
        break;
    }
}

// hovered_ is left as it is, so a hover on another tab can still bring its pane out.
void AutoHidePanes::SlideIn() {
    out_.reset();
    focused_ = false;
    pointerOver_ = false;
}

void AutoHidePanes::SlideOut(const std::string& pane, bool focus) {
    out_ = pane;
    focused_ = focus;
    // It comes out under the pointer, at its tab.
    pointerOver_ = true;
}

// A pane that is not in the row gets an empty place, with no neighbours before or after it.
RowPlace PlaceInRow(const std::vector<std::string>& row, const std::string& pane) {
    RowPlace place;
    const auto at = std::find(row.begin(), row.end(), pane);
    if (at == row.end()) return place;
    place.before.assign(row.begin(), at);
    place.after.assign(at + 1, row.end());
    return place;
}

// The pane is removed first, so a copy already in the row counts once. The neighbours before it
// are searched nearest first, then those after it. If none remains, it goes back to its old index,
// capped at the row's size: with before {A, B} and the row {C}, min(2, 1) = 1 gives {C, P}.
std::vector<std::string> ReturnOrder(const RowPlace& place, const std::vector<std::string>& row, const std::string& pane) {
    std::vector<std::string> order;
    for (const std::string& name : row)
        if (name != pane) order.push_back(name);
    const auto in = [&order](const std::string& name) { return std::find(order.begin(), order.end(), name); };
    for (auto it = place.before.rbegin(); it != place.before.rend(); ++it)
        if (const auto found = in(*it); found != order.end()) {
            order.insert(found + 1, pane);
            return order;
        }
    for (const std::string& name : place.after)
        if (const auto found = in(name); found != order.end()) {
            order.insert(found, pane);
            return order;
        }
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(std::min(place.before.size(), order.size())), pane);
    return order;
}

// Panes are put back one at a time, so a later pane can land beside one put back earlier.
std::vector<std::string> RowWithFolded(std::vector<std::string> row,
                                       const std::vector<std::pair<std::string, RowPlace>>& folded) {
    for (const auto& [pane, place] : folded) row = ReturnOrder(place, row, pane);
    return row;
}

// A negative text length counts as 0. With lengths {30, 0, 12}, padding 6, gap 2 and start 4, the
// tabs are 42 wide at 4, 12 wide at 48 and 24 wide at 62.
std::vector<TabSpan> LayoutTabs(const std::vector<int>& textLengths, int padding, int gap, int start) {
    std::vector<TabSpan> tabs;
    int at = start;
    for (int length : textLengths) {
        const int span = std::max(length, 0) + 2 * padding;
        tabs.push_back({at, span});
        at += span + gap;
    }
    return tabs;
}

// Each tab covers the half-open range [start, start + length), so a position in a gap or past the
// last tab gives -1.
int TabAt(const std::vector<TabSpan>& tabs, int position) {
    for (size_t i = 0; i < tabs.size(); ++i)
        if (position >= tabs[i].start && position < tabs[i].start + tabs[i].length) return static_cast<int>(i);
    return -1;
}

} // namespace app
