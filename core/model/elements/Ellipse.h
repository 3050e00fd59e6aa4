#pragma once
// An ellipse inscribed in its box, turned about the box's top-left corner.

#include "core/model/elements/Element.h"

namespace korvex {

class DEllipse : public DElement {
public:
    FormatFields Format() override { return {&borderColour, &fillColour, &thickness, &lineStyle}; }
    explicit DEllipse(DPaper* paper);
    // The box spanned by two opposite corners in any order.
    DEllipse(DPaper* paper, const POINT* a, const POINT* b);
    DEllipse(const DEllipse& source) = default;
    DEllipse(const DEllipse& source, int32_t newId);

    void GetBounds(RECT* out) const override;
    void SetBounds(const RECT* bounds) override;
    bool HitTest(const POINT* point, float scale) const override;
    void Draw(gfx::Graphics* graphics, bool selected, float scale) override;

    int32_t width = 10;
    int32_t height = 10;
    int32_t thickness = 20;
    int32_t borderColour = 0;
    int32_t fillColour = -1;
    int32_t lineStyle = 0;
};

} // namespace korvex
