#include "core/model/settings/IniFile.h"
#include "core/model/settings/ProgramPaths.h"

#include "base/FileUtil.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace korvex;
namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    TempDir home;
    ScopedEnv env{"ZVKLOCAL_HOME", home.path().string()};
};

} // namespace

TEST_F(SettingsTest, PathsLieUnderTheDataRoot) {
    const ProgramPaths paths = ProgramPaths::Current();
    EXPECT_EQ(paths.DataRoot(), home.path());
    EXPECT_EQ(GetSettingsIniPath(), PathToWide(home / "zvklocal.ini"));
    EXPECT_EQ(GetBindIniPath(), PathToWide(home / "bind.ini"));
    EXPECT_EQ(paths.LogsFolder(), home / "Files/Logs");
    EXPECT_EQ(paths.UserLabelsFolder(), home / "Files/UserLabels");
    EXPECT_EQ(paths.DataSetFolder(), home / "DataSet");
}

TEST_F(SettingsTest, DataRootFallsBackToXdg) {
    ScopedEnv noHome{"ZVKLOCAL_HOME", ""};
    ScopedEnv xdg{"XDG_DATA_HOME", "/srv/data"};
    EXPECT_EQ(ProgramPaths::Current().DataRoot(), fs::path("/srv/data/zvklocal"));
    ScopedEnv relative{"XDG_DATA_HOME", "relative"};
    ScopedEnv user{"HOME", "/home/someone"};
    EXPECT_EQ(ProgramPaths::Current().DataRoot(), fs::path("/home/someone/.local/share/zvklocal"));
}

TEST_F(SettingsTest, AssetsComeFromTheSourceTreeWhenNotInstalled) {
    ScopedEnv noOverride{"ZVKLOCAL_ASSETS", ""};
    const fs::path assets = ProgramPaths::Current().AssetRoot();
    EXPECT_TRUE(fs::is_directory(assets)) << assets;
    // The source tree's resources folder: it holds the fonts configuration.
    EXPECT_TRUE(fs::is_regular_file(assets / "fonts/fonts.conf")) << assets;
    EXPECT_EQ(ProgramPaths::Current().SysLabelsFolder(), assets / "SysLabels");

    ScopedEnv override{"ZVKLOCAL_ASSETS", home.path().string()};
    EXPECT_EQ(ProgramPaths::Current().AssetRoot(), home.path());
}

TEST_F(SettingsTest, InstalledProgramsTakeAssetsBesideThemNeverFromTheSource) {
    const fs::path prefix = home / "prefix";
    const fs::path source = home / "source/resources";
    fs::create_directories(source);
    struct Case {
        const char* name;
        fs::path executable;
        bool inBuildTree;
        bool installed; // <prefix>/share/zvklocal exists
        fs::path expected;
    };
    const Case cases[] = {
        {"program", prefix / "bin/zvklocal", false, true, prefix / "share/zvklocal"},
        {"helper", prefix / "lib/zvklocal/zvklocal-addin-settings", false, true, prefix / "share/zvklocal"},
        // A copy without its share folder finds nothing rather than the source tree.
        {"lone copy", prefix / "bin/zvklocal", false, false, prefix / "share/zvklocal"},
        {"build tree", home / "build/designer/app/zvklocal", true, false, source},
        // An installation inside the build folder is still an installation.
        {"installed in the build folder", prefix / "bin/zvklocal", true, true, prefix / "share/zvklocal"},
    };
    for (const Case& c : cases) {
        fs::remove_all(prefix);
        if (c.installed) fs::create_directories(prefix / "share/zvklocal");
        EXPECT_EQ(ProgramPaths::AssetRootFor(c.executable, c.inBuildTree, source), c.expected) << c.name;
    }
}

TEST_F(SettingsTest, TheUserGuideLiesInTheDocumentationFolderOfAnInstallation) {
    const struct {
        fs::path assets;
        fs::path guide;
    } cases[] = {
        {"/usr/share/zvklocal", "/usr/share/doc/zvklocal/help/index.html"},
        {"/opt/z/share/zvklocal/", "/opt/z/share/doc/zvklocal/help/index.html"},
        {"/opt/z/bin/../share/zvklocal", "/opt/z/share/doc/zvklocal/help/index.html"},
        {"/work/tree/resources", "/work/tree/resources/help/index.html"},
        // A folder named zvklocal elsewhere is no installation.
        {"/home/u/zvklocal", "/home/u/zvklocal/help/index.html"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProgramPaths(home.path(), c.assets).UserGuide(), c.guide) << c.assets;
}

TEST_F(SettingsTest, NamesFromOutsideStayInTheirFolder) {
    const fs::path folder = home / "Files/UserLabels";
    EXPECT_EQ(ProgramPaths::NameInFolder(folder, L"\u6807\u7B7E 1", L".qzf"), folder / "\xE6\xA0\x87\xE7\xAD\xBE 1.qzf");
    for (const wchar_t* hostile : {L"", L".", L"..", L"../zvklocal", L"a/b", L"/etc/passwd", L"a\\b", L"a\nb"}) {
        EXPECT_TRUE(ProgramPaths::NameInFolder(folder, hostile, L".qzf").empty()) << hostile;
    }
}

TEST_F(SettingsTest, SettingsFileExistsOnlyAsAFile) {
    std::wstring path;
    EXPECT_FALSE(SettingsIniExists(path));
    EXPECT_EQ(path, GetSettingsIniPath());
    fs::create_directory(home / "zvklocal.ini");
    EXPECT_FALSE(SettingsIniExists(path));
    fs::remove(home / "zvklocal.ini");
    WriteFile(home / "zvklocal.ini", "[DEFAULT]\n");
    EXPECT_TRUE(SettingsIniExists(path));
}

TEST_F(SettingsTest, SolutionFilesAreNamedByLabelIdentity) {
    const wchar_t* identity = L"0A1B2C3D-4E5F-6a7b-8C9D-0E1F2A3B4C5D";
    std::wstring path;
    EXPECT_FALSE(SolutionIniExists(identity, path));
    EXPECT_EQ(path, PathToWide(home / "Solution" / "0A1B2C3D-4E5F-6a7b-8C9D-0E1F2A3B4C5D.ini"));
    fs::create_directories(home / "Solution");
    WriteFile(WideToPath(path), "[x]\n");
    EXPECT_TRUE(SolutionIniExists(identity, path));

    // An identity from a file never becomes a path outside the folder.
    for (const wchar_t* hostile : {L"../zvklocal", L"a/b", L"", L"..", L"0A1B2C3D-4E5F-6a7b-8C9D-0E1F2A3B4C5/"}) {
        EXPECT_FALSE(SolutionIniExists(hostile, path)) << hostile;
        EXPECT_TRUE(path.empty());
    }
    EXPECT_FALSE(SolutionIniExists(nullptr, path));
}

TEST_F(SettingsTest, IniFileReadsAndWrites) {
    CIniFile ini(GetSettingsIniPath().c_str());
    std::vector<std::wstring> names{L"stale"};
    EXPECT_EQ(ini.GetSectionNames(names), 0);
    EXPECT_TRUE(names.empty());
    std::wstring value = L"stale";
    EXPECT_EQ(ini.ReadString(L"DEFAULT", L"Missing", value), 0);
    EXPECT_EQ(value, L"");

    ASSERT_TRUE(ini.WriteInt(L"DEFAULT", L"Interval", -5));
    ASSERT_TRUE(ini.WriteInt(L"LPT1", L"Enable", 1));
    ASSERT_TRUE(ini.WriteInt(L"COM1", L"Baud", 9600));
    EXPECT_EQ(ReadFile(home / "zvklocal.ini"), "[DEFAULT]\r\nInterval=-5\r\n[LPT1]\r\nEnable=1\r\n[COM1]\r\nBaud=9600\r\n");
    EXPECT_GT(ini.GetSectionNames(names), 0);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"DEFAULT", L"LPT1", L"COM1"}));
    EXPECT_EQ(ini.ReadString(L"default", L"interval", value), 2);
    EXPECT_EQ(value, L"-5");
    EXPECT_EQ(ini.ReadInt(L"DEFAULT", L"Interval", 0), -5);

    ASSERT_TRUE(ini.WriteString(L"DEFAULT", L"Long", std::wstring(400, L'x').c_str()));
    EXPECT_EQ(ini.ReadString(L"DEFAULT", L"Long", value), 259);
    EXPECT_EQ(value.size(), 259u);

    ASSERT_TRUE(ini.DeleteSection(L"LPT1"));
    ini.GetSectionNames(names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"DEFAULT", L"COM1"}));
}

TEST_F(SettingsTest, IniFileCreatesTheDataRoot) {
    CIniFile ini(PathToWide(home / "nested/deeper/bind.ini").c_str());
    EXPECT_TRUE(ini.WriteInt(L"S", L"k", 3));
    EXPECT_EQ(ini.ReadInt(L"S", L"k", 0), 3);
    // A refused key writes nothing, not even the folders.
    CIniFile refused(PathToWide(home / "other/bind.ini").c_str());
    EXPECT_FALSE(refused.WriteString(L"S", L"[S]", L"x"));
    EXPECT_FALSE(fs::exists(home / "other"));
    CIniFile unbound;
    EXPECT_FALSE(unbound.WriteInt(L"S", L"k", 3));
}
