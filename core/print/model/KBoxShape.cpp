#include "core/print/model/KBoxShape.h"

#include "base/Saturating.h"

namespace korvex {

void KBoxShape::GetDeviceBounds(RECT& out) const { out = BoxBounds(xDots, yDots, widthDots, heightDots); }

void KBoxShape::GetBounds(RECT& out) const { out = BoxBounds(xTenths, yTenths, widthTenths, heightTenths); }

void KBoxShape::Offset(int dx, int dy) {
    xDots = SaturatingAdd(xDots, dx);
    yDots = SaturatingAdd(yDots, dy);
}

} // namespace korvex
