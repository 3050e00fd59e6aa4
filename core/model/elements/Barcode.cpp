/*
 * Holds a one-dimensional barcode element whose symbol the barcode engine builds in printer dots;
 * the box size in 0.01 mm is taken from that symbol. Setters store changed values and call Encode,
 * which replaces the shared symbol and the box size together or clears both. Resizing and handle
 * drags go through SetBounds, which turns a requested width into a whole narrow-bar width through
 * NarrowWidthFor and a requested height into a bar height, then encodes again. Draw stretches the
 * stored path over the box, so width, height and symbol must stay in step.
 */
#include "core/model/elements/Barcode.h"

#include <algorithm>

#include "core/barcode/engine/Barcode.h"
#include "core/model/elements/DrawFrame.h"
#include "core/model/elements/SymbolDrag.h"
#include "core/model/elements/SymbolUnits.h"
#include "base/Rounding.h"
#include "base/Saturating.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Matrix.h"
#include "platform/graphics/Pen.h"

namespace korvex {
namespace {

// Narrow bars are whole printer dots; dragging or sizing keeps them between 1 and 10.
constexpr int32_t kMaxDraggedNarrowWidth = 10;

// Returns whether the field changed, so setters can OR the results into one flag and encode only
// once.
template <class T>
bool StoreIfDifferent(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

// Flags are stored as 0 or 1, so a true value compares equal to a stored 1.
bool StoreFlag(uint8_t& field, bool value) { return StoreIfDifferent(field, uint8_t(value ? 1 : 0)); }

} // namespace

LOGFONTW DBarcode::DefaultFont() {
    LOGFONTW f;
    // A negative height asks for a character height of 12 logical units; weight 400 is the regular
    // weight.
    f.lfHeight = -12;
    f.lfWeight = 400;
    SetFaceName(f, L"Arial");
    return f;
}

DBarcode::DBarcode(DPaper* owner) : DElement(owner, kTypeBarcode) {}

// Copies every field, including the shared symbol pointer, through the defaulted copy constructor,
// and only then gives the copy its own id.
DBarcode::DBarcode(const DBarcode& source, int32_t newId) : DBarcode(source) { id = newId; }

DBarcode::~DBarcode() = default;

void DBarcode::GetBounds(RECT* out) const { *out = BoxBounds(x, y, width, height); }

// Depends on the paper's dpi as well as the narrow width, so the least height changes when either
// changes.
int32_t DBarcode::LeastHeight(int32_t bars) const { return NarrowBarsHeight(narrowWidth, bars, PageDpi(paper)); }

bool DBarcode::SetParameters(const wchar_t* newContent, const wchar_t* newSymbology, int newNarrowWidth,
                             int newBarHeight, int newTextAlign, float newRatio, bool newAutoCheckDigit,
                             bool newShowText, bool newTextAbove, bool newIncludeCheckDigit, bool newCustomFont,
                             const LOGFONTW* newFont) {
    // Checked before any store, so a null argument leaves every field untouched.
    if (newContent == nullptr || newSymbology == nullptr) return false;
    bool changed = StoreIfDifferent(narrowWidth, int32_t(newNarrowWidth));
    changed |= StoreIfDifferent(barHeight, int32_t(newBarHeight));
    changed |= StoreIfDifferent(textAlign, int32_t(newTextAlign));
    changed |= StoreIfDifferent(ratio, newRatio);
    changed |= StoreFlag(customFont, newCustomFont);
    // The font is stored even when customFont is off, but then it does not count as a change,
    // because Encode passes no font without customFont.
    if (newFont != nullptr && StoreIfDifferent(font, *newFont) && customFont) changed = true;
    changed |= StoreIfDifferent(content, std::wstring(newContent));
    changed |= StoreIfDifferent(symbology, std::wstring(newSymbology));
    changed |= StoreFlag(autoCheckDigit, newAutoCheckDigit);
    changed |= StoreFlag(showText, newShowText);
    changed |= StoreFlag(textAbove, newTextAbove);
    // A change of this flag alone also re-encodes and reports true, even when nothing else
    // changed.
    if (StoreFlag(includeCheckDigit, newIncludeCheckDigit)) {
        Encode();
        return true;
    }
    if (changed) Encode();
    return changed;
}

bool DBarcode::SetContent(const wchar_t* newContent) {
    if (newContent == nullptr || content == newContent) return false;
    // Checked against the current symbology, so content that the symbology rejects never reaches
    // Encode.
    if (!IsValidBarcodeText(symbology.c_str(), newContent)) return false;
    content = newContent;
    Encode();
    return true;
}

bool DBarcode::SetDataField(const wchar_t* name) {
    if (name == nullptr || dataField == name) return false;
    dataField = name;
    return true;
}

bool DBarcode::SetSymbolHeight(int newHeight) {
    // The bar height never drops below nine narrow bars, so a request of 0 or a negative one
    // becomes that least height.
    const int32_t h = std::max(int32_t(newHeight), LeastHeight(9));
    if (h == barHeight) return false;
    barHeight = h;
    Encode();
    return true;
}

void DBarcode::Encode() {
    const int32_t dpi = PageDpi(paper);
    // Any missing input falls through to the reset below instead of calling the engine; dpi is
    // checked because every conversion below scales by it.
    if (!content.empty() && !symbology.empty() && narrowWidth > 0 && barHeight > 0 && dpi > 0) {
        auto fresh = std::make_shared<DPathInfo>();
        // barHeight is in 0.01 mm, so this converts through inches: at 203 dpi a bar height of
        // 1200 gives 203 × 1200 / 2540 = 95.9, rounded to 96 dots.
        const int barDots = RoundedQuotient(int64_t(dpi) * barHeight, 2540);
        SIZE size;
        if (DrawBarcode(fresh->path, size, symbology.c_str(), content.c_str(), narrowWidth, barDots, textAlign,
                        showText != 0, textAbove != 0, ratio, customFont ? &font : nullptr)) {
            fresh->width = size.cx;
            fresh->height = size.cy;
            // The symbol is measured in dots, and the box takes that size back in 0.01 mm, so the
            // box matches what was encoded.
            width = DotsToLength(size.cx, dpi);
            height = DotsToLength(size.cy, dpi);
            // Assigning a new shared object leaves copies that still hold the previous symbol
            // unchanged.
            symbol = std::move(fresh);
            return;
        }
    }
    // Failure leaves no symbol and a zero box, so Draw draws at most the selection frame.
    width = height = 0;
    symbol.reset();
}

void DBarcode::EndResize(const RECT* startBounds) {
    // Differences are taken in 64 bits so extreme coordinates cannot overflow before the
    // comparison.
    const int64_t startWidth = int64_t(startBounds->right) - startBounds->left;
    const int64_t startHeight = int64_t(startBounds->bottom) - startBounds->top;
    // Encode sets width and height back to the symbol's own size, dropping the text room SetBounds
    // may have added.
    if (startWidth != width || startHeight != height) Encode();
}

// The width the symbol would have at another narrow width is not known before encoding,
// so the request is turned into the nearest whole narrow width.
bool DBarcode::NarrowWidthFor(int32_t requestedWidth, int32_t& out) const {
    // Without a measured width there is no unit to scale by, so no narrow width can be derived.
    if (width <= 0 || narrowWidth < 1) return false;
    // The box width per narrow dot: width 2000 at narrow width 2 gives a unit of 1000.
    const int32_t unit = width / narrowWidth;
    if (unit <= 0) return false;
    // With a unit of 1000, a request of 3100 rounds to 3 and a request of 1200 rounds to 1.
    const int32_t g = RoundToInt(static_cast<float>(requestedWidth) / static_cast<float>(unit));
    // Growing is capped at 10 and refused once the narrow width is already 10; shrinking is
    // floored at 1 and refused at 1.
    if (requestedWidth > width && narrowWidth < kMaxDraggedNarrowWidth) {
        out = std::min(g, kMaxDraggedNarrowWidth);
        return true;
    }
    if (requestedWidth < width && narrowWidth > 1) {
        out = std::max(g, 1);
        return true;
    }
    return false;
}

// A left-edge drag that does not reach the next whole narrow width leaves the symbol where
// it is. With the text shown, the element keeps room for one text line of nine narrow bars
// under the bars until the next encoding.
void DBarcode::SetBounds(const RECT* r) {
    // Computed in 64 bits and saturated, so a reversed or huge rectangle cannot overflow.
    const int32_t w = Saturate(int64_t(r->right) - r->left);
    const int32_t h = Saturate(int64_t(r->bottom) - r->top);
    // top follows the request at once, while x moves only when the width is accepted, so a drag
    // that reaches no new narrow width leaves the symbol where it is.
    y = r->top;
    int32_t g = 0;
    bool narrowChanged = false;
    if (w == width) {
        x = r->left;
    } else if (NarrowWidthFor(w, g) && g != narrowWidth) {
        x = r->left;
        narrowWidth = g;
        narrowChanged = true;
    }
    // Nothing to encode when neither the narrow width nor the height changed; y has still been
    // updated.
    if (!narrowChanged && h == height) return;
    const int32_t m = LeastHeight(9);
    if (showText) {
        // With the text shown, the requested height is split into bars plus one text band of
        // height m, and the bars keep at least m.
        barHeight = std::max(Saturate(int64_t(h) - m), m);
        Encode();
        // Overrides the encoded height so the box keeps the room requested; EndResize or the next
        // encoding replaces it.
        height = Saturate(int64_t(barHeight) + m);
    } else {
        barHeight = std::max(h, m);
        Encode();
    }
}

// Side edges move by whole narrow-bar widths (1 to 10); top and bottom follow the pointer
// but keep the bars at least nine narrow bars high (18 with the text shown).
void DBarcode::DragHandle(int kind, int, int, int, int, int totalDx, int totalDy, bool, const RECT* startBounds) {
    // Without a symbol there is no narrow-bar unit, and the drag is ignored.
    const int32_t unit = narrowWidth >= 1 ? width / narrowWidth : 0;
    if (unit <= 0) return;
    RECT r = *startBounds;
    // The pointer offset is taken into the element's unturned frame before any edge moves.
    const POINT d = UnrotateOffset(totalDx, totalDy);
    // Side edges move in units of one narrow width, at most kMaxDraggedNarrowWidth units across.
    const UnitAxis ax{unit, UnitCount(r.left, r.right, unit), kMaxDraggedNarrowWidth, 1.0f};
    const MovingEdges edges = EdgesOfHandle(kind);
    if (edges.left) MoveLowEdge(r.left, r.right, d.x, ax);
    if (edges.right) MoveHighEdge(r.left, r.right, d.x, ax);
    // 18 bars with the text, so SetBounds still finds room for both the bars and the text band.
    const int64_t m = LeastHeight(showText ? 18 : 9);
    if (edges.top && d.y != 0) {
        // With a bottom of 5000 and m of 400, the top stays at or above 4600 however far it is
        // dragged down.
        const int64_t limit = int64_t(r.bottom) - m;
        const int64_t top = int64_t(r.top) + d.y;
        r.top = Saturate(top < limit ? top : limit);
    }
    if (edges.bottom && d.y != 0) {
        const int64_t limit = int64_t(r.top) + m;
        const int64_t bottom = int64_t(r.bottom) + d.y;
        r.bottom = Saturate(bottom > limit ? bottom : limit);
    }
    // Adjusts the moved box against the starting bounds for the element's angle before it is
    // applied.
    r = KeepRotatedAnchor(r, *startBounds);
    SetBounds(&r);
}

// Drawn at unrounded positions: the symbol is stretched over the element's box exactly.
void DBarcode::Draw(gfx::Graphics* graphics, bool selected, float scale) {
    const float X = static_cast<float>(x) * scale;
    const float Y = static_cast<float>(y) * scale;
    const float W = static_cast<float>(width) * scale;
    const float H = static_cast<float>(height) * scale;
    // Turns the drawing about the box's top-left corner by the element's angle for the rest of
    // this call, so a quarter turn sends the right edge downward.
    const TurnAbout turn(graphics, X, Y, angle);
    if (symbol && symbol->IsDrawable()) {
        gfx::GraphicsPath placed(symbol->path);
        gfx::Matrix m;
        m.Translate(X, Y);
        // Separate x and y factors stretch the symbol's dots over the box even when the box no
        // longer matches the symbol, as after SetBounds adds text room.
        m.Scale(W / static_cast<float>(symbol->width), H / static_cast<float>(symbol->height));
        placed.Transform(&m);
        const gfx::SolidBrush black(gfx::Color(255, 0, 0, 0));
        graphics->FillPath(&black, &placed);
    }
    if (selected) {
        // Drawn last, so the frame lies over the bars.
        const gfx::Pen pen = SelectionPen();
        graphics->DrawRectangle(&pen, X, Y, W, H);
    }
}

} // namespace korvex
