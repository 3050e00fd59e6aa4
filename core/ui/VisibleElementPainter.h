#pragma once
// Paints a design's elements, and the handles of the selected ones, into the part of the
// page a view shows. Where the target lays layers down, each comes from its kept drawing
// (ElementDrawingCache), and one whose ink lies outside the view costs nothing more; an
// element whose drawing cannot be kept, a target that cannot lay layers down, or keeping
// turned off, draw each element as usual, which is the painting the kept drawings match.
//
// A paint is bracketed by Begin and End; in between, the Graphics draws in page pixels (the
// page's top-left corner at the origin).

#include <vector>

#include "core/model/elements/ElementMap.h"
#include "core/model/elements/Paper.h"
#include "core/ui/ElementDrawingCache.h"
#include "platform/graphics/Geometry.h"

namespace gfx {
class DrawingLayer;
class Graphics;
} // namespace gfx

namespace korvex {

class VisibleElementPainter {
public:
    // Off, every element is drawn as usual in every paint (tests compare the two).
    bool keepDrawings = true;

    // visible: the part of the page the view shows, in page pixels. g, paper and elements
    // must outlive the paint.
    void Begin(gfx::Graphics& g, const DPaper& paper, const ElementMap& elements, float scale,
               const gfx::Rect& visible);
    // Every element in id order, drawn as selected when its selection order is above 0.
    void DrawElements();
    // The handles of every element whose selection order is above 0, in id order: circles
    // with a 1-pixel black outline and a green fill.
    void DrawHandles();
    void End();

    const ElementDrawingCache& Cache() const { return cache_; }
    // Drops every kept drawing.
    void Forget() { cache_.Clear(); }

private:
    // Lays down the layers gathered so far, so that a drawing made as usual lands above them.
    void Flush();
    void Lay(const gfx::DrawingLayer* layer);

    ElementDrawingCache cache_;
    gfx::Graphics* g_ = nullptr;
    const ElementMap* elements_ = nullptr;
    float scale_ = 1.0f;
    gfx::Rect visible_;
    bool keeping_ = false;
    std::vector<const gfx::DrawingLayer*> pending_;
};

} // namespace korvex
