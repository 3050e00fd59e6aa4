#pragma once
// One bit per pixel straight from an ink canvas: the bits ToMonochrome gives for the white
// 24-bit bitmap the canvas stands for (255 - ink in every channel), its Otsu threshold
// included, without making that bitmap or converting its pixels.

#include <cstdint>
#include <vector>

namespace gfx {
class InkCanvas;
}

namespace korvex {

// Rows of 1-bit pixels, the leftmost in the most significant bit, each stride bytes: the
// stride of a 1-bit bitmap of that width.
struct MonoImage {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<uint8_t> bits;
};

// negative: the drawing with its colours swapped first, so ink reads as light. Dark pixels
// become 1 bits when darkBitsSet, else 0 bits; the bits past the width are 0. The image's
// memory is reused. False for an empty canvas.
bool InkToMonochrome(const gfx::InkCanvas& canvas, bool negative, bool darkBitsSet, MonoImage& out);

// The image turned clockwise by a quarter turn (90, 180 or 270 degrees) as RotateBitmap
// turns a bitmap: every dot lands on exactly one dot. The bits past the width are 0; out's
// memory is reused. False for another angle.
bool TurnMonochrome(const MonoImage& in, int angle, MonoImage& out);

} // namespace korvex
