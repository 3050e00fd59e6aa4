/*
 * Builds a colour button's drop-down cells once, at construction: an optional "无" cell, one swatch
 * per colour of kToolbarPalette, then "其他...". Move, Choose, CellOf and LayOut all work in indexes
 * into that list. LayOut pushes its rectangles in the same order, so the index HitTest finds for a
 * point is the cell Choose takes.
 */
#include "designer/app/ColourPalette.h"

#include <algorithm>
#include <cwchar>

#include "designer/app/CommandIds.h"
#include "designer/app/ToolbarValues.h"

namespace app {
namespace {

// Fixed at 4 (32 / 8) rather than counted from kToolbarPalette, so Move and LayOut match the cells
// only while the palette holds 32 colours.
constexpr int kSwatchRows = 32 / ColourPalette::kColumns;
// The smallest swatch, and the room between the text rows and the swatches (where the
// window draws its separator).
constexpr int kSmallestSwatch = 18;
constexpr int kGap = 5;

} // namespace

bool IsColourButton(int command) {
    return command == cmd::kFontColour || command == cmd::kBackColour || command == cmd::kLineColour ||
           command == cmd::kFillColour;
}

bool OffersNoColour(int command) { return command == cmd::kBackColour || command == cmd::kFillColour; }

std::wstring ColourName(int32_t stored) {
    const auto c = static_cast<uint32_t>(stored);
    wchar_t text[8];
    // Red sits in the low byte, so stored 0x123456 prints as "#563412" and the top byte is
    // dropped; eight wide characters hold "#", six digits and the terminator.
    std::swprintf(text, 8, L"#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return text;
}

ColourPalette::ColourPalette(bool offersNone) : offersNone_(offersNone) {
    if (offersNone_) cells_.push_back({PaletteCellKind::kNone, kNoColour, L"无"});
    for (int32_t colour : kToolbarPalette) cells_.push_back({PaletteCellKind::kColour, colour, ColourName(colour)});
    cells_.push_back({PaletteCellKind::kOther, 0, L"其他..."});
}

bool ColourPalette::IsSwatch(int cell) const {
    return cell >= 0 && cell < static_cast<int>(cells_.size()) && cells_[cell].kind == PaletteCellKind::kColour;
}

// Skips "其他..." because it stores 0, which would otherwise catch a stored 0; "无" holds kNoColour,
// so that colour finds cell 0 when "无" is offered.
std::optional<int> ColourPalette::CellOf(int32_t colour) const {
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i)
        if (cells_[i].kind != PaletteCellKind::kOther && cells_[i].colour == colour) return i;
    return std::nullopt;
}

int ColourPalette::StartCell(int32_t colour) const { return CellOf(colour).value_or(FirstSwatch()); }

int ColourPalette::Move(int from, PaletteKey key) const {
    const int last = static_cast<int>(cells_.size()) - 1;
    from = std::clamp(from, 0, last);
    const int first = FirstSwatch();
    switch (key) {
    case PaletteKey::kLeft: return std::max(0, from - 1);
    case PaletteKey::kRight: return std::min(last, from + 1);
    case PaletteKey::kHome: return 0;
    case PaletteKey::kEnd: return last;
    case PaletteKey::kUp:
        if (IsSwatch(from)) {
            // With "无" (first = 1), up from cell 13 gives 5, and up from 5 in the first row gives
            // "无" at 0; with no "无", the cell stays put.
            if (from - first >= kColumns) return from - kColumns;
            return offersNone_ ? 0 : from;
        }
        // From "其他..." to the last row's first swatch; "无" is the top.
        return from == last ? first + (kSwatchRows - 1) * kColumns : from;
    case PaletteKey::kDown:
        // Down from the last row goes to "其他...": with "无", cell 27 (offset 26, not below 24)
        // gives 33, while down from "无" lands on the first swatch.
        if (IsSwatch(from)) return from - first < (kSwatchRows - 1) * kColumns ? from + kColumns : last;
        return from == last ? from : first;
    }
    return from;
}

PaletteChoice ColourPalette::Choose(int cell) const {
    const PaletteCell& c = cells_.at(cell);
    if (c.kind == PaletteCellKind::kOther) return {true, 0};
    return {false, c.colour};
}

PaletteLayout ColourPalette::LayOut(const PaletteMetrics& metrics) const {
    const int side = std::max(kSmallestSwatch, metrics.lineHeight + 4);
    const int rowHeight = metrics.lineHeight + 8;
    const int gridWidth = kColumns * side;
    const int inner = std::max(gridWidth, metrics.textWidth + 16);
    // Text rows wider than the grid centre the swatches. Worked example: lineHeight 13 and
    // textWidth 40 give side 18, a 144-pixel grid, inner 144 and gridLeft 4.
    const int gridLeft = kMargin + (inner - gridWidth) / 2;

    PaletteLayout layout;
    int y = kMargin;
    if (offersNone_) {
        layout.cells.push_back({kMargin, y, inner, rowHeight});
        y += rowHeight + kGap;
    }
    for (int row = 0; row < kSwatchRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            layout.cells.push_back({gridLeft + column * side, y + row * side, side, side});
    // Continuing with "无": its row spans y 4 to 25, the swatch rows start at 30, 48, 66 and 84,
    // "其他..." starts at 107, and the window is 152 by 132.
    y += kSwatchRows * side + kGap;
    layout.cells.push_back({kMargin, y, inner, rowHeight});
    layout.width = inner + 2 * kMargin;
    layout.height = y + rowHeight + kMargin;
    return layout;
}

// Returns the first rectangle in index order that holds the point; since Contains is half-open, a
// point on an edge two swatches share hits only the right or lower one.
std::optional<int> ColourPalette::HitTest(const PaletteLayout& layout, int x, int y) {
    for (int i = 0; i < static_cast<int>(layout.cells.size()); ++i)
        if (layout.cells[i].Contains(x, y)) return i;
    return std::nullopt;
}

} // namespace app
