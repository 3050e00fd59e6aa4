#include "platform/graphics/text/TextEngine.h"

#include "platform/graphics/text/CharClasses.h"

#include <algorithm>
#include <array>
#include <cstdint>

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

// Labels repeat a few characters many times: each character's glyph and advance are
// looked up once per text, in a small table by the character's low bits. Each text starts
// a new generation of the table, so nothing is cleared between texts.
struct ShapeMemo {
    struct Entry {
        uint64_t generation = 0;
        char32_t c = 0;
        ShapedChar chosen;
        float advance = 0;
    };
    std::array<Entry, 256> entries;
    uint64_t generation = 0;

    static ShapeMemo& ForThisThread() {
        thread_local ShapeMemo memo;
        ++memo.generation;
        return memo;
    }
    // The entry for c, or null when this text has not met c yet (the slot is then made c's).
    Entry* Find(char32_t c, Entry** slot) {
        Entry& e = entries[c & 0xFF];
        *slot = &e;
        return e.generation == generation && e.c == c ? &e : nullptr;
    }
};

void Shape(std::wstring_view text, const TextFont& font, const TextFormat& format, ShapedText& shaped) {
    FontLibrary& library = FontLibrary::Instance();
    const float spaceWidth = [&] {
        ShapedChar space = ChooseGlyph(library, font, shaped.primary, U' ', format.fontFallback);
        return space.face->Advance(space.glyph) * Scale(*space.face, font.emSize);
    }();
    shaped.chars.resize(text.size());
    shaped.advances.assign(text.size(), 0.0f);
    ShapeMemo& memo = ShapeMemo::ForThisThread();
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = ScalarOf(text[i]);
        const CharClass cls = ClassOf(c);
        if (!HasGlyph(cls)) continue;
        if (c == U'\t') {
            shaped.advances[i] = spaceWidth * kSpacesPerTab;
            continue;
        }
        ShapeMemo::Entry* slot = nullptr;
        if (memo.Find(c, &slot) == nullptr) {
            slot->generation = memo.generation;
            slot->c = c;
            slot->chosen = ChooseGlyph(library, font, shaped.primary, c, format.fontFallback);
            slot->advance = slot->chosen.face->Advance(slot->chosen.glyph) * Scale(*slot->chosen.face, font.emSize);
        }
        const ShapeMemo::Entry& entry = *slot;
        shaped.chars[i] = entry.chosen;
        shaped.advances[i] = entry.advance;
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

// Where a glyph lies from the shown area.
enum class Side { kInside, kBefore, kAfter, kAway };

Side SideOf(const ShapedChar& c, float scale, float pen, float baseline, const ShownArea& area) {
    const DesignBox& ink = c.face->InkBounds();
    if (baseline - ink.yMin * scale < area.top || baseline - ink.yMax * scale > area.bottom) return Side::kAway;
    if (pen + ink.xMax * scale < area.left) return Side::kBefore;
    if (pen + ink.xMin * scale > area.right) return Side::kAfter;
    return Side::kInside;
}

// Hands each glyph of the laid-out text that is drawn to glyph (face, pen, baseline), line
// by line in order, and each line that is drawn to line (for its bars): all of them
// without an area, else those the area keeps (see ShownArea).
template <class GlyphFn, class LineFn>
void ForEachShownGlyph(const ShapedText& shaped, const TextFont& font, const TextBox& box, const ShownArea* area,
                       LeftOut* leftOut, GlyphFn&& glyph, LineFn&& line) {
    LeftOut left;
    auto leave = [&](const ShapedChar& c) {
        ++left.glyphs;
        // Once one is slanted the others need not be looked at.
        if (!left.slanted && !c.face->Upright(c.glyph)) left.slanted = true;
    };
    const DesignBox& primaryInk = shaped.primary->InkBounds();
    const float primaryScale = Scale(*shaped.primary, font.emSize);
    for (const LayoutLine& l : shaped.layout.lines) {
        const float baseline = box.y + l.top + shaped.ascent;
        const float start = box.x + l.x;
        if (area == nullptr) {
            float pen = start;
            for (size_t i = l.begin; i < l.end; ++i) {
                if (shaped.chars[i].face != nullptr) glyph(shaped.chars[i], pen, baseline);
                pen += shaped.advances[i];
            }
            line(l, baseline);
            continue;
        }
        // How many glyphs lie before the area, so that only the last kKeptBeside are drawn.
        size_t before = 0;
        float pen = start;
        for (size_t i = l.begin; i < l.end; ++i) {
            const ShapedChar& c = shaped.chars[i];
            if (c.face != nullptr && SideOf(c, Scale(*c.face, font.emSize), pen, baseline, *area) == Side::kBefore)
                ++before;
            pen += shaped.advances[i];
        }
        size_t seenBefore = 0, seenAfter = 0;
        pen = start;
        for (size_t i = l.begin; i < l.end; ++i) {
            const ShapedChar& c = shaped.chars[i];
            if (c.face != nullptr) {
                bool drawn = true;
                switch (SideOf(c, Scale(*c.face, font.emSize), pen, baseline, *area)) {
                case Side::kInside: break;
                case Side::kBefore: drawn = before - seenBefore++ <= kKeptBeside; break;
                case Side::kAfter: drawn = seenAfter++ < kKeptBeside; break;
                case Side::kAway: drawn = false; break;
                }
                if (drawn)
                    glyph(c, pen, baseline);
                else
                    leave(c);
            }
            pen += shaped.advances[i];
        }
        // The bars lie within the primary face's bounds about the baseline.
        if (baseline - primaryInk.yMin * primaryScale >= area->top && baseline - primaryInk.yMax * primaryScale <= area->bottom)
            line(l, baseline);
    }
    if (leftOut != nullptr) *leftOut = left;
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
                        PathData& out, const ShownArea* area, LeftOut* leftOut) {
    auto lock = FontLibrary::Instance().Lock();
    ShapedText shaped;
    if (!LayOut(text, font, box, format, shaped)) return {box.x, box.y};
    ForEachShownGlyph(shaped, font, box, area, leftOut, [&](const ShapedChar& c, float pen, float baseline) {
        c.face->AppendOutline(c.glyph, Scale(*c.face, font.emSize), pen, baseline, out);
    }, [&](const LayoutLine& line, float baseline) {
        AppendDecorations(shaped, font, box.x + line.x, baseline, line.width, out);
    });
    return MeasureOf(shaped, box);
}

bool PlaceGlyphs(std::wstring_view text, const TextFont& font, const TextBox& box, const TextFormat& format,
                 const std::function<void(const PlacedGlyph&)>& visit, const ShownArea* area, LeftOut* leftOut) {
    if ((font.style & (kStyleUnderline | kStyleStrikeout)) != 0) return false;
    auto lock = FontLibrary::Instance().Lock();
    ShapedText shaped;
    if (!LayOut(text, font, box, format, shaped)) return false;
    ForEachShownGlyph(shaped, font, box, area, leftOut, [&](const ShapedChar& c, float pen, float baseline) {
        visit(PlacedGlyph{c.face, c.glyph, Scale(*c.face, font.emSize), pen, baseline});
    }, [](const LayoutLine&, float) {});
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
