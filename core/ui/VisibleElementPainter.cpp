/*
 * Paints a map of elements, and the handles of the selected ones, into a Graphics within a visible
 * rectangle. When the target can draw layers, it reuses drawings that an ElementDrawingCache keeps
 * as layers. Calls go Begin, DrawElements, DrawHandles, End. Layers wait in pending_ and go down
 * in one batch whenever an element must be drawn directly, so paint order holds. End saves the
 * Graphics settings as Like; between paints, PlanAhead and DrawAhead use them to record layers for
 * expected views on a one-pixel cairo surface, a limited number of elements per call.
 */
#include "core/ui/VisibleElementPainter.h"

#include <cairo.h>

#include <algorithm>
#include <utility>

#include "platform/graphics/Brush.h"
#include "platform/graphics/CairoBackend.h"
#include "platform/graphics/DrawingLayer.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Pen.h"

namespace korvex {

namespace {

// Used both for direct handle drawing and inside recorded handle layers, so both paths draw
// handles alike.
constexpr gfx::ARGB kHandleOutline = 0xFF000000;
constexpr gfx::ARGB kHandleFill = 0xFF00FF00;

// Overlap test with right and bottom edges exclusive. Rectangles that only touch do not meet: x
// 0..10 and x 10..20 share no pixel.
bool Meets(const gfx::Rect& a, const gfx::Rect& b) {
    return a.X < b.GetRight() && b.X < a.GetRight() && a.Y < b.GetBottom() && b.Y < a.GetBottom();
}

// Returns the callback the cache runs to record an element's body into a layer. It captures the
// raw element pointer, so the element must still exist when the callback runs.
ElementDrawingCache::Draw BodyDrawing(DElement* element, bool selected, float scale) {
    return [element, selected, scale](gfx::Graphics& lg) { element->Draw(&lg, selected, scale); };
}

// Makes its own pen and brush inside the callback, so the callback captures only the element and
// the scale.
ElementDrawingCache::Draw HandleDrawing(const DElement* element, float scale) {
    return [element, scale](gfx::Graphics& lg) {
        gfx::Pen keptPen(gfx::Color(kHandleOutline), 1.0f);
        gfx::SolidBrush keptBrush{gfx::Color(kHandleFill)};
        element->DrawHandles(&lg, &keptPen, &keptBrush, scale);
    };
}

} // namespace

// The Graphics state read at End, replayed by WithLike so that recordings made between paints
// match the last paint's transform, units, DPI and rendering modes.
struct VisibleElementPainter::Like {
    gfx::Matrix world;
    gfx::Unit pageUnit = gfx::UnitPixel;
    float pageScale = 1, dpiX = 96, dpiY = 96;
    gfx::SmoothingMode smoothing = gfx::SmoothingModeDefault;
    gfx::PixelOffsetMode pixelOffset = gfx::PixelOffsetModeDefault;
    gfx::InterpolationMode interpolation = gfx::InterpolationModeDefault;
    gfx::TextRenderingHint textRendering = gfx::TextRenderingHintSystemDefault;
};

void VisibleElementPainter::Begin(gfx::Graphics& g, const DPaper& paper, const ElementMap& elements, float scale,
                                  const gfx::Rect& visible) {
    g_ = &g;
    elements_ = &elements;
    scale_ = scale;
    visible_ = visible;
    pending_.clear();
    areas_.clear();
    limited_ = false;
    ink_ = gfx::Rect();
    // Layers are used only when enabled, supported by the target, and the view has area. The
    // selected ink is vouched for only on that path.
    keeping_ = keepDrawings && g.CanDrawLayers() && !visible.IsEmptyArea();
    inkKnown_ = keeping_;
    freshView_ = false;
    if (keeping_) {
        cache_.BeginPaint(paper, scale, g);
        // When the cache keeps nothing for this paint, the view is drawn directly now, and
        // PlanAhead later puts it first to be recorded.
        freshView_ = recordFreshViewsAhead && !cache_.KeepsAnyForThisPaint();
    }
}

void VisibleElementPainter::DrawElements() {
    // Areas that leave part of the view out.
    const bool partial = limited_ && std::none_of(areas_.begin(), areas_.end(), [this](const gfx::Rect& a) {
                             return a.X <= visible_.X && a.Y <= visible_.Y && a.GetRight() >= visible_.GetRight() &&
                                    a.GetBottom() >= visible_.GetBottom();
                         });
    for (const auto& [id, e] : *elements_) {
        DElement* element = e.get();
        if (element == nullptr) continue;
        const bool selected = element->selectOrder > 0;
        if (keeping_ && !freshView_) {
            // Only unselected elements are skipped, and only in a partial paint.
            if (!selected && partial && Elsewhere(*element)) continue;
            const auto part = selected ? ElementDrawingCache::Part::kSelectedBody : ElementDrawingCache::Part::kBody;
            if (const gfx::DrawingLayer* layer =
                    cache_.Layer(*element, part, visible_, BodyDrawing(element, selected, scale_))) {
                // Only selected parts widen the ink.
                if (selected) NoteInk(layer);
                Lay(layer);
                continue;
            }
            // No layer was available, so queued layers go down first. The direct drawing then
            // lands above the elements before it, keeping map order.
            Flush();
        }
        // A directly drawn selected element has no recorded bounds, so the ink can no longer be
        // trusted.
        if (selected) inkKnown_ = false;
        element->Draw(g_, selected, scale_);
    }
    Flush();
}

void VisibleElementPainter::DrawHandles() {
    gfx::Pen pen(gfx::Color(kHandleOutline), 1.0f);
    gfx::SolidBrush brush{gfx::Color(kHandleFill)};
    for (const auto& [id, e] : *elements_) {
        const DElement* element = e.get();
        // Handles are drawn only for selected elements, those with selectOrder above 0.
        if (element == nullptr || element->selectOrder <= 0) continue;
        if (keeping_) {
            if (const gfx::DrawingLayer* layer = cache_.Layer(*element, ElementDrawingCache::Part::kHandles, visible_,
                                                              HandleDrawing(element, scale_))) {
                NoteInk(layer);
                Lay(layer);
                continue;
            }
            Flush();
        }
        inkKnown_ = false;
        element->DrawHandles(g_, &pen, &brush, scale_);
    }
    Flush();
}

void VisibleElementPainter::End() {
    Flush();
    // Planned views refer to the previous settings, so they are dropped. like_ stays empty unless
    // this paint kept layers, which makes the ahead methods do nothing.
    ahead_.clear();
    like_.reset();
    if (keeping_) {
        cache_.EndPaint(*elements_);
        auto like = std::make_shared<Like>();
        // Each setting is read before g_ is dropped below. The Graphics passed to Begin must still
        // be alive here.
        like->world = g_->Transform();
        like->pageUnit = g_->GetPageUnit();
        like->pageScale = g_->GetPageScale();
        like->dpiX = g_->GetDpiX();
        like->dpiY = g_->GetDpiY();
        like->smoothing = g_->GetSmoothingMode();
        like->pixelOffset = g_->GetPixelOffsetMode();
        like->interpolation = g_->GetInterpolationMode();
        like->textRendering = g_->GetTextRenderingHint();
        like_ = std::move(like);
    }
    g_ = nullptr;
    elements_ = nullptr;
    keeping_ = false;
}

void VisibleElementPainter::PlanAhead(std::vector<AheadView> views) {
    ahead_.clear();
    // INT32_MIN makes the first lower_bound start at the map's first key.
    aheadNext_ = INT32_MIN;
    if (!like_) return;
    // The view just drawn as usual comes first: its next paint needs its drawings.
    if (freshView_) views.insert(views.begin(), AheadView{scale_, visible_, gfx::Point(0, 0)});
    for (const AheadView& view : views) {
        // Views with no area or a scale that is not positive are dropped.
        if (!view.visible.IsEmptyArea() && view.scale > 0) ahead_.push_back(view);
    }
}

bool VisibleElementPainter::WithLike(const gfx::Point& shift, const std::function<void(gfx::Graphics&)>& work) {
    if (!like_) return false;
    // A Graphics with the last paint's settings and the page where the coming paint puts
    // it; it only lends them to the recordings, so one pixel is all it holds.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(surface);
    {
        gfx::Graphics like(std::make_unique<gfx::CairoBackend>(
            std::make_unique<gfx::CairoContextTarget>(cr, like_->dpiX, like_->dpiY)));
        like.SetPageUnit(like_->pageUnit);
        like.SetPageScale(like_->pageScale);
        like.SetTransform(&like_->world);
        // The shift is appended after the saved world transform, so it moves the result in device
        // space.
        like.TranslateTransform(static_cast<float>(shift.X), static_cast<float>(shift.Y), gfx::MatrixOrderAppend);
        like.SetSmoothingMode(like_->smoothing);
        like.SetPixelOffsetMode(like_->pixelOffset);
        like.SetInterpolationMode(like_->interpolation);
        like.SetTextRenderingHint(like_->textRendering);
        work(like);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return true;
}

bool VisibleElementPainter::SelectedInkNow(const DPaper& paper, const ElementMap& elements, float scale,
                                           const gfx::Rect& visible, gfx::Rect* ink) {
    // The negated comparison also rejects a NaN scale.
    if (!like_ || visible.IsEmptyArea() || !(scale > 0)) return false;
    bool known = false;
    const bool painted = WithLike(gfx::Point(0, 0), [&](gfx::Graphics& like) {
        if (!like.CanDrawLayers() || !cache_.BeginAhead(paper, scale, like)) return;
        known = true;
        gfx::Rect all;
        for (const auto& [id, e] : elements) {
            DElement* element = e.get();
            if (element == nullptr || element->selectOrder <= 0) continue;
            const gfx::DrawingLayer* body = cache_.Layer(*element, ElementDrawingCache::Part::kSelectedBody, visible,
                                                         BodyDrawing(element, true, scale));
            const gfx::DrawingLayer* handles = cache_.Layer(*element, ElementDrawingCache::Part::kHandles, visible,
                                                            HandleDrawing(element, scale));
            // One missing layer makes the union unreliable, so the walk stops. *ink is still
            // written below, but only a true return vouches for it.
            if (body == nullptr || handles == nullptr) {
                known = false;
                break;
            }
            Widen(&all, body->Bounds());
            Widen(&all, handles->Bounds());
        }
        cache_.EndAhead();
        *ink = all;
    });
    return painted && known;
}

bool VisibleElementPainter::DrawAhead(const DPaper& paper, const ElementMap& elements, size_t maxElements) {
    // Returns whether views remain. With no saved settings or a zero budget, nothing is recorded
    // and the queue is kept.
    if (ahead_.empty() || !like_ || maxElements == 0) return !ahead_.empty();
    const AheadView view = ahead_.front();
    bool usable = false;
    WithLike(view.shift, [&](gfx::Graphics& like) {
        usable = like.CanDrawLayers() && cache_.BeginAhead(paper, view.scale, like);
        if (usable) {
            size_t done = 0;
            auto it = elements.lower_bound(aheadNext_);
            // A null entry still uses up one of the budget. With keys 1 to 5 and maxElements 2,
            // successive calls cover 1–2, then 3–4, then 5, and the view is then dropped.
            for (; it != elements.end() && done < maxElements; ++it, ++done) {
                DElement* element = it->second.get();
                if (element == nullptr) continue;
                const bool selected = element->selectOrder > 0;
                const auto part =
                    selected ? ElementDrawingCache::Part::kSelectedBody : ElementDrawingCache::Part::kBody;
                cache_.Layer(*element, part, view.visible, BodyDrawing(element, selected, view.scale));
                if (selected) {
                    cache_.Layer(*element, ElementDrawingCache::Part::kHandles, view.visible,
                                 HandleDrawing(element, view.scale));
                }
            }
            cache_.EndAhead();
            if (it == elements.end()) {
                ahead_.erase(ahead_.begin());
                aheadNext_ = INT32_MIN;
            } else {
                // The next call resumes at this key, so elements added or removed in between are
                // handled by key order.
                aheadNext_ = it->first;
            }
        }
    });
    // When the target cannot record, or the cache refuses the view, every planned view is
    // abandoned.
    if (!usable) ahead_.clear();
    return !ahead_.empty();
}

void VisibleElementPainter::Lay(const gfx::DrawingLayer* layer) {
    const gfx::Rect& bounds = layer->Bounds();
    // Layers outside the view, or in a partial paint outside every area, are left out, though
    // their ink was already noted.
    if (!Meets(bounds, visible_) || (limited_ && !MeetsAnArea(bounds))) return;
    pending_.push_back(layer);
}

bool VisibleElementPainter::MeetsAnArea(const gfx::Rect& r) const {
    return std::any_of(areas_.begin(), areas_.end(), [&](const gfx::Rect& a) { return Meets(r, a); });
}

// A paint of some areas of the view comes from a step that changed only what it repaints
// (the selection moved); any other change repaints the whole view. So an unselected element
// draws what its kept drawing holds, and when that lies outside every area, nothing of it
// is laid down: it is passed over without the cost of its drawing key. Its bounds must lie
// outside them too, so that an element that moved is never passed over.
bool VisibleElementPainter::Elsewhere(const DElement& element) {
    const gfx::DrawingLayer* kept = cache_.KeptLayer(element.id, ElementDrawingCache::Part::kBody, visible_);
    if (kept == nullptr || MeetsAnArea(kept->Bounds())) return false;
    RECT b{};
    element.GetRotatedBounds(&b);
    // In page pixels, a pixel wider each way for rounding.
    const double s = scale_;
    // Clamping before the cast keeps a huge bound from overflowing int. Example: scale 2, left 10
    // and right 30 give 19 and 61, so the box is 43 wide.
    const auto pixel = [s](int32_t v, int out) { return static_cast<int>(std::clamp(v * s, -1e9, 1e9)) + out; };
    const int left = pixel(std::min(b.left, b.right), -1);
    const int top = pixel(std::min(b.top, b.bottom), -1);
    const gfx::Rect box(left, top, pixel(std::max(b.left, b.right), 1) - left + 1,
                        pixel(std::max(b.top, b.bottom), 1) - top + 1);
    return !MeetsAnArea(box);
}

void VisibleElementPainter::NoteInk(const gfx::DrawingLayer* layer) { Widen(&ink_, layer->Bounds()); }

// An empty b changes nothing and an empty ink takes b whole. Otherwise the two are united:
// (0,0,10,10) with (20,5,5,5) gives (0,0,25,10).
void VisibleElementPainter::Widen(gfx::Rect* ink, const gfx::Rect& b) {
    if (b.IsEmptyArea()) return;
    if (ink->IsEmptyArea()) {
        *ink = b;
        return;
    }
    const int left = std::min(ink->X, b.X);
    const int top = std::min(ink->Y, b.Y);
    const int right = std::max(ink->GetRight(), b.GetRight());
    const int bottom = std::max(ink->GetBottom(), b.GetBottom());
    *ink = gfx::Rect(left, top, right - left, bottom - top);
}

void VisibleElementPainter::Flush() {
    if (pending_.empty()) return;
    // One DrawLayers call carries a whole run of consecutive kept layers.
    g_->DrawLayers(pending_.data(), pending_.size());
    pending_.clear();
}

} // namespace korvex
