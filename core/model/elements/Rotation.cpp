#include "core/model/elements/Rotation.h"

#include <cmath>
#include <numbers>

#include "base/Rounding.h"

namespace korvex {

FloatPoint RotateAbout(FloatPoint p, FloatPoint centre, int degrees) {
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    const float dx = p.x - centre.x;
    const float dy = p.y - centre.y;
    return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

POINT RotateAboutRounded(POINT p, POINT centre, int degrees) {
    const FloatPoint r = RotateAbout(ToFloat(p), ToFloat(centre), degrees);
    return {RoundToInt(r.x), RoundToInt(r.y)};
}

} // namespace korvex
