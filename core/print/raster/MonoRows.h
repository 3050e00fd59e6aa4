#pragma once
// The check shared by the writers of 1-bit images: rows of stride bytes, the leftmost
// pixel in the most significant bit.

#include <cstdint>

namespace korvex {

// The largest 1-bit image the writers accept, in bytes; far above any label.
constexpr int64_t kMaxMonoBytes = int64_t(1) << 28;

// A non-empty image whose rows hold its width and whose size fits the limit.
inline bool ValidMonoRows(int width, int height, int stride, const uint8_t* rows) {
    if (rows == nullptr || width <= 0 || height <= 0 || stride <= 0) return false;
    if (int64_t(stride) * 8 < width) return false;
    return int64_t(height) * stride <= kMaxMonoBytes;
}

} // namespace korvex
