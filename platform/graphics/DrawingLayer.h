#pragma once
// A drawing kept as pixels: what a Graphics drew, rasterised once over exactly the device
// pixels its ink covers, to be laid down OVER a target again and again at whole-pixel
// offsets (Graphics::DrawLayer). A window that repaints the same figures lays their layers
// down instead of drawing them.
//
// The drawing is first recorded as vector commands, so its ink extent is known before any
// pixel is made; then it is rasterised on a transparent surface with the target's pixel
// grid. Laid OVER an opaque target, a layer of one figure gives the pixels drawing that
// figure there would; where figures of one layer overlap with partial coverage, a channel
// may differ by a level, as the layer rounds their blend once more.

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
    // Records what draw does on a Graphics in the modes, page unit and resolution of like,
    // with the identity transform and limit (device pixels) as its clip, and rasterises the
    // ink inside limit. Null with the reason in *status when like's page unit is not one
    // pixel a unit, the limit is empty or too large for a bitmap, or recording fails.
    static std::unique_ptr<DrawingLayer> Record(const Graphics& like, const Rect& limit,
                                                const std::function<void(Graphics&)>& draw, Status* status);

    // The device pixels the ink covers, within the limit; empty when nothing shows there.
    const Rect& Bounds() const { return bounds_; }
    // The limit the drawing was recorded under.
    const Rect& Limit() const { return limit_; }
    size_t Bytes() const { return pixels_.size() * sizeof(uint32_t) + sizeof(*this); }
    // Premultiplied ARGB, Bounds().Width pixels a row.
    const std::vector<uint32_t>& Pixels() const { return pixels_; }

private:
    DrawingLayer() = default;

    Rect bounds_;
    Rect limit_;
    std::vector<uint32_t> pixels_;
};

} // namespace gfx
