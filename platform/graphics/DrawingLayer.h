#pragma once
// A drawing kept as pixels: what a Graphics drew, rasterised once, to be laid down OVER a
// target again and again at whole-pixel offsets (Graphics::DrawLayer). A window that
// repaints the same figures lays their layers down instead of drawing them.
//
// The drawing is made on a transparent surface with the target's pixel grid; every drawing
// call tells the surface which pixels it may touch, so only those are read back, and of
// each row only the run from its first touched pixel to its last is kept. Laid OVER an
// opaque target, a layer of figures that do not overlap gives the pixels drawing them there
// would; where figures of one layer overlap with partial coverage, a channel may differ by a
// level, as the layer rounds their blend once more, and a picture resampled at a place
// moved by whole pixels may round a channel a level the other way.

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
    // The run of one row from its first touched pixel to its last, relative to the bounds'
    // corner; its pixels start at Pixels()[offset]. Opaque: every pixel of the run has
    // alpha 255.
    struct Run {
        int32_t y = 0;
        int32_t x0 = 0;
        int32_t x1 = 0;
        uint32_t offset = 0;
        bool opaque = false;
    };

    // Draws what draw does on a Graphics in the transform, modes, page unit and resolution
    // of like, with limit (in like's world coordinates) as its clip, and keeps the ink, in
    // the same world coordinates. The drawing is made at like's device pixels, so its
    // coordinates are computed as drawing on like would compute them. Null with the reason
    // in *status when like cannot lay layers down (CanDrawLayers), the limit is empty or
    // lies at device pixels a bitmap cannot hold, or like composites otherwise than OVER.
    // The drawing surface is kept per thread for the next recording (as large as the
    // largest met).
    static std::unique_ptr<DrawingLayer> Record(const Graphics& like, const Rect& limit,
                                                const std::function<void(Graphics&)>& draw, Status* status);

    // The pixels the ink covers (world coordinates), within the limit; empty when nothing
    // shows there.
    const Rect& Bounds() const { return bounds_; }
    // The limit the drawing was recorded under.
    const Rect& Limit() const { return limit_; }
    // The device translation of the Graphics it was recorded for: laid down under another,
    // a coordinate may round otherwise than drawing there would have rounded it.
    const Point& Origin() const { return origin_; }
    // The pixels the whole drawing may reach, inside the limit or not (a wider box than
    // Bounds). Complete: the drawing's calls said where all their figures lie; false when
    // one left figures out unsaid (glyphs of a long text beyond the clip), so the drawing
    // may reach anywhere.
    const Rect& Reach() const { return reach_; }
    bool Complete() const { return complete_; }
    size_t Bytes() const { return pixels_.size() * sizeof(uint32_t) + runs_.size() * sizeof(Run) + sizeof(*this); }
    // Premultiplied ARGB pixels of the runs, one run after the other.
    const std::vector<uint32_t>& Pixels() const { return pixels_; }
    const std::vector<Run>& Runs() const { return runs_; }

private:
    DrawingLayer() = default;

    Rect bounds_;
    Rect limit_;
    Rect reach_;
    Point origin_;
    bool complete_ = true;
    std::vector<uint32_t> pixels_;
    std::vector<Run> runs_;
};

} // namespace gfx
