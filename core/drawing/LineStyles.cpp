/*
 * Gives each dashed line style a fixed table of dash lengths in pen-width units. The tables are
 * static, so the spans returned stay valid for the program's life.
 */
#include "core/drawing/LineStyles.h"

#include <array>

namespace korvex {
namespace {

constexpr std::array<float, 5> kDash = {6, 2, 2, 2, 2};
constexpr std::array<float, 2> kDot = {1, 1};
constexpr std::array<float, 4> kDashDot = {3, 2, 1, 2};
constexpr std::array<float, 6> kDashDotDot = {3, 1, 1, 1, 1, 1};

} // namespace

std::span<const float> DashMultiples(int32_t style) {
    switch (style) {
    case kLineDash: return kDash;
    case kLineDot: return kDot;
    case kLineDashDot: return kDashDot;
    case kLineDashDotDot: return kDashDotDot;
    default: return {};
    }
}

} // namespace korvex
