#pragma once
// One face of a font file opened with FreeType: its design metrics, character map,
// advance widths and glyph outlines in design units. Bold or italic that the file lacks
// is synthesised: outlines are widened or slanted and advances grow to match.
//
// Not thread-safe: callers hold the font library's lock.

#include "platform/graphics/text/FaceMetrics.h"
#include "platform/graphics/text/PathData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace gfx::text {

struct Synthesis {
    bool bold = false;
    bool italic = false;
};

// A box in design units (y growing upwards) about a glyph's origin.
struct DesignBox {
    float xMin = 0;
    float yMin = 0;
    float xMax = 0;
    float yMax = 0;
};

class FontFace {
public:
    // Null when the file cannot be opened or holds no scalable outlines.
    static std::unique_ptr<FontFace> Open(FT_LibraryRec_* library, const std::string& file, int index,
                                          Synthesis synthesis);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FaceMetrics& Metrics() const { return metrics_; }
    const std::string& FamilyName() const { return familyName_; }
    const std::string& File() const { return file_; }
    int Index() const { return index_; }
    Synthesis Synthesised() const { return synthesis_; }
    // The style the file itself declares (bold and italic bits), before any synthesis.
    int DeclaredStyle() const { return declaredStyle_; }
    // How many faces the file holds (collections hold several).
    int FacesInFile() const { return facesInFile_; }

    // 0 (the missing glyph) when the face has no glyph for c.
    uint32_t GlyphIndex(char32_t c) const;
    // Advance width in design units, synthetic emboldening included.
    float Advance(uint32_t glyph);
    // Appends the glyph's contours as closed figures: design units times scale, the pen
    // at (x, baseline), y growing downwards.
    void AppendOutline(uint32_t glyph, float scale, float x, float baseline, PathData& out);
    // A box that holds every glyph of the face as AppendOutline draws it, with room to
    // spare: the font's own bounds, widened by synthesis and by half an em on every side.
    const DesignBox& InkBounds() const { return inkBounds_; }
    // Whether every edge of the glyph's contours is level or upright: no curve, no slant.
    bool Upright(uint32_t glyph);

    // Glyph contours kept from earlier calls, in points; at most kKeptOutlinePoints.
    size_t KeptOutlinePoints() const { return keptPoints_; }
    static constexpr size_t kKeptOutlinePoints = size_t(1) << 16;

private:
    // A glyph's contours in design units as the font file gives them (synthesis applied):
    // the same steps replayed at any scale and position give the same figures.
    struct DesignOutline {
        std::vector<uint8_t> steps; // move, line, conic, cubic
        std::vector<long> coordinates; // x, y pairs: 1, 1, 2 or 3 points per step
    };

    FontFace(FT_FaceRec_* face, std::string file, int index, Synthesis synthesis);
    float EmboldenStrength() const;
    const DesignOutline& Outline(uint32_t glyph);
    DesignOutline LoadOutline(uint32_t glyph);

    FT_FaceRec_* face_;
    std::string file_;
    int index_;
    Synthesis synthesis_;
    FaceMetrics metrics_;
    std::string familyName_;
    int declaredStyle_ = 0;
    int facesInFile_ = 1;
    std::unordered_map<uint32_t, float> advances_;
    std::unordered_map<uint32_t, DesignOutline> outlines_;
    std::unordered_map<uint32_t, bool> upright_;
    DesignBox inkBounds_;
    size_t keptPoints_ = 0;
};

} // namespace gfx::text
