#pragma once
// The part of an element's drawing that is made: a rectangle of the whole drawing's
// pixels. An element reaching past the sheet is drawn only where it lands on the sheet,
// so a huge element costs no more than the sheet.

#include <algorithm>
#include <cstdint>

#include "platform/graphics/Geometry.h"

namespace gfx {
class Graphics;
}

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

// The part of a width x height drawing, turned clockwise by a quarter turn (0, 90, 180 or
// 270 degrees) about its top-left corner at (left, top) on the sheet, that lands on the
// sheet: the window of the unturned drawing to make, and where the top-left corner of
// that window's turned bitmap lands. A quarter turn moves whole pixels, so the window
// turned on its own is exactly that part of the whole drawing turned. An empty window
// when nothing lands on the sheet.
inline bool IsQuarterTurn(int angle) { return angle == 0 || angle == 90 || angle == 180 || angle == 270; }

// Whether a drawing of width x height turned by angle (0-359) is made only where it lands
// on the sheet. Unturned drawings always are. Turned ones crossing the sheet's edge have
// always gone to the printer whole and keep doing so while they are no larger than the
// sheet; larger ones, turned by a quarter turn, are cut too.
inline bool DrawOnlyVisiblePart(int width, int height, int angle, int sheetWidth, int sheetHeight) {
    if (angle == 0) return true;
    return IsQuarterTurn(angle) && int64_t(width) * height > int64_t(sheetWidth) * sheetHeight;
}

struct TurnedPart {
    RasterWindow source;
    int sheetX = 0;
    int sheetY = 0;
};
TurnedPart VisibleTurnedPart(int left, int top, int width, int height, int quarterTurnAngle, int sheetWidth,
                             int sheetHeight);

// A window of a drawing turned clockwise by angle about its top-left corner, drawn turned
// rather than turned after drawing: part is a rectangle of the turned drawing's bitmap as
// RotateBitmap makes it, whose top-left corner lies at offset from the drawing's. An
// unturned window converts to one.
struct TurnedWindow {
    TurnedWindow() = default;
    TurnedWindow(const RasterWindow& unturned) : part(unturned) {} // NOLINT(google-explicit-constructor)
    RasterWindow part;
    int angle = 0;
    gfx::Point offset;
};

// Whether a width x height drawing turned by angle (0-359) about its top-left corner is
// wider or taller than a sheet of sheetWidth x sheetHeight dots. Such a drawing is made
// only where it lands on the sheet, so it costs no more than the sheet.
bool LargerThanSheet(int width, int height, int angle, int sheetWidth, int sheetHeight);

// The part of a width x height drawing, turned by angle about its top-left corner at
// (left, top) on the sheet, that lands on the sheet; its part is empty when none does.
// It lands at (left + offset.X + part.x, top + offset.Y + part.y).
TurnedWindow TurnedWindowOnSheet(int left, int top, int width, int height, int angle, int sheetWidth,
                                 int sheetHeight);

// Sets the graphics' transform so that a figure or text drawn in its own pixels lands in a
// bitmap of the window's size as the window holds it; FacePictureWindow does the same for
// a picture, which lands on whole pixels.
void FaceWindow(gfx::Graphics& graphics, const TurnedWindow& window);
void FacePictureWindow(gfx::Graphics& graphics, const TurnedWindow& window);

} // namespace korvex
