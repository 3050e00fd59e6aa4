#include "platform/graphics/text/FontLibrary.h"

#include "base/TextConvert.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <set>

namespace gfx::text {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct CharSetDeleter {
    void operator()(FcCharSet* s) const { FcCharSetDestroy(s); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;
using ObjectSetPtr = std::unique_ptr<FcObjectSet, ObjectSetDeleter>;
using CharSetPtr = std::unique_ptr<FcCharSet, CharSetDeleter>;

const FcChar8* Chars(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

std::string StringOf(FcPattern* p, const char* object, int id = 0) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(p, object, id, &value) != FcResultMatch || value == nullptr) return {};
    return reinterpret_cast<const char*>(value);
}

int IntegerOf(FcPattern* p, const char* object, int fallback) {
    int value = fallback;
    FcPatternGetInteger(p, object, 0, &value);
    return value;
}

// Family names compare as fontconfig compares them: ignoring case and blanks.
std::string FamilyKey(const std::string& name) {
    std::string key;
    for (char c : name) {
        if (c == ' ') continue;
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

bool IsGenericName(const std::string& name) {
    const std::string key = FamilyKey(name);
    return key == "sans-serif" || key == "serif" || key == "monospace" || key == "sans" || key == "mono";
}

PatternPtr StylePattern(const std::string& family, int style) {
    PatternPtr p(FcPatternCreate());
    FcPatternAddString(p.get(), FC_FAMILY, Chars(family));
    FcPatternAddInteger(p.get(), FC_WEIGHT, (style & kStyleBold) != 0 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(p.get(), FC_SLANT, (style & kStyleItalic) != 0 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    return p;
}

// What the file lacks of the asked style is drawn by widening or slanting the outlines.
Synthesis SynthesisFor(FcPattern* font, int style) {
    Synthesis s;
    s.bold = (style & kStyleBold) != 0 && IntegerOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR) < FC_WEIGHT_DEMIBOLD;
    s.italic = (style & kStyleItalic) != 0 && IntegerOf(font, FC_SLANT, FC_SLANT_ROMAN) == FC_SLANT_ROMAN;
    return s;
}

} // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    FT_Init_FreeType(&freetype_);
    // Honours FONTCONFIG_FILE, which is how tests pin their fonts.
    config_ = FcInitLoadConfigAndFonts();
}

FontLibrary::~FontLibrary() {
    families_.clear();
    faces_.clear();
    if (config_ != nullptr) FcConfigDestroy(config_);
    if (freetype_ != nullptr) FT_Done_FreeType(freetype_);
}

bool FontLibrary::UseConfigurationFile(const std::string& path) {
    auto lock = Lock();
    FcConfig* loaded = FcConfigCreate();
    if (loaded == nullptr) return false;
    if (!FcConfigParseAndLoad(loaded, Chars(path), FcTrue) || !FcConfigBuildFonts(loaded)) {
        FcConfigDestroy(loaded);
        return false;
    }
    if (config_ != nullptr) FcConfigDestroy(config_);
    config_ = loaded;
    // Faces stay open (fonts made earlier keep working); names resolve anew.
    families_.clear();
    return true;
}

std::string FontLibrary::FirstInstalledSubstitute(const std::string& name) {
    if (config_ == nullptr) return {};
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, Chars(name));
    FcConfigSubstitute(config_, pattern.get(), FcMatchPattern);
    // Only the name and what the configuration puts in its place count; the weak defaults
    // appended for any name would make every name look installed. Generic names are made
    // of such defaults, so they take them all.
    const bool generic = IsGenericName(name);
    ObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    FcValue value;
    FcValueBinding binding;
    for (int id = 0; FcPatternGetWithBinding(pattern.get(), FC_FAMILY, id, &value, &binding) == FcResultMatch; ++id) {
        if (value.type != FcTypeString) continue;
        if (binding == FcValueBindingWeak && !generic) continue;
        const std::string family = reinterpret_cast<const char*>(value.u.s);
        PatternPtr query(FcPatternCreate());
        FcPatternAddString(query.get(), FC_FAMILY, value.u.s);
        FcPatternAddBool(query.get(), FC_OUTLINE, FcTrue);
        FontSetPtr fonts(FcFontList(config_, query.get(), objects.get()));
        if (!fonts || fonts->nfont == 0) continue;
        // The spelling the font itself uses.
        for (int k = 0;; ++k) {
            const std::string spelled = StringOf(fonts->fonts[0], FC_FAMILY, k);
            if (spelled.empty()) break;
            if (FamilyKey(spelled) == FamilyKey(family)) return spelled;
        }
        return family;
    }
    return {};
}

std::shared_ptr<const FamilyInfo> FontLibrary::FindFamily(const std::wstring& name) {
    auto lock = Lock();
    const std::string utf8 = korvex::WideToUtf8(name);
    const std::string key = FamilyKey(utf8);
    if (key.empty()) return nullptr;
    if (auto found = families_.find(key); found != families_.end()) return found->second;
    const std::string resolved = FirstInstalledSubstitute(utf8);
    std::shared_ptr<FamilyInfo> family;
    if (!resolved.empty()) {
        family = std::make_shared<FamilyInfo>();
        family->name_ = name;
        family->resolved_ = resolved;
    }
    families_.emplace(key, family);
    return family;
}

std::shared_ptr<const FamilyInfo> FontLibrary::Generic(GenericFamily kind) {
    static const wchar_t* const kNames[] = {L"sans-serif", L"serif", L"monospace"};
    auto lock = Lock();
    if (auto family = FindFamily(kNames[static_cast<int>(kind)])) return family;
    // A configuration without aliases: whatever face a bare request gets.
    if (config_ == nullptr) return nullptr;
    PatternPtr pattern(FcPatternCreate());
    FcConfigSubstitute(config_, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result;
    PatternPtr match(FcFontMatch(config_, pattern.get(), &result));
    if (!match) return nullptr;
    const std::string resolved = StringOf(match.get(), FC_FAMILY);
    return resolved.empty() ? nullptr : FindFamily(korvex::Utf8ToWide(resolved));
}

FontFace* FontLibrary::OpenFace(const std::string& file, int index, Synthesis synthesis) {
    auto key = std::make_tuple(file, index, synthesis.bold, synthesis.italic);
    if (auto found = faces_.find(key); found != faces_.end()) return found->second.get();
    std::unique_ptr<FontFace> face = FontFace::Open(freetype_, file, index, synthesis);
    FontFace* raw = face.get();
    if (face) faces_.emplace(std::move(key), std::move(face));
    return raw;
}

FontFace* FontLibrary::MatchFace(const std::string& family, int style, char32_t mustCover) {
    if (config_ == nullptr) return nullptr;
    PatternPtr pattern = StylePattern(family, style);
    CharSetPtr cover;
    if (mustCover != 0) {
        cover.reset(FcCharSetCreate());
        FcCharSetAddChar(cover.get(), mustCover);
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, cover.get());
        // After the family, the generic sans-serif list decides which face covers it.
        FcPatternAddString(pattern.get(), FC_FAMILY, Chars("sans-serif"));
    }
    FcConfigSubstitute(config_, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result;
    FontSetPtr sorted(FcFontSort(config_, pattern.get(), FcFalse, nullptr, &result));
    if (!sorted) return nullptr;
    for (int i = 0; i < sorted->nfont; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcBool outline = FcFalse;
        if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && !outline) continue;
        if (mustCover != 0) {
            FcCharSet* charset = nullptr;
            if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch || !FcCharSetHasChar(charset, mustCover)) {
                continue;
            }
        }
        const std::string file = StringOf(font, FC_FILE);
        if (file.empty()) continue;
        FontFace* face = OpenFace(file, IntegerOf(font, FC_INDEX, 0), SynthesisFor(font, style));
        if (face == nullptr) continue;
        if (mustCover != 0 && face->GlyphIndex(mustCover) == 0) continue;
        return face;
    }
    return nullptr;
}

FontFace* FontLibrary::Face(const FamilyInfo& family, int style) {
    auto lock = Lock();
    style &= kStyleBold | kStyleItalic;
    auto& slot = family.faces_[style];
    if (slot == nullptr) slot = family.ownFaces_.empty() ? MatchFace(family.resolved_, style, 0) : PrivateFace(family, style);
    return slot;
}

FontFace* FontLibrary::PrivateFace(const FamilyInfo& family, int style) {
    for (FontFace* face : family.ownFaces_) {
        if (face->DeclaredStyle() == style) return face;
    }
    // The regular face (or the first) widened or slanted to the asked style.
    FontFace* base = family.ownFaces_.front();
    for (FontFace* face : family.ownFaces_) {
        if (face->DeclaredStyle() == 0) base = face;
    }
    const int missing = style & ~base->DeclaredStyle();
    const Synthesis synthesis{(missing & kStyleBold) != 0, (missing & kStyleItalic) != 0};
    FontFace* synthesised = OpenFace(base->File(), base->Index(), synthesis);
    return synthesised != nullptr ? synthesised : base;
}

std::vector<FontFace*> FontLibrary::OpenFontFile(const std::string& path) {
    auto lock = Lock();
    std::vector<FontFace*> faces;
    FontFace* first = OpenFace(path, 0, Synthesis{});
    if (first == nullptr) return faces;
    faces.push_back(first);
    for (int index = 1; index < first->FacesInFile(); ++index) {
        if (FontFace* face = OpenFace(path, index, Synthesis{})) faces.push_back(face);
    }
    return faces;
}

std::shared_ptr<const FamilyInfo> FontLibrary::PrivateFamily(const std::wstring& name, std::vector<FontFace*> faces) {
    if (faces.empty()) return nullptr;
    auto family = std::make_shared<FamilyInfo>();
    family->name_ = name;
    family->resolved_ = faces.front()->FamilyName();
    family->ownFaces_ = std::move(faces);
    return family;
}

FontFace* FontLibrary::FaceForChar(const FamilyInfo& family, int style, char32_t c) {
    auto lock = Lock();
    style &= kStyleBold | kStyleItalic;
    FontFace* primary = Face(family, style);
    if (primary == nullptr || primary->GlyphIndex(c) != 0) return primary;
    auto& byChar = family.fallbackByChar_[style];
    if (auto found = byChar.find(c); found != byChar.end()) return found->second;
    // A face that already stood in for this family usually covers the neighbours too.
    for (FontFace* used : family.fallbacks_[style]) {
        if (used->GlyphIndex(c) != 0) return byChar[c] = used;
    }
    FontFace* face = MatchFace(family.resolved_, style, c);
    if (face != nullptr) family.fallbacks_[style].push_back(face);
    return byChar[c] = face;
}

std::vector<std::wstring> FontLibrary::FamilyNames() {
    auto lock = Lock();
    std::set<std::wstring> names;
    if (config_ == nullptr) return {};
    PatternPtr query(FcPatternCreate());
    FcPatternAddBool(query.get(), FC_OUTLINE, FcTrue);
    ObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    FontSetPtr fonts(FcFontList(config_, query.get(), objects.get()));
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        for (int k = 0;; ++k) {
            const std::string family = StringOf(fonts->fonts[i], FC_FAMILY, k);
            if (family.empty()) break;
            names.insert(korvex::Utf8ToWide(family));
        }
    }
    return {names.begin(), names.end()};
}

} // namespace gfx::text
