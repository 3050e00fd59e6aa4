#pragma once
// A colour button's drop-down: a small window under the button with the palette's cells,
// the automatic entry where the button offers one ("无", "默认"), a swatch for each colour
// (its tip names the colour) and "其他...". The pointer or the keyboard (arrows, Home,
// End, Enter or Space) chooses a cell; Escape or a click outside closes it without a
// choice.

#include <wx/popupwin.h>

#include <functional>
#include <optional>

#include "designer/dialogs/ColourPalette.h"

namespace dialogs {

class CColourPopup : public wxPopupTransientWindow {
public:
    // Told once, when the window has closed: the choice, or nothing.
    using Closed = std::function<void(std::optional<PaletteChoice>)>;

    // current: the button's colour, marked and where the keyboard starts.
    CColourPopup(wxWindow* parent, ColourPalette palette, int32_t current, Closed closed);

    // Shown under the button (at its right on a vertical toolbar), kept on the screen.
    void ShowFor(const wxRect& buttonOnScreen, bool verticalBar);

    const ColourPalette& Palette() const { return palette_; }
    // Where a cell lies on the screen, and the cell the keyboard is on.
    wxRect CellOnScreen(int cell) const;
    int Focused() const { return focused_; }
    // The window the cells are drawn in: it has the pointer, the keyboard and the tips.
    wxWindow* Cells() const { return cells_; }

private:
    void OnDismiss() override;
    void OnKey(wxKeyEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void Focus(int cell);
    void Finish(std::optional<PaletteChoice> choice);

    ColourPalette palette_;
    // The cells are drawn in a child that takes the keyboard: the toolkit sends the keys
    // to the window that has the focus in the drop-down while it is open.
    wxWindow* cells_ = nullptr;
    PaletteLayout layout_;
    std::optional<int> marked_; // the cell of the button's colour
    int focused_ = 0;
    int tipCell_ = -1;
    Closed closed_;
    bool finished_ = false;
};

} // namespace dialogs
