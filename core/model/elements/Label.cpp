#include "core/model/elements/Label.h"

#include <cmath>

#include "core/drawing/Colours.h"
#include "core/drawing/TextStyle.h"
#include "core/model/elements/DrawFrame.h"
#include "base/TextConvert.h"
#include "base/ThreadOwner.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/StringFormat.h"

namespace korvex {

LOGFONTW DLabel::DefaultFont() {
    LOGFONTW font;
    font.lfHeight = 318; // 9 points: 9 x 2540 / 72, rounded
    font.lfWeight = 400;
    SetFaceName(font, L"宋体");
    return font;
}

int32_t DLabel::TruncatedOffset(float offset) {
    if (std::isnan(offset)) return 0;
    if (offset >= 2147483647.0f) return INT32_MAX;
    if (offset <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(offset);
}

DLabel::DLabel(DPaper* owner, int32_t labelType) : DElement(owner, labelType) {}

DLabel::DLabel(const DLabel& source) : DElement(source), templateFlag(source.templateFlag), invert(source.invert),
      autoSize(source.autoSize), areaInvert(source.areaInvert), width(source.width), height(source.height),
      hAlign(source.hAlign), vAlign(source.vAlign), fontColour(source.fontColour), backColour(source.backColour),
      font(source.font), measuredWidth(source.measuredWidth), measuredHeight(source.measuredHeight),
      dataField(source.dataField), content(source.content), templateText(source.templateText) {}

DLabel::DLabel(const DLabel& source, int32_t newId) : DLabel(source) { id = newId; }

DLabel::~DLabel() = default;

void DLabel::GetBounds(RECT* out) const { *out = BoxBounds(x, y, width, height); }

bool DLabel::HitTest(const POINT* point, float scale) const {
    // An area-inverted box shows as one filled block, so all of it can be clicked.
    if (!autoSize && invert && areaInvert) return DElement::HitTest(point, scale);
    const RECT text = BoxBounds(SaturatingAdd(x, textOffsetX), SaturatingAdd(y, textOffsetY), measuredWidth, measuredHeight);
    if (IsEmptyRect(text)) return false;
    const FloatPoint p = Unrotate(point);
    return static_cast<float>(text.left) <= p.x && p.x <= static_cast<float>(text.right) &&
           static_cast<float>(text.top) <= p.y && p.y <= static_cast<float>(text.bottom);
}

bool DLabel::SetContent(const wchar_t* text) {
    if (text == nullptr || content == text) return false;
    content = text;
    Layout(autoSize != 0);
    return true;
}

bool DLabel::SetDataField(const wchar_t* name) {
    if (name == nullptr || dataField == name) return false;
    dataField = name;
    return true;
}

bool DLabel::SetLogFont(const LOGFONTW* newFont) {
    if (newFont == nullptr || font == *newFont) return false;
    font = *newFont;
    Layout(autoSize != 0);
    return true;
}

bool DLabel::SetFontName(const wchar_t* face) {
    if (face == nullptr) return false;
    const std::wstring name(face);
    if (Utf16Length(name) > kFaceNameUnits - 1 || GetFaceName(font) == name) return false;
    SetFaceName(font, name);
    Layout(autoSize != 0);
    return true;
}

bool DLabel::SetBold(bool bold) {
    const int32_t weight = bold ? 700 : 400;
    if (font.lfWeight == weight) return false;
    font.lfWeight = weight;
    Layout(autoSize != 0);
    return true;
}

namespace {

// A family without an em height or line spacing is sized as if its em were the line.
std::unique_ptr<gfx::Font> MakeFont(const gfx::FontFamily& family, int style, float lineHeight) {
    const float emSize = EmSizeForLineHeight(family, style, lineHeight).value_or(lineHeight);
    return std::make_unique<gfx::Font>(&family, emSize, style, gfx::UnitPixel);
}

// Text is measured in 0.01 mm as if they were pixels, with no transform: the same numbers
// the font sizes are given in. One surface serves every label, so only the thread that
// first measures (the user-interface thread) may use it.
gfx::Graphics& MeasuringSurface() {
    struct Surface {
        ThreadOwner owner{"The text measuring surface"};
        gfx::Bitmap bitmap{1, 1};
        gfx::Graphics graphics{&bitmap};
    };
    static Surface surface;
    surface.owner.Check();
    return surface.graphics;
}

} // namespace

// The face the font names, or the generic sans-serif family when that face is not
// installed or cannot make a font; the design figures come from the family used.
std::unique_ptr<gfx::Font> DLabel::ScaledFont(float scale) const {
    const int style = FontStyleOf(font);
    const float lineHeight = static_cast<float>(font.lfHeight) * scale;
    const gfx::FontFamily named(GetFaceName(font));
    if (named.IsAvailable()) {
        std::unique_ptr<gfx::Font> made = MakeFont(named, style, lineHeight);
        if (made->IsAvailable()) return made;
    }
    const gfx::FontFamily* generic = gfx::FontFamily::GenericSansSerif();
    if (generic == nullptr || !generic->IsAvailable()) return nullptr;
    std::unique_ptr<gfx::Font> fallback = MakeFont(*generic, style, lineHeight);
    return fallback->IsAvailable() ? std::move(fallback) : nullptr;
}

DLabel::Measured DLabel::MeasureContent(float boxWidth, float boxHeight, int32_t horizontal, int32_t vertical,
                                        bool noWrap) const {
    const std::unique_ptr<gfx::Font> measuringFont = ScaledFont(1.0f);
    if (!measuringFont) return {};
    const gfx::StringFormat format = TextFormat(horizontal, vertical, noWrap);
    gfx::RectF box;
    const gfx::RectF layout(0, 0, boxWidth, boxHeight);
    MeasuringSurface().MeasureString(content.empty() ? std::wstring(L"i") : content, *measuringFont, layout, &format,
                                     &box);
    return {box.X, box.Y, box.Width, box.Height};
}

gfx::StringFormat DLabel::TextFormat(int32_t horizontal, int32_t vertical, bool noWrap) {
    gfx::StringFormat format(noWrap ? gfx::StringFormatFlagsNoWrap : 0, gfx::LANG_NEUTRAL);
    format.SetAlignment(StringAlignmentOf(horizontal));
    format.SetLineAlignment(StringAlignmentOf(vertical));
    return format;
}

void DLabel::FillBox(gfx::Graphics* graphics, int32_t colour, const gfx::RectF& box) {
    const gfx::SolidBrush brush(OpaqueColour(colour));
    graphics->FillRectangle(&brush, box);
}

DLabel::Colours DLabel::DrawingColours() const {
    if (!invert) return {fontColour, backColour};
    // Only red, green and blue are taken, so none (-1) comes out as white text and the
    // fill is never none.
    return {backColour & 0x00FFFFFF, fontColour & 0x00FFFFFF};
}

} // namespace korvex
