#pragma once
// The icon library: pictures in UserImages shown as 60 x 60 thumbnails and copied in from
// elsewhere, and the glyphs U+F000..U+F0FF of the icon fonts in SysFonts as outlines.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designer/dialogs/Feedback.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsPath.h"

namespace library {

inline constexpr int kTileSize = 60;
inline constexpr const wchar_t* kPictureCopyFailed = L"图片【%s】复制失败！";

// ".jpg", ".jpeg", ".png", ".bmp" or ".gif" in any case.
bool IsListedPicture(const std::wstring& fileName);

// The pictures of folder, sorted by name ignoring case.
std::vector<std::filesystem::path> ListPictures(const std::filesystem::path& folder);

// Where a picture of width x height goes in a tile: scaled by (larger side / 60), keeping
// its proportions, centred.
gfx::RectF ThumbnailPlacement(int width, int height);

// The picture of a file, or null when it cannot be read or decoded.
std::unique_ptr<gfx::Bitmap> LoadPicture(const std::filesystem::path& file);

// A white 60 x 60 tile with the picture placed in it; a plain white tile for null.
std::unique_ptr<gfx::Bitmap> MakeThumbnail(const gfx::Bitmap* picture);

// Copies each file into folder under a name not yet used there ("name (2).ext"), never
// over an existing file. A failure shows "图片【name】复制失败！". Returns how many copies
// succeeded.
int AddPictures(const std::vector<std::filesystem::path>& files, const std::filesystem::path& folder,
                dialogs::Feedback& feedback);

// One glyph of an icon font: its character code, its number in the list (1, 2, ...) and
// its outline fitted into 60 x 60 units from the top-left corner.
struct GlyphTile {
    char32_t code = 0;
    int number = 0;
    std::shared_ptr<const gfx::GraphicsPath> outline;
};

// The icon fonts ("*.ttf") of a folder.
class IconFonts {
public:
    // Files that cannot be added are passed over.
    void Load(const std::filesystem::path& folder);
    std::vector<std::wstring> FamilyNames() const;
    // The non-empty glyphs U+F000..U+F0FF of family index, em size 100.
    std::vector<GlyphTile> Glyphs(int family) const;

private:
    gfx::PrivateFontCollection fonts_;
};

// The outline of one character at em size 100 from the origin (empty when the font has no
// glyph for it).
gfx::GraphicsPath GlyphOutline(const gfx::FontFamily& family, char32_t code);
// The outline moved to the origin and scaled by 60 / (its larger side).
std::shared_ptr<gfx::GraphicsPath> FitIntoTile(const gfx::GraphicsPath& outline);
// A white 60 x 60 tile with the outline filled black.
std::unique_ptr<gfx::Bitmap> MakeGlyphTile(const gfx::GraphicsPath& fitted);

} // namespace library
