// The version texts, the welcome lines, the About page and the options form.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "designer/app/AboutInfo.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace app {
namespace {

// The build's own version comes from the ZVK_TEST_PROJECT_VERSION value, converted from UTF-8, so
// the About text has to wrap whatever version the build was made as in the same way as the fixed
// version {3, 6, 101}.
TEST(AboutInfo, VersionTextsFollowTheBuildsProjectVersion) {
    const std::wstring project = korvex::Utf8ToWide(ZVK_TEST_PROJECT_VERSION);
    EXPECT_EQ(AboutVersionText(BuildVersion()), L"栎印通 V" + project + L" 版");
    EXPECT_EQ(AboutVersionText({3, 6, 101}), L"栎印通 V3.6.101 版");
    // Exactly four welcome lines are expected. The first three start at x 30 and lie at y 373, 393
    // and 423, and the fourth is centred at y 455.
    const auto lines = WelcomeLines({3, 6, 101}, 2026);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, L"栎印通（版本V3.6 Build 101）");
    EXPECT_EQ(std::make_pair(lines[0].x, lines[0].y), std::make_pair(30, 373));
    EXPECT_EQ(std::make_pair(lines[1].x, lines[1].y), std::make_pair(30, 393));
    EXPECT_EQ(std::make_pair(lines[2].x, lines[2].y), std::make_pair(30, 423));
    // Both windows carry the same rights notice.
    EXPECT_EQ(lines[2].text, RightsLine(2026));
    EXPECT_EQ(RightsLine(2026), L"版权所有 © 2013-2026 栎印通开发组");
    // The About page is UTF-8, so the wide rights line is converted before it is searched for.
    EXPECT_NE(AboutPage(AboutVersionText({3, 6, 101}), 2026).find(korvex::WideToUtf8(RightsLine(2026))),
              std::string::npos);
    EXPECT_TRUE(lines[3].centred);
    EXPECT_EQ(lines[3].y, 455);
}

TEST(AboutInfo, PageCarriesTheVersionEscapedBothLinksAndBothPictures) {
    const std::string page = AboutPage(L"栎印通 V1.2.3 版", 2026);
    EXPECT_NE(page.find(">栎印通 V1.2.3 版</b></p>"), std::string::npos);
    EXPECT_NE(page.find("href=\"zvk:ok\""), std::string::npos);
    EXPECT_NE(page.find("href=\"zvk:close\""), std::string::npos);
    EXPECT_NE(page.find("确定"), std::string::npos);
    EXPECT_NE(page.find("src=\"memory:" + std::string(kAboutLogoName) + "\""), std::string::npos);
    EXPECT_NE(page.find("src=\"memory:" + std::string(kAboutCloseName) + "\""), std::string::npos);
    // Markup in the version text may appear only escaped, so it can never become tags of the page.
    const std::string hostile = AboutPage(L"<script>x</script>", 2026);
    EXPECT_EQ(hostile.find("<script>"), std::string::npos);
    EXPECT_NE(hostile.find("&lt;script&gt;"), std::string::npos);
}

// A fresh temporary folder holds no settings file yet, so Load has to give the defaults: auto-save
// on, 3 minutes, no upgrade check.
TEST(SetupFormTest, LoadsShowsAndStoresTheOptions) {
    testsupport::TempDir dir;
    const auto path = dir / "zvklocal.ini";
    SetupForm form(korvex::PathToWide(path));
    form.Load();
    EXPECT_TRUE(form.autoSave);
    EXPECT_EQ(form.minutes, 3);
    EXPECT_FALSE(form.checkUpgrade);
    // SetMinutes keeps the value within 1-10000: 0 and -3 become 1, 99999 becomes 10000, and 7 and
    // 10000 stay as typed.
    for (const auto& [typed, kept] : {std::pair{0L, 1}, {7L, 7}, {10000L, 10000}, {99999L, 10000}, {-3L, 1}}) {
        form.SetMinutes(typed);
        EXPECT_EQ(form.minutes, kept) << typed;
    }
    form.SetMinutes(7);
    form.autoSave = false;
    form.checkUpgrade = true;
    ASSERT_TRUE(form.Accept());
    // Python's configparser reads the file back, with optionxform=str so the keys keep their case.
    // The flags have to be stored as 0 and 1 under the DEFAULT section.
    const auto read = testsupport::RunProgram(
        {"python3", "-c",
         "import configparser,sys\nc=configparser.RawConfigParser()\nc.optionxform=str\nc.read(sys.argv[1])\n"
         "print(dict(c['DEFAULT']))",
         path.string()});
    ASSERT_TRUE(read.Succeeded()) << read.Describe();
    EXPECT_EQ(read.out, "{'AutoSave': '0', 'AutoSaveTime': '7', 'CheckUpgrade': '1'}\n");
    // A second form on the same path has to load what the first one stored.
    SetupForm next(korvex::PathToWide(path));
    next.Load();
    EXPECT_EQ(next.minutes, 7);
    EXPECT_FALSE(next.autoSave);
    EXPECT_TRUE(next.checkUpgrade);
}

TEST(SetupFormTest, AFailedWriteIsReportedAndKeepsTheOldOptions) {
    testsupport::TempDir dir;
    const auto path = dir / "zvklocal.ini";
    testsupport::WriteFile(path, "[DEFAULT]\nAutoSaveTime=3\n");
    SetupForm form(korvex::PathToWide(path));
    form.Load();
    form.SetMinutes(7);
    if (geteuid() == 0) {
        // root writes read-only files: a folder in the way stands for the unwritable file.
        std::filesystem::remove(path);
        std::filesystem::create_directories(path);
    } else {
        // The file is made read-only and its folder unwritable, so the file can neither be
        // overwritten nor replaced by a new one in the folder.
        ASSERT_EQ(chmod(path.c_str(), 0444), 0);
        ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    }
    EXPECT_FALSE(form.Accept());
    // After the failed Accept the form still reports the loaded 3 minutes, not the 7 that was
    // shown.
    EXPECT_EQ(form.Options().autoSaveMinutes, 3);
    // The folder is made writable again so the temporary folder can be removed.
    chmod(dir.path().c_str(), 0755);
}

} // namespace
} // namespace app
