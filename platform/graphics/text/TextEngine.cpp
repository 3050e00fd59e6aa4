#include "platform/graphics/text/TextEngine.h"

#include "platform/graphics/text/CharClasses.h"

#include <algorithm>

namespace gfx::text {

namespace {

// Tab stops are not kept: a tab advances like four spaces.
constexpr float kSpacesPerTab = 4;

struct ShapedChar {
    FontFace* face = nullptr;
    uint32_t glyph = 0;
};

// One text laid out in one font: glyphs, advances and lines.
struct ShapedText {
    FontFace* primary = nullptr;
    std::vector<ShapedChar> chars;
    std::vector<float> advances;
    LayoutResult layout;
    float ascent = 0;
};

// Values that are no Unicode scalar (lone surrogates, beyond U+10FFFF, negative wide
// characters) draw as the replacement character.
char32_t ScalarOf(wchar_t w) {
    const auto c = static_cast<char32_t>(w);
    return (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF ? char32_t(0xFFFD) : c;
}

bool HasGlyph(CharClass c) { return c != CharClass::Ignorable && c != CharClass::LineFeed && c != CharClass::CarriageReturn; }

float Scale(const FontFace& face, float emSize) { return emSize / static_cast<float>(face.Metrics().unitsPerEm); }

ShapedChar ChooseGlyph(FontLibrary& library, const TextFont& font, FontFace* primary, char32_t c, bool fallback) {
    FontFace* face = fallback ? library.FaceForChar(*font.family, font.style, c) : primary;
    if (face == nullptr) face = primary;
    const uint32_t glyph = face->GlyphIndex(c);
    // Nothing covers the character: the primary face's missing-glyph box stands in.
    if (glyph == 0) return {primary, 0};
    return {face, glyph};
}

void Shape(std::wstring_view text, const TextFont& font, const TextFormat& format, ShapedText& shaped) {
    FontLibrary& library = FontLibrary::Instance();
    const float spaceWidth = [&] {
        ShapedChar space = ChooseGlyph(library, font, shaped.primary, U' ', format.fontFallback);
        return space.face->Advance(space.glyph) * Scale(*space.face, font.emSize);
    }();
    shaped.chars.resize(text.size());
    shaped.advances.assign(text.size(), 0.0f);
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = ScalarOf(text[i]);
        const CharClass cls = ClassOf(c);
        if (!HasGlyph(cls)) continue;
        if (c == U'\t') {
            shaped.advances[i] = spaceWidth * kSpacesPerTab;
            continue;
        }
        const ShapedChar chosen = ChooseGlyph(library, font, shaped.primary, c, format.fontFallback);
        shaped.chars[i] = chosen;
        shaped.advances[i] = chosen.face->Advance(chosen.glyph) * Scale(*chosen.face, font.emSize);
    }
}

LayoutOptions OptionsFor(const FontFace& primary, const TextFont& font, const TextBox& box, const TextFormat& format) {
    LayoutOptions options;
    options.width = std::max(0.0f, box.width);
    options.height = std::max(0.0f, box.height);
    options.lineHeight = static_cast<float>(LineSpacing(primary.Metrics())) * Scale(primary, font.emSize);
    options.padding = format.padded ? font.emSize / 6.0f : 0.0f;
    options.wrap = format.wrap;
    options.lineLimit = format.lineLimit;
    options.measureTrailingSpaces = format.measureTrailingSpaces;
    options.horizontal = format.horizontal;
    options.vertical = format.vertical;
    return options;
}

// False when the font cannot be used (no family, no face, no size).
bool LayOut(std::wstring_view text, const TextFont& font, const TextBox& box, const TextFormat& format, ShapedText& shaped) {
    if (!font.family || !(font.emSize > 0)) return false;
    shaped.primary = FontLibrary::Instance().Face(*font.family, font.style);
    if (shaped.primary == nullptr) return false;
    Shape(text, font, format, shaped);
    shaped.layout = LayOutLines(text, shaped.advances, OptionsFor(*shaped.primary, font, box, format));
    shaped.ascent = static_cast<float>(shaped.primary->Metrics().winAscent) * Scale(*shaped.primary, font.emSize);
    return true;
}

TextMeasure MeasureOf(const ShapedText& shaped, const TextBox& box) {
    TextMeasure m;
    const LayoutResult& layout = shaped.layout;
    m.x = box.x + layout.x;
    m.y = box.y + layout.y;
    m.width = layout.width;
    m.height = layout.height;
    m.codepointsFitted = layout.codepointsFitted;
    m.linesFilled = static_cast<int>(layout.lines.size());
    if (layout.lines.empty()) {
        m.x = box.x;
        m.y = box.y;
    }
    return m;
}

void AppendDecorations(const ShapedText& shaped, const TextFont& font, float x, float baseline, float width, PathData& out) {
    if (width <= 0) return;
    const FaceMetrics& m = shaped.primary->Metrics();
    const float scale = Scale(*shaped.primary, font.emSize);
    if ((font.style & kStyleUnderline) != 0) {
        out.AddRectangle(x, baseline - static_cast<float>(m.underlinePosition) * scale, width,
                         static_cast<float>(m.underlineThickness) * scale);
    }
    if ((font.style & kStyleStrikeout) != 0) {
        const float top = baseline - static_cast<float>(m.strikeoutPosition + m.strikeoutSize) * scale;
        out.AddRectangle(x, top, width, static_cast<float>(m.strikeoutSize) * scale);
    }
}

} // namespace

bool DesignMetrics(const FamilyInfo& family, int style, FaceMetrics* out) {
    FontLibrary& library = FontLibrary::Instance();
    auto lock = library.Lock();
    FontFace* face = library.Face(family, style);
    if (face == nullptr || out == nullptr) return false;
    *out = face->Metrics();
    return true;
}

TextMeasure MeasureText(std::wstring_view text, const TextFont& font, const TextBox& box, const TextFormat& format) {
    auto lock = FontLibrary::Instance().Lock();
    ShapedText shaped;
    if (!LayOut(text, font, box, format, shaped)) return {box.x, box.y};
    return MeasureOf(shaped, box);
}

TextMeasure OutlineText(std::wstring_view text, const TextFont& font, const TextBox& box, const TextFormat& format,
                        PathData& out) {
    auto lock = FontLibrary::Instance().Lock();
    ShapedText shaped;
    if (!LayOut(text, font, box, format, shaped)) return {box.x, box.y};
    for (const LayoutLine& line : shaped.layout.lines) {
        const float baseline = box.y + line.top + shaped.ascent;
        float pen = box.x + line.x;
        for (size_t i = line.begin; i < line.end; ++i) {
            const ShapedChar& c = shaped.chars[i];
            if (c.face != nullptr) c.face->AppendOutline(c.glyph, Scale(*c.face, font.emSize), pen, baseline, out);
            pen += shaped.advances[i];
        }
        AppendDecorations(shaped, font, box.x + line.x, baseline, line.width, out);
    }
    return MeasureOf(shaped, box);
}

bool PlaceGlyphs(std::wstring_view text, const TextFont& font, const TextBox& box, const TextFormat& format,
                 const std::function<void(const PlacedGlyph&)>& visit) {
    if ((font.style & (kStyleUnderline | kStyleStrikeout)) != 0) return false;
    auto lock = FontLibrary::Instance().Lock();
    ShapedText shaped;
    if (!LayOut(text, font, box, format, shaped)) return false;
    for (const LayoutLine& line : shaped.layout.lines) {
        const float baseline = box.y + line.top + shaped.ascent;
        float pen = box.x + line.x;
        for (size_t i = line.begin; i < line.end; ++i) {
            const ShapedChar& c = shaped.chars[i];
            if (c.face != nullptr) visit(PlacedGlyph{c.face, c.glyph, Scale(*c.face, font.emSize), pen, baseline});
            pen += shaped.advances[i];
        }
    }
    return true;
}

std::vector<GlyphChoice> ChooseGlyphs(std::wstring_view text, const TextFont& font, bool fontFallback) {
    FontLibrary& library = FontLibrary::Instance();
    auto lock = library.Lock();
    std::vector<GlyphChoice> choices(text.size());
    if (!font.family) return choices;
    FontFace* primary = library.Face(*font.family, font.style);
    if (primary == nullptr) return choices;
    for (size_t i = 0; i < text.size(); ++i) {
        const ShapedChar c = ChooseGlyph(library, font, primary, ScalarOf(text[i]), fontFallback);
        choices[i] = {c.face->FamilyName(), c.glyph};
    }
    return choices;
}

} // namespace gfx::text
