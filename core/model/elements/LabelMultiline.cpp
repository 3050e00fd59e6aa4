#include "core/model/elements/LabelMultiline.h"

#include <algorithm>

#include "core/drawing/Colours.h"
#include "core/model/elements/DrawFrame.h"
#include "base/Rounding.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/StringFormat.h"

namespace korvex {

DLabelMultiline::DLabelMultiline(DPaper* owner) : DLabel(owner, kTypeMultiLineText) {}

DLabelMultiline::DLabelMultiline(const DLabelMultiline& source, int32_t newId) : DLabelMultiline(source) {
    id = newId;
}

DLabelMultiline::~DLabelMultiline() = default;

bool DLabelMultiline::IsSingleLine() const { return false; }

// An auto-sized text keeps the box its text gives it. Otherwise only a new width re-wraps
// the text; a new height alone does not.
void DLabelMultiline::SetBounds(const RECT* bounds) {
    if (autoSize) return;
    x = bounds->left;
    y = bounds->top;
    const int32_t newWidth = bounds->right - bounds->left;
    if (width != newWidth) {
        width = newWidth;
        Layout(false);
    }
    height = bounds->bottom - bounds->top;
}

bool DLabelMultiline::SetHeight(int newHeight) {
    newHeight = std::max(newHeight, 200);
    if (newHeight == height) return false;
    if (autoSize) return true;
    height = newHeight;
    Layout(false);
    return true;
}

void DLabelMultiline::Layout(bool resize) {
    if (autoSize) {
        const Measured m = MeasureContent(0, 0, kAlignNear, kAlignNear, false);
        textOffsetX = 0;
        textOffsetY = 0;
        measuredWidth = std::max(RoundToInt(m.width), 1);
        measuredHeight = std::max(RoundToInt(m.height), 1);
        if (resize) {
            width = measuredWidth;
            height = measuredHeight;
        }
        return;
    }
    const Measured m = MeasureContent(static_cast<float>(width), static_cast<float>(height), hAlign, vAlign, false);
    textOffsetX = TruncatedOffset(m.left);
    textOffsetY = TruncatedOffset(m.top);
    if (resize) {
        measuredWidth = std::max(RoundToInt(m.width), 1);
        measuredHeight = std::max(RoundToInt(m.height), 1);
        width = measuredWidth;
        height = measuredHeight;
    } else {
        measuredWidth = std::max(std::min(width, RoundToInt(m.width)), 1);
        measuredHeight = std::max(std::min(height, RoundToInt(m.height)), 1);
    }
}

// Auto-sized: wrapped text drawn from the box's corner with nothing to limit it; the fill
// covers the text measured in the box.
void DLabelMultiline::DrawAtCorner(gfx::Graphics* graphics, const DrawFrame& frame, const gfx::Font& screenFont,
                                   const Colours& colours) const {
    const gfx::StringFormat format = TextFormat(kAlignNear, kAlignNear, false);
    if (colours.fill >= 0) {
        gfx::RectF measured;
        graphics->MeasureString(content, screenFont, frame.Box(), &format, &measured);
        FillBox(graphics, colours.fill, measured);
    }
    const gfx::PointF origin(static_cast<float>(frame.X), static_cast<float>(frame.Y));
    graphics->DrawString(content, screenFont, origin, &format, gfx::SolidBrush(OpaqueColour(colours.text)));
}

// Aligned on both axes in the box; the fill covers the whole box when area-inverted,
// otherwise only the measured lines.
void DLabelMultiline::DrawInBox(gfx::Graphics* graphics, const DrawFrame& frame, const gfx::Font& screenFont,
                                const Colours& colours) const {
    const gfx::StringFormat format = TextFormat(hAlign, vAlign, false);
    const gfx::RectF box = frame.Box();
    if (colours.fill >= 0 && areaInvert) {
        FillBox(graphics, colours.fill, box);
    } else if (colours.fill >= 0) {
        gfx::RectF measured;
        graphics->MeasureString(content, screenFont, box, &format, &measured);
        FillBox(graphics, colours.fill, measured);
    }
    graphics->DrawString(content, screenFont, box, &format, gfx::SolidBrush(OpaqueColour(colours.text)));
}

void DLabelMultiline::Draw(gfx::Graphics* graphics, bool selected, float scale) {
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
