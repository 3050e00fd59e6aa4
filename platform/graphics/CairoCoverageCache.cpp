#include "platform/graphics/CairoCoverageCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/graphics/CommittedSurface.h"

namespace gfx {

void DevicePath::Clear() {
    steps.clear();
    coords.clear();
    minX = minY = INFINITY;
    maxX = maxY = -INFINITY;
}

void DevicePath::Add(Step step, std::initializer_list<double> xy) {
    steps.push_back(step);
    for (auto it = xy.begin(); it != xy.end(); it += 2) {
        const double x = it[0], y = it[1];
        coords.push_back(x);
        coords.push_back(y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
}

void ReplayPath(cairo_t* cr, const DevicePath& path, double dx, double dy) {
    const double* c = path.coords.data();
    for (const uint8_t step : path.steps) {
        switch (step) {
        case DevicePath::kMove:
            cairo_move_to(cr, c[0] - dx, c[1] - dy);
            c += 2;
            break;
        case DevicePath::kLine:
            cairo_line_to(cr, c[0] - dx, c[1] - dy);
            c += 2;
            break;
        case DevicePath::kCurve:
            cairo_curve_to(cr, c[0] - dx, c[1] - dy, c[2] - dx, c[3] - dy, c[4] - dx, c[5] - dy);
            c += 6;
            break;
        default: cairo_close_path(cr); break;
        }
    }
}

namespace {

// Beyond this many pixels a coverage is not kept: large figures are drawn once in a while
// (a page background, a print raster) and would push out the many small ones.
constexpr int64_t kLargestKept = int64_t(1) << 18;
// What one thread keeps at most, in bytes of coverage and coordinates.
constexpr size_t kKeptBytes = size_t(32) << 20;

// What the coverage depends on: the figures less their whole-pixel place, how they are
// painted, and the context's fill rule, pen and matrix.
struct CoverageKey {
    CoveragePaint paint = CoveragePaint::kFill;
    std::vector<uint8_t> steps;
    std::vector<double> coords;
    std::vector<double> state;

    bool operator==(const CoverageKey& other) const {
        return paint == other.paint && steps == other.steps && SameBits(coords, other.coords) &&
               SameBits(state, other.state);
    }

    static bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
    }
};

struct KeptCoverage {
    CoverageKey key;
    int offsetX = 0; // the coverage's corner from the figures' whole-pixel place
    int offsetY = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
    // Per row, the columns [first, last) outside which the coverage is nothing.
    std::vector<std::pair<int, int>> rows;
};

uint64_t Mix(uint64_t h, uint64_t word) { return (h ^ word) * 0x100000001B3ull; }

// Four independent lanes, so the multiplications of a long glyph run overlap.
uint64_t HashWords(uint64_t seed, const std::vector<double>& values) {
    uint64_t lanes[4] = {seed, seed ^ 0x9E3779B97F4A7C15ull, seed ^ 0xC2B2AE3D27D4EB4Full, seed ^ 0x165667B19E3779F9ull};
    const size_t n = values.size();
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        for (size_t k = 0; k < 4; ++k) {
            uint64_t bits;
            std::memcpy(&bits, &values[i + k], sizeof bits);
            lanes[k] = Mix(lanes[k], bits);
        }
    }
    for (; i < n; ++i) {
        uint64_t bits;
        std::memcpy(&bits, &values[i], sizeof bits);
        lanes[0] = Mix(lanes[0], bits);
    }
    return Mix(Mix(Mix(lanes[0], lanes[1]), lanes[2]), lanes[3]);
}

uint64_t HashOf(const CoverageKey& key) {
    uint64_t h = 0xCBF29CE484222325ull ^ static_cast<uint64_t>(key.paint);
    const size_t steps = key.steps.size();
    size_t i = 0;
    for (; i + 8 <= steps; i += 8) {
        uint64_t word;
        std::memcpy(&word, key.steps.data() + i, sizeof word);
        h = Mix(h, word);
    }
    for (; i < steps; ++i) h = Mix(h, key.steps[i]);
    h = HashWords(h, key.coords);
    return HashWords(h, key.state);
}

struct CoverageStore {
    std::unordered_map<uint64_t, std::vector<std::unique_ptr<KeptCoverage>>> byHash;
    size_t bytes = 0;

    const KeptCoverage* Find(uint64_t hash, const CoverageKey& key) const {
        const auto found = byHash.find(hash);
        if (found == byHash.end()) return nullptr;
        for (const auto& kept : found->second) {
            if (kept->key == key) return kept.get();
        }
        return nullptr;
    }

    const KeptCoverage* Keep(uint64_t hash, std::unique_ptr<KeptCoverage> kept) {
        const size_t size = kept->alpha.size() + 8 * (kept->key.coords.size() + kept->key.state.size()) +
                            kept->key.steps.size() + sizeof(KeptCoverage);
        if (bytes + size > kKeptBytes) {
            byHash.clear();
            bytes = 0;
        }
        bytes += size;
        auto& bucket = byHash[hash];
        bucket.push_back(std::move(kept));
        return bucket.back().get();
    }
};

CoverageStore& Store() {
    thread_local CoverageStore store;
    return store;
}

bool& CoverageOn() {
    thread_local bool on = true;
    return on;
}

// The fill rule, pen and matrix that set-up leaves on a context.
void StateAfter(const std::function<void(cairo_t*)>& setUp, std::vector<double>& state) {
    thread_local const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> scratch(
        cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), &cairo_surface_destroy);
    cairo_t* cr = cairo_create(scratch.get());
    setUp(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    state.assign({static_cast<double>(cairo_get_fill_rule(cr)), cairo_get_line_width(cr),
                  static_cast<double>(cairo_get_line_cap(cr)), static_cast<double>(cairo_get_line_join(cr)),
                  cairo_get_miter_limit(cr), cairo_get_tolerance(cr), m.xx, m.yx, m.xy, m.yy, m.x0, m.y0});
    const int dashes = cairo_get_dash_count(cr);
    if (dashes > 0) {
        std::vector<double> lengths(static_cast<size_t>(dashes));
        double offset = 0;
        cairo_get_dash(cr, lengths.data(), &offset);
        state.push_back(offset);
        state.insert(state.end(), lengths.begin(), lengths.end());
    }
    cairo_destroy(cr);
}

// Rasterises the figures as Cairo would on the target, into an alpha mask whose corner lies
// margin pixels up and left of the figures' whole-pixel place. Null when the figures reach
// the mask's edge (the margin was too small) or the mask would be too large.
std::unique_ptr<KeptCoverage> Rasterise(CoverageKey key, const DevicePath& path, double placeX, double placeY,
                                        int margin, const std::function<void(cairo_t*)>& setUp) {
    const double width = std::ceil(path.maxX - placeX) + 2.0 * margin + 1.0;
    const double height = std::ceil(path.maxY - placeY) + 2.0 * margin + 1.0;
    if (!(width * height <= static_cast<double>(kLargestKept))) return nullptr;
    auto kept = std::make_unique<KeptCoverage>();
    kept->offsetX = -margin;
    kept->offsetY = -margin;
    kept->width = static_cast<int>(width);
    kept->height = static_cast<int>(height);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, kept->width, kept->height);
    cairo_t* cr = cairo_create(mask);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    ReplayPath(cr, path, placeX - margin, placeY - margin);
    setUp(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    if (key.paint == CoveragePaint::kStroke) {
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(mask);
    const unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    bool edgeClear = drawn && data != nullptr;
    kept->alpha.resize(size_t(kept->width) * size_t(kept->height));
    for (int y = 0; edgeClear && y < kept->height; ++y) {
        const unsigned char* row = data + size_t(y) * size_t(stride);
        std::memcpy(kept->alpha.data() + size_t(y) * size_t(kept->width), row, size_t(kept->width));
        const bool edgeRow = y == 0 || y == kept->height - 1;
        if (edgeRow) {
            edgeClear = std::all_of(row, row + kept->width, [](unsigned char a) { return a == 0; });
        } else {
            edgeClear = row[0] == 0 && row[kept->width - 1] == 0;
        }
    }
    cairo_surface_destroy(mask);
    if (!edgeClear) return nullptr;
    kept->rows.reserve(size_t(kept->height));
    for (int y = 0; y < kept->height; ++y) {
        const uint8_t* row = kept->alpha.data() + size_t(y) * size_t(kept->width);
        const uint8_t* end = row + kept->width;
        const uint8_t* first = std::find_if(row, end, [](uint8_t a) { return a != 0; });
        const uint8_t* last = end;
        while (last > first && last[-1] == 0) --last;
        kept->rows.emplace_back(static_cast<int>(first - row), static_cast<int>(last - row));
    }
    kept->key = std::move(key);
    return kept;
}

// Cairo's blend of an opaque colour by coverage a: per pair of 8-bit channels,
// colour x a / 255 + pixel x (255 - a) / 255, each rounded, the sum saturated.
uint32_t Scale8x2(uint32_t pair, uint32_t a) {
    const uint32_t t = (pair & 0x00FF00FF) * a + 0x007F007F;
    return ((t + ((t >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
}

uint32_t Add8x2(uint32_t a, uint32_t b) {
    uint32_t t = a + b;
    t |= 0x01000100 - ((t >> 8) & 0x00FF00FF);
    return t & 0x00FF00FF;
}

uint32_t Blend(uint32_t colour, uint32_t a, uint32_t pixel) {
    const uint32_t rest = 255 - a;
    return Add8x2(Scale8x2(colour, a), Scale8x2(pixel, rest)) |
           (Add8x2(Scale8x2(colour >> 8, a), Scale8x2(pixel >> 8, rest)) << 8);
}

// Cairo blends differently where a clip or the surface's edge cuts a drawing, so only
// coverage that lies wholly inside both is laid down.
bool Inside(const PixelBox& clip, cairo_surface_t* surface, const KeptCoverage& kept, int cornerX, int cornerY) {
    const int64_t x1 = int64_t(cornerX) + kept.width;
    const int64_t y1 = int64_t(cornerY) + kept.height;
    return cornerX >= std::max(clip.x0, 0) && cornerY >= std::max(clip.y0, 0) &&
           x1 <= std::min(clip.x1, cairo_image_surface_get_width(surface)) &&
           y1 <= std::min(clip.y1, cairo_image_surface_get_height(surface));
}

// A row of pixels blended towards the colour by the coverage of each.
void BlendColourRow(uint32_t* row, const uint8_t* alpha, int count, uint32_t colour) {
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel in 16 bits: the same products, roundings and
    // saturated sums as Blend.
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(0x7F);
    const __m128i solid = _mm_set1_epi32(int(colour));
    const __m128i colour16 = _mm_unpacklo_epi8(solid, zero);
    for (; x + 4 <= count; x += 4) {
        uint32_t four;
        std::memcpy(&four, alpha + x, sizeof four);
        if (four == 0) continue;
        if (four == 0xFFFFFFFFu) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), solid);
            continue;
        }
        // Each pixel's coverage in all four of its channels.
        __m128i a = _mm_cvtsi32_si128(int(four));
        a = _mm_unpacklo_epi8(a, a);
        a = _mm_unpacklo_epi16(a, a);
        const __m128i aLow = _mm_unpacklo_epi8(a, zero);
        const __m128i aHigh = _mm_unpackhi_epi8(a, zero);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const auto scale = [&](__m128i v, __m128i by) {
            const __m128i t = _mm_add_epi16(_mm_mullo_epi16(v, by), half);
            return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        };
        const __m128i inkLow = scale(colour16, aLow), inkHigh = scale(colour16, aHigh);
        const __m128i restLow = scale(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, aLow));
        const __m128i restHigh = scale(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, aHigh));
        // A pixel without coverage comes out as it was, one fully covered in the colour.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                         _mm_adds_epu8(_mm_packus_epi16(inkLow, inkHigh), _mm_packus_epi16(restLow, restHigh)));
    }
#endif
    for (; x < count; ++x) {
        const uint32_t a = alpha[x];
        if (a == 0) continue;
        row[x] = a == 255 ? colour : Blend(colour, a, row[x]);
    }
}

void LayDown(cairo_surface_t* surface, const KeptCoverage& kept, int cornerX, int cornerY, uint32_t colour) {
    const int x0 = cornerX;
    const int y0 = cornerY;
    const int x1 = cornerX + kept.width;
    const int y1 = cornerY + kept.height;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = y0; y < y1; ++y) {
        const auto [first, last] = kept.rows[size_t(y - cornerY)];
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride)) + cornerX;
        const uint8_t* alpha = kept.alpha.data() + size_t(y - cornerY) * size_t(kept.width);
        if (first < last) BlendColourRow(row + first, alpha + first, last - first, colour);
    }
    cairo_surface_mark_dirty_rectangle(surface, x0, y0, x1 - x0, y1 - y0);
}

} // namespace

bool DrawWithCoverage(cairo_surface_t* surface, const PixelBox& clip, const DevicePath& path, CoveragePaint paint,
                      int margin, uint32_t colour, const std::function<void(cairo_t*)>& setUp) {
    if (path.steps.empty() || !CoverageOn()) return false;
    if (!std::isfinite(path.minX) || !std::isfinite(path.minY) || !std::isfinite(path.maxX) ||
        !std::isfinite(path.maxY) || std::fabs(path.minX) > 1e6 || std::fabs(path.minY) > 1e6 ||
        std::fabs(path.maxX) > 1e6 || std::fabs(path.maxY) > 1e6) {
        return false;
    }
    // Whole pixels only: the coordinates less these keep their place within a pixel exactly.
    const double placeX = std::floor(path.minX);
    const double placeY = std::floor(path.minY);
    // The probe's buffers are kept for the next figure; only a miss copies them.
    thread_local CoverageKey key;
    key.paint = paint;
    key.steps.assign(path.steps.begin(), path.steps.end());
    key.coords.resize(path.coords.size());
    for (size_t i = 0; i < path.coords.size(); i += 2) {
        key.coords[i] = path.coords[i] - placeX;
        key.coords[i + 1] = path.coords[i + 1] - placeY;
    }
    StateAfter(setUp, key.state);
    key.state.push_back(margin);
    CoverageStore& store = Store();
    const uint64_t hash = HashOf(key);
    const KeptCoverage* kept = store.Find(hash, key);
    if (kept == nullptr) {
        std::unique_ptr<KeptCoverage> made = Rasterise(key, path, placeX, placeY, margin, setUp);
        if (!made) return false;
        kept = store.Keep(hash, std::move(made));
    }
    const int cornerX = static_cast<int>(placeX) + kept->offsetX;
    const int cornerY = static_cast<int>(placeY) + kept->offsetY;
    if (!Inside(clip, surface, *kept, cornerX, cornerY)) return false;
    LayDown(surface, *kept, cornerX, cornerY, colour);
    return true;
}

namespace {

// Beyond this many bytes a source picture is not compared: drawing large pictures costs
// less than keeping and comparing copies of them.
constexpr size_t kLargestSource = size_t(1) << 20;

struct PictureKey {
    std::vector<uint8_t> source; // the source surface's rows, format and size
    std::vector<double> state;
    PixelBox box;

    bool operator==(const PictureKey& other) const {
        return box.x0 == other.box.x0 && box.y0 == other.box.y0 && box.x1 == other.box.x1 && box.y1 == other.box.y1 &&
               CoverageKey::SameBits(state, other.state) && source == other.source;
    }
};

struct KeptPicture {
    PictureKey key;
    bool opaque = false; // false: the picture is drawn as usual every time
    std::vector<uint32_t> pixels;
};

struct PictureStore {
    std::unordered_map<uint64_t, std::vector<std::unique_ptr<KeptPicture>>> byHash;
    size_t bytes = 0;
};

PictureStore& Pictures() {
    thread_local PictureStore store;
    return store;
}

// The source's format, size and rows (without the padding at their ends); empty when it is
// too large to keep or not an image.
std::vector<uint8_t> SourceBytes(cairo_surface_t* source) {
    if (cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE) return {};
    cairo_surface_flush(source);
    const int width = cairo_image_surface_get_width(source);
    const int height = cairo_image_surface_get_height(source);
    const int stride = cairo_image_surface_get_stride(source);
    const int format = cairo_image_surface_get_format(source);
    const unsigned char* data = cairo_image_surface_get_data(source);
    const size_t rowBytes = size_t(stride);
    if (data == nullptr || width <= 0 || height <= 0 || rowBytes * size_t(height) > kLargestSource) return {};
    std::vector<uint8_t> bytes(3 * sizeof(int) + rowBytes * size_t(height));
    const int head[3] = {format, width, height};
    std::memcpy(bytes.data(), head, sizeof head);
    std::memcpy(bytes.data() + sizeof head, data, rowBytes * size_t(height));
    return bytes;
}

uint64_t HashOf(const PictureKey& key) {
    uint64_t h = 0xCBF29CE484222325ull;
    h = Mix(h, uint64_t(uint32_t(key.box.x0)) | (uint64_t(uint32_t(key.box.y0)) << 32));
    h = Mix(h, uint64_t(uint32_t(key.box.x1)) | (uint64_t(uint32_t(key.box.y1)) << 32));
    h = HashWords(h, key.state);
    const size_t n = key.source.size();
    uint64_t lanes[4] = {h, h ^ 1, h ^ 2, h ^ 3};
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        for (size_t k = 0; k < 4; ++k) {
            uint64_t word;
            std::memcpy(&word, key.source.data() + i + 8 * k, sizeof word);
            lanes[k] = Mix(lanes[k], word);
        }
    }
    for (; i < n; ++i) lanes[0] = Mix(lanes[0], key.source[i]);
    return Mix(Mix(Mix(lanes[0], lanes[1]), lanes[2]), lanes[3]);
}

// Draws over a transparent surface whose pixel grid is the target's (as wide as the box's
// right edge, as high as its bottom), and takes the box's pixels. Its memory is made for
// the whole target (width x height) where that is not too large, so that it is made once
// (made anew for each box that reaches further, the pictures of a first paint each came to
// memory the system had yet to hand over), and committed whole when it is a window's size,
// as the pictures of a first paint spread over most of its pages.
std::unique_ptr<KeptPicture> Render(PictureKey key, int width, int height, const std::function<void(cairo_t*)>& draw) {
    constexpr int64_t kLargest = int64_t(64) << 20;
    constexpr size_t kLargestCommitted = size_t(16) << 20;
    const PixelBox box = key.box;
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, std::max(box.x1, width));
    int rows = std::max(box.y1, height);
    if (stride <= 0 || int64_t(stride) * rows > kLargest) {
        stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, box.x1);
        rows = box.y1;
    }
    if (stride <= 0 || int64_t(stride) * rows > kLargest) return nullptr;
    // Only the box's rows are cleared and drawn; the pages of the rest of a memory not
    // committed are never touched.
    thread_local std::unique_ptr<PixelMemory> memory;
    const size_t needed = size_t(stride) * size_t(rows);
    if (!memory || memory->Size() < needed) {
        memory.reset();
        memory = std::make_unique<PixelMemory>(needed, needed <= kLargestCommitted);
        if (memory->Data() == nullptr) {
            memory.reset();
            return nullptr;
        }
    }
    unsigned char* scratch = memory->Data();
    const size_t boxBytes = size_t(box.x1 - box.x0) * 4;
    for (int y = box.y0; y < box.y1; ++y) std::memset(scratch + size_t(y) * stride + size_t(box.x0) * 4, 0, boxBytes);
    cairo_surface_t* layer = cairo_image_surface_create_for_data(scratch, CAIRO_FORMAT_ARGB32, box.x1, box.y1, stride);
    cairo_t* cr = cairo_create(layer);
    draw(cr);
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(layer);
    cairo_surface_destroy(layer);
    if (!drawn) return nullptr;
    auto kept = std::make_unique<KeptPicture>();
    kept->opaque = true;
    kept->pixels.reserve(size_t(box.x1 - box.x0) * size_t(box.y1 - box.y0));
    for (int y = box.y0; y < box.y1 && kept->opaque; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(scratch + size_t(y) * stride);
        for (int x = box.x0; x < box.x1; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                kept->opaque = false;
                break;
            }
            kept->pixels.push_back(row[x]);
        }
    }
    if (!kept->opaque) kept->pixels.clear();
    kept->key = std::move(key);
    return kept;
}

} // namespace

bool DrawWithKeptPicture(cairo_surface_t* surface, const PixelBox& clip, const PixelBox& box, cairo_surface_t* source,
                         const std::vector<double>& state, const std::function<void(cairo_t*)>& draw) {
    if (!CoverageOn() || box.x0 >= box.x1 || box.y0 >= box.y1) return false;
    if (box.x0 < std::max(clip.x0, 0) || box.y0 < std::max(clip.y0, 0) ||
        box.x1 > std::min(clip.x1, cairo_image_surface_get_width(surface)) ||
        box.y1 > std::min(clip.y1, cairo_image_surface_get_height(surface))) {
        return false;
    }
    if (int64_t(box.x1 - box.x0) * (box.y1 - box.y0) > kLargestKept) return false;
    PictureKey key{SourceBytes(source), state, box};
    if (key.source.empty()) return false;
    PictureStore& store = Pictures();
    const uint64_t hash = HashOf(key);
    const KeptPicture* kept = nullptr;
    if (const auto found = store.byHash.find(hash); found != store.byHash.end()) {
        for (const auto& candidate : found->second) {
            if (candidate->key == key) kept = candidate.get();
        }
    }
    if (kept == nullptr) {
        const int width = cairo_image_surface_get_width(surface);
        const int height = cairo_image_surface_get_height(surface);
        std::unique_ptr<KeptPicture> made = Render(std::move(key), width, height, draw);
        if (!made) return false;
        const size_t size = made->pixels.size() * 4 + made->key.source.size() + 8 * made->key.state.size();
        if (store.bytes + size > kKeptBytes) {
            store.byHash.clear();
            store.bytes = 0;
        }
        store.bytes += size;
        auto& bucket = store.byHash[hash];
        bucket.push_back(std::move(made));
        kept = bucket.back().get();
    }
    if (!kept->opaque) return false;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const size_t width = size_t(box.x1 - box.x0);
    for (int y = box.y0; y < box.y1; ++y) {
        std::memcpy(data + size_t(y) * size_t(stride) + size_t(box.x0) * 4,
                    kept->pixels.data() + size_t(y - box.y0) * width, width * 4);
    }
    cairo_surface_mark_dirty_rectangle(surface, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    return true;
}

void BlendPremultipliedRow(uint32_t* row, const uint32_t* pixels, int count) {
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel in 16 bits: the same products, roundings and
    // saturated sums as Scale8x2 and Add8x2.
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(0x7F);
    for (; x + 4 <= count; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
        const __m128i alpha = _mm_srli_epi32(p, 24);
        const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255)));
        if (opaque == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), p);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(p, zero)) == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        // Each pixel's alpha in all four of its channels.
        __m128i a = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        a = _mm_or_si128(a, _mm_slli_epi32(a, 8));
        const __m128i restLow = _mm_sub_epi16(full, _mm_unpacklo_epi8(a, zero));
        const __m128i restHigh = _mm_sub_epi16(full, _mm_unpackhi_epi8(a, zero));
        __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), restLow), half);
        __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), restHigh), half);
        low = _mm_srli_epi16(_mm_add_epi16(low, _mm_srli_epi16(low, 8)), 8);
        high = _mm_srli_epi16(_mm_add_epi16(high, _mm_srli_epi16(high, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_adds_epu8(_mm_packus_epi16(low, high), p));
    }
#endif
    for (; x < count; ++x) {
        const uint32_t p = pixels[x];
        const uint32_t a = p >> 24;
        if (a == 255) {
            row[x] = p;
        } else if (a != 0) {
            const uint32_t rest = 255 - a;
            const uint32_t pixel = row[x];
            row[x] = Add8x2(p & 0x00FF00FF, Scale8x2(pixel, rest)) |
                     (Add8x2((p >> 8) & 0x00FF00FF, Scale8x2(pixel >> 8, rest)) << 8);
        }
    }
}

void ForgetCoverage() {
    CoverageStore& store = Store();
    store.byHash.clear();
    store.bytes = 0;
    PictureStore& pictures = Pictures();
    pictures.byHash.clear();
    pictures.bytes = 0;
}

} // namespace gfx

namespace gfx {

void KeepCoverage(bool on) { CoverageOn() = on; }

} // namespace gfx
