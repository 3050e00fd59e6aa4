#include "core/model/elements/Line.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/drawing/Colours.h"
#include "core/drawing/Pens.h"
#include "core/model/elements/DrawFrame.h"
#include "base/Rounding.h"
#include "platform/graphics/Graphics.h"

namespace korvex {

DLine::DLine(DPaper* owner) : DElement(owner, kTypeLine) {}

DLine::DLine(DPaper* owner, const POINT* from, const POINT* to) : DElement(owner, kTypeLine) {
    x = from->x;
    y = from->y;
    x2 = to->x;
    y2 = to->y;
}

DLine::DLine(const DLine& source, int32_t newId) : DLine(source) { id = newId; }

void DLine::GetBounds(RECT* out) const { *out = {std::min(x, x2), std::min(y, y2), std::max(x, x2), std::max(y, y2)}; }

void DLine::SetBounds(const RECT* bounds) {
    x = bounds->left;
    y = bounds->top;
    x2 = bounds->right;
    y2 = bounds->bottom;
}

bool DLine::HitTestHandle(const POINT* point, DHitInfo* hit, float zoom, bool begin) {
    float tolerance = 0;
    if (!paper || !HandleTolerance(3.0f, zoom, paper->dpi, &tolerance)) return false;
    const POINT ends[2] = {{x, y}, {x2, y2}};
    for (int end = 0; end < 2; ++end) {
        const float dx = std::abs(static_cast<float>(point->x) - static_cast<float>(ends[end].x));
        const float dy = std::abs(static_cast<float>(point->y) - static_cast<float>(ends[end].y));
        if (dx <= tolerance && dy <= tolerance) {
            RECT bounds;
            GetBounds(&bounds);
            hit->Set(kHandleLineEnd, end, 0, &bounds, this, begin);
            return true;
        }
    }
    return false;
}

void DLine::DragHandle(int, int index, int, int, int, int totalDx, int totalDy, bool constrain,
                       const RECT* startBounds) {
    if (index != 0 && index != 1) return;
    int32_t& dragX = index == 0 ? x : x2;
    int32_t& dragY = index == 0 ? y : y2;
    const int32_t otherX = index == 0 ? x2 : x;
    const int32_t otherY = index == 0 ? y2 : y;
    // The other end has not moved, so the dragged end's start follows from the bounds.
    const int32_t startX = startBounds->left + startBounds->right - otherX;
    const int32_t startY = startBounds->top + startBounds->bottom - otherY;
    if (!constrain) {
        dragX = startX + totalDx;
        dragY = startY + totalDy;
        return;
    }
    if (std::abs(x - x2) > std::abs(y - y2)) {
        dragY = otherY;
        dragX = startX + totalDx;
    } else {
        dragX = otherX;
        dragY = startY + totalDy;
    }
}

bool DLine::HitTest(const POINT* point, float scale) const {
    if (!(scale > 0)) return false;
    const double dx = static_cast<double>(x2) - x;
    const double dy = static_cast<double>(y2) - y;
    const double lengthSquared = dx * dx + dy * dy;
    if (lengthSquared == 0) return false;
    const double px = static_cast<double>(point->x) - x;
    const double py = static_cast<double>(point->y) - y;
    // The ends themselves belong to the handles.
    const double t = (px * dx + py * dy) / lengthSquared;
    if (!(t > 0 && t < 1)) return false;
    const double distance = std::abs(px * dy - py * dx) / std::sqrt(lengthSquared);
    return distance <= 3.0 / scale;
}

void DLine::Offset(int dx, int dy) {
    x += dx;
    x2 += dx;
    y += dy;
    y2 += dy;
}

namespace {

int Scaled(int32_t value, float scale) { return RoundToInt(static_cast<float>(value) * scale); }

} // namespace

// A line has no selection frame; the canvas shows its handles instead.
void DLine::Draw(gfx::Graphics* graphics, bool, float scale) {
    const gfx::Pen pen = StylePen(OpaqueColour(colour), static_cast<float>(Scaled(thickness, scale)), lineStyle);
    graphics->DrawLine(&pen, Scaled(x, scale), Scaled(y, scale), Scaled(x2, scale), Scaled(y2, scale));
}

void DLine::DrawHandles(gfx::Graphics* graphics, gfx::Pen* pen, gfx::Brush* brush, float scale) const {
    DrawHandle(graphics, pen, brush, Scaled(x, scale), Scaled(y, scale), kHandleRadius);
    DrawHandle(graphics, pen, brush, Scaled(x2, scale), Scaled(y2, scale), kHandleRadius);
}

} // namespace korvex
