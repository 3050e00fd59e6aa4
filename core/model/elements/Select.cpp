#include "core/model/elements/Select.h"

#include <algorithm>
#include <cstdlib>

#include "base/Rounding.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Pen.h"

namespace korvex {

DSelect::DSelect(DPaper* owner, const POINT* a, const POINT* b)
    : DElement(owner, kTypeSelect),
      width(std::abs(a->x - b->x)),
      height(std::abs(a->y - b->y)) {
    x = std::min(a->x, b->x);
    y = std::min(a->y, b->y);
}

void DSelect::GetBounds(RECT* out) const { *out = BoxBounds(x, y, width, height); }

void DSelect::Draw(gfx::Graphics* graphics, bool, float scale) {
    gfx::Pen pen(gfx::Color(255, 0, 255, 255), 1.0f);
    const float dashes[] = {4.0f, 4.0f};
    pen.SetDashPattern(dashes, 2);
    graphics->DrawRectangle(&pen, RoundToInt(static_cast<float>(x) * scale), RoundToInt(static_cast<float>(y) * scale),
                            RoundToInt(static_cast<float>(width) * scale),
                            RoundToInt(static_cast<float>(height) * scale));
}

} // namespace korvex
