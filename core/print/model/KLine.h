#pragma once
// A straight line between two end points.

#include "core/print/model/KElement.h"

namespace korvex {

class KLine : public KElement {
public:
    KLine() : KElement(KindOf(kTypeLine).print) {}

    // The normalised rectangle of the two end points; the thickness is not added.
    void GetDeviceBounds(RECT& out) const override;
    void GetBounds(RECT& out) const override;
    void Offset(int dx, int dy) override;

    int x1Tenths = 0;
    int y1Tenths = 0;
    int x2Tenths = 0;
    int y2Tenths = 0;
    int thicknessTenths = 0;
    int x1Dots = 0;
    int y1Dots = 0;
    int x2Dots = 0;
    int y2Dots = 0;
    int thicknessDots = 0;
    int32_t colour = 0;
    int lineStyle = 0; // 0 solid, 1 to 4 dash patterns
};

} // namespace korvex
