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

// The part of the world a drawing can show, in world units: what its clip and its surface
// leave. Glyphs wholly outside it are left out of a drawing, so a long text costs what of
// it shows. On a line that reaches into the area, the kKeptBeside glyphs nearest to it on
// either side are kept all the same: where the edges of a glyph beside the area end in a
// pixel row decides how the rasteriser covers that row, so a text that overflows its box
// by no more than that keeps every pixel it would have had.
struct ShownArea {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};
inline constexpr size_t kKeptBeside = 64;

// What a drawing left out for lying outside the shown area.
struct LeftOut {
    size_t glyphs = 0;
    // One of them has a curve or a slanted edge. A fill of nothing but level and upright
    // edges is rasterised as boxes, so a drawing whose glyphs left are all upright must
    // still be filled as the whole text would have been.
    bool slanted = false;
};

// Design figures of the family's face for a style (bold and italic bits).
bool DesignMetrics(const FamilyInfo& family, int style, FaceMetrics* out);

TextMeasure MeasureText(std::wstring_view text, const TextFont& font, const TextBox& box, const TextFormat& format);

// Appends the outlines of the laid-out text (and its underline and strike-out bars) as
// closed figures; returns the same measure as MeasureText. With an area, glyphs (and the
// bars of lines) outside it are left out, and leftOut, when given, says what was.
TextMeasure OutlineText(std::wstring_view text, const TextFont& font, const TextBox& box, const TextFormat& format,
                        PathData& out, const ShownArea* area = nullptr, LeftOut* leftOut = nullptr);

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
                 const std::function<void(const PlacedGlyph&)>& visit, const ShownArea* area = nullptr,
                 LeftOut* leftOut = nullptr);

// The glyphs one text is drawn with, for tests and diagnostics: face family and glyph
// index per character (0 where nothing covers it).
struct GlyphChoice {
    std::string family;
    uint32_t glyph = 0;
};
std::vector<GlyphChoice> ChooseGlyphs(std::wstring_view text, const TextFont& font, bool fontFallback = true);

} // namespace gfx::text
