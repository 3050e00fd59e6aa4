// The em size for a line height, checked against the figures fontTools reads from the
// font files.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/TextConvert.h"
#include "core/drawing/TextStyle.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/text/FontFace.h"
#include "platform/graphics/text/FontLibrary.h"
#include "platform/graphics/text/FontOracle.h"

using namespace korvex;

namespace {

gfx::text::testing::OracleReport OracleFor(const std::wstring& family, int style) {
    gfx::text::FontLibrary& library = gfx::text::FontLibrary::Instance();
    auto lock = library.Lock();
    const auto info = library.FindFamily(family);
    if (!info) return {};
    const gfx::text::FontFace* face = library.Face(*info, style);
    if (face == nullptr) return {};
    return gfx::text::testing::AskFontOracle(face->File(), face->Index());
}

} // namespace

// Line spacing is the OS/2 cell plus what the hhea line gap leaves beyond it, in design
// units; the em size is the line height scaled by units per em over that spacing.
TEST(EmSizeForLineHeight, ScalesByUnitsPerEmOverLineSpacing) {
    const struct {
        const wchar_t* face;
        int style;
        float lineHeight;
    } cases[] = {
        {L"Arial", gfx::FontStyleRegular, 318},
        {L"Arial", gfx::FontStyleBold, 423},
        {L"Times New Roman", gfx::FontStyleItalic, 600},
        {L"\u5B8B\u4F53", gfx::FontStyleRegular, 40},
    };
    for (const auto& c : cases) {
        const std::string what = WideToUtf8(c.face) + " style " + std::to_string(c.style);
        const auto o = OracleFor(c.face, c.style);
        ASSERT_TRUE(o.ok) << what;
        const double cell = o["winAscent"] + o["winDescent"];
        const double typographic = o["hheaAscender"] - o["hheaDescender"];
        const double spacing = cell + std::max(0.0, o["hheaLineGap"] - (cell - typographic));
        const gfx::FontFamily family(c.face);
        const std::optional<float> em = EmSizeForLineHeight(family, c.style, c.lineHeight);
        ASSERT_TRUE(em.has_value()) << what;
        EXPECT_NEAR(*em, c.lineHeight * o["unitsPerEm"] / spacing, 1e-3 * c.lineHeight) << what;
    }
}
