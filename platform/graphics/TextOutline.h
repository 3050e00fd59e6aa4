#pragma once
// The seam between drawing and the text layout: the outlines of a string laid out with a
// font in a layout rectangle (zero size: anchored at its origin), in world units, as the
// text layout builds them for AddString. Backends that draw text as filled outlines call
// it, so drawn text and measured text agree. The figures come in the text engine's own
// form, so a backend can fill them without building a path first.

#include <string>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/GlyphInk.h"
#include "platform/graphics/Status.h"

namespace gfx {

class Font;
class StringFormat;
struct DrawContext;

namespace text {
struct PathData;
struct ShownArea;
struct LeftOut;
}

// The buffer glyph figures are built in, one per thread and emptied on each call. A fresh
// buffer for every string would grow by doubling, and once a text's buffers pass the
// allocator's trimming threshold every call would take the memory from the system and hand
// it back.
text::PathData& FigureBuffer();
// Drops the buffer's memory when a long text made it larger than is worth keeping.
void ReleaseIfLarge(text::PathData& buffer);

// Replaces out's figures by the string's; closed figures, to be filled with the winding rule.
// With an area, glyphs it cannot show are left out (see text::ShownArea).
Status OutlineString(text::PathData& out, const std::wstring& text, const Font& font, const RectF& layout,
                     const StringFormat* format, const DrawContext& context, const text::ShownArea* area = nullptr,
                     text::LeftOut* leftOut = nullptr);

// Lays the string's glyphs down on an ink canvas from kept glyph coverage, its outlines
// moved from world units by (dx, dy) into device pixels; false, with nothing drawn, where
// that cannot be done (see InkGlyphs).
bool InkStringGlyphs(InkCanvas& canvas, const InkClip& clip, const std::wstring& text, const Font& font,
                     const RectF& layout, const StringFormat* format, const DrawContext& context, double dx,
                     double dy);

} // namespace gfx
