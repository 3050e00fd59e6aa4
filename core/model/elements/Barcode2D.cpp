/*
 * Holds a two-dimensional code element whose symbol the barcode engine builds at one dot per
 * module, so the stored path is measured in modules. Text, symbology, version, level, mask and
 * autoExtent changes go through Encode, while factor changes only go through UpdateSize, which
 * turns modules times factor into 0.01 mm at the page's resolution. SetBounds and DragHandle
 * derive one module's size from the current width or height over its factor and round a requested
 * side to a whole factor. For "QR Code" both factors are kept equal. Draw scales the module path
 * by a whole-hundredth module size and can lay a logo in its middle.
 */
#include "core/model/elements/Barcode2D.h"

#include <algorithm>
#include <cstdlib>

#include "core/barcode/engine/Barcode.h"
#include "core/model/elements/DrawFrame.h"
#include "core/model/elements/SymbolDrag.h"
#include "core/model/elements/SymbolUnits.h"
#include "base/Rounding.h"
#include "base/TextCase.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Matrix.h"

namespace korvex {
namespace {

// Both limits are inclusive, so 0 becomes 1 and 250 becomes 100.
int32_t LimitFactor(int factor) { return std::clamp(factor, DBarcode2D::kMinFactor, DBarcode2D::kMaxFactor); }

template <class T>
bool StoreIfDifferent(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

// Whole modules for a requested side: the side over the symbol's side at factor 1.
bool FactorForSide(int64_t side, int32_t unit, int32_t& factor) {
    // A zero or negative side or unit leaves the factor as it is.
    if (side <= 0 || unit <= 0) return false;
    // At 203 dpi a 25-module symbol at factor 3 is 938 wide, so the unit is 312, and a side of
    // 1300 gives 4.17, rounded to factor 4.
    const int32_t f = LimitFactor(RoundToInt(static_cast<float>(side) / static_cast<float>(unit)));
    // True only when the rounded factor differs from the current one.
    return StoreIfDifferent(factor, f);
}

} // namespace

DBarcode2D::DBarcode2D(DPaper* owner) : DElement(owner, kTypeBarcode2D) {}

DBarcode2D::DBarcode2D(const DBarcode2D& source, int32_t newId) : DBarcode2D(source) { id = newId; }

DBarcode2D::~DBarcode2D() = default;

void DBarcode2D::GetBounds(RECT* out) const { *out = BoxBounds(x, y, width, height); }

// Compared without regard to case, so "qr code" also counts when the code is kept square.
bool DBarcode2D::IsQRCode() const { return EqualsNoCase(symbology, L"QR Code"); }

// Factors outside 1..100 are taken to the nearest limit: a factor of 0 would divide by zero
// in every resize, and a file keeps only factors within the range.
bool DBarcode2D::SetParameters(const wchar_t* newText, const wchar_t* newSymbology, int newXFactor, int newYFactor,
                               int newVersion, int newMask, int newLevel, bool newAutoExtent) {
    if (newText == nullptr || newSymbology == nullptr) return false;
    // Factor changes alone need only a new size, not a new symbol.
    bool needSize = StoreIfDifferent(xFactor, LimitFactor(newXFactor));
    needSize |= StoreIfDifferent(yFactor, LimitFactor(newYFactor));
    bool needEncode = StoreIfDifferent(text, std::wstring(newText));
    needEncode |= StoreIfDifferent(symbology, std::wstring(newSymbology));
    needEncode |= StoreIfDifferent(version, int32_t(newVersion));
    needEncode |= StoreIfDifferent(level, int32_t(newLevel));
    needEncode |= StoreIfDifferent(mask, int32_t(newMask));
    // A change of autoExtent alone is enough to re-encode and return true.
    if (StoreIfDifferent(autoExtent, uint8_t(newAutoExtent ? 1 : 0))) {
        Encode();
        return true;
    }
    if (needEncode) {
        // Encode ends in UpdateSize, so any factor change is applied here as well.
        Encode();
    } else if (needSize) {
        UpdateSize();
    }
    return needEncode || needSize;
}

bool DBarcode2D::SetText(const wchar_t* newText) {
    // The text is not checked against the symbology here; a text the engine refuses keeps the
    // previous symbol.
    if (newText == nullptr || text == newText) return false;
    text = newText;
    Encode();
    return true;
}

bool DBarcode2D::SetDataField(const wchar_t* name) {
    if (name == nullptr || dataField == name) return false;
    dataField = name;
    return true;
}

bool DBarcode2D::SetXFactor(int factor) {
    const int32_t f = LimitFactor(factor);
    if (f == xFactor) return false;
    xFactor = f;
    // Mirrors the factor so a QR Code stays square; other symbologies keep separate factors.
    if (IsQRCode()) yFactor = f;
    UpdateSize();
    return true;
}

bool DBarcode2D::SetYFactor(int factor) {
    const int32_t f = LimitFactor(factor);
    if (f == yFactor) return false;
    yFactor = f;
    if (IsQRCode()) xFactor = f;
    UpdateSize();
    return true;
}

void DBarcode2D::UpdateSize() {
    const int32_t dpi = PageDpi(paper);
    // Covers both a missing symbol and one with nothing to draw.
    if (!symbol || !symbol->IsDrawable()) {
        width = height = 0;
        return;
    }
    // Modules times dots per module gives dots, and × 2540 / dpi turns dots into 0.01 mm, rounded:
    // 25 modules at factor 3 and 203 dpi give 938.
    height = RoundedQuotient(int64_t(symbol->height) * yFactor * 2540, dpi);
    width = RoundedQuotient(int64_t(symbol->width) * xFactor * 2540, dpi);
}

// The engine builds the symbol at one dot per module, so its size is in modules.
void DBarcode2D::Encode() {
    // Only an empty text or symbology drops the symbol.
    if (text.empty() || symbology.empty()) {
        symbol.reset();
        UpdateSize();
        return;
    }
    auto fresh = std::make_shared<DPathInfo>();
    SIZE size;
    // The two 1s ask for one dot per module in each direction, so the size returned is the module
    // count.
    if (DrawBarcode2D(fresh->path, size, symbology.c_str(), text.c_str(), 1, 1, level, version, autoExtent, mask)) {
        fresh->width = size.cx;
        fresh->height = size.cy;
        symbol = std::move(fresh);
    }
    // Runs even when the engine refuses, so new factors still apply to the previous symbol.
    UpdateSize();
}

void DBarcode2D::SetBounds(const RECT* r) {
    // The position follows the request directly; only the size is snapped.
    x = r->left;
    y = r->top;
    // Width over factor is one module's width in 0.01 mm; a zero box gives a unit of 0, which
    // FactorForSide refuses.
    const int32_t unitX = xFactor > 0 ? width / xFactor : 0;
    const int32_t unitY = yFactor > 0 ? height / yFactor : 0;
    bool changed = FactorForSide(int64_t(r->right) - r->left, unitX, xFactor);
    changed |= FactorForSide(int64_t(r->bottom) - r->top, unitY, yFactor);
    // UpdateSize rebuilds the box from the rounded factors, so the box snaps to whole modules
    // instead of taking the requested size.
    if (changed) UpdateSize();
}

// Edges move by whole modules (two of them per module of pointer travel). A "QR Code" stays
// square: its edges move in pairs, left with top and right with bottom, and a corner
// handle follows the axis the pointer moved further along.
void DBarcode2D::DragHandle(int kind, int, int, int, int, int totalDx, int totalDy, bool, const RECT* startBounds) {
    const int32_t unitX = xFactor > 0 ? width / xFactor : 0;
    const int32_t unitY = yFactor > 0 ? height / yFactor : 0;
    if (unitX <= 0 || unitY <= 0) return;
    RECT r = *startBounds;
    const POINT d = UnrotateOffset(totalDx, totalDy);
    // Each axis moves in module units up to kMaxFactor across, with a step factor of 2.0f, for two
    // modules per module of pointer travel.
    const UnitAxis ax{unitX, UnitCount(r.left, r.right, unitX), kMaxFactor, 2.0f};
    const UnitAxis ay{unitY, UnitCount(r.top, r.bottom, unitY), kMaxFactor, 2.0f};
    const MovingEdges edges = EdgesOfHandle(kind);
    if (IsQRCode()) {
        // Handles 1, 3, 5 and 7 count as side handles and pick the axis of the edges they move;
        // the other handles follow the axis the pointer travelled further along.
        const bool sideHandle = kind == 1 || kind == 3 || kind == 5 || kind == 7;
        const bool horizontal = sideHandle ? (edges.left || edges.right) : std::llabs(d.x) >= std::llabs(d.y);
        // The shift from moving the left edge is applied to the top too, so the pair moves
        // together and the box stays square.
        if (horizontal && edges.left) r.top = ShiftEdge(r.top, MoveLowEdge(r.left, r.right, d.x, ax));
        if (horizontal && edges.right) r.bottom = ShiftEdge(r.bottom, MoveHighEdge(r.left, r.right, d.x, ax));
        if (!horizontal && edges.top) r.left = ShiftEdge(r.left, MoveLowEdge(r.top, r.bottom, d.y, ay));
        if (!horizontal && edges.bottom) r.right = ShiftEdge(r.right, MoveHighEdge(r.top, r.bottom, d.y, ay));
    } else {
        // Other symbologies move each axis on its own, so their factors can differ.
        if (edges.left) MoveLowEdge(r.left, r.right, d.x, ax);
        if (edges.right) MoveHighEdge(r.left, r.right, d.x, ax);
        if (edges.top) MoveLowEdge(r.top, r.bottom, d.y, ay);
        if (edges.bottom) MoveHighEdge(r.top, r.bottom, d.y, ay);
    }
    r = KeepRotatedAnchor(r, *startBounds);
    SetBounds(&r);
}

// A module is a whole number of 0.01 mm before scaling, so the drawn symbol can come out a
// little smaller than the element's box, whose size uses the exact quotient.
void DBarcode2D::Draw(gfx::Graphics* graphics, bool selected, float scale) {
    // The frame supplies the scaled origin used below and draws the selection last, over the
    // symbol and any logo.
    const DrawFrame frame(graphics, x, y, width, height, angle, scale);
    const int32_t dpi = PageDpi(paper);
    if (symbol && symbol->IsDrawable() && dpi > 0) {
        // Integer division truncates the module to whole 0.01 mm before scaling: factor 3 at 203
        // dpi gives 7620 / 203 = 37, so the drawing can come out slightly smaller than the box.
        const float sx = static_cast<float>(int64_t(xFactor) * 2540 / dpi) * scale;
        const float sy = static_cast<float>(int64_t(yFactor) * 2540 / dpi) * scale;
        gfx::GraphicsPath placed(symbol->path);
        gfx::Matrix m;
        m.Translate(static_cast<float>(frame.X), static_cast<float>(frame.Y));
        m.Scale(sx, sy);
        placed.Transform(&m);
        const gfx::SolidBrush black(gfx::Color(255, 0, 0, 0));
        graphics->FillPath(&black, &placed);
        // The logo is placed from the transformed path's bounds, so it follows the drawn symbol
        // rather than the box.
        if (logo) DrawLogo(graphics, placed);
    }
    frame.DrawSelection(selected);
}

// The logo sits on a white rounded box of 23 % of the symbol's size in its middle.
void DBarcode2D::DrawLogo(gfx::Graphics* graphics, const gfx::GraphicsPath& placed) const {
    gfx::RectF b;
    placed.GetBounds(&b);
    // The white box takes 23 % of the symbol's bounds on each axis and is centred on them.
    const float lw = b.Width * 0.23f;
    const float lh = b.Height * 0.23f;
    const float lx = b.X + (b.Width - lw) * 0.5f;
    const float ly = b.Y + (b.Height - lh) * 0.5f;
    // The corner radius is a tenth of the box width, and d is its diameter for the arcs.
    const float r = lw * 0.1f;
    const float d = 2 * r;
    gfx::GraphicsPath box;
    // Quarter arcs starting at 180, 270, 0 and 90 degrees trace the top-left, top-right,
    // bottom-right and bottom-left corners; CloseFigure joins them with straight sides.
    box.AddArc(lx, ly, d, d, 180.0f, 90.0f);
    box.AddArc(lx + lw - d, ly, d, d, 270.0f, 90.0f);
    box.AddArc(lx + lw - d, ly + lh - d, d, d, 0.0f, 90.0f);
    box.AddArc(lx, ly + lh - d, d, d, 90.0f, 90.0f);
    box.CloseFigure();
    const gfx::SolidBrush white(gfx::Color(255, 255, 255, 255));
    // The white fill covers the modules under the logo, so the picture sits on a plain background.
    graphics->FillPath(&white, &box);
    // The picture is inset by the radius and takes 80 % of the box on each axis, drawing the whole
    // bitmap measured in pixels.
    graphics->DrawImage(logo.get(), gfx::RectF(lx + r, ly + r, lw * 0.8f, lh * 0.8f), 0.0f, 0.0f,
                        static_cast<float>(logo->GetWidth()), static_cast<float>(logo->GetHeight()), gfx::UnitPixel);
}

} // namespace korvex
