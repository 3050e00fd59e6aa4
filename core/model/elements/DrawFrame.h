#pragma once
// The frame every box-shaped element draws in: its position and size scaled to the screen
// and rounded one by one, the rotation about its top-left corner, and the dashed green
// frame of a selected element.

#include <cstdint>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Pen.h"

namespace korvex {

// The 1-pixel dashed green pen that frames a selected element.
gfx::Pen SelectionPen();

// Turns the drawing by angle degrees about a point for as long as it lives; an angle of 0
// leaves the graphics alone. For elements that draw at unrounded positions.
class TurnAbout {
public:
    TurnAbout(gfx::Graphics* graphics, float cx, float cy, int32_t angle);
    ~TurnAbout();
    TurnAbout(const TurnAbout&) = delete;
    TurnAbout& operator=(const TurnAbout&) = delete;

private:
    gfx::Graphics* graphics_;
    bool rotated_ = false;
    gfx::GraphicsState saved_ = 0;
};

class DrawFrame {
public:
    // Scales and rounds the box and, for a non-zero angle, saves the graphics state and
    // turns the drawing about the box's scaled top-left corner.
    DrawFrame(gfx::Graphics* graphics, int32_t x, int32_t y, int32_t width, int32_t height, int32_t angle,
              float scale);
    // Restores the state saved for the rotation.
    ~DrawFrame();
    DrawFrame(const DrawFrame&) = delete;
    DrawFrame& operator=(const DrawFrame&) = delete;

    // Outlines the box with a 1-pixel dashed green pen when the element is selected.
    void DrawSelection(bool selected) const;

    // The scaled box as a layout rectangle.
    gfx::RectF Box() const {
        return {static_cast<float>(X), static_cast<float>(Y), static_cast<float>(W), static_cast<float>(H)};
    }

    const int X;
    const int Y;
    const int W;
    const int H;

private:
    gfx::Graphics* graphics_;
    bool rotated_ = false;
    gfx::GraphicsState saved_ = 0;
};

} // namespace korvex
