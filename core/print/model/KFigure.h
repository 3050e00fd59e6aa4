#pragma once
// What ellipses, diamonds and rectangles share besides their box: the outline pen and
// the fill.

#include <cstdint>

#include "core/print/model/KBoxShape.h"

namespace korvex {

class KFigure : public KBoxShape {
public:
    using KBoxShape::KBoxShape;

    int thicknessTenths = 0;
    int thicknessDots = 0;
    int32_t borderColour = 0;
    int32_t fillColour = -1; // -1: not filled
    int lineStyle = 0;
};

class KEllipse : public KFigure {
public:
    KEllipse() : KFigure(KindOf(kTypeEllipse).print) {}
};

class KDiamond : public KFigure {
public:
    KDiamond() : KFigure(KindOf(kTypeDiamond).print) {}
};

class KBox : public KFigure {
public:
    KBox() : KFigure(KindOf(kTypeBox).print) {}

    int cornerRadiusTenths = 0;
    int cornerRadiusDots = 0;
};

} // namespace korvex
