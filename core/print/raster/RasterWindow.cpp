#include "core/print/raster/RasterWindow.h"

#include "core/print/raster/BitmapSteps.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Matrix.h"

namespace korvex {

TurnedPart VisibleTurnedPart(int left, int top, int width, int height, int quarterTurnAngle, int sheetWidth,
                             int sheetHeight) {
    if (width <= 0 || height <= 0) return {};
    // Size of the turned bitmap and where its top-left corner lies relative to the
    // drawing's, as RotateBitmap makes it (y grows downwards).
    const bool sideways = quarterTurnAngle == 90 || quarterTurnAngle == 270;
    const int turnedWidth = sideways ? height : width;
    const int turnedHeight = sideways ? width : height;
    int64_t offsetX = 0, offsetY = 0;
    if (quarterTurnAngle == 90) offsetX = -int64_t(height);
    if (quarterTurnAngle == 180) offsetX = -int64_t(width), offsetY = -int64_t(height);
    if (quarterTurnAngle == 270) offsetY = -int64_t(width);
    const int64_t turnedLeft = left + offsetX, turnedTop = top + offsetY;
    if (turnedLeft < INT32_MIN || turnedTop < INT32_MIN) return {};
    const RasterWindow seen =
        VisiblePart(int(turnedLeft), int(turnedTop), turnedWidth, turnedHeight, sheetWidth, sheetHeight);
    if (seen.Empty()) return {};
    // The turned window [u0, u1) x [v0, v1) back in the unturned drawing's pixels.
    const int u0 = seen.x, u1 = seen.x + seen.width, v0 = seen.y, v1 = seen.y + seen.height;
    RasterWindow source;
    switch (quarterTurnAngle) {
    case 90:
        source = {v0, height - u1, v1 - v0, u1 - u0};
        break;
    case 180:
        source = {width - u1, height - v1, u1 - u0, v1 - v0};
        break;
    case 270:
        source = {width - v1, u0, v1 - v0, u1 - u0};
        break;
    default:
        source = seen;
        break;
    }
    return {source, int(turnedLeft + seen.x), int(turnedTop + seen.y)};
}

bool LargerThanSheet(int width, int height, int angle, int sheetWidth, int sheetHeight) {
    if (width <= 0 || height <= 0) return false;
    const gfx::Rect turned = TurnedBounds(width, height, angle);
    return turned.Width > sheetWidth || turned.Height > sheetHeight;
}

TurnedWindow TurnedWindowOnSheet(int left, int top, int width, int height, int angle, int sheetWidth,
                                 int sheetHeight) {
    TurnedWindow window;
    if (width <= 0 || height <= 0) return window;
    const gfx::Rect turned = TurnedBounds(width, height, angle);
    const int64_t turnedLeft = int64_t(left) + turned.X, turnedTop = int64_t(top) + turned.Y;
    if (turnedLeft < INT32_MIN || turnedLeft > INT32_MAX || turnedTop < INT32_MIN || turnedTop > INT32_MAX)
        return window;
    window.angle = angle;
    window.offset = gfx::Point(turned.X, turned.Y);
    window.part = VisiblePart(int(turnedLeft), int(turnedTop), turned.Width, turned.Height, sheetWidth, sheetHeight);
    return window;
}

namespace {

// Moves the graphics by the window, then by shift, and turns it by the window's angle.
void Face(gfx::Graphics& graphics, const TurnedWindow& window, gfx::PointF shift) {
    const int64_t left = int64_t(window.offset.X) + window.part.x, top = int64_t(window.offset.Y) + window.part.y;
    if (left != 0 || top != 0 || shift.X != 0 || shift.Y != 0)
        graphics.TranslateTransform(shift.X - float(left), shift.Y - float(top));
    if (window.angle != 0) graphics.RotateTransform(float(window.angle));
}

} // namespace

// Figures and text have pixel centres on whole coordinates: a pixel of the unturned
// drawing holds the figure at the pixel's own point, and turning that drawing gives each
// turned pixel the drawing pixel under its centre, half a pixel on. Drawn turned, they are
// moved by that difference so their edges land where the turned drawing has them.
void FaceWindow(gfx::Graphics& graphics, const TurnedWindow& window) {
    gfx::PointF half(-0.5f, -0.5f);
    if (window.angle != 0) {
        gfx::Matrix turn;
        turn.Rotate(float(window.angle));
        turn.TransformPoints(&half, 1);
    }
    Face(graphics, window, gfx::PointF(-0.5f - half.X, -0.5f - half.Y));
}

void FacePictureWindow(gfx::Graphics& graphics, const TurnedWindow& window) { Face(graphics, window, {}); }

} // namespace korvex
