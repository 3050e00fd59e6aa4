#pragma once
// The text engine behind the graphics layer's string calls: measures a text in a font
// and layout box, and builds its glyph outlines, with one layout shared by both so a
// drawn string always fills the box that measuring it reported.
//
// Lengths are in the caller's world units; the em size says how many of them one em is.

#include "platform/graphics/text/FaceMetrics.h"
#include "platform/graphics/text/FontLibrary.h"
#include "platform/graphics/text/PathData.h"
#include "platform/graphics/text/TextLayout.h"

#include <functional>
#include <memory>
#include <string_view>

namespace gfx::text {

constexpr int kStyleUnderline = 4;
constexpr int kStyleStrikeout = 8;

struct TextFont {
    std::shared_ptr<const FamilyInfo> family;
    int style = 0;     // bold 1, italic 2, underline 4, strike-out 8
    float emSize = 0;  // world units per em
};

struct TextFormat {
    Alignment horizontal = Alignment::Near;
    Alignment vertical = Alignment::Near;
    bool wrap = true;
    bool lineLimit = false;
    bool measureTrailingSpaces = false;
    bool fontFallback = true;  // characters the font lacks come from another face
    bool padded = true;        // a sixth of an em at each end of a line
};

// Layout box in world units; a width or height of 0 leaves that direction unbounded.
struct TextBox {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

struct TextMeasure {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    int codepointsFitted = 0;
    int linesFilled = 0;
};

// Design figures of the family's face for a style (bold and italic bits).
bool DesignMetrics(const FamilyInfo& family, int style, FaceMetrics* out);

TextMeasure MeasureText(std::wstring_view text, const TextFont& font, const TextBox& box, const TextFormat& format);

// Appends the outlines of the laid-out text (and its underline and strike-out bars) as
// closed figures; returns the same measure as MeasureText.
TextMeasure OutlineText(std::wstring_view text, const TextFont& font, const TextBox& box, const TextFormat& format,
                        PathData& out);

// One glyph of a laid-out text: the face and glyph it is drawn with, the scale from the
// face's design units to world units, and its origin on the baseline in world units.
struct PlacedGlyph {
    FontFace* face = nullptr;
    uint32_t glyph = 0;
    float scale = 0;
    float x = 0;
    float baseline = 0;
};

// Lays the text out as OutlineText does and hands visit each glyph that OutlineText would
// outline, in the same order, under the font library's lock (so visit may ask the face for
// the glyph's outline). Underline and strike-out bars are no glyphs: false, with nothing
// visited, for a font with either, and for a font that cannot be used.
bool PlaceGlyphs(std::wstring_view text, const TextFont& font, const TextBox& box, const TextFormat& format,
                 const std::function<void(const PlacedGlyph&)>& visit);

// The glyphs one text is drawn with, for tests and diagnostics: face family and glyph
// index per character (0 where nothing covers it).
struct GlyphChoice {
    std::string family;
    uint32_t glyph = 0;
};
std::vector<GlyphChoice> ChooseGlyphs(std::wstring_view text, const TextFont& font, bool fontFallback = true);

} // namespace gfx::text
