#pragma once
// Paints a design's elements, and the handles of the selected ones, into the part of the
// page a view shows. Where the target lays layers down, each comes from its kept drawing
// (ElementDrawingCache), and one whose ink lies outside the view costs nothing more; an
// element whose drawing cannot be kept, a target that cannot lay layers down, or keeping
// turned off, draw each element as usual, which is the painting the kept drawings match.
//
// A paint is bracketed by Begin and End; in between, the Graphics draws in page pixels (the
// page's top-left corner at the origin).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
    // On, a paint that finds no drawing kept for its view (a label's first paint, a scroll,
    // a zoom not drawn ahead) draws the elements as usual, which costs less than recording
    // them all, and the drawings of that view are recorded ahead, first of the views
    // PlanAhead is given: the view's next paint lays them down.
    bool recordFreshViewsAhead = false;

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
    // Only layers meeting one of the areas (page pixels) are laid down in this paint; what
    // lies outside them is left as the target has it. Areas that leave part of the view out
    // come from a step that changed only what they cover: an unselected element whose kept
    // drawing and bounds lie outside them all is passed over without its drawing key. Set
    // between Begin and the drawing; Begin clears it.
    void LimitTo(std::vector<gfx::Rect> areas) {
        areas_ = std::move(areas);
        limited_ = true;
    }
    // The pixels (page pixels) the selected elements' bodies and handles covered in the
    // last paint, from their kept drawings; false when one was drawn as usual (its ink is
    // not known) or nothing was painted.
    bool SelectedInk(gfx::Rect* ink) const {
        if (!inkKnown_) return false;
        *ink = ink_;
        return true;
    }
    // The same for the selected elements as they are now, drawn (and kept) ahead of the
    // paint that shows them at scale with visible as the last paint's view; false when one
    // cannot be kept or nothing was painted yet.
    bool SelectedInkNow(const DPaper& paper, const ElementMap& elements, float scale, const gfx::Rect& visible,
                        gfx::Rect* ink);

    const ElementDrawingCache& Cache() const { return cache_; }
    // Drops every kept drawing.
    void Forget() { cache_.Clear(); }

    // Drawing ahead: between paints, the drawings a paint at another zoom will need are
    // recorded a few elements at a time, so that the paint after a zoom step only lays them
    // down. A view to prepare: its scale, the part of the page it will show (page pixels)
    // and how far the page will lie from where the last paint put it (device pixels).
    struct AheadView {
        float scale = 0;
        gfx::Rect visible;
        gfx::Point shift;
    };
    // Plans the views after a paint (between End and the next Begin), from the first
    // element on; the last paint's Graphics settings are those recorded with. An empty list,
    // or a paint that kept nothing, plans nothing.
    void PlanAhead(std::vector<AheadView> views);
    // One slice: the drawings of at most maxElements elements, each for one planned view
    // (views in the order given, elements in id order), recorded for the paper and elements
    // now. False when the plan is done or can no longer serve (another paper or modes):
    // then nothing is left to do until the next plan.
    bool DrawAhead(const DPaper& paper, const ElementMap& elements, size_t maxElements);
    void StopAhead() { ahead_.clear(); }
    bool AheadPending() const { return !ahead_.empty(); }

private:
    // Lays down the layers gathered so far, so that a drawing made as usual lands above them.
    void Flush();
    void Lay(const gfx::DrawingLayer* layer);
    bool MeetsAnArea(const gfx::Rect& r) const;
    // Whether an unselected element can be passed over in a paint limited to areas.
    bool Elsewhere(const DElement& element);

    ElementDrawingCache cache_;
    gfx::Graphics* g_ = nullptr;
    const ElementMap* elements_ = nullptr;
    float scale_ = 1.0f;
    gfx::Rect visible_;
    bool keeping_ = false;
    // The paint found nothing kept for its view and draws its elements as usual.
    bool freshView_ = false;
    std::vector<gfx::Rect> areas_;
    bool limited_ = false;
    gfx::Rect ink_;
    bool inkKnown_ = false;
    void NoteInk(const gfx::DrawingLayer* layer);
    static void Widen(gfx::Rect* ink, const gfx::Rect& b);
    // Calls work with a Graphics set up as the last paint's, the page moved by shift (device
    // pixels); false when there was no such paint.
    bool WithLike(const gfx::Point& shift, const std::function<void(gfx::Graphics&)>& work);
    std::vector<const gfx::DrawingLayer*> pending_;

    // The last paint's Graphics settings, which a drawing made ahead is recorded under.
    struct Like;
    std::shared_ptr<Like> like_;
    std::vector<AheadView> ahead_;
    // The element (by id) the next slice starts from, in the first view left.
    int32_t aheadNext_ = INT32_MIN;
};

} // namespace korvex
