#pragma once
// Docking panes folded away: the pin on a pane's caption folds the pane into a tab on the
// side of the frame it was docked on, and the pin on it docks it again. Pointing at a tab
// for a moment, or clicking it, slides its pane out over the labels; at most one pane is
// out. A pane the pointer brought out slides back a moment after the pointer has left it
// and its tab; a pane that holds the keyboard stays out until the focus goes elsewhere in
// the frame (or its tab is clicked again). The moments are timers the window runs: this
// class says which one is due and is told when it has run out. Nothing is stored.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

enum class DockSide { kLeft, kRight, kTop, kBottom };

struct FoldedPane {
    std::string pane; // the docking manager's name of the pane
    DockSide side;
    std::wstring caption;
};

class AutoHidePanes {
public:
    enum class Timer { kNone, kHover, kLeave };

    // The pane becomes the last tab of its side; false when it is folded already.
    bool Fold(const std::string& pane, DockSide side, const std::wstring& caption);
    // The pane leaves its side (it slides back first when it is out); false when it was not
    // folded.
    bool Dock(const std::string& pane);
    bool IsFolded(const std::string& pane) const;
    const FoldedPane* Find(const std::string& pane) const;
    // The tabs of a side, in folding order.
    std::vector<FoldedPane> Tabs(DockSide side) const;
    void SetCaption(const std::string& pane, const std::wstring& caption);

    // The pane that is out, if any, and whether it holds the keyboard.
    const std::optional<std::string>& Out() const { return out_; }
    bool OutHasFocus() const { return focused_; }
    // The timer the window should run now: kHover while the pointer rests on the tab of a
    // pane that is not out, kLeave while the pane that is out has neither the pointer nor
    // the keyboard, else kNone. The window starts it afresh whenever Due() or Hovered()
    // changes.
    Timer Due() const;
    const std::optional<std::string>& Hovered() const { return hovered_; }

    // The pointer came onto a tab, or left the tabs.
    void PointerOnTab(const std::string& pane);
    void PointerOffTabs();
    // A click on a tab: its pane comes out with the keyboard; a click on the tab of the pane
    // that is out and holds the keyboard sends it back.
    void ClickTab(const std::string& pane);
    // Whether the pointer is over the pane that is out or over its tab.
    void PointerOverOut(bool over);
    // Whether the keyboard is in the pane that is out. Losing it to another window of the
    // frame sends the pane back.
    void FocusInOut(bool inside);
    // The timer that was due has run out.
    void TimerElapsed();
    // The pane that is out goes back at once (Escape, a click on the labels).
    void SlideIn();

private:
    void SlideOut(const std::string& pane, bool focus);

    std::vector<FoldedPane> folded_;
    std::optional<std::string> out_;
    std::optional<std::string> hovered_; // a tab under the pointer whose pane is not out
    bool focused_ = false;
    bool pointerOver_ = false;
};

// A folded pane's place among the panes of its dock row (in their order there): the
// panes before it, nearest last, and after it, nearest first.
struct RowPlace {
    std::vector<std::string> before;
    std::vector<std::string> after;
};
RowPlace PlaceInRow(const std::vector<std::string>& row, const std::string& pane);
// The row's order with the pane back in it: after the nearest pane that was before it and
// is still in the row, else before the nearest one that was after it, else where it was
// counted from the row's start (at most its end). The others keep their order.
std::vector<std::string> ReturnOrder(const RowPlace& place, const std::vector<std::string>& row, const std::string& pane);
// The row with the panes folded from it before put back, in the order they were folded:
// a pane folded next keeps them as its neighbours.
std::vector<std::string> RowWithFolded(std::vector<std::string> row,
                                       const std::vector<std::pair<std::string, RowPlace>>& folded);

// Where the tabs of a strip lie: each tab is its text's length plus padding on both ends,
// one after the other with a gap, from offset start. Returns (start, length) per tab.
struct TabSpan {
    int start;
    int length;
};
std::vector<TabSpan> LayoutTabs(const std::vector<int>& textLengths, int padding, int gap, int start);
// The tab at position along the strip, or -1.
int TabAt(const std::vector<TabSpan>& tabs, int position);

} // namespace app
