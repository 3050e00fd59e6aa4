#include "platform/graphics/DrawingLayer.h"

#include <cairo.h>

#include <cmath>
#include <memory>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/CairoBackend.h"
#include "platform/graphics/Graphics.h"

namespace gfx {

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// The whole pixels the recorded ink touches, within limit; empty for none.
Rect InkPixels(cairo_surface_t* recording, const Rect& limit) {
    double x = 0, y = 0, w = 0, h = 0;
    cairo_recording_surface_ink_extents(recording, &x, &y, &w, &h);
    if (!(w > 0) || !(h > 0) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(x + w) ||
        !std::isfinite(y + h)) {
        return {};
    }
    const double left = std::max(std::floor(x), double(limit.X));
    const double top = std::max(std::floor(y), double(limit.Y));
    const double right = std::min(std::ceil(x + w), double(limit.GetRight()));
    const double bottom = std::min(std::ceil(y + h), double(limit.GetBottom()));
    if (right <= left || bottom <= top) return {};
    return Rect(int(left), int(top), int(right - left), int(bottom - top));
}

} // namespace

std::unique_ptr<DrawingLayer> DrawingLayer::Record(const Graphics& like, const Rect& limit,
                                                   const std::function<void(Graphics&)>& draw, Status* status) {
    *status = InvalidParameter;
    if (limit.IsEmptyArea() || limit.Width > Bitmap::kMaxSide || limit.Height > Bitmap::kMaxSide ||
        int64_t(limit.Width) * limit.Height > Bitmap::kMaxPixels) {
        return nullptr;
    }
    const Surface recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr), &cairo_surface_destroy);
    const Context cr(cairo_create(recording.get()), &cairo_destroy);
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        *status = OutOfMemory;
        return nullptr;
    }
    {
        Graphics g(std::make_unique<CairoBackend>(
            std::make_unique<CairoContextTarget>(cr.get(), like.GetDpiX(), like.GetDpiY())));
        g.SetPageUnit(like.GetPageUnit());
        g.SetPageScale(like.GetPageScale());
        if (!g.Context().device.IsIdentity()) return nullptr;
        g.SetSmoothingMode(like.GetSmoothingMode());
        g.SetPixelOffsetMode(like.GetPixelOffsetMode());
        g.SetInterpolationMode(like.GetInterpolationMode());
        g.SetCompositingMode(like.GetCompositingMode());
        g.SetTextRenderingHint(like.GetTextRenderingHint());
        g.SetClip(limit);
        draw(g);
    }
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        *status = GenericError;
        return nullptr;
    }
    std::unique_ptr<DrawingLayer> layer(new DrawingLayer());
    layer->limit_ = limit;
    layer->bounds_ = InkPixels(recording.get(), limit);
    *status = Ok;
    if (layer->bounds_.IsEmptyArea()) {
        layer->bounds_ = {};
        return layer;
    }
    const Rect& box = layer->bounds_;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, box.Width);
    if (stride != box.Width * 4) {
        *status = GenericError;
        return nullptr;
    }
    layer->pixels_.assign(size_t(box.Width) * size_t(box.Height), 0u);
    const Surface pixels(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(layer->pixels_.data()),
                                                             CAIRO_FORMAT_ARGB32, box.Width, box.Height, stride),
                         &cairo_surface_destroy);
    const Context replay(cairo_create(pixels.get()), &cairo_destroy);
    cairo_set_source_surface(replay.get(), recording.get(), -box.X, -box.Y);
    cairo_paint(replay.get());
    const bool drawn = cairo_status(replay.get()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_flush(pixels.get());
    if (!drawn) {
        *status = OutOfMemory;
        return nullptr;
    }
    return layer;
}

} // namespace gfx
