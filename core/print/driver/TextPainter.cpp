// Text elements on a system printer: the label's font at the font height in dots, in the
// element's box or from its position, with an optional background behind the text.

#include <cstdlib>
#include <memory>

#include "core/drawing/Colours.h"
#include "core/drawing/TextStyle.h"
#include "core/print/driver/PainterParts.h"
#include "core/print/model/KLabel.h"
#include "core/print/raster/LabelFont.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/StringFormat.h"

namespace korvex {

namespace {

gfx::StringFormat LabelFormat(const KLabel& label) {
    gfx::StringFormat format(label.singleLine ? gfx::StringFormatFlagsNoWrap : 0);
    if (!label.autoSize) format.SetAlignment(StringAlignmentOf(label.hAlign));
    if (!label.autoSize && !label.singleLine) format.SetLineAlignment(StringAlignmentOf(label.vAlign));
    return format;
}

struct TextColours {
    gfx::Color text;
    bool hasBackground;
    gfx::Color background;
};

// Inverted text swaps the two colours, each without its top byte, so a background of -1
// becomes white text.
TextColours ColoursOf(const KLabel& label) {
    if (label.invert) return {OpaqueColour(label.backColour), true, OpaqueColour(label.fontColour)};
    return {OpaqueColour(label.fontColour), label.backColour != -1, OpaqueColour(label.backColour)};
}

} // namespace

void DrawText(const KLabel& label, gfx::Graphics& graphics) {
    const std::unique_ptr<gfx::Font> font = MakeLabelFont(label.font, std::abs(float(label.font.lfHeight)));
    if (!font) return;
    RotationAbout turn(graphics, label.angle, float(label.xDots), float(label.yDots));
    const gfx::StringFormat format = LabelFormat(label);
    const gfx::RectF box(float(label.xDots), float(label.yDots), float(label.widthDots), float(label.heightDots));
    const gfx::PointF origin(box.X, box.Y);
    const bool fromOrigin = label.autoSize != 0;
    const TextColours colours = ColoursOf(label);
    if (colours.hasBackground) {
        gfx::RectF background = box;
        if (fromOrigin && label.singleLine) graphics.MeasureString(label.text, *font, origin, &format, &background);
        else if (fromOrigin || !label.areaInvert) graphics.MeasureString(label.text, *font, box, &format, &background);
        const gfx::SolidBrush brush(colours.background);
        graphics.FillRectangle(&brush, background);
    }
    const gfx::SolidBrush brush(colours.text);
    if (fromOrigin) graphics.DrawString(label.text, *font, origin, &format, brush);
    else graphics.DrawString(label.text, *font, box, &format, brush);
}

} // namespace korvex
