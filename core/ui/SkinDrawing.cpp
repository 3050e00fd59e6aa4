/*
 * Loads skin bitmaps by resource id into one process-wide cache and draws them onto a
 * gfx::Graphics in one of three ways: whole at their own size, stretched over a rectangle, or in
 * the nine parts NineGridParts computes. Every draw goes through SkinState, which saves the
 * target's state, switches to nearest-neighbour sampling (and to source-copy compositing for the
 * copying variants) and restores the state when the draw returns. A null target, a null rectangle
 * or a skin that failed to load draws nothing. The Alpha entry points differ from the others only
 * in blending over the target instead of copying.
 */
#include "core/ui/SkinDrawing.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "core/model/resources/ImageResources.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphics.h"

namespace korvex {

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }
bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// How a skin lands on the target: copied as a window blit copies pixels, or blended.
enum class Blend { Copy, Over };

// Keeps the caller's modes: skins are copied pixel for pixel, never smoothed.
class SkinState {
public:
    // Save runs in the initialiser, before either mode changes, so the destructor's Restore brings
    // back the caller's own interpolation and compositing; the constructor dereferences g, so
    // callers build it only after their null checks.
    SkinState(gfx::Graphics* g, Blend blend) : g_(g), saved_(g->Save()) {
        g_->SetInterpolationMode(gfx::InterpolationModeNearestNeighbor);
        if (blend == Blend::Copy) g_->SetCompositingMode(gfx::CompositingModeSourceCopy);
    }
    ~SkinState() { g_->Restore(saved_); }
    SkinState(const SkinState&) = delete;
    SkinState& operator=(const SkinState&) = delete;

private:
    gfx::Graphics* g_;
    gfx::GraphicsState saved_;
};

void DrawPart(gfx::Graphics* g, const gfx::Bitmap& skin, const SkinPart& part) {
    // RECT holds edges, gfx::Rect an origin and a size: {10,20,50,40} becomes x 10, y 20, width
    // 40, height 20; the source is given in skin pixels.
    const gfx::Rect target(part.target.left, part.target.top, Width(part.target), Height(part.target));
    g->DrawImage(&skin, target, part.source.left, part.source.top, Width(part.source), Height(part.source),
                 gfx::UnitPixel);
}

void DrawStretched(gfx::Graphics* g, const RECT* rect, uint32_t id, Blend blend) {
    const gfx::Bitmap* skin = GetSkinBitmap(id);
    if (g == nullptr || rect == nullptr || skin == nullptr || IsEmpty(*rect)) return;
    SkinState state(g, blend);
    DrawPart(g, *skin, {{0, 0, skin->GetWidth(), skin->GetHeight()}, *rect});
}

void DrawNineGrid(gfx::Graphics* g, const RECT* rect, const RECT* grid, uint32_t id, Blend blend) {
    // A missing or empty grid means the whole skin stretched, and DrawStretched then makes the
    // null and empty-rectangle checks itself.
    if (grid == nullptr || IsEmpty(*grid)) {
        DrawStretched(g, rect, id, blend);
        return;
    }
    const gfx::Bitmap* skin = GetSkinBitmap(id);
    if (g == nullptr || rect == nullptr || skin == nullptr) return;
    SkinState state(g, blend);
    for (const SkinPart& part : NineGridParts(skin->GetWidth(), skin->GetHeight(), *grid, *rect)) {
        DrawPart(g, *skin, part);
    }
}

} // namespace

// The entry is inserted before loading, so a failed load leaves a null entry and that id is never
// loaded again: later calls return null at once. Entries are never erased and std::map nodes do
// not move, so a returned pointer stays valid; the lock makes concurrent first calls load each id
// once.
const gfx::Bitmap* GetSkinBitmap(uint32_t id) {
    static std::mutex mutex;
    static std::map<uint32_t, std::unique_ptr<gfx::Bitmap>> cache;
    const std::lock_guard lock(mutex);
    auto [entry, added] = cache.try_emplace(id);
    if (added) {
        std::unique_ptr<gfx::Bitmap> loaded = LoadImageResource("bitmap", id);
        if (loaded && loaded->GetLastStatus() == gfx::Ok && loaded->GetWidth() > 0) entry->second = std::move(loaded);
    }
    return entry->second.get();
}

void DrawSkinBitmap(gfx::Graphics* g, const RECT* rect, uint32_t id) {
    const gfx::Bitmap* skin = GetSkinBitmap(id);
    if (g == nullptr || rect == nullptr || skin == nullptr) return;
    SkinState state(g, Blend::Copy);
    const int w = skin->GetWidth();
    const int h = skin->GetHeight();
    // Only rect's top-left is used: a 78 x 30 skin at {10,10,...} lands on {10,10,88,40} whatever
    // rect's right and bottom are.
    DrawPart(g, *skin, {{0, 0, w, h}, {rect->left, rect->top, rect->left + w, rect->top + h}});
}

void DrawSkinBitmapStretched(gfx::Graphics* g, const RECT* rect, uint32_t id) {
    DrawStretched(g, rect, id, Blend::Copy);
}

void DrawSkinBitmapNineGrid(gfx::Graphics* g, const RECT* rect, const RECT* grid, uint32_t id) {
    DrawNineGrid(g, rect, grid, id, Blend::Copy);
}

void DrawSkinBitmapAlpha(gfx::Graphics* g, const RECT* rect, uint32_t id) { DrawStretched(g, rect, id, Blend::Over); }

void DrawSkinBitmapAlphaNineGrid(gfx::Graphics* g, const RECT* rect, const RECT* grid, uint32_t id) {
    DrawNineGrid(g, rect, grid, id, Blend::Over);
}

std::vector<SkinPart> NineGridParts(int width, int height, const RECT& grid, const RECT& target) {
    // The grid is clamped into the skin, with gr and gb no lower than gl and gt, so no source part
    // is turned inside out; on a 12-pixel skin a grid.right of 20 becomes 12 and the right column
    // is empty.
    const int gl = std::clamp(grid.left, 0, std::max(width, 0));
    const int gr = std::clamp(grid.right, gl, std::max(width, 0));
    const int gt = std::clamp(grid.top, 0, std::max(height, 0));
    const int gb = std::clamp(grid.bottom, gt, std::max(height, 0));
    const int rightPart = width - gr;
    const int bottomPart = height - gb;
    // Spans between the corners; a target smaller than its corners leaves none.
    const int spanX = std::max(0, Width(target) - gl - rightPart);
    const int spanY = std::max(0, Height(target) - gt - bottomPart);
    const int innerLeft = target.left + gl;
    const int innerTop = target.top + gt;
    // The right column and bottom row are measured from the far edges, so on a target narrower
    // than both corners they overlap: width 4 with 3-pixel corners puts the right corner on 1..4
    // over the left's 0..3.
    const int rightX = target.right - rightPart;
    const int bottomY = target.bottom - bottomPart;

    const SkinPart all[] = {
        {{0, 0, gl, gt}, {target.left, target.top, target.left + gl, target.top + gt}},
        {{gr, 0, width, gt}, {rightX, target.top, target.right, target.top + gt}},
        {{0, gb, gl, height}, {target.left, bottomY, target.left + gl, target.bottom}},
        {{gr, gb, width, height}, {rightX, bottomY, target.right, target.bottom}},
        {{gl, 0, gr, gt}, {innerLeft, target.top, innerLeft + spanX, target.top + gt}},
        {{0, gt, gl, gb}, {target.left, innerTop, target.left + gl, innerTop + spanY}},
        {{gr, gt, width, gb}, {rightX, innerTop, target.right, innerTop + spanY}},
        {{gl, gb, gr, height}, {innerLeft, bottomY, innerLeft + spanX, target.bottom}},
        {{gl, gt, gr, gb}, {innerLeft, innerTop, innerLeft + spanX, innerTop + spanY}},
    };
    std::vector<SkinPart> parts;
    for (const SkinPart& part : all) {
        // A part with an empty source or target is left out, e.g. all three left-column parts when
        // grid.left is 0, so no zero-size draw is made.
        if (!IsEmpty(part.source) && !IsEmpty(part.target)) parts.push_back(part);
    }
    return parts;
}

} // namespace korvex
