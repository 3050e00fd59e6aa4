#include "core/print/model/KTable.h"

#include "base/Saturating.h"

namespace korvex {

void KTable::GetDeviceBounds(RECT& out) const {
    out = BoxBounds(xDots, yDots, StepwiseSaturatedSum(columnWidthsDots), StepwiseSaturatedSum(rowHeightsDots));
}

void KTable::GetBounds(RECT& out) const {
    out = BoxBounds(xTenths, yTenths, StepwiseSaturatedSum(columnWidthsTenths), StepwiseSaturatedSum(rowHeightsTenths));
}

void KTable::Offset(int dx, int dy) {
    xDots = SaturatingAdd(xDots, dx);
    yDots = SaturatingAdd(yDots, dy);
}

} // namespace korvex
