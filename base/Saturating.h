#pragma once
// Sums of stored positions and sizes held in int32. A design or print image read from a
// file may hold values whose sum leaves the int32 range; these sums stop at the nearest
// limit instead, so no hostile file reaches undefined behaviour through them.

#include <algorithm>
#include <cstdint>
#include <span>

namespace korvex {

// The int32 value nearest to value.
constexpr int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) { return Saturate(int64_t(a) + b); }

// The exact total, limited once at the end: a negative term after a large one still
// counts in full. No int32 list a program can hold overflows the int64 total.
constexpr int32_t ClampedTotal(std::span<const int32_t> values) {
    int64_t total = 0;
    for (int32_t value : values) total += value;
    return Saturate(total);
}

// The running sum limited after every term, so a term that reaches a limit stays at it
// and later terms count from there.
constexpr int32_t StepwiseSaturatedSum(std::span<const int32_t> values) {
    int32_t sum = 0;
    for (int32_t value : values) sum = SaturatingAdd(sum, value);
    return sum;
}

} // namespace korvex
