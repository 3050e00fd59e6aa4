#pragma once
// The part of an element's drawing that is made: a rectangle of the whole drawing's
// pixels. An element reaching past the sheet is drawn only where it lands on the sheet,
// so a huge element costs no more than the sheet.

#include <algorithm>
#include <cstdint>

namespace korvex {

struct RasterWindow {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    bool IsWhole(int drawingWidth, int drawingHeight) const {
        return x == 0 && y == 0 && width == drawingWidth && height == drawingHeight;
    }
    friend bool operator==(const RasterWindow&, const RasterWindow&) = default;
};

inline RasterWindow WholeDrawing(int width, int height) { return {0, 0, width, height}; }

// The part of a width x height drawing whose top-left corner lies at (left, top) on a
// sheet of sheetWidth x sheetHeight dots that lands on the sheet; empty when none does.
inline RasterWindow VisiblePart(int left, int top, int width, int height, int sheetWidth, int sheetHeight) {
    const int64_t x0 = std::max<int64_t>(0, -int64_t(left));
    const int64_t y0 = std::max<int64_t>(0, -int64_t(top));
    const int64_t x1 = std::min<int64_t>(width, int64_t(sheetWidth) - left);
    const int64_t y1 = std::min<int64_t>(height, int64_t(sheetHeight) - top);
    if (x1 <= x0 || y1 <= y0) return {};
    return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

} // namespace korvex
