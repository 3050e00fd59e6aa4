#pragma once
// Turning points about a centre the way the drawing transform does: single precision, a
// positive angle turning clockwise on the screen (the y axis points down).

#include "base/WinTypes.h"

namespace korvex {

struct FloatPoint {
    float x = 0;
    float y = 0;
};

FloatPoint RotateAbout(FloatPoint p, FloatPoint centre, int degrees);

// Rotation of an integer point about an integer centre, rounded half away from zero.
POINT RotateAboutRounded(POINT p, POINT centre, int degrees);

inline FloatPoint ToFloat(POINT p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

} // namespace korvex
