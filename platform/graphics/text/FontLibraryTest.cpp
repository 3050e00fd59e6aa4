#include "platform/graphics/text/FontLibrary.h"

#include "platform/graphics/text/testing/FontOracle.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace gfx::text {
namespace {

FontLibrary& Library() { return FontLibrary::Instance(); }

TEST(FontLibrary, ResolvesTheFacesLabelsName) {
    const struct {
        std::wstring name;
        std::string resolved;
    } cases[] = {
        {L"Arial", "Liberation Sans"},
        {L"arial", "Liberation Sans"},          // names ignore case
        {L"Times New Roman", "Liberation Serif"},
        {L"Courier New", "Liberation Mono"},
        {L"宋体", "AR PL UMing CN"},
        {L"SimSun", "AR PL UMing CN"},
        {L"新宋体", "AR PL UMing CN"},
        {L"Liberation Sans", "Liberation Sans"}, // installed names stand for themselves
        {L"LiberationSans", "Liberation Sans"},  // and ignore blanks as the configuration does
    };
    for (const auto& c : cases) {
        auto family = Library().FindFamily(c.name);
        ASSERT_TRUE(family) << c.resolved;
        EXPECT_EQ(family->ResolvedName(), c.resolved);
    }
}

TEST(FontLibrary, UnknownNamesAreNotInstalled) {
    for (const std::wstring name : {L"No Such Face 12345", L"", L" ", L"Arial\x01"}) {
        EXPECT_FALSE(Library().FindFamily(name)) << name.size();
    }
}

TEST(FontLibrary, GenericFamiliesResolve) {
    EXPECT_EQ(Library().Generic(GenericFamily::SansSerif)->ResolvedName(), "Liberation Sans");
    EXPECT_EQ(Library().Generic(GenericFamily::Serif)->ResolvedName(), "Liberation Serif");
    EXPECT_EQ(Library().Generic(GenericFamily::Monospace)->ResolvedName(), "Liberation Mono");
}

TEST(FontLibrary, PicksRealStyledFacesAndSynthesisesMissingOnes) {
    auto lock = Library().Lock();
    auto sans = Library().FindFamily(L"Arial");
    auto song = Library().FindFamily(L"宋体");
    ASSERT_TRUE(sans && song);
    const struct {
        const FamilyInfo* family;
        int style;
        const char* fileEnd;
        bool syntheticBold, syntheticItalic;
    } cases[] = {
        {sans.get(), 0, "LiberationSans-Regular.ttf", false, false},
        {sans.get(), kStyleBold, "LiberationSans-Bold.ttf", false, false},
        {sans.get(), kStyleItalic, "LiberationSans-Italic.ttf", false, false},
        {sans.get(), kStyleBold | kStyleItalic, "LiberationSans-BoldItalic.ttf", false, false},
        {song.get(), 0, "uming.ttc", false, false},
        {song.get(), kStyleBold, "uming.ttc", true, false},
        {song.get(), kStyleBold | kStyleItalic, "uming.ttc", true, true},
    };
    for (const auto& c : cases) {
        FontFace* face = Library().Face(*c.family, c.style);
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->File().ends_with(c.fileEnd)) << face->File();
        EXPECT_EQ(face->Synthesised().bold, c.syntheticBold) << face->File() << " " << c.style;
        EXPECT_EQ(face->Synthesised().italic, c.syntheticItalic) << face->File() << " " << c.style;
    }
}

TEST(FontLibrary, FaceMetricsMatchTheFontTables) {
    auto lock = Library().Lock();
    for (const std::wstring name : {L"Arial", L"Times New Roman", L"Courier New", L"宋体"}) {
        for (int style : {0, kStyleBold}) {
            FontFace* face = Library().Face(*Library().FindFamily(name), style);
            ASSERT_NE(face, nullptr);
            const texttest::OracleReport oracle = texttest::AskFontOracle(face->File(), face->Index());
            ASSERT_TRUE(oracle.ok) << face->File();
            EXPECT_EQ(face->FamilyName(), oracle.family);
            const FaceMetrics& m = face->Metrics();
            EXPECT_EQ(m.unitsPerEm, oracle["unitsPerEm"]) << face->File();
            EXPECT_EQ(m.winAscent, oracle["winAscent"]) << face->File();
            EXPECT_EQ(m.winDescent, oracle["winDescent"]) << face->File();
            EXPECT_EQ(m.hheaAscender, oracle["hheaAscender"]) << face->File();
            EXPECT_EQ(m.hheaDescender, oracle["hheaDescender"]) << face->File();
            EXPECT_EQ(m.hheaLineGap, oracle["hheaLineGap"]) << face->File();
            EXPECT_EQ(m.underlinePosition, oracle["underlinePosition"]) << face->File();
            EXPECT_EQ(m.underlineThickness, oracle["underlineThickness"]) << face->File();
            EXPECT_EQ(m.strikeoutPosition, oracle["strikeoutPosition"]) << face->File();
            EXPECT_EQ(m.strikeoutSize, oracle["strikeoutSize"]) << face->File();
        }
    }
}

TEST(FontLibrary, FallsBackToAFaceThatHasTheCharacter) {
    auto lock = Library().Lock();
    auto sans = Library().FindFamily(L"Arial");
    ASSERT_TRUE(sans);
    FontFace* latin = Library().FaceForChar(*sans, 0, U'A');
    FontFace* han = Library().FaceForChar(*sans, 0, U'中');
    ASSERT_NE(latin, nullptr);
    ASSERT_NE(han, nullptr);
    EXPECT_EQ(latin->FamilyName(), "Liberation Sans");
    EXPECT_EQ(han->FamilyName(), "AR PL UMing CN");
    EXPECT_NE(han->GlyphIndex(U'中'), 0u);
    // A character no installed face has: nothing to fall back to.
    EXPECT_EQ(Library().FaceForChar(*sans, 0, 0x10FFFD), nullptr);
}

TEST(FontLibrary, ListsInstalledFamilies) {
    const std::vector<std::wstring> names = Library().FamilyNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    for (const wchar_t* expected : {L"Liberation Sans", L"Liberation Serif", L"AR PL UMing CN"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    }
}

TEST(FontLibrary, RefusesAConfigurationThatCannotBeLoaded) {
    EXPECT_FALSE(Library().UseConfigurationFile("/nonexistent/fonts.conf"));
    // The configuration in use stays.
    EXPECT_TRUE(Library().FindFamily(L"Arial"));
}

TEST(FontLibrary, SwitchesToAnotherConfiguration) {
    testsupport::TempDir dir;
    // Only the Liberation faces and no aliases: "Arial" is then not installed.
    testsupport::WriteFile(dir / "fonts.conf",
                           "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                           "<dir>/usr/share/fonts/truetype/liberation</dir>\n"
                           "<cachedir>" + (dir / "cache").string() + "</cachedir>\n</fontconfig>\n");
    ASSERT_TRUE(Library().UseConfigurationFile((dir / "fonts.conf").string()));
    EXPECT_FALSE(Library().FindFamily(L"Arial"));
    EXPECT_FALSE(Library().FindFamily(L"宋体"));
    EXPECT_TRUE(Library().FindFamily(L"Liberation Serif"));

    const char* shipped = std::getenv("FONTCONFIG_FILE");
    ASSERT_NE(shipped, nullptr);
    ASSERT_TRUE(Library().UseConfigurationFile(shipped));
    EXPECT_TRUE(Library().FindFamily(L"Arial"));
}

} // namespace
} // namespace gfx::text
