#include "core/ui/ElementDrawingCache.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "base/ThreadOwner.h"
#include "platform/graphics/Graphics.h"

namespace korvex {

namespace {

// One bound for the caches of every canvas together; they are all used on the user-interface
// thread, and paints are numbered across them, so the least recently shown layer of any
// canvas is the first to go.
struct SharedBudget {
    ThreadOwner owner{"The canvases' kept drawings"};
    size_t bytes = 0;
    uint64_t paints = 0;
    std::vector<ElementDrawingCache*> caches;
};

// Never destroyed, so a canvas that outlives the static objects still finds it.
SharedBudget& Budget() {
    static SharedBudget* budget = new SharedBudget();
    return *budget;
}

bool SamePaper(const DPaper& a, const DPaper& b) {
    return a.marginLeft == b.marginLeft && a.marginTop == b.marginTop && a.marginRight == b.marginRight &&
           a.marginBottom == b.marginBottom && a.width == b.width && a.height == b.height && a.rows == b.rows &&
           a.columns == b.columns && a.rowSpacing == b.rowSpacing && a.columnSpacing == b.columnSpacing &&
           a.dpi == b.dpi && a.backgroundColour == b.backgroundColour && a.texture == b.texture &&
           a.cornerRadius == b.cornerRadius && a.horizontalOffset == b.horizontalOffset &&
           a.verticalOffset == b.verticalOffset && a.labelGuid == b.labelGuid && a.language == b.language;
}

// Bit for bit, so that a NaN never counts as the same and 0 and -0 differ.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool Contains(const gfx::Rect& outer, const gfx::Rect& inner) {
    return inner.X >= outer.X && inner.Y >= outer.Y && inner.GetRight() <= outer.GetRight() &&
           inner.GetBottom() <= outer.GetBottom();
}

bool Meets(const gfx::Rect& a, const gfx::Rect& b) {
    return !a.IsEmptyArea() && !b.IsEmptyArea() && a.X < b.GetRight() && b.X < a.GetRight() && a.Y < b.GetBottom() &&
           b.Y < a.GetBottom();
}

// Whether a layer shows in visible what drawing it there now would: drawn at the same
// device pixels, and for that very area; or reaching nowhere in it; or whole, uncut by the
// area it was drawn in and by this one.
bool Serves(const gfx::DrawingLayer& layer, const gfx::Rect& visible, const gfx::Point& origin) {
    if (!(layer.Origin() == origin)) return false;
    if (layer.Limit() == visible) return true;
    if (!layer.Complete()) return false;
    if (!Meets(layer.Reach(), visible)) return true;
    return Contains(layer.Limit(), layer.Reach()) && Contains(visible, layer.Reach());
}

size_t KeptBytes(const gfx::DrawingLayer* layer) { return (layer != nullptr ? layer->Bytes() : 0) + 64; }

} // namespace

ElementDrawingCache::ElementDrawingCache() { Budget().caches.push_back(this); }

ElementDrawingCache::~ElementDrawingCache() {
    SharedBudget& budget = Budget();
    budget.bytes -= bytes_;
    budget.caches.erase(std::find(budget.caches.begin(), budget.caches.end(), this));
}

size_t ElementDrawingCache::TotalBytes() { return Budget().bytes; }

void ElementDrawingCache::Account(size_t added, size_t dropped) {
    bytes_ = bytes_ + added - dropped;
    Budget().bytes = Budget().bytes + added - dropped;
}

bool ElementDrawingCache::Settings::SameAs(const Settings& o) const {
    return SamePaper(paper, o.paper) && smoothing == o.smoothing && pixelOffset == o.pixelOffset &&
           interpolation == o.interpolation && compositing == o.compositing && textRendering == o.textRendering &&
           pageUnit == o.pageUnit && SameBits(pageScale, o.pageScale) && SameBits(dpiX, o.dpiX) &&
           SameBits(dpiY, o.dpiY);
}

ElementDrawingCache::Settings ElementDrawingCache::Describe(const DPaper& paper, const gfx::Graphics& like) {
    Settings now;
    now.paper = paper;
    now.smoothing = like.GetSmoothingMode();
    now.pixelOffset = like.GetPixelOffsetMode();
    now.interpolation = like.GetInterpolationMode();
    now.compositing = like.GetCompositingMode();
    now.textRendering = like.GetTextRenderingHint();
    now.pageUnit = like.GetPageUnit();
    now.pageScale = like.GetPageScale();
    now.dpiX = like.GetDpiX();
    now.dpiY = like.GetDpiY();
    return now;
}

void ElementDrawingCache::BeginPaint(const DPaper& paper, float scale, const gfx::Graphics& like) {
    Settings now = Describe(paper, like);
    Budget().owner.Check();
    ahead_ = false;
    if (!hasSettings_ || !now.SameAs(settings_)) {
        elements_.clear();
        Account(0, bytes_);
        settings_ = std::move(now);
        hasSettings_ = true;
    }
    like_ = &like;
    scale_ = scale;
    const auto m = like.Context().device.Elements();
    origin_ = gfx::Point(static_cast<int>(m[4]), static_cast<int>(m[5]));
    paint_ = ++Budget().paints;
}

bool ElementDrawingCache::BeginAhead(const DPaper& paper, float scale, const gfx::Graphics& like) {
    Budget().owner.Check();
    if (!hasSettings_ || paint_ == 0 || !Describe(paper, like).SameAs(settings_)) return false;
    like_ = &like;
    scale_ = scale;
    const auto m = like.Context().device.Elements();
    origin_ = gfx::Point(static_cast<int>(m[4]), static_cast<int>(m[5]));
    ahead_ = true;
    return true;
}

void ElementDrawingCache::EndAhead() {
    like_ = nullptr;
    ahead_ = false;
}

const gfx::DrawingLayer* ElementDrawingCache::Layer(const DElement& element, Part part, const gfx::Rect& visible,
                                                    const Draw& draw) {
    if (like_ == nullptr || visible.IsEmptyArea()) return nullptr;
    if (!probe_.Describe(element)) return nullptr;
    auto [at, added] = elements_.try_emplace(element.id);
    Element& kept = at->second;
    if (added || !(kept.key == probe_)) {
        // A new or changed element: what was kept of it, at any zoom, is no longer its
        // drawing.
        while (!kept.kept.empty()) DropKept(kept, kept.kept.size() - 1);
        const size_t old = kept.key.Bytes();
        kept.key = probe_;
        Account(kept.key.Bytes(), old);
    }
    for (size_t i = 0; i < kept.kept.size(); ++i) {
        Kept& k = kept.kept[i];
        if (k.part != part || !SameBits(k.scale, scale_)) continue;
        if (k.layer == nullptr || Serves(*k.layer, visible, origin_)) {
            k.lastPaint = paint_;
            return k.layer.get();
        }
        DropKept(kept, i);
        break;
    }
    gfx::Status status = gfx::Ok;
    std::unique_ptr<gfx::DrawingLayer> layer = gfx::DrawingLayer::Record(*like_, visible, draw, &status);
    if (layer) ++recorded_;
    // A drawing that cannot be kept is remembered as such, so that it is drawn as usual
    // without being recorded again until it changes.
    if (layer && (layer->Bytes() > kMaxLayerBytes || !MakeRoom(KeptBytes(layer.get())))) layer.reset();
    // Ahead of a paint, a drawing that is not kept leaves no mark: the paint itself may find
    // room for it.
    if (ahead_ && !layer) return nullptr;
    Kept fresh;
    fresh.scale = scale_;
    fresh.part = part;
    fresh.layer = std::move(layer);
    fresh.lastPaint = paint_;
    fresh.bytes = KeptBytes(fresh.layer.get());
    Account(fresh.bytes, 0);
    kept.kept.push_back(std::move(fresh));
    return kept.kept.back().layer.get();
}

const gfx::DrawingLayer* ElementDrawingCache::KeptLayer(int32_t id, Part part, const gfx::Rect& visible) {
    if (like_ == nullptr || visible.IsEmptyArea()) return nullptr;
    const auto at = elements_.find(id);
    if (at == elements_.end()) return nullptr;
    for (Kept& k : at->second.kept) {
        if (k.part != part || !SameBits(k.scale, scale_) || k.layer == nullptr) continue;
        if (!Serves(*k.layer, visible, origin_)) return nullptr;
        k.lastPaint = paint_;
        return k.layer.get();
    }
    return nullptr;
}

bool ElementDrawingCache::MakeRoom(size_t needed) {
    SharedBudget& budget = Budget();
    if (budget.bytes + needed <= kMaxBytes) return true;
    // Every layer of every canvas but those this paint has shown, least recently shown
    // first: (last paint, cache, element id, scale, part). Recording ahead, the layers each
    // canvas showed last stay too.
    std::vector<std::tuple<uint64_t, ElementDrawingCache*, int32_t, float, Part>> idle;
    for (ElementDrawingCache* cache : budget.caches) {
        for (const auto& [id, element] : cache->elements_) {
            for (const Kept& k : element.kept) {
                if (k.layer != nullptr && k.lastPaint != paint_ && !(ahead_ && k.lastPaint >= cache->paint_))
                    idle.emplace_back(k.lastPaint, cache, id, k.scale, k.part);
            }
        }
    }
    std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    for (const auto& [lastPaint, cache, id, scale, part] : idle) {
        if (budget.bytes + needed <= kMaxBytes) break;
        Element& element = cache->elements_.at(id);
        for (size_t i = 0; i < element.kept.size(); ++i) {
            if (element.kept[i].part == part && SameBits(element.kept[i].scale, scale)) {
                cache->DropKept(element, i);
                break;
            }
        }
    }
    return budget.bytes + needed <= kMaxBytes;
}

void ElementDrawingCache::DropKept(Element& element, size_t index) {
    Account(0, element.kept[index].bytes);
    element.kept.erase(element.kept.begin() + static_cast<std::ptrdiff_t>(index));
}

void ElementDrawingCache::DropElement(std::unordered_map<int32_t, Element>::iterator at) {
    size_t dropped = at->second.key.Bytes();
    for (const Kept& k : at->second.kept) dropped += k.bytes;
    Account(0, dropped);
    elements_.erase(at);
}

void ElementDrawingCache::EndPaint(const ElementMap& elements) {
    for (auto it = elements_.begin(); it != elements_.end();) {
        auto next = std::next(it);
        if (elements.find(it->first) == elements.end()) DropElement(it);
        it = next;
    }
    MakeRoom(0);
    like_ = nullptr;
}

size_t ElementDrawingCache::Count() const {
    size_t count = 0;
    for (const auto& [id, element] : elements_) {
        count += size_t(
            std::count_if(element.kept.begin(), element.kept.end(), [](const Kept& k) { return k.layer != nullptr; }));
    }
    return count;
}

bool ElementDrawingCache::KeepsAnyForThisPaint() const {
    for (const auto& [id, element] : elements_) {
        for (const Kept& k : element.kept) {
            if (k.layer != nullptr && SameBits(k.scale, scale_) && k.layer->Origin() == origin_) return true;
        }
    }
    return false;
}

void ElementDrawingCache::Clear() {
    elements_.clear();
    Account(0, bytes_);
    hasSettings_ = false;
    recorded_ = 0;
}

} // namespace korvex
