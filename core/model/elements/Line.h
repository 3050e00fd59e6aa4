#pragma once
// A straight line between two end points; lines are never rotated.

#include "core/model/elements/Element.h"

namespace korvex {

class DLine : public DElement {
public:
    FormatFields Format() override { return {&colour, nullptr, &thickness, &lineStyle}; }
    explicit DLine(DPaper* paper);
    // The two ends are taken as given, not ordered.
    DLine(DPaper* paper, const POINT* from, const POINT* to);
    DLine(const DLine& source) = default;
    DLine(const DLine& source, int32_t newId);

    void GetBounds(RECT* out) const override;
    void SetBounds(const RECT* bounds) override;
    bool HitTestHandle(const POINT* point, DHitInfo* hit, float zoom, bool begin) override;
    void DragHandle(int kind, int index, int subIndex, int stepDx, int stepDy, int totalDx, int totalDy,
                    bool constrain, const RECT* startBounds) override;
    bool HitTest(const POINT* point, float scale) const override;
    void Offset(int dx, int dy) override;
    void Draw(gfx::Graphics* graphics, bool selected, float scale) override;
    void DrawHandles(gfx::Graphics* graphics, gfx::Pen* pen, gfx::Brush* brush, float scale) const override;

    int32_t x2 = 0;
    int32_t y2 = 0;
    int32_t thickness = 20;
    int32_t colour = 0;
    int32_t lineStyle = 0;
};

} // namespace korvex
