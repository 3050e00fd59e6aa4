#pragma once
// What the element painters share: pens of the five line styles and rotation about a
// point.

#include <cstdint>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Pen.h"

namespace korvex {

class KBarcode;
class KBarcode2D;
class KImage;
class KLabel;
class KPath;

// A pen of the colour, thickness t (dots) and line style. Its dash array holds multiples
// of t (6t, 2t, ... for style 1), which the pen counts in pen widths.
gfx::Pen LinePen(int32_t colour, int thickness, int lineStyle);

// Turns the graphics by angle degrees (clockwise, y down) about (cx, cy) for its life,
// restoring the previous state afterwards. An angle of 0 changes nothing.
class RotationAbout {
public:
    RotationAbout(gfx::Graphics& graphics, int angle, float cx, float cy);
    ~RotationAbout();
    RotationAbout(const RotationAbout&) = delete;
    RotationAbout& operator=(const RotationAbout&) = delete;

private:
    gfx::Graphics& graphics_;
    gfx::GraphicsState state_ = 0;
    bool turned_ = false;
};

void DrawText(const KLabel& label, gfx::Graphics& graphics);
void DrawPicture(const KImage& image, gfx::Graphics& graphics);
void DrawSymbol(const KBarcode& barcode, gfx::Graphics& graphics);
void DrawSymbol(const KBarcode2D& code, gfx::Graphics& graphics);
void DrawIcon(const KPath& path, gfx::Graphics& graphics);

} // namespace korvex
