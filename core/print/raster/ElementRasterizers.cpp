#include "core/print/raster/ElementRasterizers.h"

#include <memory>

#include "core/drawing/LineStyles.h"
#include "core/drawing/Pens.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Matrix.h"
#include "platform/graphics/Pen.h"

namespace korvex {
namespace {

const gfx::Color kBlack(gfx::Color::Black);
const gfx::Color kWhite(gfx::Color::White);

// A dashed style whose pattern the pen refuses (a negative thickness) still prints the
// pen's plain dash here, where the screen and the system printer draw it solid.
gfx::Pen MakePen(int thickness, int dashStyle) {
    gfx::Pen pen = StylePen(kBlack, static_cast<float>(thickness), dashStyle);
    if (!DashMultiples(dashStyle).empty() && pen.GetDashStyle() == gfx::DashStyleSolid)
        pen.SetDashStyle(gfx::DashStyleDash);
    return pen;
}

bool InsideDrawing(const TurnedWindow& window, int width, int height) {
    const RasterWindow& part = window.part;
    const gfx::Rect turned =
        window.angle == 0 ? gfx::Rect(0, 0, width, height) : TurnedBounds(width, height, window.angle);
    return !part.Empty() && part.x >= 0 && part.y >= 0 && int64_t(part.x) + part.width <= turned.Width &&
           int64_t(part.y) + part.height <= turned.Height;
}

// A bitmap of the window's size on which the figure, scaled by (sx, sy), lands as the
// window holds it.
BitmapPtr WindowBitmap(const TurnedWindow& window, float sx, float sy, std::unique_ptr<gfx::Graphics>& graphics) {
    BitmapPtr bitmap = MakeBitmap(window.part.width, window.part.height, gfx::PixelFormat24bppRGB);
    if (!bitmap) return nullptr;
    graphics = std::make_unique<gfx::Graphics>(bitmap.get());
    FaceWindow(*graphics, window);
    graphics->ScaleTransform(sx, sy);
    return bitmap;
}

// Fits the stroked figure to a new bitmap: its widened bounds are moved to the origin
// (across and down alike) and scaled to the bitmap, so no part of the stroke is cut off.

BitmapPtr DrawFigure(gfx::GraphicsPath& figure, int width, int height, int thickness, int dashStyle, int32_t fillColour,
                     const TurnedWindow& window) {
    if (!InsideDrawing(window, width, height)) return nullptr;
    const gfx::Pen pen = MakePen(thickness, dashStyle);
    gfx::RectF bounds;
    if (figure.GetBounds(&bounds, nullptr, &pen) != gfx::Ok) return nullptr;
    if (!(bounds.Width > 0) || !(bounds.Height > 0)) return nullptr;
    if (bounds.X != 0 || bounds.Y != 0) {
        gfx::Matrix move;
        move.Translate(-bounds.X, -bounds.Y);
        figure.Transform(&move);
    }
    std::unique_ptr<gfx::Graphics> graphics;
    BitmapPtr bitmap = WindowBitmap(window, float(width) / bounds.Width, float(height) / bounds.Height, graphics);
    if (!bitmap) return nullptr;
    graphics->Clear(kWhite);
    const gfx::SolidBrush black(kBlack);
    if (fillColour >= 0) graphics->FillPath(&black, &figure);
    graphics->DrawPath(&pen, &figure);
    if (graphics->GetLastStatus() != gfx::Ok) return nullptr;
    return bitmap;
}

void AddRoundedRectangle(gfx::GraphicsPath& path, float w, float h, float r) {
    const float d = 2 * r;
    path.AddArc(gfx::RectF(0, 0, d, d), 180, 90);
    path.AddArc(gfx::RectF(w - d, 0, d, d), 270, 90);
    path.AddArc(gfx::RectF(w - d, h - d, d, d), 0, 90);
    path.AddArc(gfx::RectF(0, h - d, d, d), 90, 90);
    path.CloseFigure();
}

} // namespace

BitmapPtr RasterizeLine(int width, int height, int thickness, int32_t fillColour, int dashStyle,
                        const gfx::PointF* points, int count) {
    return RasterizeLine(width, height, thickness, fillColour, dashStyle, points, count, WholeDrawing(width, height));
}

BitmapPtr RasterizeLine(int width, int height, int thickness, int32_t fillColour, int dashStyle,
                        const gfx::PointF* points, int count, const TurnedWindow& window) {
    if (points == nullptr || count <= 0 || width <= 0 || height <= 0) return nullptr;
    gfx::GraphicsPath figure;
    figure.AddLines(points, count);
    return DrawFigure(figure, width, height, thickness, dashStyle, fillColour, window);
}

BitmapPtr RasterizeEllipse(int width, int height, int thickness, int dashStyle, int32_t fillColour) {
    return RasterizeEllipse(width, height, thickness, dashStyle, fillColour, WholeDrawing(width, height));
}

BitmapPtr RasterizeEllipse(int width, int height, int thickness, int dashStyle, int32_t fillColour,
                           const TurnedWindow& window) {
    if (height <= 0) return nullptr;
    gfx::GraphicsPath figure;
    figure.AddEllipse(0.0f, 0.0f, float(width), float(height));
    return DrawFigure(figure, width, height, thickness, dashStyle, fillColour, window);
}

BitmapPtr RasterizeBox(int width, int height, int cornerRadius, int thickness, int dashStyle, int32_t fillColour) {
    return RasterizeBox(width, height, cornerRadius, thickness, dashStyle, fillColour, WholeDrawing(width, height));
}

BitmapPtr RasterizeBox(int width, int height, int cornerRadius, int thickness, int dashStyle, int32_t fillColour,
                       const TurnedWindow& window) {
    if (height <= 0) return nullptr;
    gfx::GraphicsPath figure;
    const float w = float(width), h = float(height);
    if (cornerRadius <= 0) {
        const gfx::PointF corners[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        figure.AddLines(corners, 4);
        figure.CloseFigure();
    } else {
        AddRoundedRectangle(figure, w, h, float(cornerRadius));
    }
    return DrawFigure(figure, width, height, thickness, dashStyle, fillColour, window);
}

BitmapPtr RasterizePath(int width, int height, const std::vector<labelfile::PathPointRecord>& points) {
    return RasterizePath(width, height, points, WholeDrawing(width, height));
}

BitmapPtr RasterizePath(int width, int height, const std::vector<labelfile::PathPointRecord>& points,
                        const TurnedWindow& window) {
    if (width <= 0 || height <= 0 || points.empty()) return nullptr;
    std::vector<gfx::PointF> positions;
    std::vector<uint8_t> types;
    for (const auto& p : points) {
        positions.emplace_back(p.x, p.y);
        types.push_back(p.type);
    }
    gfx::GraphicsPath figure(positions.data(), types.data(), int(points.size()), gfx::FillModeAlternate);
    if (figure.GetLastStatus() != gfx::Ok || figure.GetPointCount() == 0) return nullptr;
    gfx::RectF bounds;
    if (figure.GetBounds(&bounds) != gfx::Ok) return nullptr;
    if (!(bounds.Width > 0) || !(bounds.Height > 0)) return nullptr;
    if (!InsideDrawing(window, width, height)) return nullptr;
    // Icons are drawn from their own origin, as the designer shows them.
    std::unique_ptr<gfx::Graphics> graphics;
    BitmapPtr bitmap = WindowBitmap(window, float(width) / bounds.Width, float(height) / bounds.Height, graphics);
    if (!bitmap) return nullptr;
    graphics->Clear(kWhite);
    const gfx::SolidBrush black(kBlack);
    graphics->FillPath(&black, &figure);
    if (graphics->GetLastStatus() != gfx::Ok) return nullptr;
    return bitmap;
}

BitmapPtr RasterizePicture(const gfx::Bitmap& picture, int width, int height, const TurnedWindow& window) {
    if (width <= 0 || height <= 0 || !InsideDrawing(window, width, height)) return nullptr;
    BitmapPtr bitmap = MakeBitmap(window.part.width, window.part.height, gfx::PixelFormat24bppRGB);
    if (!bitmap) return nullptr;
    gfx::Graphics graphics(bitmap.get());
    FacePictureWindow(graphics, window);
    graphics.Clear(kWhite);
    graphics.DrawImage(&picture, 0, 0, width, height);
    if (graphics.GetLastStatus() != gfx::Ok) return nullptr;
    return bitmap;
}

} // namespace korvex
