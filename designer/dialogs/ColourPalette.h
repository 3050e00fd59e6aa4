#pragma once
// A colour button's drop-down without its window: its cells in order (the automatic entry
// where the button has one, the palette's colours in rows, "其他..."), the name of each,
// where the keyboard moves, what a choice sets and where the cells lie.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dialogs {

// A stored colour (red in the low byte) as the property pane writes it: "#RRGGBB".
std::wstring ColourName(int32_t stored);

// The entry above the swatches: its label ("无", "默认"), the colour choosing it gives,
// and the colour it shows beside the label (-1: none, only the label).
struct AutomaticCell {
    std::wstring label;
    int32_t colour = -1;
    int32_t shown = -1;
};

enum class PaletteCellKind { kAutomatic, kColour, kOther };

struct PaletteCell {
    PaletteCellKind kind;
    int32_t colour;     // the stored colour; the automatic entry's; unused for "其他..."
    std::wstring text;  // the automatic entry's label, "其他...", or the colour's name (its tip)
    int32_t shown = -1; // the automatic entry's swatch, -1 for none
};

enum class PaletteKey { kLeft, kRight, kUp, kDown, kHome, kEnd };

// What a choice asks of the button: this colour, or the colour dialog.
struct PaletteChoice {
    bool askDialog = false;
    int32_t colour = 0;
    friend bool operator==(const PaletteChoice&, const PaletteChoice&) = default;
};

struct PaletteRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PaletteRect&, const PaletteRect&) = default;
};

// What the cells' sizes come from: the height of a line of the window's font and the
// widest of the texts (the automatic entry's label and "其他...") in it.
struct PaletteMetrics {
    int lineHeight = 0;
    int textWidth = 0;
};

struct PaletteLayout {
    int width = 0, height = 0;
    std::vector<PaletteRect> cells; // by cell index
    // The automatic entry's swatch, left in its row; empty where it shows none.
    PaletteRect automaticSwatch;
};

class ColourPalette {
public:
    static constexpr int kMargin = 4;

    // colours: the swatches in reading order, columns to a row.
    ColourPalette(std::optional<AutomaticCell> automatic, const std::vector<int32_t>& colours, int columns);

    const std::vector<PaletteCell>& Cells() const { return cells_; }
    int Columns() const { return columns_; }
    // The cell that shows this colour: the automatic entry for its colour, a palette
    // colour's swatch; nothing for a colour the palette lacks (one from the colour dialog).
    std::optional<int> CellOf(int32_t colour) const;
    // Where the keyboard starts: the cell of the button's colour, else the first swatch.
    int StartCell(int32_t colour) const;
    // Arrows move within the rows of swatches; up from the first row reaches the
    // automatic entry, down from the last row "其他..."; left and right step through every
    // cell in order. A move past the first or the last cell stays where it is.
    int Move(int from, PaletteKey key) const;
    PaletteChoice Choose(int cell) const;

    // The swatches are squares a line high (at least 18 pixels) in rows; the automatic
    // entry and "其他..." are rows of the whole width, a line and some space high.
    PaletteLayout LayOut(const PaletteMetrics& metrics) const;
    // The cell at a point of the window, or nothing.
    static std::optional<int> HitTest(const PaletteLayout& layout, int x, int y);

private:
    bool HasAutomatic() const { return cells_.front().kind == PaletteCellKind::kAutomatic; }
    int FirstSwatch() const { return HasAutomatic() ? 1 : 0; }
    int SwatchCount() const { return static_cast<int>(cells_.size()) - FirstSwatch() - 1; }
    int SwatchRows() const { return (SwatchCount() + columns_ - 1) / columns_; }
    bool IsSwatch(int cell) const;

    int columns_;
    std::vector<PaletteCell> cells_;
};

} // namespace dialogs
