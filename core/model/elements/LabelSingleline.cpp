#include "core/model/elements/LabelSingleline.h"

#include <algorithm>

#include "core/drawing/Colours.h"
#include "core/model/elements/DrawFrame.h"
#include "base/Rounding.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/StringFormat.h"

namespace korvex {

DLabelSingleline::DLabelSingleline(DPaper* owner) : DLabel(owner, kTypeSingleLineText) {}

DLabelSingleline::DLabelSingleline(const DLabelSingleline& source, int32_t newId) : DLabelSingleline(source) {
    id = newId;
}

DLabelSingleline::~DLabelSingleline() = default;

bool DLabelSingleline::IsSingleLine() const { return true; }

// The box height is the line height, so a new height is a new font size.
void DLabelSingleline::SetBounds(const RECT* bounds) {
    x = bounds->left;
    y = bounds->top;
    const int32_t newHeight = bounds->bottom - bounds->top;
    if (autoSize) {
        if (height != newHeight) {
            height = newHeight;
            font.lfHeight = newHeight;
            Layout(false);
        }
        width = measuredWidth;
        return;
    }
    const int32_t newWidth = bounds->right - bounds->left;
    const bool widthChanged = newWidth != width;
    width = newWidth;
    if (height != newHeight) {
        height = newHeight;
        font.lfHeight = newHeight;
        Layout(false);
    } else if (widthChanged && hAlign != kAlignNear) {
        Layout(false);
    }
}

bool DLabelSingleline::SetHeight(int newHeight) {
    newHeight = std::max(newHeight, 200);
    if (newHeight == height) return false;
    height = newHeight;
    font.lfHeight = newHeight;
    Layout(autoSize != 0);
    return true;
}

// The one-line box is as high as the font's line; an empty text measures as "i" so the
// box never collapses.
void DLabelSingleline::Layout(bool resize) {
    if (autoSize) {
        const Measured m = MeasureContent(0, 0, kAlignNear, kAlignNear, true);
        textOffsetX = 0;
        textOffsetY = 0;
        measuredWidth = std::max(RoundToInt(m.width), 1);
        measuredHeight = font.lfHeight;
        if (resize) {
            width = measuredWidth;
            height = font.lfHeight;
        }
        return;
    }
    const Measured m = MeasureContent(static_cast<float>(width), static_cast<float>(height), hAlign, kAlignNear, true);
    textOffsetX = TruncatedOffset(m.left);
    textOffsetY = TruncatedOffset(m.top);
    if (resize) {
        measuredWidth = std::max(RoundToInt(m.width), 1);
        width = measuredWidth;
        height = font.lfHeight;
    } else {
        measuredWidth = std::max(std::min(width, RoundToInt(m.width)), 1);
    }
    measuredHeight = font.lfHeight;
}

// Auto-sized: drawn from the box's corner with nothing to limit it; the fill covers the
// measured text across the whole box height.
void DLabelSingleline::DrawAtCorner(gfx::Graphics* graphics, const DrawFrame& frame, const gfx::Font& screenFont,
                                    const Colours& colours) const {
    const gfx::StringFormat format = TextFormat(kAlignNear, kAlignNear, true);
    const gfx::PointF origin(static_cast<float>(frame.X), static_cast<float>(frame.Y));
    if (colours.fill >= 0) {
        gfx::RectF measured;
        graphics->MeasureString(content, screenFont, origin, &format, &measured);
        FillBox(graphics, colours.fill, {measured.X, measured.Y, measured.Width, static_cast<float>(frame.H)});
    }
    graphics->DrawString(content, screenFont, origin, &format, gfx::SolidBrush(OpaqueColour(colours.text)));
}

// Aligned in the box; an area-inverted text fills the whole box, any other the measured
// text across the whole box height.
void DLabelSingleline::DrawInBox(gfx::Graphics* graphics, const DrawFrame& frame, const gfx::Font& screenFont,
                                 const Colours& colours) const {
    const gfx::StringFormat format = TextFormat(hAlign, kAlignNear, true);
    const gfx::RectF box = frame.Box();
    if (colours.fill >= 0 && areaInvert) {
        FillBox(graphics, colours.fill, box);
    } else if (colours.fill >= 0) {
        gfx::RectF measured;
        graphics->MeasureString(content, screenFont, box, &format, &measured);
        FillBox(graphics, colours.fill, {measured.X, measured.Y, measured.Width, box.Height});
    }
    graphics->DrawString(content, screenFont, box, &format, gfx::SolidBrush(OpaqueColour(colours.text)));
}

void DLabelSingleline::Draw(gfx::Graphics* graphics, bool selected, float scale) {
    const DrawFrame frame(graphics, x, y, width, height, angle, scale);
    if (const std::unique_ptr<gfx::Font> screenFont = ScaledFont(scale)) {
        if (autoSize)
            DrawAtCorner(graphics, frame, *screenFont, DrawingColours());
        else
            DrawInBox(graphics, frame, *screenFont, DrawingColours());
    }
    frame.DrawSelection(selected);
}

} // namespace korvex
