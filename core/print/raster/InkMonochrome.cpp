#include "core/print/raster/InkMonochrome.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/print/raster/Threshold.h"
#include "platform/graphics/InkCanvas.h"

namespace korvex {
namespace {

// Most of a printer graphic is blank paper, which is skipped eight pixels at a time.
bool EightBlank(const uint8_t* pixels) {
    uint64_t word;
    std::memcpy(&word, pixels, sizeof word);
    return word == 0;
}

// How many pixels carry each amount of ink. Blank pixels are counted by what is left over;
// two tables taken in turn keep neighbouring pixels of one level from waiting on each
// other's count.
Histogram InkCounts(const gfx::InkCanvas& canvas) {
    Histogram counts{}, more{};
    const int width = canvas.Width();
    for (int y = 0; y < canvas.Height(); ++y) {
        const uint8_t* row = canvas.Row(y);
        int x = 0;
#if defined(__SSE2__)
        for (; x + 16 <= width; x += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            unsigned marked = ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128()))) & 0xFFFFu;
            while (marked != 0) {
                ++counts[row[x + __builtin_ctz(marked)]];
                marked &= marked - 1;
                if (marked == 0) break;
                ++more[row[x + __builtin_ctz(marked)]];
                marked &= marked - 1;
            }
        }
#endif
        for (; x < width; ++x)
            if (row[x] != 0) ++counts[row[x]];
    }
    uint64_t inked = 0;
    for (size_t i = 1; i < counts.size(); ++i) {
        counts[i] += more[i];
        inked += counts[i];
    }
    counts[0] = uint32_t(uint64_t(width) * uint64_t(canvas.Height()) - inked);
    return counts;
}

// The histogram of the bitmap's red channel, which for a grey pixel is its luminance too.
Histogram LightnessCounts(const Histogram& ink, bool negative) {
    Histogram light{};
    for (size_t i = 0; i < ink.size(); ++i) light[negative ? i : 255 - i] = ink[i];
    return light;
}

// Lightness below the threshold is dark. Either way round that is "ink at or above a level"
// or its opposite, so a pixel's bit is that comparison, flipped or not.
struct BitRule {
    int level = 0;     // 1..255
    uint8_t flip = 0;  // 0 or 1
    uint8_t Bit(uint8_t ink) const { return uint8_t((ink >= level ? 1 : 0) ^ flip); }
};

BitRule RuleFor(int threshold, bool negative, bool darkBitsSet) {
    BitRule rule;
    // Normal: dark when 255 - ink < threshold, i.e. ink >= 256 - threshold. Negative: dark
    // when ink < threshold, i.e. not ink >= threshold.
    rule.level = negative ? threshold : 256 - threshold;
    const bool darkIsAtOrAbove = !negative;
    rule.flip = darkIsAtOrAbove == darkBitsSet ? 0 : 1;
    return rule;
}

uint8_t PackEight(const uint8_t* ink, const BitRule& rule) {
    uint8_t byte = 0;
    for (int i = 0; i < 8; ++i) byte = uint8_t(byte << 1 | rule.Bit(ink[i]));
    return byte;
}

#if defined(__SSE2__)
// Bit i of a byte moved to bit 7 - i: the compare mask has the first pixel in its lowest bit.
constexpr std::array<uint8_t, 256> kReversed = [] {
    std::array<uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v) {
        int r = 0;
        for (int b = 0; b < 8; ++b)
            if (v & (1 << b)) r |= 0x80 >> b;
        table[size_t(v)] = uint8_t(r);
    }
    return table;
}();
#endif

void PackRow(const uint8_t* ink, int width, const BitRule& rule, uint8_t* out) {
    const uint8_t blankByte = rule.Bit(0) ? 0xFF : 0x00;
    int x = 0;
#if defined(__SSE2__)
    // Unsigned "ink >= level" as a signed compare of both sides moved by 128.
    const __m128i bias = _mm_set1_epi8(char(0x80));
    const __m128i below = _mm_set1_epi8(char((rule.level - 1) ^ 0x80));
    const uint8_t flip = rule.flip ? 0xFF : 0x00;
    for (; x + 16 <= width; x += 16) {
        const __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ink + x)), bias);
        const int mask = _mm_movemask_epi8(_mm_cmpgt_epi8(v, below));
        *out++ = uint8_t(kReversed[size_t(mask & 0xFF)] ^ flip);
        *out++ = uint8_t(kReversed[size_t(mask >> 8)] ^ flip);
    }
#endif
    for (; x + 8 <= width; x += 8) *out++ = EightBlank(ink + x) ? blankByte : PackEight(ink + x, rule);
    if (x == width) return;
    uint8_t byte = 0;
    for (int i = 0; x + i < width; ++i) byte |= uint8_t(rule.Bit(ink[x + i]) << (7 - i));
    *out = byte;
}

} // namespace

bool InkToMonochrome(const gfx::InkCanvas& canvas, bool negative, bool darkBitsSet, MonoImage& out) {
    const int width = canvas.Width();
    const int height = canvas.Height();
    if (width <= 0 || height <= 0) return false;
    const int threshold = OtsuThresholdFromHistogram(LightnessCounts(InkCounts(canvas), negative));
    const BitRule rule = RuleFor(threshold, negative, darkBitsSet);
    out.width = width;
    out.height = height;
    out.stride = ((width + 7) / 8 + 3) / 4 * 4;
    out.bits.assign(size_t(out.stride) * size_t(height), 0);
    for (int y = 0; y < height; ++y) PackRow(canvas.Row(y), width, rule, out.bits.data() + size_t(y) * out.stride);
    return true;
}

bool TurnMonochrome(const MonoImage& in, int angle, MonoImage& out) {
    if (angle != 90 && angle != 180 && angle != 270) return false;
    const bool sideways = angle != 180;
    out.width = sideways ? in.height : in.width;
    out.height = sideways ? in.width : in.height;
    out.stride = ((out.width + 7) / 8 + 3) / 4 * 4;
    out.bits.assign(size_t(out.stride) * size_t(out.height), 0);
    auto bit = [&](int x, int y) { return (in.bits[size_t(y) * size_t(in.stride) + size_t(x / 8)] >> (7 - x % 8)) & 1; };
    for (int y = 0; y < out.height; ++y) {
        uint8_t* row = out.bits.data() + size_t(y) * size_t(out.stride);
        for (int x = 0; x < out.width; ++x) {
            // The dot of the unturned image that turns onto (x, y).
            int sx = 0, sy = 0;
            if (angle == 90) sx = y, sy = in.height - 1 - x;
            if (angle == 180) sx = in.width - 1 - x, sy = in.height - 1 - y;
            if (angle == 270) sx = in.width - 1 - y, sy = x;
            if (bit(sx, sy)) row[x / 8] |= uint8_t(0x80 >> (x % 8));
        }
    }
    return true;
}

} // namespace korvex
