/*
 * Resolves font families through the shared font library, or through a private collection, and
 * reads their design figures per style from the shared family info. Fonts check their family, size
 * and unit once, at construction, and keep the result in status_. Each class's GetLastStatus
 * returns the last recorded error and then resets it to Ok. A private collection merges the faces
 * of every added file into families keyed by case-folded name. Em sizes are converted to world
 * units by way of inches, using the context's page unit, resolution and page scale.
 */
#include "platform/graphics/Font.h"

#include "base/TextConvert.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/text/FontLibrary.h"
#include "platform/graphics/text/TextEngine.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <limits>

namespace gfx {

namespace {

text::FontLibrary& Library() { return text::FontLibrary::Instance(); }

std::shared_ptr<const text::FamilyInfo> GenericInfo(text::GenericFamily kind) { return Library().Generic(kind); }

// Clamps before narrowing so out-of-range metrics saturate instead of wrapping: 70000 becomes
// 65535, not 4464, and a negative value becomes 0.
uint16_t ToDesignUnits(int value) {
    return static_cast<uint16_t>(std::clamp(value, 0, static_cast<int>(std::numeric_limits<uint16_t>::max())));
}

// A range test over the Unit enumerators from UnitWorld to UnitMillimeter, with UnitDisplay taken
// out.
bool IsFontUnit(Unit unit) { return unit >= UnitWorld && unit <= UnitMillimeter && unit != UnitDisplay; }

} // namespace

bool UseFontConfiguration(const std::filesystem::path& file) { return Library().UseConfigurationFile(file.string()); }

// ---- FontFamily ----

FontFamily::FontFamily() : lastStatus_(FontFamilyNotFound) {}

// Only the info_ of the family the collection finds is kept. name_ stays as the caller spelled it,
// even when the lookup fails.
FontFamily::FontFamily(const std::wstring& name, const PrivateFontCollection* collection) : name_(name) {
    info_ = collection != nullptr ? collection->Find(name).info_ : Library().FindFamily(name);
    if (!info_) lastStatus_ = FontFamilyNotFound;
}

// The name comes from the resolved family, so a generic family reports the family that actually
// serves it.
FontFamily::FontFamily(std::shared_ptr<const text::FamilyInfo> info) : info_(std::move(info)) {
    if (info_) {
        name_ = korvex::Utf8ToWide(info_->ResolvedName());
    } else {
        lastStatus_ = FontFamilyNotFound;
    }
}

// A function-local static is built once, on the first call, and each call returns the same
// pointer.
const FontFamily* FontFamily::GenericSansSerif() {
    static const FontFamily family(GenericInfo(text::GenericFamily::SansSerif));
    return &family;
}

const FontFamily* FontFamily::GenericSerif() {
    static const FontFamily family(GenericInfo(text::GenericFamily::Serif));
    return &family;
}

const FontFamily* FontFamily::GenericMonospace() {
    static const FontFamily family(GenericInfo(text::GenericFamily::Monospace));
    return &family;
}

std::vector<std::wstring> FontFamily::InstalledFamilyNames() { return Library().FamilyNames(); }

// Reading clears the status: a second call returns Ok until another failure records an error.
Status FontFamily::GetLastStatus() const {
    Status status = lastStatus_;
    lastStatus_ = Ok;
    return status;
}

// The library lock is held while the regular face is fetched and queried. Glyph index 0 means the
// face has no glyph for c.
bool FontFamily::HasGlyph(char32_t c) const {
    if (!info_) return false;
    text::FontLibrary& library = text::FontLibrary::Instance();
    const auto lock = library.Lock();
    text::FontFace* face = library.Face(*info_, FontStyleRegular);
    return face != nullptr && face->GlyphIndex(c) != 0;
}

Status FontFamily::GetFamilyName(std::wstring* name) const {
    if (name == nullptr) {
        lastStatus_ = InvalidParameter;
        return InvalidParameter;
    }
    *name = name_;
    return Ok;
}

namespace {

// With no info every figure stays zero. GetEmHeight then reports 0, and Font's callers test for
// that before dividing by the em height.
text::FaceMetrics MetricsOf(const std::shared_ptr<const text::FamilyInfo>& info, int style) {
    text::FaceMetrics m{};
    m.unitsPerEm = 0;
    if (info) text::DesignMetrics(*info, style, &m);
    return m;
}

} // namespace

uint16_t FontFamily::GetEmHeight(int style) const { return ToDesignUnits(MetricsOf(info_, style).unitsPerEm); }
uint16_t FontFamily::GetCellAscent(int style) const { return ToDesignUnits(MetricsOf(info_, style).winAscent); }
uint16_t FontFamily::GetCellDescent(int style) const { return ToDesignUnits(MetricsOf(info_, style).winDescent); }

uint16_t FontFamily::GetLineSpacing(int style) const {
    if (!info_) return 0;
    return ToDesignUnits(text::LineSpacing(MetricsOf(info_, style)));
}

// The assignment yields its value, so the error is both recorded and returned in one step.
Status FontFamily::GetTextMetric(int32_t logicalHeight, int style, TextMetric* metric) const {
    if (metric == nullptr) return lastStatus_ = InvalidParameter;
    if (!info_) return lastStatus_ = FontFamilyNotFound;
    const text::CellMetrics cell = text::CellMetricsForLogicalHeight(MetricsOf(info_, style), logicalHeight);
    metric->tmHeight = cell.height;
    metric->tmAscent = cell.ascent;
    metric->tmDescent = cell.descent;
    metric->tmInternalLeading = cell.internalLeading;
    metric->tmExternalLeading = cell.externalLeading;
    return Ok;
}

// ---- PrivateFontCollection ----

namespace {

// Lowers each wide character on its own with towlower, so two names compare equal regardless of
// the case of their letters.
std::wstring Folded(const std::wstring& name) {
    std::wstring folded = name;
    for (wchar_t& c : folded) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return folded;
}

} // namespace

// The error_code overload does not throw, so an unreadable path gives FileNotFound. If a family of
// the same name exists, its own faces plus the new face build a fresh info, which replaces the
// entry in place and keeps the first-added order.
Status PrivateFontCollection::AddFontFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return FileNotFound;
    std::vector<text::FontFace*> faces = Library().OpenFontFile(file.string());
    if (faces.empty()) return InvalidParameter;
    auto lock = Library().Lock();
    for (text::FontFace* face : faces) {
        const std::wstring name = korvex::Utf8ToWide(face->FamilyName());
        auto same = std::find_if(families_.begin(), families_.end(),
                                 [&](const FontFamily& f) { return Folded(f.name_) == Folded(name); });
        std::vector<text::FontFace*> members{face};
        if (same != families_.end()) {
            members = same->info_->OwnFaces();
            members.push_back(face);
        }
        FontFamily family(Library().PrivateFamily(name, std::move(members)));
        family.name_ = name;
        if (same != families_.end()) {
            *same = std::move(family);
        } else {
            families_.push_back(std::move(family));
        }
    }
    return Ok;
}

Status PrivateFontCollection::GetFamilies(int numSought, FontFamily* families, int* numFound) const {
    // numSought 0 with a null array is accepted and reports 0 found.
    if (numSought < 0 || (numSought > 0 && families == nullptr) || numFound == nullptr) return InvalidParameter;
    const int count = std::min(numSought, GetFamilyCount());
    for (int i = 0; i < count; ++i) families[i] = families_[static_cast<size_t>(i)];
    *numFound = count;
    return Ok;
}

// Returns a copy. On a miss it returns an empty family whose status is FontFamilyNotFound.
FontFamily PrivateFontCollection::Find(const std::wstring& name) const {
    for (const FontFamily& family : families_) {
        if (Folded(family.name_) == Folded(name)) return family;
    }
    return FontFamily();
}

// ---- Font ----

namespace {

Status CheckFont(const FontFamily* family, float emSize, Unit unit) {
    // !(emSize > 0) also rejects NaN, and isfinite rejects infinity. Parameter errors are reported
    // ahead of a missing family.
    if (family == nullptr || !IsFontUnit(unit) || !(emSize > 0) || !std::isfinite(emSize)) return InvalidParameter;
    return family->IsAvailable() ? Ok : FontFamilyNotFound;
}

} // namespace

Font::Font(const FontFamily* family, float emSize, int style, Unit unit)
    : emSize_(emSize), style_(style), unit_(unit), status_(CheckFont(family, emSize, unit)) {
    // The family is copied even when CheckFont failed, so Family() reflects what was asked for.
    if (family != nullptr) family_ = *family;
    lastStatus_ = status_;
}

Font::Font(const std::wstring& familyName, float emSize, int style, Unit unit)
    : family_(familyName), emSize_(emSize), style_(style), unit_(unit), status_(CheckFont(&family_, emSize, unit)) {
    lastStatus_ = status_;
}

Status Font::GetLastStatus() const {
    Status status = lastStatus_;
    lastStatus_ = Ok;
    return status;
}

Status Font::GetFamily(FontFamily* family) const {
    if (family == nullptr) return lastStatus_ = InvalidParameter;
    *family = family_;
    return Ok;
}

float Font::GetLineSpacing() const {
    const uint16_t em = family_.GetEmHeight(style_);
    if (em == 0) return 0;
    // Design units are scaled by the em size. For example, an emSize of 12 with a line spacing of
    // 2355 and an em of 2048 gives 12 * 2355 / 2048 ≈ 13.8.
    return emSize_ * static_cast<float>(family_.GetLineSpacing(style_)) / static_cast<float>(em);
}

float Font::GetHeight(float dpi) const {
    // World units have no fixed size: they count as pixels here.
    if (unit_ == UnitWorld || unit_ == UnitPixel) return GetLineSpacing();
    // Font units are converted to inches, then to pixels. For example, a 13.8pt spacing at 96 dpi
    // gives 13.8 * 96 / 72 = 18.4 pixels.
    return GetLineSpacing() * dpi / UnitsPerInch(unit_, dpi);
}

float Font::GetHeight(const Graphics* graphics) const {
    if (graphics == nullptr) return 0;
    const uint16_t em = family_.GetEmHeight(style_);
    if (em == 0) return 0;
    return EmSizeInWorld(graphics->Context()) * static_cast<float>(family_.GetLineSpacing(style_)) / static_cast<float>(em);
}

float Font::EmSizeInWorld(const DrawContext& context) const {
    if (unit_ == UnitWorld) return emSize_;
    // To inches, then to the page's units (page units are world units before the world
    // transform, divided by the page scale).
    const float inches = emSize_ / UnitsPerInch(unit_, context.dpiY);
    const float scale = context.pageScale > 0 ? context.pageScale : 1.0f;
    return inches * UnitsPerInch(context.pageUnit, context.dpiY) / scale;
}

} // namespace gfx
