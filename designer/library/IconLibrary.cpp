/*
 * Turns pictures and icon-font glyphs into square tiles of kTileSize pixels for the library. For
 * pictures, it lists image files in a folder by extension and loads one within byte and pixel
 * limits. It then scales the picture into a centred thumbnail, and separately copies chosen files
 * into a folder under unique names. IconFonts loads a folder's .ttf files into a private
 * collection; for a chosen family, each glyph in codes 0xF000 to 0xF0FF becomes an outline through
 * GlyphOutline and is scaled by FitIntoTile, and MakeGlyphTile renders a fitted outline black on
 * white. Filesystem calls report through error codes, so a missing folder gives empty results.
 */
#include "designer/library/IconLibrary.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/FileUtil.h"
#include "base/TextCase.h"
#include "designer/library/LabelTree.h"
#include "designer/library/LibraryNames.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Matrix.h"
#include "platform/graphics/StringFormat.h"

namespace library {
namespace fs = std::filesystem;

namespace {

// Pictures larger than this are not decoded for a thumbnail or a drop.
constexpr int64_t kMaxPicturePixels = int64_t(1) << 26;
// Picture files larger than this are not read.
constexpr uintmax_t kMaxPictureBytes = uintmax_t(64) << 20;

} // namespace

// Only the suffix is compared, ignoring case, so photo.PNG matches and a name without the dot does
// not.
bool IsListedPicture(const std::wstring& fileName) {
    for (const wchar_t* extension : {L".jpg", L".jpeg", L".png", L".bmp", L".gif"})
        if (korvex::EndsWithNoCase(fileName.c_str(), extension)) return true;
    return false;
}

std::vector<fs::path> ListPictures(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // A missing folder or a path to a file gives an empty list; an iterator error ends the walk
    // but keeps the files already found.
    if (!fs::is_directory(folder, error)) return files;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        // An entry whose type cannot be read reports not-a-directory and goes on to the extension
        // check.
        if (it->is_directory(typeError)) continue;
        if (IsListedPicture(korvex::PathToWide(it->path().filename()))) files.push_back(it->path());
    }
    // Sorting by file name ignoring case gives the same order whatever order the directory returns
    // entries in.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return LessIgnoringCase(korvex::PathToWide(a.filename()), korvex::PathToWide(b.filename()));
    });
    return files;
}

gfx::RectF ThumbnailPlacement(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    // The longer side becomes exactly kTileSize and the other keeps its proportion before
    // centring; with a tile of 64, a 200 by 100 picture gives factor 3.125, size 64 by 32, placed
    // at (0, 16). Small pictures are scaled up the same way.
    const float factor = static_cast<float>(std::max(width, height)) / kTileSize;
    const float w = width / factor;
    const float h = height / factor;
    return gfx::RectF((kTileSize - w) / 2, (kTileSize - h) / 2, w, h);
}

std::unique_ptr<gfx::Bitmap> LoadPicture(const fs::path& file) {
    std::error_code error;
    // Non-files, files over kMaxPictureBytes and failed queries are all turned away before any
    // byte is read.
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) > kMaxPictureBytes || error) return nullptr;
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A read that stopped before end of file gives no picture rather than one decoded from
    // truncated bytes.
    if (!in.good() && !in.eof()) return nullptr;
    std::unique_ptr<gfx::Bitmap> picture = gfx::Bitmap::FromMemory(bytes.data(), bytes.size(), kMaxPicturePixels);
    // A null bitmap, a bad status and a zero width all give nullptr, so callers check for one
    // failure case only.
    if (!picture || picture->GetLastStatus() != gfx::Ok || picture->GetWidth() <= 0) return nullptr;
    return picture;
}

std::unique_ptr<gfx::Bitmap> MakeThumbnail(const gfx::Bitmap* picture) {
    // With a null picture the tile is still made, left blank white.
    auto tile = std::make_unique<gfx::Bitmap>(kTileSize, kTileSize, gfx::PixelFormat32bppARGB);
    gfx::Graphics g(tile.get());
    g.Clear(gfx::Color(gfx::Color::White));
    if (picture) {
        g.SetInterpolationMode(gfx::InterpolationModeHighQuality);
        g.DrawImage(picture, ThumbnailPlacement(picture->GetWidth(), picture->GetHeight()));
    }
    return tile;
}

int AddPictures(const std::vector<fs::path>& files, const fs::path& folder, dialogs::Feedback& feedback) {
    int copied = 0;
    for (const fs::path& file : files) {
        const std::wstring fileName = korvex::PathToWide(file.filename());
        std::wstring message = kPictureCopyFailed;
        // The first %s in kPictureCopyFailed is replaced by this file's name, so each failure
        // names its own file.
        message.replace(message.find(L"%s"), 2, fileName);
        const std::wstring target = UniqueFileName(folder, fileName);
        std::error_code error;
        // An empty name from UniqueFileName counts as a failure just like a failed copy;
        // copy_options::none also fails when the target already exists.
        if (target.empty() ||
            !fs::copy_file(file, folder / korvex::WideToPath(target), fs::copy_options::none, error) || error) {
            // Each failure is reported on its own and the loop goes on, so the return counts only
            // files that were copied.
            dialogs::ShowMessage(feedback, message);
            continue;
        }
        ++copied;
    }
    return copied;
}

void IconFonts::Load(const fs::path& folder) {
    // Resetting first means a second Load drops the earlier folder's fonts, even when the new
    // folder turns out to be missing.
    fonts_ = gfx::PrivateFontCollection();
    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_directory(typeError)) continue;
        if (korvex::EndsWithNoCase(korvex::PathToWide(it->path().filename()).c_str(), L".ttf"))
            files.push_back(it->path());
    }
    // Files are added in sorted path order, so the family order does not depend on directory
    // order.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) fonts_.AddFontFile(file);
}

std::vector<std::wstring> IconFonts::FamilyNames() const {
    std::vector<std::wstring> names;
    for (const gfx::FontFamily& family : fonts_.Families()) names.push_back(family.GetFamilyName());
    return names;
}

std::vector<GlyphTile> IconFonts::Glyphs(int family) const {
    std::vector<GlyphTile> tiles;
    // An out-of-range family index gives an empty list instead of reading past the families.
    if (family < 0 || family >= fonts_.GetFamilyCount()) return tiles;
    const gfx::FontFamily& chosen = fonts_.Families()[static_cast<size_t>(family)];
    // number counts only glyphs that produce a tile, starting at 1, so skipped codes leave no
    // gaps.
    int number = 1;
    for (char32_t code = 0xF000; code <= 0xF0FF; ++code) {
        // A code the font lacks would be drawn by another font or as a missing-glyph box.
        if (!chosen.HasGlyph(code)) continue;
        const gfx::GraphicsPath outline = GlyphOutline(chosen, code);
        std::shared_ptr<gfx::GraphicsPath> fitted = FitIntoTile(outline);
        if (!fitted) continue;
        tiles.push_back({code, number++, std::move(fitted)});
    }
    return tiles;
}

gfx::GraphicsPath GlyphOutline(const gfx::FontFamily& family, char32_t code) {
    gfx::GraphicsPath path;
    // The code is narrowed to one wchar_t; codes in the range Glyphs searches fit in 16 bits.
    const std::wstring text(1, static_cast<wchar_t>(code));
    // The size of 100 does not affect the tile, since FitIntoTile rescales the outline to the tile
    // anyway.
    path.AddString(text, family, gfx::FontStyleRegular, 100.0f, gfx::PointF(0, 0), gfx::StringFormat::GenericTypographic());
    return path;
}

std::shared_ptr<gfx::GraphicsPath> FitIntoTile(const gfx::GraphicsPath& outline) {
    if (outline.GetPointCount() == 0) return nullptr;
    gfx::RectF bounds;
    outline.GetBounds(&bounds);
    // Written as a negated test so NaN sizes are rejected too; an outline with no width or no
    // height gets no tile.
    if (!(bounds.Width > 0 && bounds.Height > 0)) return nullptr;
    // The longer side of the bounds sets one uniform scale; bounds of 50 by 80 with a tile of 64
    // give a scale of 0.8.
    const float scale = kTileSize / std::max(bounds.Width, bounds.Height);
    // Transforms a copy, so the caller's outline stays unchanged.
    auto fitted = std::make_shared<gfx::GraphicsPath>(outline);
    gfx::Matrix matrix;
    matrix.Scale(scale, scale);
    matrix.Translate(-bounds.X, -bounds.Y);
    fitted->Transform(&matrix);
    return fitted;
}

std::unique_ptr<gfx::Bitmap> MakeGlyphTile(const gfx::GraphicsPath& fitted) {
    auto tile = std::make_unique<gfx::Bitmap>(kTileSize, kTileSize, gfx::PixelFormat32bppARGB);
    gfx::Graphics g(tile.get());
    g.Clear(gfx::Color(gfx::Color::White));
    // High-quality smoothing antialiases the edges of the filled glyph.
    g.SetSmoothingMode(gfx::SmoothingModeHighQuality);
    gfx::SolidBrush black(gfx::Color(gfx::Color::Black));
    g.FillPath(&black, &fitted);
    return tile;
}

} // namespace library
