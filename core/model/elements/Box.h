#pragma once
// A rectangle with an optional corner radius, turned about its top-left corner.

#include "core/model/elements/Element.h"

namespace korvex {

class DBox : public DElement {
public:
    FormatFields Format() override { return {&borderColour, &fillColour, &thickness, &lineStyle}; }
    explicit DBox(DPaper* paper);
    // The box spanned by two opposite corners in any order.
    DBox(DPaper* paper, const POINT* a, const POINT* b);
    DBox(const DBox& source) = default;
    DBox(const DBox& source, int32_t newId);

    void GetBounds(RECT* out) const override;
    void SetBounds(const RECT* bounds) override;
    void Draw(gfx::Graphics* graphics, bool selected, float scale) override;

    // Limits the radius to 0 .. half the shorter side; false when that leaves it unchanged.
    bool SetCornerRadius(int32_t radius);

    int32_t width = 10;
    int32_t height = 10;
    int32_t thickness = 20;
    int32_t cornerRadius = 0;
    int32_t borderColour = 0;
    int32_t fillColour = -1;
    int32_t lineStyle = 0;
};

} // namespace korvex
