#pragma once
// The element interface of a label design: the common fields, the virtual operations the
// design canvas calls (in a fixed order that every element type keeps), the hit record of a
// handle drag and the shared handle geometry.
//
// Units: lengths and positions in 0.01 mm, angles in whole degrees turning clockwise on the
// screen about (x, y). Two scales reach the elements: the view zoom (screen pixels per
// printer dot) for handle hit tests and the drawing scale (screen pixels per 0.01 mm) for
// drawing and element hit tests.

#include <cstdint>
#include <string>

#include "base/Saturating.h"
#include "base/WinTypes.h"
#include "core/model/elements/ElementKinds.h"
#include "core/model/elements/Paper.h"
#include "core/model/elements/Rotation.h"

namespace gfx {
class Graphics;
class Pen;
class Brush;
} // namespace gfx

namespace korvex {

class DElement;

// Handle kinds of a hit record: 0-7 the box handles clockwise from the top-left corner,
// then a line end, a table row border and a table column border.
enum HandleKind : int32_t {
    kHandleTopLeft = 0,
    kHandleTop = 1,
    kHandleTopRight = 2,
    kHandleRight = 3,
    kHandleBottomRight = 4,
    kHandleBottom = 5,
    kHandleBottomLeft = 6,
    kHandleLeft = 7,
    kHandleLineEnd = 8,
    kHandleRowBorder = 9,
    kHandleColumnBorder = 10,
};

// What a handle hit found; the canvas keeps it for the length of the drag.
struct DHitInfo {
    int32_t kind = -1;
    int32_t index = -1;
    int32_t subIndex = -1;
    DElement* element = nullptr; // not owned
    RECT startBounds{};

    // Stores the five values; with begin set and an element given, tells the element that
    // a resize starts.
    void Set(int32_t kind, int32_t index, int32_t subIndex, const RECT* bounds, DElement* element, bool begin);
};

// The fields the line and fill formatting reach; null where an element has none.
struct FormatFields {
    int32_t* lineColour = nullptr;
    int32_t* fillColour = nullptr;
    int32_t* thickness = nullptr;
    int32_t* lineStyle = nullptr;
};

class DElement {
public:
    DElement& operator=(const DElement&) = delete;

    virtual void BeginResize(const RECT* startBounds);
    virtual void EndResize(const RECT* startBounds);
    virtual void DrawHandle(gfx::Graphics* graphics, gfx::Pen* pen, gfx::Brush* brush, int x, int y, int radius) const;
    virtual void DrawHandle(gfx::Graphics* graphics, gfx::Pen* pen, gfx::Brush* brush, POINT centre, int radius) const;
    virtual ~DElement();
    const wchar_t* GetTypeName() const { return KindOfCode(type).name; }
    virtual void GetRotatedBounds(RECT* out) const;
    virtual void GetBounds(RECT* out) const;
    virtual void SetBounds(const RECT* bounds);
    virtual bool HitTestHandle(const POINT* point, DHitInfo* hit, float zoom, bool begin);
    virtual void DragHandle(int kind, int index, int subIndex, int stepDx, int stepDy, int totalDx, int totalDy,
                            bool constrain, const RECT* startBounds);
    virtual bool HitTest(const POINT* point, float scale) const;
    virtual void Offset(int dx, int dy);
    virtual void Draw(gfx::Graphics* graphics, bool selected, float scale);
    virtual void DrawHandles(gfx::Graphics* graphics, gfx::Pen* pen, gfx::Brush* brush, float scale) const;

    // The name of the data field the element is bound to; null where it binds none.
    const std::wstring* DataField() const { return BoundField(); }
    std::wstring* DataField() { return const_cast<std::wstring*>(BoundField()); }
    virtual FormatFields Format() { return {}; }

    int32_t type = kTypeSelect;
    DPaper* paper = nullptr; // not owned
    int32_t id = 0;
    int32_t selectOrder = 0;
    uint8_t printable = 1;
    int32_t angle = 0;
    int32_t x = 0;
    int32_t y = 0;

protected:
    virtual const std::wstring* BoundField() const { return nullptr; }

    // A new element of the given type takes the next id of the page set-up.
    DElement(DPaper* paper, int32_t type);
    DElement(const DElement& source) = default;
    DElement(const DElement& source, int32_t newId);

    // The point turned back by -angle about (x, y), into the element's unrotated frame.
    FloatPoint Unrotate(const POINT* point) const;

    // The eight box handles of the bounds; fills the hit record for the first one within
    // the handle tolerance.
    bool HitTestBoxHandles(const POINT* point, DHitInfo* hit, float zoom, bool begin);

    // A drag offset turned by -angle into the element's unrotated frame.
    POINT UnrotateOffset(int dx, int dy) const;

    // Places a rectangle resized in the unrotated frame so that the side opposite the
    // dragged handle stays where it is on the screen: its top-left corner moves by the
    // corner's move turned by +angle.
    RECT KeepRotatedAnchor(RECT resized, const RECT& start) const;
};

// Handles are circles of this radius in screen pixels.
constexpr int kHandleRadius = 4;

// Three screen pixels in 0.01 mm at the given view zoom and page resolution; the handle
// tolerance. False when the zoom or the resolution is not positive (nothing can be hit).
bool HandleTolerance(float pixels, float zoom, int32_t dpi, float* out);

// True when the rectangle has no positive width or height.
inline bool IsEmptyRect(const RECT& r) { return r.right - r.left <= 0 || r.bottom - r.top <= 0; }

// The middle between two coordinates, truncated toward zero.
inline int32_t Midpoint(int32_t a, int32_t b) { return static_cast<int32_t>((int64_t(a) + b) / 2); }

// The bounds shared by the box-shaped elements.
inline RECT BoxBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
    return {x, y, SaturatingAdd(x, width), SaturatingAdd(y, height)};
}

// Position and size of a box-shaped element taken from a rectangle, without clamping.
inline void TakeBoxBounds(const RECT* r, int32_t& x, int32_t& y, int32_t& width, int32_t& height) {
    x = r->left;
    y = r->top;
    width = r->right - r->left;
    height = r->bottom - r->top;
}

// The box spanned by two opposite corners given in any order.
inline void SpanCorners(const POINT* a, const POINT* b, int32_t& x, int32_t& y, int32_t& width, int32_t& height) {
    x = a->x < b->x ? a->x : b->x;
    y = a->y < b->y ? a->y : b->y;
    width = a->x < b->x ? b->x - a->x : a->x - b->x;
    height = a->y < b->y ? b->y - a->y : a->y - b->y;
}

} // namespace korvex
