/*
 * Tests the icon library against independent references: picture files come from a python3 PIL
 * subprocess, the font's family and character set from fontconfig's fc-scan and fc-query, and
 * glyph shapes from FreeType's own rasteriser. The picture tests cover listing, placement
 * arithmetic, thumbnail pixels, decode failures, and copying under unique names, with messages
 * captured by a FeedbackRecorder. The font tests share IconFontsTest, which skips through
 * ZVK_ORACLE_MISSING when the fontconfig tools are absent and loads the folder holding kFontFile
 * before each test.
 */
#include "designer/library/IconLibrary.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "testsupport/Oracle.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"
#include "base/FileUtil.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/ImageCodecs.h"
#include "platform/graphics/Matrix.h"

namespace {
namespace fs = std::filesystem;
using namespace library;
using dialogstest::FeedbackRecorder;
using dialogstest::MessageEvent;

// ZVK_ICON_FONT_DIR comes from the build. The fixture loads this file's whole parent folder, so
// FamilyAndGlyphSetMatchFontconfig expects that folder to hold exactly one family.
const fs::path kFontFile = fs::path(ZVK_ICON_FONT_DIR) / "icons.ttf";

// A small picture file in a real format, written by python3-pil.
void WritePicture(const fs::path& file, int width, int height, const char* format) {
    // The path, width, height and format arrive through sys.argv, so file names are never spliced
    // into the Python source. Every pixel is (255,0,0), which the thumbnail test reads back as
    // 0xFFFF0000.
    const std::string script = "import sys\nfrom PIL import Image\nImage.new('RGB',(int(sys.argv[2]),int(sys.argv[3])),"
                               "(255,0,0)).save(sys.argv[1],sys.argv[4])\n";
    const auto result = testsupport::RunProgram(
        {"/usr/bin/python3", "-c", script, file.string(), std::to_string(width), std::to_string(height), format});
    // An ASSERT inside a void helper returns only from the helper, so a failed write shows up
    // again when the caller loads or lists the picture.
    ASSERT_EQ(result.exitStatus, 0) << result.err;
}

std::vector<std::wstring> Names(const std::vector<fs::path>& files) {
    std::vector<std::wstring> names;
    for (const fs::path& f : files) names.push_back(korvex::PathToWide(f.filename()));
    return names;
}

TEST(IconLibrary, ListsPictureFilesOnly) {
    testsupport::TempDir dir;
    for (const char* name : {"a.JPG", "b.gif", "c.txt", "d.Jpeg", "E.png", "f.bmp", "g.tif", "png"})
        std::ofstream(dir / name) << "x";
    fs::create_directories(dir / "h.png");
    // E.png sits between d and f, so the sort ignores case; a plain byte order would put it first.
    EXPECT_EQ(Names(ListPictures(dir.path())),
              (std::vector<std::wstring>{L"a.JPG", L"b.gif", L"d.Jpeg", L"E.png", L"f.bmp"}));
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(ListPictures(dir / "missing").empty());
}

TEST(IconLibrary, ThumbnailPlacementKeepsProportionsCentred) {
    struct Case {
        int w, h;
        float x, y, pw, ph;
    };
    // The scale is the larger side / 60. For 30 x 120 that is 2, giving 15 x 60 with x = (60 - 15)
    // / 2 = 22.5. For 10 x 10 it is 1/6, so small pictures are enlarged to 60. For 1 x 3 it is
    // 0.05, giving 20 x 60 at x 20.
    for (const Case& c : std::vector<Case>{{30, 120, 22.5f, 0, 15, 60},
                                           {120, 30, 0, 22.5f, 60, 15},
                                           {10, 10, 0, 0, 60, 60},
                                           {600, 600, 0, 0, 60, 60},
                                           {1, 3, 20, 0, 20, 60}}) {
        const gfx::RectF r = ThumbnailPlacement(c.w, c.h);
        EXPECT_FLOAT_EQ(r.X, c.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.Y, c.y);
        EXPECT_FLOAT_EQ(r.Width, c.pw);
        EXPECT_FLOAT_EQ(r.Height, c.ph);
    }
}

TEST(IconLibrary, ThumbnailDrawsThePictureCentredOnWhite) {
    testsupport::TempDir dir;
    WritePicture(dir / "tall.png", 30, 120, "PNG");
    const std::unique_ptr<gfx::Bitmap> picture = LoadPicture(dir / "tall.png");
    ASSERT_NE(picture, nullptr);
    const std::unique_ptr<gfx::Bitmap> tile = MakeThumbnail(picture.get());
    ASSERT_EQ(tile->GetWidth(), 60);
    gfx::Color c;
    // The 30 x 120 picture covers x 22.5 to 37.5 over the full height. The red points lie well
    // inside that band and the white ones well outside it, which keeps clear of the blended edge
    // columns 22 and 37.
    for (auto [x, y, red] : std::vector<std::tuple<int, int, bool>>{{30, 30, true}, {24, 2, true}, {35, 57, true},
                                                                     {20, 30, false}, {39, 30, false}, {5, 5, false}}) {
        tile->GetPixel(x, y, &c);
        EXPECT_EQ(c.GetValue(), red ? 0xFFFF0000u : 0xFFFFFFFFu) << x << "," << y;
    }
    // Nothing to draw: a plain white tile.
    MakeThumbnail(nullptr)->GetPixel(30, 30, &c);
    EXPECT_EQ(c.GetValue(), 0xFFFFFFFFu);
}

TEST(IconLibrary, PicturesThatCannotBeDecodedGiveNothing) {
    testsupport::TempDir dir;
    std::ofstream(dir / "bad.png") << "not a picture";
    EXPECT_EQ(LoadPicture(dir / "bad.png"), nullptr);
    EXPECT_EQ(LoadPicture(dir / "missing.png"), nullptr);
    // A folder passed as the file also gives null.
    EXPECT_EQ(LoadPicture(dir.path()), nullptr);
}

TEST(IconLibrary, AddPicturesCopiesUnderUniqueNames) {
    testsupport::TempDir dir;
    const fs::path images = dir / "UserImages";
    fs::create_directories(images);
    fs::create_directories(dir / "src");
    WritePicture(images / "logo.png", 4, 4, "PNG");
    WritePicture(dir / "src" / "logo.png", 8, 8, "PNG");
    WritePicture(dir / "src" / "anim.GIF", 8, 8, "GIF");
    FeedbackRecorder feedback;
    // logo.png clashes with the existing 4 x 4 file, anim.GIF is new, and gone.png does not exist.
    // Only gone.png fails, and its bare file name fills the message, so the count is 2.
    const int copied = AddPictures({dir / "src" / "logo.png", dir / "src" / "anim.GIF", dir / "src" / "gone.png"},
                                   images, feedback);
    EXPECT_EQ(copied, 2);
    EXPECT_EQ(feedback.events, (std::vector{MessageEvent(L"图片【gone.png】复制失败！")}));
    // The existing logo.png keeps width 4, and the incoming 8 x 8 copy lands as "logo (2).png".
    EXPECT_EQ(Names(ListPictures(images)), (std::vector<std::wstring>{L"anim.GIF", L"logo (2).png", L"logo.png"}));
    EXPECT_EQ(LoadPicture(images / "logo.png")->GetWidth(), 4);
    EXPECT_EQ(LoadPicture(images / "logo (2).png")->GetWidth(), 8);
    EXPECT_NE(LoadPicture(images / "anim.GIF"), nullptr);
    // A folder that is not there: the copy message, nothing written.
    EXPECT_EQ(AddPictures({dir / "src" / "logo.png"}, dir / "nowhere", feedback), 0);
    // A destination folder that does not exist is not created: nothing is copied, the count is 0,
    // and the source's file name is reported.
    EXPECT_EQ(feedback.events.back(), MessageEvent(L"图片【logo.png】复制失败！"));
}

// This returns an empty string when the program could not start or exited non-zero. An empty
// family then fails the ASSERT_FALSE below, and an empty charset gives an empty set.
std::string RunTool(const std::vector<std::string>& argv) {
    const auto result = testsupport::RunProgram(argv);
    return result.started && result.exitStatus == 0 ? result.out : std::string();
}

// The code points fontconfig finds in the font, within U+F000..U+F0FF.
std::set<char32_t> FontconfigCharset() {
    std::set<char32_t> codes;
    // Each whitespace-separated token is read as one hexadecimal code or a "first-last" range. For
    // example, "f001-f003 f0a0" yields F001, F002, F003 and F0A0.
    std::istringstream ranges(RunTool({"/usr/bin/fc-query", "--format", "%{charset}", kFontFile.string()}));
    std::string range;
    while (ranges >> range) {
        const size_t dash = range.find('-');
        const char32_t first = static_cast<char32_t>(std::stoul(range.substr(0, dash), nullptr, 16));
        const char32_t last =
            dash == std::string::npos ? first : static_cast<char32_t>(std::stoul(range.substr(dash + 1), nullptr, 16));
        // Codes outside U+F000..U+F0FF are dropped, because Glyphs only scans that block.
        for (char32_t c = first; c <= last; ++c)
            if (c >= 0xF000 && c <= 0xF0FF) codes.insert(c);
    }
    return codes;
}

class IconFontsTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/fc-query") || !fs::exists("/usr/bin/fc-scan"))
            ZVK_ORACLE_MISSING("fc-query and fc-scan are not installed");
        ASSERT_TRUE(fs::exists(kFontFile));
        fonts.Load(kFontFile.parent_path());
    }
    IconFonts fonts;
};

TEST_F(IconFontsTest, FamilyAndGlyphSetMatchFontconfig) {
    std::string family = RunTool({"/usr/bin/fc-scan", "--format", "%{family}", kFontFile.string()});
    // fc-scan may print several comma-separated family names; only the first is compared.
    family = family.substr(0, family.find(','));
    ASSERT_FALSE(family.empty());
    ASSERT_EQ(fonts.FamilyNames().size(), 1u);
    EXPECT_EQ(fonts.FamilyNames()[0], korvex::PathToWide(family));

    const std::vector<GlyphTile> glyphs = fonts.Glyphs(0);
    std::set<char32_t> codes;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        codes.insert(glyphs[i].code);
        // Numbers run 1, 2, 3, ... in list order with no gaps.
        EXPECT_EQ(glyphs[i].number, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(codes, FontconfigCharset());
    // A family index past the end gives an empty list.
    EXPECT_TRUE(fonts.Glyphs(1).empty());
}

TEST(IconFonts, MissingOrEmptyFolderHasNoFamilies) {
    testsupport::TempDir dir;
    // A file that is not a font is passed over instead of failing the load, and a missing folder
    // likewise leaves no families.
    std::ofstream(dir / "broken.ttf") << "not a font";
    IconFonts fonts;
    fonts.Load(dir.path());
    EXPECT_TRUE(fonts.FamilyNames().empty());
    EXPECT_TRUE(fonts.Glyphs(0).empty());
    fonts.Load(dir / "missing");
    EXPECT_TRUE(fonts.FamilyNames().empty());
}

// Our fitted outline filled in a 128 x 128 box against FreeType's own rendering of the
// glyph fitted into the same box (twice the tile, so that edges falling on half a pixel
// weigh less).
constexpr int kBox = 128;
// kInset 4 and kFit 120 put the glyph's larger side from pixel 4 to 124, leaving a 4-pixel margin
// inside the 128 box.
constexpr int kInset = 4;
constexpr float kFit = 120.0f;

std::vector<bool> OurCoverage(const gfx::GraphicsPath& fitted) {
    gfx::Bitmap bitmap(kBox, kBox);
    gfx::Graphics g(&bitmap);
    g.Clear(gfx::Color(gfx::Color::White));
    g.SetSmoothingMode(gfx::SmoothingModeAntiAlias);
    // Pixel (x, y) covers [x, x + 1] x [y, y + 1], as in FreeType's bitmaps.
    g.SetPixelOffsetMode(gfx::PixelOffsetModeHalf);
    // Both sides are placed by their exact bounds (a flattened outline has no control
    // points standing out of it), so only the shapes are compared.
    gfx::GraphicsPath moved(fitted);
    // Flattening with tolerance 0.05 turns curves into short lines, so GetBounds gives the tight
    // box rather than one widened by control points.
    moved.Flatten(nullptr, 0.05f);
    gfx::RectF bounds;
    moved.GetBounds(&bounds);
    // The three steps move the bounds' corner to the origin, scale, then inset. For example,
    // bounds 0,0,60,40 give scale 2, so the shape spans x 4..124 and y 4..84.
    const float scale = kFit / std::max(bounds.Width, bounds.Height);
    gfx::Matrix shift;
    shift.Translate(kInset, kInset);
    shift.Scale(scale, scale);
    shift.Translate(-bounds.X, -bounds.Y);
    moved.Transform(&shift);
    gfx::SolidBrush black(gfx::Color(gfx::Color::Black));
    g.FillPath(&black, &moved);
    std::vector<bool> ink(kBox * kBox);
    for (int y = 0; y < kBox; ++y)
        for (int x = 0; x < kBox; ++x) {
            gfx::Color c;
            bitmap.GetPixel(x, y, &c);
            // With anti-aliasing, a red value under 128 means the pixel is at least about half
            // black. This is the same cut as the FreeType side, so the two masks are comparable.
            ink[static_cast<size_t>(y * kBox + x)] = c.GetR() < 128;
        }
    return ink;
}

std::vector<bool> FreeTypeCoverage(FT_Library library, FT_Face face, char32_t code) {
    std::vector<bool> ink(kBox * kBox);
    // Unhinted loading without embedded bitmaps yields the font's raw outline. If the load fails,
    // the mask stays empty and the overlap ratio below drops.
    if (FT_Load_Char(face, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return ink;
    FT_Outline& outline = face->glyph->outline;
    FT_BBox box;
    FT_Outline_Get_BBox(&outline, &box);
    // FreeType coordinates are 26.6 fixed point, hence the division by 64. FT_Matrix entries are
    // 16.16, hence the factor 65536.
    const double w = (box.xMax - box.xMin) / 64.0;
    const double h = (box.yMax - box.yMin) / 64.0;
    const double scale = kFit / std::max(w, h);
    FT_Outline_Translate(&outline, -box.xMin, -box.yMin);
    FT_Matrix m{static_cast<FT_Fixed>(scale * 65536), 0, 0, static_cast<FT_Fixed>(scale * 65536)};
    FT_Outline_Transform(&outline, &m);
    // FreeType's rows run downwards from y = kBox; the glyph's top goes to kInset below it.
    FT_Outline_Translate(&outline, kInset * 64, static_cast<FT_Pos>((kBox - kInset - h * scale) * 64));
    std::vector<unsigned char> gray(kBox * kBox);
    FT_Bitmap bitmap{};
    bitmap.rows = kBox;
    bitmap.width = kBox;
    bitmap.pitch = kBox;
    bitmap.buffer = gray.data();
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    FT_Outline_Get_Bitmap(library, &outline, &bitmap);
    // The same 128 threshold as OurCoverage.
    for (size_t i = 0; i < gray.size(); ++i) ink[i] = gray[i] >= 128;
    return ink;
}

TEST_F(IconFontsTest, GlyphOutlinesMatchFreeTypesRendering) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, kFontFile.c_str(), 0, &face), 0);
    // 100 points at 72 dpi make 100 pixels per em, matching the em size 100 used by Glyphs. Both
    // sides are refitted to their bounds anyway.
    FT_Set_Char_Size(face, 100 * 64, 100 * 64, 72, 72);
    const std::vector<GlyphTile> glyphs = fonts.Glyphs(0);
    ASSERT_FALSE(glyphs.empty());
    for (const GlyphTile& glyph : glyphs) {
        const std::vector<bool> ours = OurCoverage(*glyph.outline);
        const std::vector<bool> theirs = FreeTypeCoverage(library, face, glyph.code);
        // both / either is intersection over union of the two ink masks; the test requires at
        // least 0.97.
        int both = 0, either = 0;
        for (size_t i = 0; i < ours.size(); ++i) {
            both += ours[i] && theirs[i];
            either += ours[i] || theirs[i];
        }
        // Guards the division below: a glyph that draws nothing on either side would otherwise
        // divide by zero.
        ASSERT_GT(either, 0);
        // The tile outline starts at the top-left corner and its larger side is 60.
        gfx::RectF fittedBounds;
        glyph.outline->GetBounds(&fittedBounds);
        EXPECT_NEAR(fittedBounds.X, 0, 1e-3);
        EXPECT_NEAR(fittedBounds.Y, 0, 1e-3);
        EXPECT_NEAR(std::max(fittedBounds.Width, fittedBounds.Height), 60, 1e-3);
        EXPECT_GE(static_cast<double>(both) / either, 0.97) << std::hex << "U+" << static_cast<unsigned>(glyph.code);
    }
    // The tile shows the glyph in black on white.
    const std::unique_ptr<gfx::Bitmap> tile = MakeGlyphTile(*glyphs[0].outline);
    // Only the tile's size is checked here.
    EXPECT_EQ(tile->GetWidth(), 60);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

} // namespace
