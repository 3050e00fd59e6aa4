#pragma once
// Each element's drawing kept as a layer (gfx::DrawingLayer) per zoom it was drawn at, so
// a repaint, and a zoom step back to a zoom shown before, lay it down instead of drawing it
// again. A kept drawing serves only while the element gives the same DrawingKey, the page
// set-up and the drawing modes are those it was drawn with, the page lies at the same
// device pixels (a scroll draws afresh, as a coordinate moved may round otherwise), and the
// view shows what it was drawn for: the same visible area, or one that holds the whole
// drawing uncut (as the one it was drawn in did), or one the drawing does not reach at
// all. A drawing cut by the view's edge is drawn again when the edge moves, as figures
// under a clip are rasterised their own way. A change of the element drops its drawings at
// every zoom; a change of the page set-up or the modes drops them all. Nothing kept can go
// stale.
//
// Memory: the caches of all canvases together keep layers up to kMaxBytes, counting the
// keys (each element's fields and texts); past that the least recently shown layers of any
// canvas are dropped, and a layer that still does not fit, or is larger than
// kMaxLayerBytes, is not kept: its element is drawn as usual. All canvases paint on the
// user-interface thread (debug builds stop on another).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/model/elements/DrawingKey.h"
#include "core/model/elements/Element.h"
#include "core/model/elements/ElementMap.h"
#include "core/model/elements/Paper.h"
#include "platform/graphics/DrawingLayer.h"
#include "platform/graphics/Geometry.h"

namespace gfx {
class Graphics;
}

namespace korvex {

class ElementDrawingCache {
public:
    // What of an element is kept: its body drawn plain or selected, or its handles.
    enum class Part : uint8_t { kBody = 0, kSelectedBody = 1, kHandles = 2 };

    static constexpr size_t kMaxBytes = size_t(64) << 20;
    static constexpr size_t kMaxLayerBytes = kMaxBytes / 4;

    using Draw = std::function<void(gfx::Graphics&)>;

    ElementDrawingCache();
    ~ElementDrawingCache();
    ElementDrawingCache(const ElementDrawingCache&) = delete;
    ElementDrawingCache& operator=(const ElementDrawingCache&) = delete;

    // Starts a paint at scale (screen pixels per 0.01 mm) through like, whose modes and
    // resolution the drawings are recorded with; like must outlive the paint. A page set-up
    // or modes other than the last paint's drop everything kept.
    void BeginPaint(const DPaper& paper, float scale, const gfx::Graphics& like);

    // The element's part as a layer in page pixels for this paint, visible being the part of
    // the page shown (page pixels): the kept one when it still serves, else one recorded
    // now with draw. Null when it cannot be kept (an element class the key does not know, a
    // layer too large, no room left, a recording refused): the caller then draws the part as
    // usual. The layer stays valid until EndPaint.
    const gfx::DrawingLayer* Layer(const DElement& element, Part part, const gfx::Rect& visible, const Draw& draw);

    // The element's part as kept for this paint, when one serves the view, without asking
    // whether the element still draws so (Layer asks that): for a paint that knows the
    // element unchanged since the paint that kept it. The layer counts as shown in this
    // paint; null when none serves.
    const gfx::DrawingLayer* KeptLayer(int32_t id, Part part, const gfx::Rect& visible);

    // Ends the paint: the drawings of elements no longer in the map are dropped, then the
    // least recently shown ones until everything fits in kMaxBytes.
    void EndPaint(const ElementMap& elements);

    // Records drawings ahead of a paint at another scale, between paints: Layer then keeps
    // what it records as if the last paint had shown it, and makes room only by dropping
    // layers that no canvas showed in its last paint, so what is on screen stays. like
    // stands for the coming paint's Graphics; false (nothing to do) when nothing was painted
    // yet or like, or paper, is not what the last paint drew with.
    bool BeginAhead(const DPaper& paper, float scale, const gfx::Graphics& like);
    void EndAhead();

    void Clear();
    // Bytes this cache keeps, and all caches together.
    size_t Bytes() const { return bytes_; }
    static size_t TotalBytes();
    // Layers kept, at every zoom (parts drawn as usual not counted).
    size_t Count() const;
    // Whether any layer kept was drawn at this paint's scale and device translation: none,
    // and the paint lays nothing down (a first paint, a scroll, a zoom not drawn ahead).
    bool KeepsAnyForThisPaint() const;
    // Layers recorded since the last Clear (for tests and benchmarks).
    size_t Recorded() const { return recorded_; }

private:
    // One part at one scale.
    struct Kept {
        float scale = 0;
        Part part = Part::kBody;
        std::unique_ptr<gfx::DrawingLayer> layer; // null: drawn as usual
        uint64_t lastPaint = 0;
        size_t bytes = 0;
    };
    // What is kept of one element: its key and its parts at every scale.
    struct Element {
        DrawingKey key;
        std::vector<Kept> kept;
    };

    // Drops kept layers of any cache not shown in this paint, least recently shown first,
    // until needed more bytes fit; false when they cannot.
    bool MakeRoom(size_t needed);
    void Account(size_t added, size_t dropped);
    void DropKept(Element& element, size_t index);
    void DropElement(std::unordered_map<int32_t, Element>::iterator at);

    // What every kept drawing was made under.
    struct Settings {
        DPaper paper;
        int smoothing = 0, pixelOffset = 0, interpolation = 0, compositing = 0, textRendering = 0, pageUnit = 0;
        float pageScale = 0, dpiX = 0, dpiY = 0;
        bool SameAs(const Settings& other) const;
    };
    static Settings Describe(const DPaper& paper, const gfx::Graphics& like);

    std::unordered_map<int32_t, Element> elements_;
    Settings settings_;
    bool hasSettings_ = false;
    const gfx::Graphics* like_ = nullptr;
    float scale_ = 0;
    gfx::Point origin_;
    uint64_t paint_ = 0;
    bool ahead_ = false;
    size_t bytes_ = 0;
    size_t recorded_ = 0;
    DrawingKey probe_;
};

} // namespace korvex
