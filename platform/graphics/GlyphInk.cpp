#include "platform/graphics/GlyphInk.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/graphics/GlyphCoverage.h"
#include "platform/graphics/InkCanvas.h"
#include "platform/graphics/text/FontFace.h"
#include "platform/graphics/text/FontLibrary.h"
#include "platform/graphics/text/PathData.h"

namespace gfx {
namespace {

// A glyph of one face at one size, at one place within a pixel.
struct GlyphKey {
    const text::FontFace* face = nullptr;
    uint32_t glyph = 0;
    uint32_t scaleBits = 0;
    uint32_t phaseX = 0;
    uint32_t phaseY = 0;
    bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const {
        size_t h = std::hash<const void*>()(k.face);
        for (const uint64_t v : {uint64_t(k.glyph), uint64_t(k.scaleBits), uint64_t(k.phaseX) << 32 | k.phaseY})
            h = (h ^ std::hash<uint64_t>()(v)) * 0x9E3779B97F4A7C15ull;
        return h;
    }
};

// How much of each pixel the glyph covers (0-255), rows of width bytes; left and top say
// where its first pixel lies from the pixel that holds the glyph's origin. The rasteriser
// takes a pixel row in one step where every edge in it is upright and none ends inside it,
// and samples it more finely otherwise; a string's row is taken in one step only when every
// glyph in it can be. So
// each glyph keeps its coverage both ways, and which of its rows it took in one step.
// Figures whose edges are all level or upright are filled as boxes instead, when a whole
// string is made of them; such glyphs keep that coverage too.
struct GlyphInkImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool upright = true;          // every edge level or upright (and so the string's, if all are)
    std::vector<uint8_t> plain;   // as the glyph alone is filled among other figures
    std::vector<uint8_t> sampled; // every row sampled finely
    std::vector<uint8_t> boxed;   // as boxes, for upright glyphs
    std::vector<uint8_t> quiet;   // per row: 1 where the glyph alone took it in one step

    size_t Bytes() const { return plain.size() + sampled.size() + boxed.size() + quiet.size(); }
};

enum class FillMode { kBoxes, kPlain, kSampled };

// Glyphs larger than this many pixels to the em are not kept (the strings they are in are
// filled whole): a few huge glyphs would push out the many small ones.
constexpr double kLargestKeptEm = 160;
// Nor are glyphs smaller than this: in small text a dot or two that the rasteriser takes
// differently next to other glyphs is a larger part of the text.
constexpr double kSmallestKeptEm = 24;
// Nor is a glyph whose coverage takes more bytes than this.
constexpr size_t kLargestKept = size_t(1) << 17;
// What one thread keeps at most; past it every kept glyph is dropped.
constexpr size_t kKeptBytes = size_t(8) << 20;

// A glyph is filled and kept the second time it is met at a place: text whose glyphs land
// at new places every time (centred text of changing width) is filled whole, as it would
// be without the store, instead of glyph by glyph.
constexpr size_t kMostMet = size_t(1) << 14;

struct GlyphStore {
    bool on = true;
    size_t bytes = 0;
    std::unordered_map<GlyphKey, GlyphInkImage, GlyphKeyHash> glyphs;
    std::unordered_set<GlyphKey, GlyphKeyHash> met; // met once, not kept yet
};

GlyphStore& Store() {
    thread_local GlyphStore store;
    return store;
}

void AppendFigures(cairo_t* cr, const text::PathData& path, double dx, double dy) {
    const size_t count = path.points.size();
    for (size_t i = 0; i < count; ++i) {
        const uint8_t type = path.types[i];
        const text::Point2& p = path.points[i];
        switch (type & 0x07) {
        case text::kPointStart: cairo_move_to(cr, p.x + dx, p.y + dy); break;
        case text::kPointBezier:
            if (i + 2 < count) {
                const text::Point2& q = path.points[i + 1];
                const text::Point2& r = path.points[i + 2];
                cairo_curve_to(cr, p.x + dx, p.y + dy, q.x + dx, q.y + dy, r.x + dx, r.y + dy);
                i += 2;
            }
            break;
        default: cairo_line_to(cr, p.x + dx, p.y + dy); break;
        }
        if ((path.types[i] & text::kPointCloseFlag) != 0) cairo_close_path(cr);
    }
}

// A figure without area whose edges end inside every pixel row, in the first column (which
// callers leave blank): the rasteriser then samples every row finely.
void AppendRowEnds(cairo_t* cr, int height) {
    cairo_move_to(cr, 0.25, 0);
    for (int row = 0; row <= height; ++row) cairo_line_to(cr, row % 2 == 0 ? 0.5 : 0.25, row + 0.5);
    for (int row = height - 1; row >= 0; --row) cairo_line_to(cr, row % 2 == 0 ? 0.5 : 0.25, row + 0.5);
    cairo_close_path(cr);
}

// Whether every edge of the figures is level or upright (the closing edges included).
bool Upright(const text::PathData& path) {
    const size_t count = path.points.size();
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        if ((path.types[i] & 0x07) == text::kPointBezier) return false;
        if ((path.types[i] & 0x07) == text::kPointStart) start = i;
        const text::Point2& from = (path.types[i] & 0x07) == text::kPointStart ? path.points[i] : path.points[i - 1];
        const text::Point2& to = path.points[i];
        if (from.x != to.x && from.y != to.y) return false;
        const bool closes = (path.types[i] & text::kPointCloseFlag) != 0 || i + 1 == count ||
                            (path.types[i + 1] & 0x07) == text::kPointStart;
        if (closes && path.points[start].x != to.x && path.points[start].y != to.y) return false;
    }
    return true;
}

// Fills the outlines (moved by (dx, dy)) into coverage rows of width x height, as the fill
// of a whole string does, smoothed, with the winding rule: as boxes, among other figures, or
// with every row sampled finely.
bool FillOutlines(const text::PathData& outline, double dx, double dy, int width, int height, int stride,
                  uint8_t* coverage, FillMode mode) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(coverage, CAIRO_FORMAT_A8, width, height, stride);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    AppendFigures(cr, outline, dx, dy);
    if (mode == FillMode::kSampled) {
        AppendRowEnds(cr, height);
    } else if (mode == FillMode::kPlain) {
        // A figure without area and with a slanted edge: upright outlines alone are then
        // filled by the same rasteriser as a string's other outlines are.
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0.5, 1);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    const bool done = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return done;
}

// Fills the glyph alone with its origin at (originX, originY) within the pixel at (0, 0),
// both ways, cut to the pixels it covers at all.
bool FillGlyph(const text::PlacedGlyph& placed, float originX, float originY, GlyphInkImage& out) {
    thread_local text::PathData outline;
    outline.points.clear();
    outline.types.clear();
    placed.face->AppendOutline(placed.glyph, placed.scale, originX, originY, outline);
    out = GlyphInkImage();
    if (outline.points.empty()) return true;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const text::Point2& p : outline.points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Control points bound the curves; a pixel of margin each side takes the smoothed edge.
    const double left = std::floor(minX) - 1, top = std::floor(minY) - 1;
    const double right = std::ceil(maxX) + 1, bottom = std::ceil(maxY) + 1;
    if (right - left > 1 << 15 || bottom - top > 1 << 15) return false;
    const int width = int(right - left), height = int(bottom - top);
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
    if (stride <= 0) return false;
    thread_local std::vector<uint8_t> plain, sampled, boxed;
    const bool upright = Upright(outline);
    plain.assign(size_t(stride) * size_t(height), 0);
    sampled.assign(size_t(stride) * size_t(height), 0);
    boxed.assign(upright ? size_t(stride) * size_t(height) : 0, 0);
    if (!FillOutlines(outline, -left, -top, width, height, stride, plain.data(), FillMode::kPlain) ||
        !FillOutlines(outline, -left, -top, width, height, stride, sampled.data(), FillMode::kSampled) ||
        (upright && !FillOutlines(outline, -left, -top, width, height, stride, boxed.data(), FillMode::kBoxes)))
        return false;
    out.upright = upright;
    int x0 = width, y0 = height, x1 = 0, y1 = 0;
    for (int y = 0; y < height; ++y) {
        const size_t at = size_t(y) * size_t(stride);
        for (int x = 0; x < width; ++x) {
            if (plain[at + size_t(x)] == 0 && sampled[at + size_t(x)] == 0 && (!upright || boxed[at + size_t(x)] == 0))
                continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
            y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
        }
    }
    if (x0 >= x1) return true;
    out.left = int(left) + x0;
    out.top = int(top) + y0;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.plain.resize(size_t(out.width) * size_t(out.height));
    out.sampled.resize(out.plain.size());
    out.boxed.resize(upright ? out.plain.size() : 0);
    out.quiet.resize(size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        const size_t from = size_t(y + y0) * size_t(stride) + size_t(x0), to = size_t(y) * size_t(out.width);
        std::memcpy(out.plain.data() + to, plain.data() + from, size_t(out.width));
        std::memcpy(out.sampled.data() + to, sampled.data() + from, size_t(out.width));
        if (upright) std::memcpy(out.boxed.data() + to, boxed.data() + from, size_t(out.width));
        out.quiet[size_t(y)] = std::memcmp(plain.data() + from, sampled.data() + from, size_t(out.width)) != 0;
    }
    return true;
}

void AddRow(uint8_t* dst, const uint8_t* src, int count) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= count; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(a, b));
    }
#endif
    for (; i < count; ++i) dst[i] = uint8_t(std::min(255, int(dst[i]) + int(src[i])));
}

// A glyph of the string being laid down: its kept (or passing) coverage, the pixel of its
// origin, and the glyph itself with its exact origin, for pixels it shares.
struct Placed {
    const GlyphInkImage* image = nullptr;
    int64_t x = 0, y = 0;
    text::PlacedGlyph glyph;
    double originX = 0, originY = 0;

    int64_t Left() const { return x + image->left; }
    int64_t Top() const { return y + image->top; }
    int64_t Right() const { return Left() + image->width; }
    int64_t Bottom() const { return Top() + image->height; }
    bool Inked(int64_t px, int64_t py) const {
        const size_t at = size_t(py - Top()) * size_t(image->width) + size_t(px - Left());
        return image->plain[at] != 0 || image->sampled[at] != 0 || (!image->boxed.empty() && image->boxed[at] != 0);
    }
};

struct PixelRect {
    int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// How the string's fill takes each canvas row from first: all as boxes when every glyph is
// upright, else each row sampled finely (1) or in one step (0).
struct RowModes {
    bool boxes = false;
    int64_t first = 0;
    std::vector<uint8_t> sampled;
    FillMode Mode(int64_t row) const {
        return boxes ? FillMode::kBoxes : sampled[size_t(row - first)] != 0 ? FillMode::kSampled : FillMode::kPlain;
    }
};

const std::vector<uint8_t>& CoverageFor(const GlyphInkImage& glyph, FillMode mode) {
    return mode == FillMode::kBoxes ? glyph.boxed : mode == FillMode::kSampled ? glyph.sampled : glyph.plain;
}

// Adds the glyph's coverage at the pixel (x, y) of its origin, inside the clip.
void AddCoverage(InkCanvas& canvas, const InkClip& clip, const Placed& p, const RowModes& modes) {
    const GlyphInkImage& glyph = *p.image;
    const int64_t x0 = std::max<int64_t>(p.Left(), clip.x0), x1 = std::min<int64_t>(p.Right(), clip.x1);
    const int64_t y0 = std::max<int64_t>(p.Top(), clip.y0), y1 = std::min<int64_t>(p.Bottom(), clip.y1);
    if (x0 >= x1 || y0 >= y1) return;
    for (int64_t row = y0; row < y1; ++row) {
        const std::vector<uint8_t>& rows = CoverageFor(glyph, modes.Mode(row));
        const uint8_t* src = rows.data() + size_t(row - p.Top()) * size_t(glyph.width) + size_t(x0 - p.Left());
        AddRow(canvas.Row(int(row)) + x0, src, int(x1 - x0));
    }
}

PixelRect Intersection(const Placed& a, const Placed& b, const InkClip& clip) {
    return {std::max({a.Left(), b.Left(), int64_t(clip.x0)}), std::max({a.Top(), b.Top(), int64_t(clip.y0)}),
            std::min({a.Right(), b.Right(), int64_t(clip.x1)}), std::min({a.Bottom(), b.Bottom(), int64_t(clip.y1)})};
}

// The pixels both glyphs cover part of, as a rectangle around them; empty when none.
PixelRect SharedInk(const Placed& a, const Placed& b, const InkClip& clip) {
    const PixelRect both = Intersection(a, b, clip);
    if (both.Empty()) return {};
    PixelRect shared{both.x1, both.y1, both.x0, both.y0};
    for (int64_t y = both.y0; y < both.y1; ++y) {
        for (int64_t x = both.x0; x < both.x1; ++x) {
            if (!a.Inked(x, y) || !b.Inked(x, y)) continue;
            shared.x0 = std::min(shared.x0, x), shared.x1 = std::max(shared.x1, x + 1);
            shared.y0 = std::min(shared.y0, y), shared.y1 = std::max(shared.y1, y + 1);
        }
    }
    return shared;
}

// Neighbours in the string are looked at this far back for pixels they share.
constexpr size_t kNeighbours = 8;

// Where glyphs share pixels their coverages do not simply add up (their outlines may
// overlap, and each was rounded on its own): those pixels are filled again from the
// outlines of every glyph that reaches them, as one fill of the whole string gives them.
// before holds the region's pixels as they were before the string.
void RefillShared(InkCanvas& canvas, const std::vector<Placed>& placed, const PixelRect& region,
                  const RowModes& modes, const std::vector<uint8_t>& before) {
    thread_local text::PathData outline;
    outline.points.clear();
    outline.types.clear();
    // One blank column on the left for the row ends.
    const double left = double(region.x0) - 1, top = double(region.y0);
    for (const Placed& p : placed) {
        if (p.Right() <= region.x0 || p.Left() >= region.x1 || p.Bottom() <= region.y0 || p.Top() >= region.y1) continue;
        p.glyph.face->AppendOutline(p.glyph.glyph, p.glyph.scale, float(p.originX - left), float(p.originY - top),
                                    outline);
    }
    const int width = int(region.x1 - region.x0) + 1, height = int(region.y1 - region.y0);
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
    thread_local std::vector<uint8_t> plain, sampled;
    plain.assign(size_t(stride) * size_t(height), 0);
    sampled.assign(size_t(stride) * size_t(height), 0);
    const FillMode one = modes.boxes ? FillMode::kBoxes : FillMode::kPlain;
    if (!FillOutlines(outline, 0, 0, width, height, stride, plain.data(), one) ||
        (!modes.boxes && !FillOutlines(outline, 0, 0, width, height, stride, sampled.data(), FillMode::kSampled)))
        return;
    for (int y = 0; y < height; ++y) {
        const bool fine = modes.Mode(region.y0 + y) == FillMode::kSampled;
        const uint8_t* fill = (fine ? sampled : plain).data() + size_t(y) * size_t(stride) + 1;
        uint8_t* row = canvas.Row(int(region.y0) + y) + region.x0;
        for (int x = 0; x + 1 < width; ++x) {
            const int sum = int(before[size_t(y) * size_t(width - 1) + size_t(x)]) + fill[x];
            row[x] = uint8_t(std::min(255, sum));
        }
    }
}

} // namespace

void KeepGlyphCoverage(bool on) { Store().on = on; }

bool KeepsGlyphCoverage() { return Store().on; }

void ForgetGlyphCoverage() {
    GlyphStore& store = Store();
    store.glyphs = {};
    store.met = {};
    store.bytes = 0;
}

size_t KeptGlyphCoverageBytes() { return Store().bytes; }

bool InkGlyphs(InkCanvas& canvas, const InkClip& given, std::wstring_view text, const text::TextFont& font,
               const text::TextBox& box, const text::TextFormat& format, double dx, double dy) {
    const InkClip clip{std::max(given.x0, 0), std::max(given.y0, 0), std::min(given.x1, canvas.Width()),
                       std::min(given.y1, canvas.Height())};
    GlyphStore& store = Store();
    thread_local std::vector<Placed> placements;
    placements.clear();
    std::deque<GlyphInkImage> unkept; // filled for this string only
    bool complete = true;
    bool whole = false; // some glyph is met for the first time: the string is filled whole
    bool forgetAfter = false;
    bool allUpright = true;
    // A long text lays down only the glyphs the clip can show (with dx, dy the pixel grid's
    // offset from world units, and a pixel to spare on every side).
    text::ShownArea area{float(clip.x0 - dx - 1), float(clip.y0 - dy - 1), float(clip.x1 - dx + 1),
                         float(clip.y1 - dy + 1)};
    const bool culls = text.size() > text::kKeptBeside && std::isfinite(area.left) && std::isfinite(area.top) &&
                       std::isfinite(area.right) && std::isfinite(area.bottom);
    text::LeftOut leftOut;
    const bool laidOut = text::PlaceGlyphs(text, font, box, format, [&](const text::PlacedGlyph& g) {
        const double ox = double(g.x) + dx, oy = double(g.baseline) + dy;
        if (!complete || !std::isfinite(ox) || !std::isfinite(oy) || std::fabs(ox) > 1e9 || std::fabs(oy) > 1e9) {
            complete = false;
            return;
        }
        int64_t ix = int64_t(std::floor(ox)), iy = int64_t(std::floor(oy));
        int64_t px = std::llround((ox - double(ix)) * kGlyphPhases), py = std::llround((oy - double(iy)) * kGlyphPhases);
        if (px == kGlyphPhases) ++ix, px = 0;
        if (py == kGlyphPhases) ++iy, py = 0;
        uint32_t scaleBits = 0;
        std::memcpy(&scaleBits, &g.scale, sizeof scaleBits);
        const GlyphKey key{g.face, g.glyph, scaleBits, uint32_t(px), uint32_t(py)};
        const GlyphInkImage* image = nullptr;
        if (auto found = store.glyphs.find(key); found != store.glyphs.end()) {
            image = &found->second;
        } else if (const double em = double(g.scale) * g.face->Metrics().unitsPerEm;
                   em > kLargestKeptEm || em < kSmallestKeptEm) {
            whole = true;
            return;
        } else if (store.met.find(key) == store.met.end()) {
            if (store.met.size() >= kMostMet) store.met.clear();
            store.met.insert(key);
            whole = true;
            return;
        } else {
            store.met.erase(key);
            GlyphInkImage filled;
            if (!FillGlyph(g, float(px) / kGlyphPhases, float(py) / kGlyphPhases, filled)) {
                complete = false;
                return;
            }
            const size_t cost = filled.Bytes() + sizeof(GlyphKey) + sizeof(GlyphInkImage);
            if (filled.Bytes() > kLargestKept || store.bytes + cost > kKeptBytes) {
                // The kept glyphs this string uses stay until it is laid down.
                forgetAfter = forgetAfter || filled.Bytes() <= kLargestKept;
                unkept.push_back(std::move(filled));
                image = &unkept.back();
            } else {
                store.bytes += cost;
                image = &store.glyphs.emplace(key, std::move(filled)).first->second;
            }
        }
        allUpright = allUpright && image->upright;
        if (image->width > 0) placements.push_back({image, ix, iy, g, ox, oy});
    }, culls ? &area : nullptr, &leftOut);
    // Glyphs left out with curves would have kept the whole text from filling as boxes.
    allUpright = allUpright && !leftOut.slanted;
    const bool drawn = laidOut && complete && !whole;
    if (drawn && !placements.empty()) {
        // A row is sampled finely unless every glyph the clip leaves in it took it in one step.
        thread_local RowModes modes;
        modes.boxes = allUpright;
        int64_t first = INT64_MAX, last = INT64_MIN;
        for (const Placed& p : placements) first = std::min(first, p.Top()), last = std::max(last, p.Bottom());
        modes.first = first;
        modes.sampled.assign(size_t(last - first), 0);
        for (const Placed& p : placements) {
            if (p.Right() <= clip.x0 || p.Left() >= clip.x1) continue;
            for (int y = 0; y < p.image->height; ++y)
                if (p.image->quiet[size_t(y)] == 0) modes.sampled[size_t(p.Top() - first + y)] = 1;
        }
        thread_local std::vector<PixelRect> shared;
        shared.clear();
        for (size_t i = 1; i < placements.size(); ++i) {
            for (size_t j = i > kNeighbours ? i - kNeighbours : 0; j < i; ++j) {
                const PixelRect rect = SharedInk(placements[i], placements[j], clip);
                if (!rect.Empty()) shared.push_back(rect);
            }
        }
        thread_local std::vector<std::vector<uint8_t>> before;
        before.resize(std::max(before.size(), shared.size()));
        for (size_t r = 0; r < shared.size(); ++r) {
            const PixelRect& rect = shared[r];
            const size_t width = size_t(rect.x1 - rect.x0);
            before[r].resize(width * size_t(rect.y1 - rect.y0));
            for (int64_t y = rect.y0; y < rect.y1; ++y)
                std::memcpy(before[r].data() + size_t(y - rect.y0) * width, canvas.Row(int(y)) + rect.x0, width);
        }
        for (const Placed& p : placements) AddCoverage(canvas, clip, p, modes);
        if (!shared.empty()) {
            auto lock = text::FontLibrary::Instance().Lock();
            for (size_t r = 0; r < shared.size(); ++r) RefillShared(canvas, placements, shared[r], modes, before[r]);
        }
    }
    placements.clear();
    if (forgetAfter) ForgetGlyphCoverage();
    return drawn;
}

} // namespace gfx
