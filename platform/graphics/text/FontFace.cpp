#include "platform/graphics/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>

namespace gfx::text {

namespace {

// Slant of a synthesised italic: x grows by a fifth of the height.
constexpr FT_Fixed kObliqueShear = 0x3333;
// Load flags for outlines and advances in design units, untouched by hinting.
constexpr FT_Int32 kDesignLoad = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM;

FaceMetrics ReadMetrics(FT_Face face) {
    FaceMetrics m;
    m.unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    m.hheaAscender = face->ascender;
    m.hheaDescender = face->descender;
    m.hheaLineGap = std::max(0, face->height - (face->ascender - face->descender));
    if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
        m.hheaAscender = hhea->Ascender;
        m.hheaDescender = hhea->Descender;
        m.hheaLineGap = hhea->Line_Gap;
    }
    m.winAscent = m.hheaAscender;
    m.winDescent = -m.hheaDescender;
    m.strikeoutSize = m.unitsPerEm / 20;
    m.strikeoutPosition = m.unitsPerEm * 26 / 100;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version != 0xFFFF) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            m.winAscent = os2->usWinAscent;
            m.winDescent = os2->usWinDescent;
        }
        if (os2->yStrikeoutSize > 0) {
            m.strikeoutSize = os2->yStrikeoutSize;
            m.strikeoutPosition = os2->yStrikeoutPosition;
        }
    }
    m.underlineThickness = std::max<int>(1, m.unitsPerEm / 20);
    m.underlinePosition = -m.unitsPerEm / 10;
    if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST))) {
        if (post->underlineThickness > 0) {
            m.underlineThickness = post->underlineThickness;
            m.underlinePosition = post->underlinePosition;
        }
    }
    return m;
}

// Collects one glyph's contours; quadratic arcs become the cubic Beziers paths keep.
struct OutlineWriter {
    PathData* out = nullptr;
    float scale = 1;
    float x = 0;
    float baseline = 0;
    bool open = false;
    Point2 start;
    FT_Vector last{};

    Point2 Map(const FT_Vector* v) const {
        return {x + static_cast<float>(v->x) * scale, baseline - static_cast<float>(v->y) * scale};
    }

    void Finish() {
        if (!open) return;
        // The closing flag draws the edge back to the start, so a final point that only
        // repeats the start is dropped.
        const size_t n = out->points.size();
        if (n >= 2 && out->types[n - 1] == kPointLine && out->points[n - 1].x == start.x &&
            out->points[n - 1].y == start.y) {
            out->points.pop_back();
            out->types.pop_back();
        }
        out->Close();
        open = false;
    }

    static int MoveTo(const FT_Vector* to, void* user) {
        auto* w = static_cast<OutlineWriter*>(user);
        w->Finish();
        w->start = w->Map(to);
        w->out->Start(w->start);
        w->open = true;
        w->last = *to;
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* user) {
        auto* w = static_cast<OutlineWriter*>(user);
        w->out->Line(w->Map(to));
        w->last = *to;
        return 0;
    }
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
        auto* w = static_cast<OutlineWriter*>(user);
        // Degree elevation: the cubic's handles lie two thirds of the way to the control.
        const Point2 p0 = w->Map(&w->last);
        const Point2 pc = w->Map(control);
        const Point2 p1 = w->Map(to);
        w->out->Bezier({p0.x + (pc.x - p0.x) * 2.0f / 3.0f, p0.y + (pc.y - p0.y) * 2.0f / 3.0f},
                       {p1.x + (pc.x - p1.x) * 2.0f / 3.0f, p1.y + (pc.y - p1.y) * 2.0f / 3.0f}, p1);
        w->last = *to;
        return 0;
    }
    static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
        auto* w = static_cast<OutlineWriter*>(user);
        w->out->Bezier(w->Map(c1), w->Map(c2), w->Map(to));
        w->last = *to;
        return 0;
    }
};

} // namespace

std::unique_ptr<FontFace> FontFace::Open(FT_LibraryRec_* library, const std::string& file, int index,
                                         Synthesis synthesis) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(face, file, index, synthesis));
}

FontFace::FontFace(FT_FaceRec_* face, std::string file, int index, Synthesis synthesis)
    : face_(face), file_(std::move(file)), index_(index), synthesis_(synthesis), metrics_(ReadMetrics(face)),
      familyName_(face->family_name != nullptr ? face->family_name : ""),
      declaredStyle_(((face->style_flags & FT_STYLE_FLAG_BOLD) != 0 ? 1 : 0) | ((face->style_flags & FT_STYLE_FLAG_ITALIC) != 0 ? 2 : 0)),
      facesInFile_(static_cast<int>(std::max<FT_Long>(1, face->num_faces))) {
    // Unicode first; symbol fonts only carry the symbol map.
    if (FT_Select_Charmap(face_, FT_ENCODING_UNICODE) != 0) FT_Select_Charmap(face_, FT_ENCODING_MS_SYMBOL);
    const float em = static_cast<float>(metrics_.unitsPerEm);
    const FT_BBox& b = face_->bbox;
    DesignBox box{std::min(static_cast<float>(b.xMin), 0.0f), std::min(static_cast<float>(b.yMin), -float(metrics_.winDescent)),
                  std::max(static_cast<float>(b.xMax), em), std::max(static_cast<float>(b.yMax), float(metrics_.winAscent))};
    if (synthesis_.bold) {
        const float strength = EmboldenStrength();
        box = {box.xMin - strength, box.yMin - strength, box.xMax + strength, box.yMax + strength};
    }
    if (synthesis_.italic) {
        const float shear = static_cast<float>(kObliqueShear) / 65536.0f;
        box.xMin += shear * std::min(box.yMin, 0.0f);
        box.xMax += shear * std::max(box.yMax, 0.0f);
    }
    inkBounds_ = {box.xMin - em / 2, box.yMin - em / 2, box.xMax + em / 2, box.yMax + em / 2};
}

FontFace::~FontFace() { FT_Done_Face(face_); }

uint32_t FontFace::GlyphIndex(char32_t c) const {
    if (face_->charmap != nullptr && face_->charmap->encoding == FT_ENCODING_MS_SYMBOL && c < 0x100) {
        // Symbol fonts place their glyphs at U+F000 + the byte.
        if (const FT_UInt g = FT_Get_Char_Index(face_, 0xF000 + c)) return g;
    }
    return FT_Get_Char_Index(face_, c);
}

float FontFace::EmboldenStrength() const { return static_cast<float>(metrics_.unitsPerEm) / 24.0f; }

float FontFace::Advance(uint32_t glyph) {
    if (auto found = advances_.find(glyph); found != advances_.end()) return found->second;
    FT_Fixed advance = 0;
    float units = 0;
    if (FT_Get_Advance(face_, glyph, kDesignLoad, &advance) == 0) units = static_cast<float>(advance);
    if (synthesis_.bold && units > 0) units += EmboldenStrength();
    advances_.emplace(glyph, units);
    return units;
}

namespace {

enum Step : uint8_t { kMove, kLine, kConic, kCubic };

// Takes down FreeType's decomposition of an outline step by step.
struct OutlineRecorder {
    std::vector<uint8_t>* steps;
    std::vector<long>* coordinates;

    void Add(Step step, std::initializer_list<const FT_Vector*> points) {
        steps->push_back(step);
        for (const FT_Vector* p : points) {
            coordinates->push_back(p->x);
            coordinates->push_back(p->y);
        }
    }
    static int MoveTo(const FT_Vector* to, void* user) {
        static_cast<OutlineRecorder*>(user)->Add(kMove, {to});
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* user) {
        static_cast<OutlineRecorder*>(user)->Add(kLine, {to});
        return 0;
    }
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
        static_cast<OutlineRecorder*>(user)->Add(kConic, {control, to});
        return 0;
    }
    static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
        static_cast<OutlineRecorder*>(user)->Add(kCubic, {c1, c2, to});
        return 0;
    }
};

} // namespace

FontFace::DesignOutline FontFace::LoadOutline(uint32_t glyph) {
    DesignOutline outline;
    if (FT_Load_Glyph(face_, glyph, kDesignLoad) != 0) return outline;
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_contours <= 0) return outline;
    FT_Outline* source = &slot->outline;
    if (synthesis_.bold) {
        const auto strength = static_cast<FT_Pos>(EmboldenStrength());
        FT_Outline_EmboldenXY(source, strength, strength / 2);
    }
    if (synthesis_.italic) {
        FT_Matrix shear{0x10000, kObliqueShear, 0, 0x10000};
        FT_Outline_Transform(source, &shear);
    }
    OutlineRecorder recorder{&outline.steps, &outline.coordinates};
    FT_Outline_Funcs funcs{};
    funcs.move_to = &OutlineRecorder::MoveTo;
    funcs.line_to = &OutlineRecorder::LineTo;
    funcs.conic_to = &OutlineRecorder::ConicTo;
    funcs.cubic_to = &OutlineRecorder::CubicTo;
    FT_Outline_Decompose(source, &funcs, &recorder);
    return outline;
}

bool FontFace::Upright(uint32_t glyph) {
    if (auto found = upright_.find(glyph); found != upright_.end()) return found->second;
    const DesignOutline& outline = Outline(glyph);
    bool upright = true;
    const long* c = outline.coordinates.data();
    long startX = 0, startY = 0, lastX = 0, lastY = 0;
    auto closes = [&] { return lastX == startX || lastY == startY; };
    for (const uint8_t step : outline.steps) {
        if (step == kMove) {
            upright = upright && closes();
            startX = lastX = c[0], startY = lastY = c[1];
            c += 2;
        } else if (step == kLine) {
            upright = upright && (c[0] == lastX || c[1] == lastY);
            lastX = c[0], lastY = c[1];
            c += 2;
        } else {
            upright = false;
            break;
        }
    }
    upright = upright && closes();
    upright_.emplace(glyph, upright);
    return upright;
}

// Loading and decomposing a glyph costs more than drawing it, and labels repeat the same
// few glyphs, so outlines are kept; the store is emptied when it would hold too many points.
const FontFace::DesignOutline& FontFace::Outline(uint32_t glyph) {
    if (auto found = outlines_.find(glyph); found != outlines_.end()) return found->second;
    DesignOutline outline = LoadOutline(glyph);
    const size_t points = outline.coordinates.size() / 2;
    if (keptPoints_ + points > kKeptOutlinePoints) {
        outlines_.clear();
        keptPoints_ = 0;
    }
    keptPoints_ += points;
    return outlines_.emplace(glyph, std::move(outline)).first->second;
}

void FontFace::AppendOutline(uint32_t glyph, float scale, float x, float baseline, PathData& out) {
    const DesignOutline& outline = Outline(glyph);
    OutlineWriter writer;
    writer.out = &out;
    writer.scale = scale;
    writer.x = x;
    writer.baseline = baseline;
    const long* c = outline.coordinates.data();
    FT_Vector p[3];
    auto take = [&c, &p](int count) {
        for (int i = 0; i < count; ++i, c += 2) p[i] = FT_Vector{c[0], c[1]};
    };
    for (const uint8_t step : outline.steps) {
        switch (step) {
        case kMove:
            take(1);
            OutlineWriter::MoveTo(&p[0], &writer);
            break;
        case kLine:
            take(1);
            OutlineWriter::LineTo(&p[0], &writer);
            break;
        case kConic:
            take(2);
            OutlineWriter::ConicTo(&p[0], &p[1], &writer);
            break;
        default:
            take(3);
            OutlineWriter::CubicTo(&p[0], &p[1], &p[2], &writer);
            break;
        }
    }
    writer.Finish();
}

} // namespace gfx::text
