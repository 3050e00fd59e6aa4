#pragma once
// The colour buttons' drop-down without its window: its cells in order ("无" where the
// button offers no colour, the 32 colours of the palette in rows of eight, "其他..."),
// the name of each, where the keyboard moves, what a choice sets and where the cells lie.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The four colour buttons of the font toolbar.
bool IsColourButton(int command);
// "无" is offered where no colour is a colour: the text background and the fill.
bool OffersNoColour(int command);

// A stored colour (red in the low byte) as the property pane writes it: "#RRGGBB".
std::wstring ColourName(int32_t stored);

enum class PaletteCellKind { kNone, kColour, kOther };

struct PaletteCell {
    PaletteCellKind kind;
    int32_t colour;    // the stored colour; kNoColour for "无"; unused for "其他..."
    std::wstring text; // "无", "其他...", or the colour's name (its tip)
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
    friend bool operator==(const PaletteRect&, const PaletteRect&) = default;
};

// What the cells' sizes come from: the height of a line of the window's font and the
// widths of the two texts ("无" and "其他...") in it.
struct PaletteMetrics {
    int lineHeight = 0;
    int textWidth = 0;
};

struct PaletteLayout {
    int width = 0, height = 0;
    std::vector<PaletteRect> cells; // by cell index
};

class ColourPalette {
public:
    static constexpr int kColumns = 8;
    static constexpr int kMargin = 4;

    explicit ColourPalette(bool offersNone);
    // The drop-down of a colour button.
    static ColourPalette ForButton(int command) { return ColourPalette(OffersNoColour(command)); }

    const std::vector<PaletteCell>& Cells() const { return cells_; }
    // The cell that shows this colour: "无" for no colour, a palette colour's swatch;
    // nothing for a colour the palette lacks (one from the colour dialog).
    std::optional<int> CellOf(int32_t colour) const;
    // Where the keyboard starts: the cell of the button's colour, else the first swatch.
    int StartCell(int32_t colour) const;
    // Arrows move within the rows of swatches; up from the first row reaches "无", down
    // from the last row "其他..."; left and right step through every cell in order. A move
    // past the first or the last cell stays where it is.
    int Move(int from, PaletteKey key) const;
    PaletteChoice Choose(int cell) const;

    // The swatches are squares a line high (at least 18 pixels) in rows of eight; "无" and
    // "其他..." are rows of the whole width, a line and some space high.
    PaletteLayout LayOut(const PaletteMetrics& metrics) const;
    // The cell at a point of the window, or nothing.
    static std::optional<int> HitTest(const PaletteLayout& layout, int x, int y);

private:
    int FirstSwatch() const { return offersNone_ ? 1 : 0; }
    bool IsSwatch(int cell) const;

    bool offersNone_;
    std::vector<PaletteCell> cells_;
};

} // namespace app
