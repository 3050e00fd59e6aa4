/*
 * Lays out and navigates a colour drop-down. The cell order is the automatic entry if there is
 * one, then the swatches in rows of columns_, then "其他...". Move works on these cell indices,
 * LayOut produces rectangles in the same order, and HitTest maps a point back to an index, so all
 * three stay aligned.
 */
#include "designer/dialogs/ColourPalette.h"

#include <algorithm>
#include <cwchar>

namespace dialogs {
namespace {

// The smallest swatch, and the room between the text rows and the swatches (where the
// window draws its separator).
constexpr int kSmallestSwatch = 18;
constexpr int kGap = 5;
// Between the automatic entry's swatch and its label.
constexpr int kLabelGap = 6;

} // namespace

std::wstring ColourName(int32_t stored) {
    const auto c = static_cast<uint32_t>(stored);
    wchar_t text[8];
    // Stored values keep red in the low byte, so 0x0000FF prints "#FF0000". The buffer holds '#',
    // six hex digits and the terminator.
    std::swprintf(text, 8, L"#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return text;
}

ColourPalette::ColourPalette(std::optional<AutomaticCell> automatic, const std::vector<int32_t>& colours, int columns)
    : columns_(std::max(1, columns)) {
    // The automatic cell carries its own colour, which ColourChoice sets to -1, plus the colour it
    // shows.
    if (automatic)
        cells_.push_back({PaletteCellKind::kAutomatic, automatic->colour, automatic->label, automatic->shown});
    for (int32_t colour : colours) cells_.push_back({PaletteCellKind::kColour, colour, ColourName(colour), colour});
    // The "其他..." cell is always last, which Move relies on when it treats the last index as that
    // entry.
    cells_.push_back({PaletteCellKind::kOther, 0, L"其他..."});
}

bool ColourPalette::IsSwatch(int cell) const {
    return cell >= 0 && cell < static_cast<int>(cells_.size()) && cells_[cell].kind == PaletteCellKind::kColour;
}

std::optional<int> ColourPalette::CellOf(int32_t colour) const {
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i)
        if (cells_[i].kind != PaletteCellKind::kOther && cells_[i].colour == colour) return i;
    return std::nullopt;
}

int ColourPalette::StartCell(int32_t colour) const {
    // An unknown colour starts on the first swatch, or on cell 0 when there are no swatches.
    return CellOf(colour).value_or(SwatchCount() > 0 ? FirstSwatch() : 0);
}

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
            // Up from any swatch row below the first moves one row up. From the first row it goes
            // to the automatic entry, or stays put when there is none.
            if (from - first >= columns_) return from - columns_;
            return HasAutomatic() ? 0 : from;
        }
        // From "其他..." to the last row's first swatch; the automatic entry is the top.
        if (from == last && SwatchCount() > 0) return first + (SwatchRows() - 1) * columns_;
        return from == last && HasAutomatic() ? 0 : from;
    case PaletteKey::kDown:
        // Down from a swatch moves a row down if that index exists, otherwise to "其他...".
        if (IsSwatch(from)) return from - first + columns_ < SwatchCount() ? from + columns_ : last;
        // From the automatic entry Down goes to the first swatch; from "其他..." it stays.
        return from == last ? from : std::min(first, last);
    }
    return from;
}

PaletteChoice ColourPalette::Choose(int cell) const {
    const PaletteCell& c = cells_.at(cell);
    if (c.kind == PaletteCellKind::kOther) return {true, 0};
    return {false, c.colour};
}

PaletteLayout ColourPalette::LayOut(const PaletteMetrics& metrics) const {
    // With lineHeight 16, each swatch is 20 pixels, each text row is 24 and 8 columns make a grid
    // 160 wide.
    const int side = std::max(kSmallestSwatch, metrics.lineHeight + 4);
    const int rowHeight = metrics.lineHeight + 8;
    const int gridWidth = columns_ * side;
    // An automatic entry showing -1, such as "无", gets no swatch, only its label.
    const bool automaticSwatch = HasAutomatic() && cells_.front().shown != -1;
    // The automatic entry's swatch is as high as a line of text.
    const int smallSide = std::max(metrics.lineHeight, 8);
    // With a swatch, the text row reserves its width and gap twice over; at lineHeight 16 that is
    // 44 extra pixels.
    const int textRoom = metrics.textWidth + 16 + (automaticSwatch ? 2 * (smallSide + kLabelGap) : 0);
    const int inner = std::max(gridWidth, textRoom);
    // The grid is centred when the text rows are wider than it.
    const int gridLeft = kMargin + (inner - gridWidth) / 2;

    PaletteLayout layout;
    int y = kMargin;
    if (HasAutomatic()) {
        layout.cells.push_back({kMargin, y, inner, rowHeight});
        if (automaticSwatch)
            layout.automaticSwatch = {kMargin + 8, y + (rowHeight - smallSide) / 2, smallSide, smallSide};
        y += rowHeight + kGap;
    }
    const int rows = SwatchRows();
    for (int i = 0; i < SwatchCount(); ++i)
        layout.cells.push_back({gridLeft + (i % columns_) * side, y + (i / columns_) * side, side, side});
    // The gap after the grid is added only when there is at least one swatch row.
    y += rows * side + (rows > 0 ? kGap : 0);
    layout.cells.push_back({kMargin, y, inner, rowHeight});
    layout.width = inner + 2 * kMargin;
    layout.height = y + rowHeight + kMargin;
    return layout;
}

std::optional<int> ColourPalette::HitTest(const PaletteLayout& layout, int x, int y) {
    // Returns the first cell containing the point, and its index matches the same cell in the
    // palette.
    for (int i = 0; i < static_cast<int>(layout.cells.size()); ++i)
        if (layout.cells[i].Contains(x, y)) return i;
    return std::nullopt;
}

} // namespace dialogs
