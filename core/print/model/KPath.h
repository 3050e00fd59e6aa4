#pragma once
// An icon: a filled path in its own coordinates, scaled into the element's box.

#include <cstdint>
#include <vector>

#include "core/model/labelfile/LabelRecords.h"
#include "core/print/model/KBoxShape.h"

namespace korvex {

// {point type byte, 3 spare bytes, float x, float y} as the label image stores it.
using KPathPoint = labelfile::PathPointRecord;

class KPath : public KBoxShape {
public:
    KPath() : KBoxShape(KindOf(kTypePath).print) {}

    int32_t fillColour = 0;
    int32_t backColour = -1; // kept, not used for printing
    std::vector<KPathPoint> points;
};

} // namespace korvex
