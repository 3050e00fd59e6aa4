// The canvas' furniture (view area, rulers, scrollbars, zoom slider), its painting into
// the window, and the page rendered at printer resolution as PNG.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/Rounding.h"
#include "base/Saturating.h"
#include "core/model/elements/ElementCopy.h"
#include "core/model/elements/Select.h"
#include "core/model/resources/ImageResources.h"
#include "core/ui/SkinDrawing.h"
#include "core/ui/UICanvas.h"
#include "core/ui/UIManager.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Pen.h"
#include "platform/graphics/StringFormat.h"

namespace korvex {

namespace {

// Skins of the furniture.
namespace art {
constexpr uint32_t kLeftArrow = 12500, kLeftArrowDisabled = 12501, kLeftArrowPressed = 12514;
constexpr uint32_t kRightArrow = 12503, kRightArrowDisabled = 12502, kRightArrowPressed = 12515;
constexpr uint32_t kUpArrow = 12508, kUpArrowDisabled = 12506, kUpArrowPressed = 12516;
constexpr uint32_t kDownArrow = 12509, kDownArrowDisabled = 12507, kDownArrowPressed = 12517;
constexpr uint32_t kHorizontalTrack = 12505, kVerticalTrack = 12511;
constexpr uint32_t kZoomTrack = 12512, kZoomKnob = 12513;
} // namespace art

constexpr gfx::ARGB kGrey = 0xFFC0C0C0;
constexpr gfx::ARGB kSliderBack = 0xFFEDEDED;
constexpr gfx::ARGB kGuide = 0xFFFFB000;

// Width and Height are plain differences, so a reversed RECT gives a negative size; callers such
// as DrawPage test for values of 0 or less before drawing.
int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// a x b / c rounded half away from zero, in 64 bits; 0 for c = 0.
int64_t MulDiv64(int64_t a, int64_t b, int64_t c) {
    // A zero divisor gives 0, not a fault. Otherwise the half divisor is added to the magnitude
    // before dividing, so halves round away from zero. For example a = 5, b = 3, c = 2 gives
    // product 15, half 1, and (15 + 1) / 2 = 8. With a = -5 the magnitude is still 8 and the sign
    // makes it -8.
    if (c == 0) return 0;
    const int64_t product = a * b;
    const int64_t half = (c < 0 ? -c : c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const int64_t magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -c : c);
    return negative ? -magnitude : magnitude;
}

// The ruler and zoom texts: Arial, 10 pixels, regular. Made once; the canvas paints on the
// user-interface thread only.
const gfx::Font& FurnitureFont() {
    // A function-local static, built on first use and then shared by both rulers and the zoom
    // label.
    static const gfx::Font font(L"Arial", 10.0f, gfx::FontStyleRegular, gfx::UnitPixel);
    return font;
}

// The page textures by pattern, loaded once each; null for a plain colour or a missing one.
const gfx::Bitmap* Texture(int pattern) {
    // Only patterns 1, 2 and 3 name a texture. Any other value returns null, so DrawBackground
    // falls back to the colour fill.
    uint32_t id = 0;
    if (pattern == 1) id = kTextureBoxGrain;
    if (pattern == 2) id = kTextureCloth;
    if (pattern == 3) id = kTextureWall;
    if (id == 0) return nullptr;
    static std::mutex mutex;
    static std::map<uint32_t, std::unique_ptr<gfx::Bitmap>> cache;
    const std::lock_guard lock(mutex);
    // try_emplace stores an empty slot before the load. An id whose load fails therefore stays
    // null and is not loaded again on later calls.
    auto [entry, added] = cache.try_emplace(id);
    if (added) {
        std::unique_ptr<gfx::Bitmap> loaded = LoadPngResource(id);
        // A bitmap is kept only when it loaded with an Ok status and a positive width.
        // DrawBackground divides by the tile width, so a zero-wide texture must never be returned.
        if (loaded && loaded->GetLastStatus() == gfx::Ok && loaded->GetWidth() > 0) entry->second = std::move(loaded);
    }
    return entry->second.get();
}

// Ruler ticks are whole millimetres never closer than 4 pixels.
struct TickStep {
    // mm is the distance between ticks in whole millimetres; pixels is that distance on screen at
    // the current zoom. Both default to 1.
    int64_t mm = 1;
    float pixels = 1;
};

TickStep TickStepFor(int dpi, float zoom) {
    TickStep step;
    // For example, 300 dpi gives 11.81 pixels per millimetre. At zoom 0.1 a millimetre is 1.18
    // pixels, under 4, so the step becomes ceil(3.39) = 4 mm, or 4.72 pixels. At zoom 1 the step
    // stays at 1 mm, 11.81 pixels. The negated comparisons also send NaN to the default step.
    const double pxPerMm = dpi / 25.4;
    if (!(pxPerMm > 0) || !(zoom > 0)) return step;
    const double mmPixels = zoom * pxPerMm;
    // The 1e15 cap keeps the cast to int64_t defined when the zoom is vanishingly small.
    if (mmPixels < 4) step.mm = static_cast<int64_t>(std::min(std::ceil(4 / mmPixels), 1e15));
    const double pixels = step.mm * mmPixels;
    // The floor of 1 pixel keeps the grid loops in DrawPage advancing.
    step.pixels = pixels < 1 ? 1.0f : static_cast<float>(pixels);
    return step;
}

// The outline of the page: a rectangle, or with a radius the rounded path whose arcs sit
// one pixel inside the right and bottom edges.
void AddPageOutline(gfx::GraphicsPath* path, int w, int h, int r, bool rectangleInside) {
    // With rectangleInside the rectangle ends at w - 1 and h - 1, so a one-pixel stroke lands on
    // the last column and row of a w by h bitmap rather than beyond it.
    if (r < 1) {
        if (rectangleInside)
            path->AddRectangle(gfx::Rect(0, 0, w - 1, h - 1));
        else
            path->AddRectangle(gfx::Rect(0, 0, w, h));
        return;
    }
    // d is the corner diameter. For w = 100 and r = 5 the top-right arc box starts at x = 89 and
    // spans 10, so the right edge runs at x = 99 = w - 1. The straight lines join the arcs at
    // their ends.
    const int d = 2 * r;
    path->AddArc(0, 0, d, d, 180.0f, 90.0f);
    path->AddLine(r, 0, w - d - 1, 0);
    path->AddArc(w - d - 1, 0, d, d, 270.0f, 90.0f);
    path->AddLine(w - 1, d, w - 1, h - d - 1);
    path->AddArc(w - d - 1, h - d - 1, d, d, 0.0f, 90.0f);
    path->AddLine(w - d - 1, h - 1, d, h - 1);
    path->AddArc(0, h - d - 1, d, d, 90.0f, 90.0f);
    path->AddLine(0, h - d - 1, 0, d);
    path->CloseFigure();
}

// The page's background over (0, 0, w, h): texture tiles from the corner, or a fill. Only
// the part inside visible (page pixels) is drawn; the clip cuts the rest.
void DrawBackground(gfx::Graphics* g, const DPaper& paper, int w, int h, const gfx::Rect& visible, bool opaqueFill) {
    if (const gfx::Bitmap* texture = Texture(paper.texture)) {
        const int tw = texture->GetWidth();
        const int th = texture->GetHeight();
        // The sums are taken in 64 bits so a large visible rectangle cannot overflow int.
        const int64_t right = std::min<int64_t>(w, int64_t(visible.X) + visible.Width);
        const int64_t bottom = std::min<int64_t>(h, int64_t(visible.Y) + visible.Height);
        // The first tile starts at the multiple of the tile size at or before the visible edge.
        // Tiles therefore line up with the page corner whatever the scroll position. For example
        // tw = 64 and visible.X = 150 give firstX = 128.
        const int64_t firstX = std::max<int64_t>(0, visible.X) / tw * tw;
        const int64_t firstY = std::max<int64_t>(0, visible.Y) / th * th;
        for (int64_t y = firstY; y < bottom; y += th) {
            for (int64_t x = firstX; x < right; x += tw) {
                g->DrawImage(texture, gfx::Rect(int(x), int(y), tw, th), 0, 0, tw, th, gfx::UnitPixel);
            }
        }
        return;
    }
    // The screen shows the page in its colour; the render leaves a plain page transparent,
    // as the colour is the paper's and is not printed.
    if (!opaqueFill) return;
    // Only the low 24 bits of backgroundColour are used; FromCOLORREF gives the colour, so
    // anything in the top byte is dropped.
    const gfx::SolidBrush brush(gfx::Color::FromCOLORREF(static_cast<uint32_t>(paper.backgroundColour) & 0xFFFFFF));
    g->FillRectangle(&brush, 0, 0, w, h);
}

// A bitmap drawn pixel for pixel at (x, y).
void Blit(gfx::Graphics* g, const gfx::Bitmap& bitmap, int x, int y) {
    const int w = bitmap.GetWidth();
    const int h = bitmap.GetHeight();
    g->DrawImage(&bitmap, gfx::Rect(x, y, w, h), 0, 0, w, h, gfx::UnitPixel);
}

} // namespace

// ---- layout

void UIBaseCanvas::Layout() {
    // The scroll bars take a strip of kScrollBarSize along the right and bottom. The zoom slider
    // takes the left kZoomSliderWidth of the bottom strip, and the horizontal bar's left arrow
    // starts after it. The square at the bottom-right corner belongs to no part.
    const int w = width;
    const int h = height;
    viewRect = {0, 0, w - kScrollBarSize, h - kScrollBarSize};
    zoomSliderRect = {0, h - kScrollBarSize, kZoomSliderWidth, h};
    upArrowRect = {w - kScrollBarSize, 0, w, kScrollArrowLength};
    downArrowRect = {w - kScrollBarSize, h - kScrollBarSize - kScrollArrowLength, w, h - kScrollBarSize};
    vTrackRect = {w - kScrollBarSize, kScrollArrowLength, w, h - kScrollBarSize - kScrollArrowLength};
    leftArrowRect = {kZoomSliderWidth, h - kScrollBarSize, kZoomSliderWidth + kScrollArrowLength, h};
    rightArrowRect = {w - kScrollBarSize - kScrollArrowLength, h - kScrollBarSize, w - kScrollBarSize, h};
    hTrackRect = {kZoomSliderWidth + kScrollArrowLength, h - kScrollBarSize, w - kScrollBarSize - kScrollArrowLength,
                  h};
    // Shown rulers take a rulerSize band along the top and left, moving the view's top-left corner
    // inward by that amount.
    if (rulersVisible) {
        viewRect.left = rulerSize;
        viewRect.top = rulerSize;
        hRulerRect = {rulerSize, 0, w - kScrollBarSize, rulerSize};
        vRulerRect = {0, rulerSize, rulerSize, h - kScrollBarSize};
    }
    // Fit: the whole page with 10 pixels around it. A view too small for that keeps the
    // zoom it has, so the zoom never reaches 0.
    if (design_->Paper().width > 0 && design_->Paper().height > 0 && design_->Paper().dpi > 0) {
        // Paper sizes are in page units of dpi / 2540 pixels each, which is hundredths of a
        // millimetre. For example a width of 21000 at 300 dpi is 2480.3 pixels at zoom 1. A view
        // 1000 pixels wide then gives fx = 980 / 2480.3 = 0.395.
        const double pageW = static_cast<double>(int64_t(design_->Paper().width) * design_->Paper().dpi) / 2540.0;
        const double pageH = static_cast<double>(int64_t(design_->Paper().height) * design_->Paper().dpi) / 2540.0;
        const float fx = static_cast<float>((Width(viewRect) - 20) / pageW);
        const float fy = static_cast<float>((Height(viewRect) - 20) / pageH);
        // A view 20 pixels or less across gives a factor of 0 or less. A tiny page can give
        // infinity. Both cases keep the present zoom.
        if (fx > 0 && fy > 0 && std::isfinite(fx) && std::isfinite(fy)) {
            fitZoom = std::min(fx, fy);
            SetZoom(fitZoom);
        } else {
            SetZoom(zoom);
        }
    } else {
        fitZoom = 1.0f;
        SetZoom(zoom);
    }
    // The listener hears the zoom after every layout, whether or not it changed.
    if (zoomListener != nullptr) zoomListener->OnZoomChanged(this, zoom);
}

// ---- painting

void UIBaseCanvas::Paint(gfx::Graphics* g, const RECT* rect, const RECT* clip) {
    // rect is the control in window coordinates and clip the area being repainted. Each requested
    // part is cut to both and shifted to control coordinates. For example, with rect at (100, 50)
    // a part (120, 60, 200, 90) becomes (20, 10, 100, 40).
    if (rect == nullptr) return;
    // Only the parts asked for are drawn; the rest of the back buffer holds the last paint.
    // A paint of several parts hands them over through the manager.
    UIBaseManager* manager = GetManager();
    const std::vector<RECT> whole{clip != nullptr ? *clip : *rect};
    const std::vector<RECT>& asked =
        manager != nullptr && !manager->PaintParts().empty() ? manager->PaintParts() : whole;
    paintParts_.clear();
    for (const RECT& r : asked) {
        RECT inClip = r;
        RECT part{};
        if (clip != nullptr && !IntersectRect(&inClip, r, *clip)) continue;
        if (!IntersectRect(&part, inClip, *rect)) continue;
        paintParts_.push_back(
            {part.left - rect->left, part.top - rect->top, part.right - rect->left, part.bottom - rect->top});
    }
    // When no part survives the cuts, nothing is painted. Otherwise paintParts_ holds the parts
    // while the control paints, and PaintMeets tests against them.
    if (!paintParts_.empty()) UIControl::Paint(g, rect, clip);
    // A drawing outside Paint covers the whole canvas.
    paintParts_.clear();
}

// True when r overlaps at least one part; an empty part list meets nothing.
bool UIBaseCanvas::PaintMeets(const RECT& r) const {
    RECT common{};
    return std::any_of(paintParts_.begin(), paintParts_.end(),
                       [&](const RECT& part) { return IntersectRect(&common, r, part); });
}

void UIBaseCanvas::DrawContent(gfx::Graphics* g, const RECT* rect) {
    if (g == nullptr || rect == nullptr || IsEmptyRect(*rect)) return;
    const bool whole = paintParts_.empty();
    // Called with no parts, the whole control is one part. The list is emptied again at the end so
    // a later call starts in the same state.
    if (whole) paintParts_ = {{0, 0, Width(*rect), Height(*rect)}};
    RECT box = paintParts_.front();
    // The clip is the box around all parts. Each piece of furniture is still skipped unless it
    // meets one of the parts.
    for (const RECT& part : paintParts_) box = UnionRect(box, part);
    // The host paints the tree into a back buffer that it copies to the window once, so
    // the canvas draws straight into it: no flicker without a bitmap of its own.
    const gfx::GraphicsState saved = g->Save();
    // The clip is set before the translation, so it is in window coordinates and must add rect's
    // corner. Every later drawing uses control coordinates.
    g->IntersectClip(gfx::Rect(rect->left + box.left, rect->top + box.top, Width(box), Height(box)));
    g->TranslateTransform(static_cast<float>(rect->left), static_cast<float>(rect->top));
    const gfx::SolidBrush grey{gfx::Color(kGrey)};
    g->FillRectangle(&grey, 0, 0, Width(*rect), Height(*rect));
    float tx = 1.0f;
    float ty = 1.0f;
    if (rulersVisible) {
        // Each ruler returns its tick spacing even when it draws nothing, and that spacing becomes
        // the grid's spacing in DrawPage.
        if (PaintMeets({0, 0, rulerSize, rulerSize})) DrawRulerCorner(g);
        tx = DrawRuler(g, false);
        ty = DrawRuler(g, true);
    } else {
        // The grid keeps the spacing the rulers would give.
        tx = ty = TickStepFor(design_->Paper().dpi, zoom).pixels;
    }
    if (PaintMeets(viewRect)) DrawPage(g, tx, ty);
    // The slider is always called, as it recomputes zoomKnobRect even when its area is not part of
    // this paint.
    DrawZoomSlider(g);
    // The scroll bars are tested against their track widened by the arrows at both ends.
    if (PaintMeets({hTrackRect.left - kScrollArrowLength, hTrackRect.top, hTrackRect.right + kScrollArrowLength,
                    hTrackRect.bottom}))
        DrawHorizontalScrollBar(g);
    if (PaintMeets({vTrackRect.left, vTrackRect.top - kScrollArrowLength, vTrackRect.right,
                    vTrackRect.bottom + kScrollArrowLength}))
        DrawVerticalScrollBar(g);
    g->Restore(saved);
    if (whole) paintParts_.clear();
}

// A white square fills the gap where the two rulers meet, with a dark line along its right and
// bottom edges.
void UIBaseCanvas::DrawRulerCorner(gfx::Graphics* g) {
    const gfx::SolidBrush white(gfx::Color(0xFFFFFFFF));
    g->FillRectangle(&white, 0, 0, rulerSize, rulerSize);
    const gfx::Pen edge(gfx::Color(0xFF5A5A5A), 1.0f);
    g->DrawLine(&edge, rulerSize - 1, 0, rulerSize - 1, rulerSize);
    g->DrawLine(&edge, 0, rulerSize - 1, rulerSize, rulerSize - 1);
}

float UIBaseCanvas::DrawRuler(gfx::Graphics* g, bool vertical) {
    const RECT& at = vertical ? vRulerRect : hRulerRect;
    const int w = Width(at);
    const int h = Height(at);
    const TickStep step = TickStepFor(design_->Paper().dpi, zoom);
    (vertical ? nudgeY : nudgeX) = Saturate(step.mm * 100);
    if (w <= 0 || h <= 0 || !PaintMeets(at)) return step.pixels;
    // Along runs with the ruler, across over it.
    const int length = vertical ? h : w;
    const int depth = vertical ? w : h;
    const int origin = vertical ? pageRect.top : pageRect.left;
    // Coordinates are given along and across the ruler. The vertical ruler swaps them, so one
    // drawing routine serves both rulers.
    auto line = [vertical](gfx::Graphics& rg, const gfx::Pen& pen, int along1, int across1, int along2, int across2) {
        if (vertical)
            rg.DrawLine(&pen, across1, along1, across2, along2);
        else
            rg.DrawLine(&pen, along1, across1, along2, across2);
    };
    // The ticks and numbers are redrawn only when the ruler size, dpi, zoom or page origin
    // changes. Pointer movement alone reuses the kept bitmap.
    KeptRuler& kept = vertical ? vRuler_ : hRuler_;
    const RulerKey key{w, h, design_->Paper().dpi, zoom, origin};
    if (!kept.base || !(kept.key == key)) {
        kept.key = key;
        kept.base = std::make_shared<gfx::Bitmap>(w, h, gfx::PixelFormat24bppRGB);
        gfx::Graphics rg(kept.base.get());
        rg.Clear(gfx::Color(0xFFFFFFFF));
        const gfx::Pen pen(gfx::Color(0xFF000000), 1.0f);
        line(rg, pen, 0, depth - 1, length, depth - 1);
        const gfx::SolidBrush black(gfx::Color(0xFF000000));
        const gfx::Font& font = FurnitureFont();
        const double mmPixels = design_->Paper().dpi / 25.4 * zoom;
        if (mmPixels > 0) {
            // Ticks from the first number before the ruler (its text reaches in) to its end.
            const int64_t firstStep = static_cast<int64_t>(std::floor(-origin / mmPixels / step.mm)) - 10;
            const int64_t lastStep = static_cast<int64_t>(std::ceil((length - origin) / mmPixels / step.mm)) + 1;
            for (int64_t k = firstStep; k <= lastStep; ++k) {
                const int64_t v = k * step.mm;
                const int pos = SaturatingAdd(RoundToInt(static_cast<float>(v * mmPixels)), origin);
                // Ticks rise with k, so the first one past the end stops the loop.
                if (pos > length) break;
                // Every tenth step, including negative ones since -10 % 10 is 0, gets a full-depth
                // tick and a number. Others get a short tick from 12 pixels down.
                if (k % 10 != 0) {
                    line(rg, pen, pos, 12, pos, depth);
                    continue;
                }
                // The number is the tick's distance from the page corner in millimetres, negative
                // before it.
                const std::wstring label = std::to_wstring(v);
                if (vertical) {
                    // The number reads downwards, one character below the other.
                    gfx::RectF bounds;
                    // The height of the whole label serves as the advance between the stacked
                    // characters.
                    rg.MeasureString(label, font, gfx::PointF(0, 0), nullptr, &bounds);
                    float cy = static_cast<float>(pos + 5);
                    for (const wchar_t ch : label) {
                        rg.DrawString(std::wstring(1, ch), font, gfx::PointF(2.0f, cy), nullptr, black);
                        cy += bounds.Height;
                    }
                } else {
                    rg.DrawString(label, font, gfx::PointF(static_cast<float>(pos + 5), 0.0f), nullptr, black);
                }
                line(rg, pen, pos, 0, pos, depth);
            }
        }
    }
    // The ticks are kept; the pointer's mark is drawn on a copy of them.
    const std::unique_ptr<gfx::Bitmap> ruler = kept.base->Clone();
    if (!ruler) return step.pixels;
    const int pointer = vertical ? pointerInView.y : pointerInView.x;
    // The dashed mark is drawn only for a pointer strictly inside the view's extent on this axis.
    if (pointer > 0 && pointer < (vertical ? Height(viewRect) : w)) {
        gfx::Graphics rg(ruler.get());
        gfx::Pen pen(gfx::Color(0xFF000000), 1.0f);
        pen.SetDashStyle(gfx::DashStyleDash);
        line(rg, pen, pointer, 0, pointer, depth);
    }
    Blit(g, *ruler, at.left, at.top);
    return step.pixels;
}

void UIBaseCanvas::DrawPage(gfx::Graphics* g, float tx, float ty) {
    const int wv = Width(viewRect);
    const int hv = Height(viewRect);
    if (wv <= 0 || hv <= 0) return;
    // s turns page units into view pixels at the current zoom; the page's pixel size is rounded
    // from it.
    const float s = Scale();
    const int pageW = RoundToInt(static_cast<float>(design_->Paper().width) * s);
    const int pageH = RoundToInt(static_cast<float>(design_->Paper().height) * s);
    // The view area (grey already) clipped, in page pixels from the page's corner.
    const gfx::GraphicsState inView = g->Save();
    g->IntersectClip(gfx::Rect(viewRect.left, viewRect.top, wv, hv));
    g->TranslateTransform(static_cast<float>(viewRect.left + pageRect.left),
                          static_cast<float>(viewRect.top + pageRect.top));
    g->SetSmoothingMode(gfx::SmoothingModeAntiAlias);
    gfx::Graphics& pg = *g;

    gfx::GraphicsPath outline;
    AddPageOutline(&outline, pageW, pageH,
                   design_->Paper().cornerRadius < 1 ? 0 : RoundToInt(design_->Paper().cornerRadius * s), false);
    const gfx::GraphicsState onPage = pg.Save();
    // The background and grid are clipped to the outline, so rounded corners stay grey.
    pg.SetClip(&outline, gfx::CombineModeIntersect);
    // The part of the page inside the view, in page pixels.
    const gfx::Rect visible(-pageRect.left, -pageRect.top, wv, hv);
    DrawBackground(&pg, design_->Paper(), pageW, pageH, visible, true);
    if (gridVisible && tx > 0 && ty > 0) {
        // Dots cover whole pixels: smoothed, each would blur into four grey ones.
        pg.SetSmoothingMode(gfx::SmoothingModeNone);
        const gfx::SolidBrush dot(gfx::Color(0xFF000000));
        // Dots sit at multiples of the spacing from the page corner, from one step before the
        // visible edge up to one step past it or the page's edge. For example tx = 11.81 and
        // visible.X = 300 give floor(25.4 - 1) = 24, so the first dot is at 283.4.
        const double firstX = std::max(0.0, std::floor(double(visible.X) / tx - 1) * tx);
        const double firstY = std::max(0.0, std::floor(double(visible.Y) / ty - 1) * ty);
        const double lastX = std::min<double>(pageW, double(visible.X) + wv + tx);
        const double lastY = std::min<double>(pageH, double(visible.Y) + hv + ty);
        for (double y = firstY; y < lastY; y += ty) {
            for (double x = firstX; x < lastX; x += tx) {
                pg.FillRectangle(&dot, RoundToInt(static_cast<float>(x)), RoundToInt(static_cast<float>(y)), 1, 1);
            }
        }
        pg.SetSmoothingMode(gfx::SmoothingModeAntiAlias);
    }
    // Restoring drops the outline clip, so elements, handles and previews draw anywhere in the
    // view.
    pg.Restore(onPage);

    elementPainter.Begin(pg, design_->Paper(), design_->Elements(), s, visible);
    // The parts of the view this paint draws, in page pixels.
    std::vector<gfx::Rect> areas;
    for (const RECT& part : paintParts_) {
        RECT shown{};
        if (!IntersectRect(&shown, part, viewRect)) continue;
        // Control coordinates become page pixels by removing the view's corner and the page
        // offset.
        const int left = shown.left - viewRect.left - pageRect.left;
        const int top = shown.top - viewRect.top - pageRect.top;
        areas.emplace_back(left, top, Width(shown), Height(shown));
    }
    elementPainter.LimitTo(std::move(areas));
    // The guide box is recorded only during a move drag without the format painter; in every other
    // case it is empty.
    paintedGuides_ = drag.Mode() == kDragMove && !formatPainter.IsOn() ? GuidesBox(s) : RECT{};
    elementPainter.DrawElements();
    gfx::Pen pen(gfx::Color(0xFF000000), 1.0f);
    // Previews of a drag are built on a copy of the page set-up, so painting hands out no
    // element ids of the design.
    DPaper scratch(design_->Paper());
    if (formatPainter.IsOn()) {
        if (formatPainter.IsPressed()) {
            elementPainter.DrawHandles();
            DSelect band(&scratch, &drag.Start(), &drag.Current());
            band.Draw(&pg, true, s);
        }
    } else {
        // A duplicate drag shows the copies at their offset, so the handles of the originals are
        // left out.
        if (drag.Mode() != kDragDuplicate) elementPainter.DrawHandles();
        if (drag.Mode() == kDragBand) {
            std::unique_ptr<DElement> preview;
            if (elementTool.Type() == kTypeSelect)
                preview = std::make_unique<DSelect>(&scratch, &drag.Start(), &drag.Current());
            POINT end = drag.Current();
            UIBaseManager* manager = GetManager();
            // With Shift and the line tool, the end snaps to the axis of larger movement. For
            // example a drag from (10, 10) to (50, 20) has dx 40 and dy 10, so it ends at (50,
            // 10). A tie makes a vertical line.
            if (elementTool.Type() == kTypeLine && manager != nullptr && manager->IsShiftDown()) {
                const int64_t dx = std::abs(int64_t(drag.Current().x) - drag.Start().x);
                const int64_t dy = std::abs(int64_t(drag.Current().y) - drag.Start().y);
                end = dy < dx ? POINT{drag.Current().x, drag.Start().y} : POINT{drag.Start().x, drag.Current().y};
            }
            // Tools other than select get their preview from NewDraggedElement. When that returns
            // null, no preview is drawn.
            if (!preview) preview = NewDraggedElement(ElementType(elementTool.Type()), &scratch, &drag.Start(), &end);
            if (preview) preview->Draw(&pg, true, s);
        } else if (drag.Mode() == kDragMove) {
            DrawAlignmentGuides(&pg, s);
        } else if (drag.Mode() == kDragDuplicate && !design_->Selection().empty()) {
            const int dx = drag.Current().x - drag.Start().x;
            const int dy = drag.Current().y - drag.Start().y;
            // Each selected element is shifted by the drag, drawn, and shifted back by the
            // opposite amount.
            for (const auto& [order, e] : design_->Selection()) {
                e->Offset(dx, dy);
                e->Draw(&pg, true, s);
                e->Offset(-dx, -dy);
            }
        }
    }
    elementPainter.End();
    PlanZoomAhead();
    // The outline is stroked last, over the elements, and is still clipped to the view.
    pg.DrawPath(&pen, &outline);
    g->Restore(inView);
}

void UIBaseCanvas::DrawAlignmentGuides(gfx::Graphics* g, float s) {
    const gfx::Pen pen(gfx::Color(kGuide), 1.0f);
    ForEachGuide(s, [&](float x1, float y1, float x2, float y2) { g->DrawLine(&pen, x1, y1, x2, y2); });
}

// The result is in control coordinates: the page-pixel bounds of all guides, widened 2 pixels left
// and up and 3 right and down. For example a guide at x = 10.4 with ox = 20 gives left 10 - 2 + 20
// = 28 and right 11 + 3 + 20 = 34. With no guides the result is an empty RECT.
RECT UIBaseCanvas::GuidesBox(float s) const {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    ForEachGuide(s, [&](float x1, float y1, float x2, float y2) {
        // The box is seeded from the first guide so it does not stretch to include the origin.
        if (!any) {
            left = right = x1;
            top = bottom = y1;
            any = true;
        }
        left = std::min({left, x1, x2});
        right = std::max({right, x1, x2});
        top = std::min({top, y1, y2});
        bottom = std::max({bottom, y1, y2});
    });
    if (!any) return {};
    // A smoothed one-pixel line reaches into the pixels either side of it.
    auto pixel = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    const int ox = viewRect.left + pageRect.left;
    const int oy = viewRect.top + pageRect.top;
    return {pixel(std::floor(left)) - 2 + ox, pixel(std::floor(top)) - 2 + oy, pixel(std::ceil(right)) + 3 + ox,
            pixel(std::ceil(bottom)) + 3 + oy};
}

void UIBaseCanvas::ForEachGuide(float s, const std::function<void(float, float, float, float)>& line) const {
    // A guide spans both elements' bounds plus 10 page units at each end, scaled to pixels. For
    // example, when sr.left and ur.right are both 100, a vertical line at x = 100 runs from the
    // smaller top minus 10 to the larger bottom plus 10.
    auto vertical = [&](int x, const RECT& a, const RECT& b) {
        const float top = static_cast<float>(std::min(a.top, b.top) - 10) * s;
        const float bottom = static_cast<float>(std::max(a.bottom, b.bottom) + 10) * s;
        line(x * s, top, x * s, bottom);
    };
    auto horizontal = [&](int y, const RECT& a, const RECT& b) {
        const float left = static_cast<float>(std::min(a.left, b.left) - 10) * s;
        const float right = static_cast<float>(std::max(a.right, b.right) + 10) * s;
        line(left, y * s, right, y * s);
    };
    // Each selected element is compared with each element whose selectOrder is not positive, using
    // rotated bounds. Shared edges or shared centre lines each produce a guide, so one pair can
    // yield several.
    for (const auto& [order, selected] : design_->Selection()) {
        RECT sr;
        selected->GetRotatedBounds(&sr);
        for (const auto& [id, other] : design_->Elements()) {
            if (other->selectOrder > 0) continue;
            RECT ur;
            other->GetRotatedBounds(&ur);
            if (sr.left == ur.left || sr.left == ur.right) vertical(sr.left, sr, ur);
            if (sr.right == ur.right || sr.right == ur.left) vertical(sr.right, sr, ur);
            if (ur.top == sr.top || ur.top == sr.bottom) horizontal(ur.top, sr, ur);
            if (ur.bottom == sr.bottom || ur.bottom == sr.top) horizontal(ur.bottom, sr, ur);
            const int scx = Midpoint(sr.left, sr.right);
            const int scy = Midpoint(sr.top, sr.bottom);
            if (scx == Midpoint(ur.left, ur.right)) vertical(scx, sr, ur);
            if (scy == Midpoint(ur.top, ur.bottom)) horizontal(scy, sr, ur);
        }
    }
}

void UIBaseCanvas::DrawZoomSlider(gfx::Graphics* g) {
    const bool shown = PaintMeets(zoomSliderRect);
    const gfx::SolidBrush back{gfx::Color(kSliderBack)};
    if (shown)
        g->FillRectangle(&back, zoomSliderRect.left, zoomSliderRect.top, Width(zoomSliderRect),
                         Height(zoomSliderRect));
    // Without the track skin, the knob and label are not drawn and zoomKnobRect is left as it was.
    const gfx::Bitmap* track = GetSkinBitmap(art::kZoomTrack);
    if (track == nullptr) return;
    const int areaHeight = Height(zoomSliderRect);
    const int trackWidth = track->GetWidth();
    const int trackHeight = track->GetHeight();
    const RECT trackRect{zoomSliderRect.left + 5, zoomSliderRect.top + (areaHeight - trackHeight) / 2,
                         zoomSliderRect.left + 5 + trackWidth,
                         zoomSliderRect.top + (areaHeight - trackHeight) / 2 + trackHeight};
    if (shown) DrawSkinBitmapAlpha(g, &trackRect, art::kZoomTrack);
    if (const gfx::Bitmap* knob = GetSkinBitmap(art::kZoomKnob); knob != nullptr && zoomIndexMax > 0) {
        const int knobWidth = knob->GetWidth();
        const int knobHeight = knob->GetHeight();
        // The track is split into zoomIndexMax equal slots and the knob is centred on slot
        // zoomIndex. For example track width 100, zoomIndexMax 10, index 3, slider left 0 and knob
        // width 10 give 35 + 5 - 5 = 35.
        const double at =
            (zoomIndex + 0.5) * trackWidth / zoomIndexMax + zoomSliderRect.left + 5 - knobWidth / 2;
        const int left = static_cast<int>(std::clamp(at, -1e9, 1e9));
        const int top = (areaHeight - knobHeight) / 2 + zoomSliderRect.top;
        zoomKnobRect = {left, top, left + knobWidth, top + knobHeight};
        if (shown) DrawSkinBitmapAlpha(g, &zoomKnobRect, art::kZoomKnob);
    }
    // The text is drawn only when the index lies within zoomSteps. A step of 0.5, for example,
    // reads "50.00%".
    if (!shown || zoomIndex < 0 || zoomIndex >= kZoomStepCount) return;
    char text[64];
    std::snprintf(text, sizeof text, "%.2lf%%", static_cast<double>(zoomSteps[zoomIndex]) * 100);
    // The formatted text holds only ASCII, so it is widened character by character.
    const std::wstring label(text, text + std::char_traits<char>::length(text));
    const gfx::Font& font = FurnitureFont();
    gfx::RectF bounds;
    g->MeasureString(label, font, gfx::PointF(0, 0), nullptr, &bounds);
    const gfx::SolidBrush black(gfx::Color(0xFF000000));
    // The label is centred vertically in the slider area and starts 15 pixels past the track's
    // width.
    const float y = static_cast<float>(zoomSliderRect.top + RoundToInt((areaHeight - bounds.Height) * 0.5f));
    g->DrawString(label, font, gfx::PointF(static_cast<float>(zoomSliderRect.left + trackWidth + 15), y), nullptr,
                  black);
}

void UIBaseCanvas::DrawHorizontalScrollBar(gfx::Graphics* g) {
    DrawSkinBitmapAlpha(g, &hTrackRect, art::kHorizontalTrack);
    const float wv = static_cast<float>(Width(viewRect));
    // pageX0 and pageX1 bound the page in view pixels. A view wider than the page, or the page's
    // edge at the view's edge, greys out that arrow, and the greyed arrow replaces the pressed
    // one.
    const bool fits = wv > pageX1 - pageX0;
    uint32_t left = pressedPart == kPartLeftArrow ? art::kLeftArrowPressed : art::kLeftArrow;
    if (fits || pageX0 == 0) left = art::kLeftArrowDisabled;
    uint32_t right = pressedPart == kPartRightArrow ? art::kRightArrowPressed : art::kRightArrow;
    if (fits || pageX1 == wv) right = art::kRightArrowDisabled;
    DrawSkinBitmapAlpha(g, &leftArrowRect, left);
    DrawSkinBitmapAlpha(g, &rightArrowRect, right);
    const RECT grid{4, 4, 8, 8};
    // The thumb is drawn only when its rectangle is not empty; it is stretched by
    // DrawSkinBitmapAlphaNineGrid using the grid.
    if (!IsEmptyRect(hThumbRect)) DrawSkinBitmapAlphaNineGrid(g, &hThumbRect, &grid, skin::kScrollThumb);
}

void UIBaseCanvas::DrawVerticalScrollBar(gfx::Graphics* g) {
    DrawSkinBitmapAlpha(g, &vTrackRect, art::kVerticalTrack);
    const float hv = static_cast<float>(Height(viewRect));
    // The same rules as the horizontal bar hold, with pageY0 and pageY1 against the view's height.
    const bool fits = hv > pageY1 - pageY0;
    uint32_t up = pressedPart == kPartUpArrow ? art::kUpArrowPressed : art::kUpArrow;
    if (fits || pageY0 == 0) up = art::kUpArrowDisabled;
    uint32_t down = pressedPart == kPartDownArrow ? art::kDownArrowPressed : art::kDownArrow;
    if (fits || pageY1 == hv) down = art::kDownArrowDisabled;
    DrawSkinBitmapAlpha(g, &upArrowRect, up);
    DrawSkinBitmapAlpha(g, &downArrowRect, down);
    const RECT grid{4, 4, 8, 8};
    if (!IsEmptyRect(vThumbRect)) DrawSkinBitmapAlphaNineGrid(g, &vThumbRect, &grid, skin::kScrollThumb);
}

// ---- the page in printer dots

bool UIBaseCanvas::RenderPagePng(std::vector<char>& out) const {
    // The label size is in printer dots, rounded. For example a width of 5000 at 300 dpi is 590.55
    // dots, which becomes 591.
    const int64_t w = MulDiv64(design_->Paper().width, design_->Paper().dpi, 2540);
    const int64_t h = MulDiv64(design_->Paper().height, design_->Paper().dpi, 2540);
    // A size fits when both sides are positive and within kMaxSide, and their product is within
    // kMaxPixels.
    auto fits = [](int64_t a, int64_t b) {
        return a > 0 && b > 0 && a <= gfx::Bitmap::kMaxSide && b <= gfx::Bitmap::kMaxSide &&
               a * b <= gfx::Bitmap::kMaxPixels;
    };
    if (!fits(w, h)) return false;
    // Counts below 1 mean one. Margins and gaps of 0 or less become 0 dots.
    const int64_t rows = std::max(design_->Paper().rows, 1);
    const int64_t cols = std::max(design_->Paper().columns, 1);
    auto dots = [&](int32_t v) { return v > 0 ? MulDiv64(v, design_->Paper().dpi, 2540) : int64_t(0); };
    const int64_t left = dots(design_->Paper().marginLeft), top = dots(design_->Paper().marginTop);
    const int64_t right = dots(design_->Paper().marginRight), bottom = dots(design_->Paper().marginBottom);
    const int64_t colGap = dots(design_->Paper().columnSpacing), rowGap = dots(design_->Paper().rowSpacing);
    // Several rows or columns tile the label into a sheet. Margins alone surround a single label.
    // The sheet must pass the same size test as the label.
    const bool sheet = rows > 1 || cols > 1;
    const bool margins = left > 0 || top > 0 || right > 0 || bottom > 0;
    int64_t sheetW = w, sheetH = h;
    if (sheet) {
        // At most kMaxSide labels a side can fit, so these products stay far inside 64 bits.
        if (rows > gfx::Bitmap::kMaxSide || cols > gfx::Bitmap::kMaxSide) return false;
        // For example 3 columns of 591 dots with 24-dot gaps and 30-dot side margins give 1773 +
        // 48 + 60 = 1881.
        sheetW = cols * w + (cols - 1) * colGap + left + right;
        sheetH = rows * h + (rows - 1) * rowGap + top + bottom;
    } else if (margins) {
        sheetW = w + left + right;
        sheetH = h + top + bottom;
    }
    if ((sheet || margins) && !fits(sheetW, sheetH)) return false;

    // The label is 32-bit ARGB so its transparent parts survive into the PNG.
    gfx::Bitmap label(static_cast<int>(w), static_cast<int>(h), gfx::PixelFormat32bppARGB);
    if (label.GetLastStatus() != gfx::Ok) return false;
    {
        gfx::Graphics g(&label);
        g.Clear(gfx::Color(0x00FFFFFF));
        g.SetSmoothingMode(gfx::SmoothingModeAntiAlias);
        // s is the printer scale, dpi / 2540 dots per page unit. The radius is capped at 1 << 20
        // before the narrowing cast.
        const float s = static_cast<float>(design_->Paper().dpi) / 2540.0f;
        const int radius = design_->Paper().cornerRadius < 1
                               ? 0
                               : static_cast<int>(std::clamp<int64_t>(
                                     MulDiv64(design_->Paper().cornerRadius, design_->Paper().dpi, 2540), 0, 1 << 20));
        gfx::GraphicsPath outline;
        // With rounded corners, the label is filled grey, then cleared to transparent inside the
        // outline. Grey remains only outside the corners, and elements are drawn inside the clip.
        if (radius > 0) g.Clear(gfx::Color(kGrey));
        AddPageOutline(&outline, static_cast<int>(w), static_cast<int>(h), radius, true);
        if (radius > 0) {
            // Grey outside the rounded corners, the label itself as clear as a square one.
            g.SetClip(&outline);
            g.Clear(gfx::Color(0x00FFFFFF));
        }
        DrawBackground(&g, design_->Paper(), static_cast<int>(w), static_cast<int>(h),
                       gfx::Rect(0, 0, static_cast<int>(w), static_cast<int>(h)), false);
        // Elements are drawn in the map's order with the false flag; the screen passes true for
        // its previews.
        for (const auto& [id, e] : design_->Elements()) e->Draw(&g, false, s);
        if (radius > 0) g.ResetClip();
        const gfx::Pen pen(gfx::Color(0xFF000000), 1.0f);
        g.DrawPath(&pen, &outline);
    }
    gfx::Clsid encoder;
    // Any failure from here on returns false and leaves out untouched.
    if (!GetPngEncoderClsid(&encoder)) return false;

    std::vector<uint8_t> png;
    if (!sheet && !margins) {
        if (label.Save(png, encoder) != gfx::Ok) return false;
    } else {
        gfx::Bitmap page(static_cast<int>(sheetW), static_cast<int>(sheetH), gfx::PixelFormat32bppARGB);
        if (page.GetLastStatus() != gfx::Ok) return false;
        {
            gfx::Graphics g(&page);
            g.Clear(gfx::Color(0x00FFFFFF));
            // SourceCopy writes each label's pixels, alpha included, without blending them over
            // the sheet. Column c starts at left + c * (w + colGap).
            g.SetCompositingMode(gfx::CompositingModeSourceCopy);
            for (int64_t r = 0; r < rows; ++r) {
                for (int64_t c = 0; c < cols; ++c) {
                    Blit(&g, label, static_cast<int>(left + c * (w + colGap)), static_cast<int>(top + r * (h + rowGap)));
                }
            }
        }
        if (page.Save(png, encoder) != gfx::Ok) return false;
    }
    // out is filled only when the whole render and encoding succeeded.
    out.assign(png.begin(), png.end());
    return true;
}

} // namespace korvex
