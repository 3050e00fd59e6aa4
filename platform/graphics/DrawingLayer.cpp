#include "platform/graphics/DrawingLayer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/CairoBackend.h"
#include "platform/graphics/Graphics.h"

namespace gfx {

namespace {

// The transparent surface layers are drawn on, one per thread. A recording clears again
// exactly the pixels its drawing calls said they may touch, so it is transparent whenever
// no recording is under way.
class Scratch {
public:
    ~Scratch() {
        if (surface_ != nullptr) cairo_surface_destroy(surface_);
    }
    // A surface of at least w x h pixels; null when it cannot be made.
    cairo_surface_t* Fit(int w, int h) {
        if (surface_ != nullptr && width_ >= w && height_ >= h) return surface_;
        if (surface_ != nullptr) cairo_surface_destroy(surface_);
        width_ = std::max(width_, w);
        height_ = std::max(height_, h);
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
        if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface_);
            surface_ = nullptr;
            width_ = height_ = 0;
        }
        return surface_;
    }

private:
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// Draws on the scratch surface and gathers the pixels the drawing calls may touch.
class LayerTarget : public CairoTarget {
public:
    LayerTarget(cairo_surface_t* surface, float dpiX, float dpiY) : surface_(surface), dpiX_(dpiX), dpiY_(dpiY) {}
    cairo_t* Begin() override { return cairo_create(surface_); }
    void End(cairo_t* cr) override { cairo_destroy(cr); }
    float DpiX() const override { return dpiX_; }
    float DpiY() const override { return dpiY_; }
    // Its pixels take what is laid down directly as they take Cairo's drawing (an opaque
    // colour blended by coverage, opaque pictures copied), so kept coverage serves here too.
    cairo_surface_t* RgbSurface() override { return surface_; }
    bool TracksInk() const override { return true; }
    void NoteInk(double x0, double y0, double x1, double y1) override {
        left = std::min(left, x0), top = std::min(top, y0);
        right = std::max(right, x1), bottom = std::max(bottom, y1);
    }

    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;

private:
    cairo_surface_t* surface_;
    float dpiX_;
    float dpiY_;
};

} // namespace

std::unique_ptr<DrawingLayer> DrawingLayer::Record(const Graphics& like, const Rect& limit,
                                                   const std::function<void(Graphics&)>& draw, Status* status) {
    *status = InvalidParameter;
    if (limit.IsEmptyArea() || limit.Width > Bitmap::kMaxSide || limit.Height > Bitmap::kMaxSide ||
        int64_t(limit.Width) * limit.Height > Bitmap::kMaxPixels) {
        return nullptr;
    }
    // A layer is laid OVER; another compositing would need what lies beneath.
    if (like.GetCompositingMode() != CompositingModeSourceOver) {
        *status = NotImplemented;
        return nullptr;
    }
    thread_local Scratch scratch;
    cairo_surface_t* surface = scratch.Fit(limit.Width, limit.Height);
    if (surface == nullptr) {
        *status = OutOfMemory;
        return nullptr;
    }
    auto owned = std::make_unique<LayerTarget>(surface, like.GetDpiX(), like.GetDpiY());
    LayerTarget* target = owned.get();
    {
        Graphics g(std::make_unique<CairoBackend>(std::move(owned)));
        g.SetPageUnit(like.GetPageUnit());
        g.SetPageScale(like.GetPageScale());
        if (!g.Context().device.IsIdentity()) return nullptr;
        g.SetSmoothingMode(like.GetSmoothingMode());
        g.SetPixelOffsetMode(like.GetPixelOffsetMode());
        g.SetInterpolationMode(like.GetInterpolationMode());
        g.SetTextRenderingHint(like.GetTextRenderingHint());
        // The limit's corner is the surface's: a move by whole pixels, which leaves every
        // figure where it lies within its pixel.
        g.TranslateTransform(-float(limit.X), -float(limit.Y));
        g.SetClip(limit);
        draw(g);
        // The backend and with it the target live until here.
        const double x0 = std::max(target->left, 0.0);
        const double y0 = std::max(target->top, 0.0);
        const double x1 = std::min(target->right, double(limit.Width));
        const double y1 = std::min(target->bottom, double(limit.Height));
        std::unique_ptr<DrawingLayer> layer(new DrawingLayer());
        layer->limit_ = limit;
        *status = Ok;
        if (!(x0 < x1) || !(y0 < y1)) return layer;
        const int left = int(x0), top = int(y0), right = int(x1), bottom = int(y1);

        // The touched runs of each row are read back, then the pixels cleared.
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        int minX = right, maxX = left, minY = bottom, maxY = top;
        std::vector<Run> runs;
        for (int y = top; y < bottom; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
            for (int x = left; x < right;) {
                if (row[x] == 0) {
                    ++x;
                    continue;
                }
                const int start = x;
                bool opaque = true;
                while (x < right && row[x] != 0) {
                    opaque = opaque && (row[x] >> 24) == 0xFF;
                    ++x;
                }
                runs.push_back({y, start, x, uint32_t(layer->pixels_.size()), opaque});
                layer->pixels_.insert(layer->pixels_.end(), row + start, row + x);
                minX = std::min(minX, start), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y + 1);
            }
            std::memset(row + left, 0, size_t(right - left) * sizeof(uint32_t));
        }
        cairo_surface_mark_dirty_rectangle(surface, left, top, right - left, bottom - top);
        if (runs.empty()) return layer;
        for (Run& run : runs) {
            run.y -= minY;
            run.x0 -= minX;
            run.x1 -= minX;
        }
        layer->runs_ = std::move(runs);
        layer->bounds_ = Rect(limit.X + minX, limit.Y + minY, maxX - minX, maxY - minY);
        return layer;
    }
}

} // namespace gfx
