#pragma once
// Text on an ink canvas from kept glyph coverage. A glyph met a second time at the same
// place within a pixel (to 1/kGlyphPhases of a pixel each way) is filled alone and kept per
// face, size, glyph and place for the thread that draws; a string whose glyphs are all kept
// is laid down by adding their coverage at whole-pixel positions instead of filling all its
// outlines, and any other string is filled whole as before. The kept coverage is the one
// the whole fill gives each glyph (the rasteriser's way with each pixel row is followed),
// and pixels that neighbours share are filled again from their outlines together.

#include <cstddef>

namespace gfx {

// Places within a pixel a glyph is kept for, each way.
constexpr int kGlyphPhases = 65536;

// Whether this thread draws text on ink canvases through kept glyph coverage (it does
// unless told otherwise); off, every string is filled whole, as tests compare. The glyphs
// kept stay kept either way.
void KeepGlyphCoverage(bool on);
bool KeepsGlyphCoverage();

// Drops every glyph coverage this thread keeps; the bytes it keeps now.
void ForgetGlyphCoverage();
size_t KeptGlyphCoverageBytes();

} // namespace gfx
