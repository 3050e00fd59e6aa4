#pragma once
// The print engine's own element model, built from a label image by QZFParser::Parse.
// Every element keeps its geometry twice: in 0.1 mm (fields ending in Tenths, for the
// encoders that work in metric units) and in printer dots at the label's dpi (fields
// ending in Dots, which Offset moves and drawing uses).

#include <cstdint>
#include <memory>

#include "base/WinTypes.h"
#include "core/model/elements/ElementKinds.h"
#include "core/print/model/GraphicMemo.h"

namespace gfx {
class Graphics;
}

namespace korvex {

class KElement {
public:
    explicit KElement(KElementKind kind) : kind_(kind) {}
    virtual ~KElement();
    KElement(const KElement&) = delete;
    KElement& operator=(const KElement&) = delete;

    virtual KElementKind GetKind() const { return kind_; }
    // Bounds in printer dots; the base has none.
    virtual void GetDeviceBounds(RECT& out) const { out = RECT{}; }
    // Bounds in 0.1 mm; the base has none.
    virtual void GetBounds(RECT& out) const { out = RECT{}; }
    // Moves the dot position only; the 0.1 mm fields stay as loaded.
    virtual void Offset(int dx, int dy) {}
    // Draws in printer dots; the base draws nothing. No element overrides it: the
    // system-printer drawing is DrawElement (core/print/driver/ElementPainter.h), which
    // keeps this model free of the graphics layer.
    virtual void Draw(gfx::Graphics& graphics) {}

    // The record's print flag: an element with 0 is neither encoded nor drawn.
    uint8_t visible = 1;

    // The printer graphics the encoders made for this element, kept for the next record.
    GraphicMemo& Memo() const;

private:
    KElementKind kind_;
    mutable std::unique_ptr<GraphicMemo> memo_;
};

// {x, y, x + width, y + height}, saturating.
RECT BoxBounds(int x, int y, int width, int height);

} // namespace korvex
