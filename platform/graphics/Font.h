#pragma once
// Font families and fonts. A family is found by name among the installed fonts (names
// the program's font configuration maps, such as "Arial" or "宋体", count as installed
// when their stand-in is); a font is a family at an em size in a unit with style bits.
//
// Vertical figures follow the window-system rules: the cell ascent and descent are the
// font file's usWinAscent and usWinDescent, the line spacing adds the external leading
// the hhea line gap implies, and TextMetric gives the cell a logical font height selects.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/Status.h"

namespace gfx {

namespace text {
class FamilyInfo;
}

class Graphics;
class PrivateFontCollection;
struct DrawContext;

enum FontStyle {
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleBoldItalic = 3,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8,
};

// The cell of a font made for a logical height, in pixels (see FontFamily::GetTextMetric).
struct TextMetric {
    int32_t tmHeight = 0; // ascent + descent
    int32_t tmAscent = 0;
    int32_t tmDescent = 0;
    int32_t tmInternalLeading = 0;
    int32_t tmExternalLeading = 0;
};

// Loads the font configuration file for every later lookup (the program passes the one in
// its assets folder at start-up, so it measures as its tests do). False, with the previous
// configuration kept, when the file cannot be loaded. Families made earlier keep their
// faces.
bool UseFontConfiguration(const std::filesystem::path& file);

class FontFamily {
public:
    // An empty family: not available.
    FontFamily();
    // The installed family of that name, or with a collection the family of that name in
    // it; GetLastStatus() gives FontFamilyNotFound and IsAvailable() false when there is none.
    explicit FontFamily(const std::wstring& name, const PrivateFontCollection* collection = nullptr);

    static const FontFamily* GenericSansSerif();
    static const FontFamily* GenericSerif();
    static const FontFamily* GenericMonospace();

    // Names of the installed families, sorted.
    static std::vector<std::wstring> InstalledFamilyNames();

    std::unique_ptr<FontFamily> Clone() const { return std::make_unique<FontFamily>(*this); }

    bool IsAvailable() const { return info_ != nullptr; }
    // Every style is available: what a family lacks is synthesised.
    bool IsStyleAvailable(int style) const { return IsAvailable(); }
    // The name it was asked for (a generic family: the family that serves it).
    std::wstring GetFamilyName() const { return name_; }
    Status GetFamilyName(std::wstring* name) const;

    // Design figures of the face for the style (bold and italic bits), in font design
    // units; 0 for an unavailable family.
    uint16_t GetEmHeight(int style) const;
    uint16_t GetCellAscent(int style) const;
    uint16_t GetCellDescent(int style) const;
    uint16_t GetLineSpacing(int style) const;

    // The cell of the family's face for a logical height: negative asks for that em height
    // in pixels, positive for that cell height.
    Status GetTextMetric(int32_t logicalHeight, int style, TextMetric* metric) const;

    Status GetLastStatus() const;

    // Whether the family's own regular face has a glyph for c (no fallback to other fonts).
    bool HasGlyph(char32_t c) const;

    // For the text layout.
    const std::shared_ptr<const text::FamilyInfo>& Info() const { return info_; }

private:
    friend class PrivateFontCollection;
    explicit FontFamily(std::shared_ptr<const text::FamilyInfo> info);

    std::shared_ptr<const text::FamilyInfo> info_;
    std::wstring name_;
    mutable Status lastStatus_ = Ok;
};

// Fonts the program loads from files of its own (icon fonts), apart from the installed
// ones: their families are found only through the collection.
class PrivateFontCollection {
public:
    // Adds every face of the file. FileNotFound when it cannot be read, InvalidParameter
    // when it holds no scalable font; families added earlier stay either way.
    Status AddFontFile(const std::filesystem::path& file);

    int GetFamilyCount() const { return static_cast<int>(families_.size()); }
    // Up to numSought families in the order they were first added; numFound receives how
    // many were copied.
    Status GetFamilies(int numSought, FontFamily* families, int* numFound) const;
    const std::vector<FontFamily>& Families() const { return families_; }

    // The family of that name (ignoring case), or an unavailable one.
    FontFamily Find(const std::wstring& name) const;

private:
    std::vector<FontFamily> families_;
};

class Font {
public:
    // emSize in unit (world, pixel, point, inch, document or millimetre; display is not
    // a font unit). A missing or unavailable family, or a size that is not a positive
    // number, gives a font that is not available, with its status.
    Font(const FontFamily* family, float emSize, int style = FontStyleRegular, Unit unit = UnitPoint);
    Font(const std::wstring& familyName, float emSize, int style = FontStyleRegular, Unit unit = UnitPoint);

    std::unique_ptr<Font> Clone() const { return std::make_unique<Font>(*this); }

    bool IsAvailable() const { return status_ == Ok; }
    Status GetLastStatus() const;

    Status GetFamily(FontFamily* family) const;
    const FontFamily& Family() const { return family_; }
    float GetSize() const { return emSize_; }
    int GetStyle() const { return style_; }
    Unit GetUnit() const { return unit_; }

    // Line spacing in the font's own unit.
    float GetLineSpacing() const;
    // Line spacing in pixels at a resolution.
    float GetHeight(float dpi) const;
    // Line spacing in the graphics' page units.
    float GetHeight(const Graphics* graphics) const;

    // The em size in world units of a drawing context.
    float EmSizeInWorld(const DrawContext& context) const;

private:
    FontFamily family_;
    float emSize_ = 0;
    int style_ = FontStyleRegular;
    Unit unit_ = UnitPoint;
    Status status_ = Ok;
    mutable Status lastStatus_ = Ok;
};

} // namespace gfx
