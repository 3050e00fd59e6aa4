/*
 * Scales an element's model rectangle into pixels by rounding each value, and can rotate the
 * graphics for the lifetime of a frame. TurnAbout rotates about any given point, while DrawFrame
 * rotates about its own scaled top-left corner. Both save the graphics state before changing the
 * transform and restore it in their destructors, so drawing must happen while the object is alive.
 * A zero angle saves nothing and restores nothing. Selections are drawn as a thin rectangle with
 * 4-on, 4-off dashes.
 */
#include "core/model/elements/DrawFrame.h"

#include "base/Rounding.h"
#include "platform/graphics/Pen.h"

namespace korvex {
namespace {

int Scaled(int32_t value, float scale) { return RoundToInt(static_cast<float>(value) * scale); }

} // namespace

gfx::Pen SelectionPen() {
    gfx::Pen pen(gfx::Color(255, 0, 255, 0), 1.0f);
    const float dashes[] = {4.0f, 4.0f};
    pen.SetDashPattern(dashes, 2);
    return pen;
}

TurnAbout::TurnAbout(gfx::Graphics* graphics, float cx, float cy, int32_t angle) : graphics_(graphics) {
    // A zero angle leaves the transform untouched, and rotated_ stays false so the destructor does
    // not restore.
    if (angle == 0) return;
    saved_ = graphics_->Save();
    rotated_ = true;
    gfx::Matrix turn;
    graphics_->GetTransform(&turn);
    // Translating to the point, rotating, then translating back turns the current transform about
    // (cx, cy) rather than about the origin.
    turn.Translate(cx, cy);
    turn.Rotate(static_cast<float>(angle));
    turn.Translate(-cx, -cy);
    graphics_->SetTransform(&turn);
}

TurnAbout::~TurnAbout() {
    if (rotated_) graphics_->Restore(saved_);
}

DrawFrame::DrawFrame(gfx::Graphics* graphics, int32_t x, int32_t y, int32_t width, int32_t height, int32_t angle,
                     float scale)
    : X(Scaled(x, scale)), Y(Scaled(y, scale)), W(Scaled(width, scale)), H(Scaled(height, scale)), graphics_(graphics) {
    // The pivot is the scaled X, Y, so the element turns about its top-left pixel.
    if (angle == 0) return;
    saved_ = graphics_->Save();
    rotated_ = true;
    gfx::Matrix turn;
    graphics_->GetTransform(&turn);
    turn.Translate(static_cast<float>(X), static_cast<float>(Y));
    turn.Rotate(static_cast<float>(angle));
    turn.Translate(static_cast<float>(-X), static_cast<float>(-Y));
    graphics_->SetTransform(&turn);
}

DrawFrame::~DrawFrame() {
    if (rotated_) graphics_->Restore(saved_);
}

// The rectangle uses the unrotated frame coordinates. The rotation still in force turns it with
// the element.
void DrawFrame::DrawSelection(bool selected) const {
    if (!selected) return;
    gfx::Pen pen = SelectionPen();
    graphics_->DrawRectangle(&pen, X, Y, W, H);
}

} // namespace korvex
