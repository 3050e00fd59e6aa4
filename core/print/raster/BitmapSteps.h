#pragma once
// The bitmap steps of the printer-language encoders: decode, rotate, scale and reduce to
// one bit per pixel. A step that takes a bitmap consumes it (it is gone whether the step
// succeeds or not, unless the step hands the same bitmap back); failure is a null bitmap,
// never an exception and never an empty or broken bitmap passed on as if it were one.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Geometry.h"

namespace korvex {

using BitmapPtr = std::unique_ptr<gfx::Bitmap>;

// A new bitmap of that size and format, or null when the size is 0, negative or beyond
// what the graphics layer accepts.
BitmapPtr MakeBitmap(int width, int height, gfx::PixelFormat format);

// Otsu's threshold of the red channel, with transparent parts seen on white paper.
int OtsuThreshold(const gfx::Bitmap& bitmap);

// A picture decoded from PNG, JPEG, BMP, GIF or TIFF bytes; null when it cannot be.
BitmapPtr BitmapFromMemory(const uint8_t* bytes, size_t count);

// Where a width x height bitmap turned clockwise by angle degrees about its top-left corner
// lies: the turned bitmap's top-left corner relative to the old one, and its size.
gfx::Rect TurnedBounds(int width, int height, int angle);

// The bitmap turned clockwise by angle degrees about its top-left corner onto a white
// 24-bit bitmap just large enough. offset (when given) receives where the new top-left
// corner lies relative to the old one.
BitmapPtr RotateBitmap(BitmapPtr bitmap, int angle, gfx::Point* offset = nullptr);

// The bitmap stretched to width x height on white; the same bitmap when it already has
// that size; null for a size of 0.
BitmapPtr ResizeBitmap(BitmapPtr bitmap, int width, int height);

// One bit per pixel at the bitmap's Otsu threshold: pixels darker than it become 1 bits
// when darkBitsSet, else 0 bits; the others the opposite value.
BitmapPtr ToMonochrome(BitmapPtr bitmap, bool darkBitsSet);

} // namespace korvex
