#include "platform/graphics/DrawingLayer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/CairoBackend.h"
#include "platform/graphics/CommittedSurface.h"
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
        surface_ = CreateCommittedSurface(CAIRO_FORMAT_ARGB32, width_, height_);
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
    void NoteLeftOut() override { complete = false; }

    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    bool complete = true;

private:
    cairo_surface_t* surface_;
    float dpiX_;
    float dpiY_;
};

// The first pixel from x on (before end) that is not clear, or end.
int SkipClear(const uint32_t* row, int x, int end) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= end; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(p, zero)) != 0xFFFF) break;
    }
#endif
    while (x < end && row[x] == 0) ++x;
    return x;
}

// Whether every pixel of [x, end) has alpha 255.
bool Opaque(const uint32_t* row, int x, int end) {
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    for (; x + 4 <= end; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(p, alpha), alpha)) != 0xFFFF) return false;
    }
#endif
    for (; x < end; ++x) {
        if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

// The noted pixels (device pixels) as world coordinates of the layer, within the int range.
Rect ReachOf(const LayerTarget& target, int dx, int dy) {
    if (!(target.left < target.right) || !(target.top < target.bottom)) return {};
    const auto side = [](double v, int offset) {
        return static_cast<int>(std::clamp(v - offset, double(INT32_MIN / 2), double(INT32_MAX / 2)));
    };
    const int x0 = side(target.left, dx), y0 = side(target.top, dy);
    return Rect(x0, y0, side(target.right, dx) - x0, side(target.bottom, dy) - y0);
}

} // namespace

std::unique_ptr<DrawingLayer> DrawingLayer::Record(const Graphics& like, const Rect& limit,
                                                   const std::function<void(Graphics&)>& draw, Status* status) {
    *status = InvalidParameter;
    if (limit.IsEmptyArea() || !like.CanDrawLayers()) return nullptr;
    // A layer is laid OVER; another compositing would need what lies beneath.
    if (like.GetCompositingMode() != CompositingModeSourceOver) {
        *status = NotImplemented;
        return nullptr;
    }
    // The drawing is made at like's own device pixels, so every coordinate is computed as
    // drawing there would compute it; the surface's pixels are those device pixels.
    const auto m = like.Context().device.Elements();
    const int dx = static_cast<int>(m[4]);
    const int dy = static_cast<int>(m[5]);
    const int64_t deviceLeft = int64_t(limit.X) + dx, deviceTop = int64_t(limit.Y) + dy;
    const int64_t deviceRight = deviceLeft + limit.Width, deviceBottom = deviceTop + limit.Height;
    if (deviceLeft < 0 || deviceTop < 0 || deviceRight > Bitmap::kMaxSide || deviceBottom > Bitmap::kMaxSide ||
        deviceRight * deviceBottom > Bitmap::kMaxPixels) {
        *status = NotImplemented;
        return nullptr;
    }
    thread_local Scratch scratch;
    cairo_surface_t* surface = scratch.Fit(int(deviceRight), int(deviceBottom));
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
        g.SetTransform(&like.Transform());
        if (!(g.Context().device == like.Context().device)) return nullptr;
        g.SetSmoothingMode(like.GetSmoothingMode());
        g.SetPixelOffsetMode(like.GetPixelOffsetMode());
        g.SetInterpolationMode(like.GetInterpolationMode());
        g.SetTextRenderingHint(like.GetTextRenderingHint());
        g.SetClip(limit);
        draw(g);
        // The backend and with it the target live until here.
        const double x0 = std::max(target->left, double(deviceLeft));
        const double y0 = std::max(target->top, double(deviceTop));
        const double x1 = std::min(target->right, double(deviceRight));
        const double y1 = std::min(target->bottom, double(deviceBottom));
        std::unique_ptr<DrawingLayer> layer(new DrawingLayer());
        layer->limit_ = limit;
        layer->origin_ = Point(dx, dy);
        layer->complete_ = target->complete;
        layer->reach_ = ReachOf(*target, dx, dy);
        *status = Ok;
        if (!(x0 < x1) || !(y0 < y1)) return layer;
        const int left = int(x0), top = int(y0), right = int(x1), bottom = int(y1);

        // The touched runs of each row are read back, then the pixels cleared.
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        int minX = right, maxX = left, minY = bottom, maxY = top;
        std::vector<Run> runs;
        runs.reserve(size_t(bottom - top));
        layer->pixels_.reserve(size_t(right - left) * size_t(bottom - top));
        for (int y = top; y < bottom; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
            // One run a row, from its first touched pixel to its last: laid down four pixels
            // at a time, clear ones inside cost little.
            const int start = SkipClear(row, left, right);
            if (start < right) {
                int end = right;
                while (row[end - 1] == 0) --end;
                const bool opaque = Opaque(row, start, end);
                runs.push_back({y, start, end, uint32_t(layer->pixels_.size()), opaque});
                layer->pixels_.insert(layer->pixels_.end(), row + start, row + end);
                minX = std::min(minX, start), maxX = std::max(maxX, end);
                minY = std::min(minY, y), maxY = std::max(maxY, y + 1);
            }
            std::memset(row + left, 0, size_t(right - left) * sizeof(uint32_t));
        }
        cairo_surface_mark_dirty_rectangle(surface, left, top, right - left, bottom - top);
        if (runs.empty()) {
            layer->pixels_ = {};
            return layer;
        }
        layer->pixels_.shrink_to_fit();
        for (Run& run : runs) {
            run.y -= minY;
            run.x0 -= minX;
            run.x1 -= minX;
        }
        layer->runs_ = std::move(runs);
        layer->bounds_ = Rect(minX - dx, minY - dy, maxX - minX, maxY - minY);
        return layer;
    }
}

} // namespace gfx
