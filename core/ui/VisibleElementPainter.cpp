#include "core/ui/VisibleElementPainter.h"

#include "platform/graphics/Brush.h"
#include "platform/graphics/DrawingLayer.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Pen.h"

namespace korvex {

namespace {

constexpr gfx::ARGB kHandleOutline = 0xFF000000;
constexpr gfx::ARGB kHandleFill = 0xFF00FF00;

bool Meets(const gfx::Rect& a, const gfx::Rect& b) {
    return a.X < b.GetRight() && b.X < a.GetRight() && a.Y < b.GetBottom() && b.Y < a.GetBottom();
}

} // namespace

void VisibleElementPainter::Begin(gfx::Graphics& g, const DPaper& paper, const ElementMap& elements, float scale,
                                  const gfx::Rect& visible) {
    g_ = &g;
    elements_ = &elements;
    scale_ = scale;
    visible_ = visible;
    pending_.clear();
    keeping_ = keepDrawings && g.CanDrawLayers() && !visible.IsEmptyArea();
    if (keeping_) cache_.BeginPaint(paper, scale, g);
}

void VisibleElementPainter::DrawElements() {
    for (const auto& [id, e] : *elements_) {
        DElement* element = e.get();
        if (element == nullptr) continue;
        const bool selected = element->selectOrder > 0;
        if (keeping_) {
            const auto part = selected ? ElementDrawingCache::Part::kSelectedBody : ElementDrawingCache::Part::kBody;
            const float s = scale_;
            if (const gfx::DrawingLayer* layer =
                    cache_.Layer(*element, part, visible_,
                                 [element, selected, s](gfx::Graphics& lg) { element->Draw(&lg, selected, s); })) {
                Lay(layer);
                continue;
            }
            Flush();
        }
        element->Draw(g_, selected, scale_);
    }
    Flush();
}

void VisibleElementPainter::DrawHandles() {
    gfx::Pen pen(gfx::Color(kHandleOutline), 1.0f);
    gfx::SolidBrush brush{gfx::Color(kHandleFill)};
    for (const auto& [id, e] : *elements_) {
        const DElement* element = e.get();
        if (element == nullptr || element->selectOrder <= 0) continue;
        if (keeping_) {
            const float s = scale_;
            if (const gfx::DrawingLayer* layer = cache_.Layer(*element, ElementDrawingCache::Part::kHandles, visible_,
                                                              [element, s](gfx::Graphics& lg) {
                                                                  gfx::Pen keptPen(gfx::Color(kHandleOutline), 1.0f);
                                                                  gfx::SolidBrush keptBrush{gfx::Color(kHandleFill)};
                                                                  element->DrawHandles(&lg, &keptPen, &keptBrush, s);
                                                              })) {
                Lay(layer);
                continue;
            }
            Flush();
        }
        element->DrawHandles(g_, &pen, &brush, scale_);
    }
    Flush();
}

void VisibleElementPainter::End() {
    Flush();
    if (keeping_) cache_.EndPaint(*elements_);
    g_ = nullptr;
    elements_ = nullptr;
    keeping_ = false;
}

void VisibleElementPainter::Lay(const gfx::DrawingLayer* layer) {
    if (Meets(layer->Bounds(), visible_)) pending_.push_back(layer);
}

void VisibleElementPainter::Flush() {
    if (pending_.empty()) return;
    g_->DrawLayers(pending_.data(), pending_.size());
    pending_.clear();
}

} // namespace korvex
