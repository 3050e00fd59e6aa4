#pragma once
// A drawing kept as pixels: what a Graphics drew, rasterised once, to be laid down OVER a
// target again and again at whole-pixel offsets (Graphics::DrawLayer). A window that
// repaints the same figures lays their layers down instead of drawing them.
//
// The drawing is made on a transparent surface with the target's pixel grid; every drawing
// call tells the surface which pixels it may touch, so only those are read back, and only
// the runs of pixels it did touch are kept. Laid OVER an opaque target, a layer of figures
// that do not overlap gives the pixels drawing them there would; where figures of one layer
// overlap with partial coverage, a channel may differ by a level, as the layer rounds their
// blend once more, and a picture resampled at a place moved by whole pixels may round a
// channel a level the other way.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/Status.h"

namespace gfx {

class Graphics;

class DrawingLayer {
public:
    // A run of touched pixels of one row, relative to the bounds' corner; its pixels start
    // at Pixels()[offset]. Opaque: every pixel of the run has alpha 255.
    struct Run {
        int32_t y = 0;
        int32_t x0 = 0;
        int32_t x1 = 0;
        uint32_t offset = 0;
        bool opaque = false;
    };

    // Draws what draw does on a Graphics in the modes, page unit and resolution of like,
    // with limit (device pixels) as its clip, and keeps the ink. The Graphics' transform
    // starts as a translation by whole pixels: draw may change it relative to the one it
    // finds, never replace it.
    // Null with the reason in *status when like's page unit is not one pixel a unit, or the
    // limit is empty or too large for a bitmap. The drawing surface is kept per thread for
    // the next recording (as large as the largest limit met).
    static std::unique_ptr<DrawingLayer> Record(const Graphics& like, const Rect& limit,
                                                const std::function<void(Graphics&)>& draw, Status* status);

    // The device pixels the ink may cover, within the limit; empty when nothing shows there.
    const Rect& Bounds() const { return bounds_; }
    // The limit the drawing was recorded under.
    const Rect& Limit() const { return limit_; }
    size_t Bytes() const { return pixels_.size() * sizeof(uint32_t) + runs_.size() * sizeof(Run) + sizeof(*this); }
    // Premultiplied ARGB pixels of the runs, one run after the other.
    const std::vector<uint32_t>& Pixels() const { return pixels_; }
    const std::vector<Run>& Runs() const { return runs_; }

private:
    DrawingLayer() = default;

    Rect bounds_;
    Rect limit_;
    std::vector<uint32_t> pixels_;
    std::vector<Run> runs_;
};

} // namespace gfx
