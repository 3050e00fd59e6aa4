#pragma once
// An icon: a vector outline filled with one colour and stretched to the element's box.
// Copies of the element share the outline.

#include <vector>

#include "core/model/elements/Element.h"
#include "core/model/elements/SharedGraphics.h"

namespace korvex {

class DrawFrame;

// One point of an exported outline, in the outline's own coordinates; type is the point
// type byte of the path (start, line or Bezier point with its flags).
struct PathPoint {
    uint8_t type = 0;
    float x = 0;
    float y = 0;
};

class DPath : public DElement {
public:
    FormatFields Format() override { return {&fillColour, &backColour, nullptr, nullptr}; }
    // 10 x 10 at the origin.
    explicit DPath(DPaper* paper);
    // 0 x 0 at the point, until its bounds are set.
    DPath(DPaper* paper, const POINT* at);
    DPath(const DPath& source) = default;
    DPath(const DPath& source, int32_t newId);

    void GetBounds(RECT* out) const override;
    void SetBounds(const RECT* bounds) override;
    void Draw(gfx::Graphics* graphics, bool selected, float scale) override;

    int GetPointCount() const;
    // Leaves out as it was when there is no outline or it has no points.
    void GetPoints(std::vector<PathPoint>& out) const;

    SharedOutline path;
    int32_t width = 10;
    int32_t height = 10;
    int32_t fillColour = 0;
    int32_t backColour = -1; // kept and stored, never drawn

private:
    void FillIcon(gfx::Graphics* graphics, const DrawFrame& frame) const;
};

} // namespace korvex
