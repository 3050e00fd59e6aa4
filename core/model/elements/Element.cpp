/*
 * Holds the behaviour every element shares: bounds, the turn by angle degrees about the point (x,
 * y), and the eight resize handles. The handles are numbered 0 to 7 clockwise from the top-left
 * corner, and HitTestBoxHandles, DragHandle and DrawHandles all use that order. A handle hit
 * stores the start bounds in DHitInfo. DragHandle then applies the total offset from the drag's
 * start to those bounds, so rounding errors do not build up from move to move. Hit tests turn the
 * pointer back into the element's unturned frame and test against the plain bounds.
 */
#include "core/model/elements/Element.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/model/elements/DrawFrame.h"
#include "base/Angles.h"
#include "base/Rounding.h"
#include "platform/graphics/Graphics.h"

namespace korvex {

// Bounds are copied, or zeroed when null, and BeginResize receives the stored copy. It is called
// only when begin is set and there is an element.
void DHitInfo::Set(int32_t newKind, int32_t newIndex, int32_t newSubIndex, const RECT* bounds, DElement* newElement,
                   bool begin) {
    kind = newKind;
    index = newIndex;
    subIndex = newSubIndex;
    startBounds = bounds ? *bounds : RECT{};
    element = newElement;
    if (begin && element) element->BeginResize(&startBounds);
}

bool HandleTolerance(float pixels, float zoom, int32_t dpi, float* out) {
    // !(zoom > 0) also rejects a NaN zoom. Together with the dpi check this keeps the division
    // below from using zero. Worked example: 3 pixels at zoom 1 and dpi 96 gives 3 × 2540 / 96 ≈
    // 79.4.
    if (!(zoom > 0) || dpi <= 0) return false;
    *out = pixels / zoom * 2540.0f / static_cast<float>(dpi);
    return true;
}

// The owner must not be null; the new element takes its id from it.
DElement::DElement(DPaper* owner, int32_t elementType) : type(elementType), paper(owner), id(owner->NewId()) {}

// Every field is copied first; only the id is replaced.
DElement::DElement(const DElement& source, int32_t newId) : DElement(source) { id = newId; }

DElement::~DElement() = default;

void DElement::BeginResize(const RECT*) {}

void DElement::EndResize(const RECT*) {}

void DElement::GetRotatedBounds(RECT* out) const {
    GetBounds(out);
    if (angle == 0) return;
    // All four corners: two opposite corners alone give a wrong box, down to a zero-width
    // one for a square turned by 45 degrees.
    const FloatPoint centre{static_cast<float>(x), static_cast<float>(y)};
    const std::array<FloatPoint, 4> corners = {
        RotateAbout(ToFloat({out->left, out->top}), centre, angle),
        RotateAbout(ToFloat({out->right, out->top}), centre, angle),
        RotateAbout(ToFloat({out->right, out->bottom}), centre, angle),
        RotateAbout(ToFloat({out->left, out->bottom}), centre, angle),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const FloatPoint& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    *out = {RoundToInt(minX), RoundToInt(minY), RoundToInt(maxX), RoundToInt(maxY)};
}

void DElement::GetBounds(RECT* out) const { *out = RECT{}; }

void DElement::SetBounds(const RECT*) {}

namespace {

// The turn that undoes angle; taken within one full turn first, as no int32 angle may be
// negated whole.
int32_t ReverseAngle(int32_t angle) { return -ReduceAngle(angle); }

} // namespace

// Turns a page point back by the element's angle about (x, y), into the frame where the plain
// bounds apply.
FloatPoint DElement::Unrotate(const POINT* point) const {
    const FloatPoint p = ToFloat(*point);
    if (angle == 0) return p;
    return RotateAbout(p, ToFloat({x, y}), ReverseAngle(angle));
}

bool DElement::HitTestBoxHandles(const POINT* point, DHitInfo* hit, float zoom, bool begin) {
    float tolerance = 0;
    // Without a paper, or with an unusable zoom or dpi, no handle can be hit.
    if (!paper || !HandleTolerance(3.0f, zoom, paper->dpi, &tolerance)) return false;
    RECT b;
    GetBounds(&b);
    const int cx = Midpoint(b.left, b.right);
    const int cy = Midpoint(b.top, b.bottom);
    const FloatPoint p = Unrotate(point);
    const std::array<POINT, 8> handles = {{
        {b.left, b.top}, {cx, b.top}, {b.right, b.top}, {b.right, cy},
        {b.right, b.bottom}, {cx, b.bottom}, {b.left, b.bottom}, {b.left, cy},
    }};
    for (int kind = 0; kind < 8; ++kind) {
        const POINT& h = handles[kind];
        // The handle's area is a square of half-width tolerance, not a circle. The first match in
        // the order 0 to 7 wins, so on a box small enough that handles overlap, the lower number
        // is chosen.
        if (std::abs(p.x - static_cast<float>(h.x)) <= tolerance && std::abs(p.y - static_cast<float>(h.y)) <= tolerance) {
            hit->Set(kind, 0, 0, &b, this, begin);
            return true;
        }
    }
    return false;
}

bool DElement::HitTestHandle(const POINT* point, DHitInfo* hit, float zoom, bool begin) {
    return HitTestBoxHandles(point, hit, zoom, begin);
}

// Turns a drag vector back by the angle about the origin into the element's axes. For example, at
// 90 degrees a screen drag along y becomes a change along the element's x.
POINT DElement::UnrotateOffset(int dx, int dy) const {
    if (angle == 0) return {dx, dy};
    return RotateAboutRounded({dx, dy}, {0, 0}, ReverseAngle(angle));
}

// In the element's axes, a resize may move the top-left corner, which is also the turn's pivot, by
// (dl, dt). Turning that shift by the angle places the new pivot where the old turned frame shows
// that corner, with width and height kept. Edges the drag did not touch therefore stay where they
// were on the page.
RECT DElement::KeepRotatedAnchor(RECT resized, const RECT& start) const {
    if (angle == 0) return resized;
    const POINT q = RotateAboutRounded({resized.left - start.left, resized.top - start.top}, {0, 0}, angle);
    const int width = resized.right - resized.left;
    const int height = resized.bottom - resized.top;
    resized.left = start.left + q.x;
    resized.top = start.top + q.y;
    resized.right = resized.left + width;
    resized.bottom = resized.top + height;
    return resized;
}

void DElement::DragHandle(int kind, int, int, int, int, int totalDx, int totalDy, bool, const RECT* startBounds) {
    const RECT start = *startBounds;
    RECT r = start;
    const POINT d = UnrotateOffset(totalDx, totalDy);
    // A drag never makes the box narrower or lower than one unit.
    if (kind == 0 || kind == 6 || kind == 7) r.left = std::min(r.left + d.x, r.right - 1);
    if (kind == 0 || kind == 1 || kind == 2) r.top = std::min(r.top + d.y, r.bottom - 1);
    if (kind == 2 || kind == 3 || kind == 4) r.right = std::max(r.right + d.x, r.left + 1);
    if (kind == 4 || kind == 5 || kind == 6) r.bottom = std::max(r.bottom + d.y, r.top + 1);
    r = KeepRotatedAnchor(r, start);
    SetBounds(&r);
}

bool DElement::HitTest(const POINT* point, float) const {
    RECT b;
    GetBounds(&b);
    // An empty box is never hit. Otherwise every edge counts as inside.
    if (IsEmptyRect(b)) return false;
    const FloatPoint p = Unrotate(point);
    return static_cast<float>(b.left) <= p.x && p.x <= static_cast<float>(b.right) &&
           static_cast<float>(b.top) <= p.y && p.y <= static_cast<float>(b.bottom);
}

void DElement::Offset(int dx, int dy) {
    x += dx;
    y += dy;
}

void DElement::Draw(gfx::Graphics*, bool, float) {}

void DElement::DrawHandle(gfx::Graphics* graphics, gfx::Pen* pen, gfx::Brush* brush, int cx, int cy,
                          int radius) const {
    // A circle of diameter 2 × radius, filled first so that the outline is drawn over the fill's
    // edge.
    graphics->FillEllipse(brush, cx - radius, cy - radius, 2 * radius, 2 * radius);
    graphics->DrawEllipse(pen, cx - radius, cy - radius, 2 * radius, 2 * radius);
}

void DElement::DrawHandle(gfx::Graphics* graphics, gfx::Pen* pen, gfx::Brush* brush, POINT centre, int radius) const {
    DrawHandle(graphics, pen, brush, centre.x, centre.y, radius);
}

void DElement::DrawHandles(gfx::Graphics* graphics, gfx::Pen* pen, gfx::Brush* brush, float scale) const {
    RECT b;
    GetBounds(&b);
    // Each edge is scaled and rounded on its own, and the midpoints come from the rounded edges.
    // For example, a box from 100 to 300 pixels gives the middle 200.
    const int left = RoundToInt(static_cast<float>(b.left) * scale);
    const int top = RoundToInt(static_cast<float>(b.top) * scale);
    const int right = RoundToInt(static_cast<float>(b.right) * scale);
    const int bottom = RoundToInt(static_cast<float>(b.bottom) * scale);
    const int cx = Midpoint(left, right);
    const int cy = Midpoint(top, bottom);
    std::array<POINT, 8> centres = {{
        {left, top}, {cx, top}, {right, top}, {right, cy},
        {right, bottom}, {cx, bottom}, {left, bottom}, {left, cy},
    }};
    for (POINT& centre : centres) {
        // Only the centres turn, about the scaled top-left corner, each rounded to whole pixels.
        // The graphics transform is left unchanged.
        if (angle != 0) centre = RotateAboutRounded(centre, {left, top}, angle);
        DrawHandle(graphics, pen, brush, centre, kHandleRadius);
    }
}

} // namespace korvex
