#include "core/print/model/KLine.h"

#include <algorithm>

#include "base/Saturating.h"

namespace korvex {
namespace {

RECT Normalised(int x1, int y1, int x2, int y2) {
    return RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

} // namespace

void KLine::GetDeviceBounds(RECT& out) const { out = Normalised(x1Dots, y1Dots, x2Dots, y2Dots); }

void KLine::GetBounds(RECT& out) const { out = Normalised(x1Tenths, y1Tenths, x2Tenths, y2Tenths); }

void KLine::Offset(int dx, int dy) {
    x1Dots = SaturatingAdd(x1Dots, dx);
    y1Dots = SaturatingAdd(y1Dots, dy);
    x2Dots = SaturatingAdd(x2Dots, dx);
    y2Dots = SaturatingAdd(y2Dots, dy);
}

} // namespace korvex
