// The build installed into a prefix (Install.IntoTheTestPrefix): every program, asset and
// desktop file where the installed programs and the desktop look for them, nothing else;
// the desktop entry and the metadata pass their validators; the desktop's own tools take
// ".qzf" files as the program's label type and give them to the program.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPrefix = ZVK_TEST_PREFIX;

// The width and height a PNG file's header gives; zero when it is no PNG.
std::pair<int, int> PngSize(const fs::path& file) {
    const std::string bytes = testsupport::ReadFile(file);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    const auto number = [&](size_t at) {
        return int((unsigned char)bytes[at]) << 24 | int((unsigned char)bytes[at + 1]) << 16 |
               int((unsigned char)bytes[at + 2]) << 8 | int((unsigned char)bytes[at + 3]);
    };
    return {number(16), number(20)};
}

std::vector<std::string> Installed() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(kPrefix))
        if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), kPrefix).string());
    return files;
}

// The user guide names its pictures with src="..." in one folder.
std::set<std::string> GuidePictures(const std::string& page) {
    std::set<std::string> named;
    for (size_t at = page.find("src=\""); at != std::string::npos; at = page.find("src=\"", at + 1)) {
        const size_t start = at + 5, end = page.find('"', start);
        named.insert(page.substr(start, end - start));
    }
    return named;
}

// The installed guide holds a section for each task, and its pictures: each one it names,
// a PNG of a sensible size, and none it does not name.
TEST(InstalledLayout, TheUserGuideShipsWithEveryPictureItShows) {
    const fs::path folder = kPrefix / "share/doc/zvklocal/help";
    const std::string page = testsupport::ReadFile(folder / "index.html");
    for (const char* section : {"id=\"first-label\"", "id=\"binding\"", "id=\"printers\"", "id=\"print-data\"",
                                "id=\"print-log\"", "id=\"calc\"", "id=\"files\""})
        EXPECT_NE(page.find(section), std::string::npos) << section;
    const std::set<std::string> named = GuidePictures(page);
    EXPECT_GE(named.size(), 7u);
    std::set<std::string> shipped;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png") shipped.insert(entry.path().filename().string());
    EXPECT_EQ(shipped, named);
    for (const std::string& picture : named) {
        const auto [width, height] = PngSize(folder / picture);
        EXPECT_GE(width, 100) << picture;
        EXPECT_GE(height, 100) << picture;
    }
}

TEST(InstalledLayout, ProgramsAssetsAndDesktopFilesLieWhereTheyAreLookedFor) {
    struct Expected {
        const char* path;
        bool program;
    };
    std::vector<Expected> expected = {
        {"bin/zvklocal", true},
        {"bin/zvklocal-uninst", true},
        {"lib/zvklocal/zvklocal-addin-settings", true},
        {"share/zvklocal/SysLabels/商品/价格标签.qzf", false},
        {"share/zvklocal/SysLabels/物流/快递面单.qzf", false},
        {"share/zvklocal/SysFonts/icons.ttf", false},
        {"share/zvklocal/SysFonts/LICENSE", false},
        {"share/applications/org.zvklocal.ZVKLocal.desktop", false},
        {"share/mime/packages/zvklocal.xml", false},
        {"share/metainfo/org.zvklocal.ZVKLocal.metainfo.xml", false},
        {"share/icons/hicolor/scalable/apps/zvklocal.svg", false},
        {"share/icons/hicolor/scalable/mimetypes/application-x-zvklocal-label.svg", false},
        {"share/doc/zvklocal/help/index.html", false},
        {"share/doc/zvklocal/copyright", false},
    };
    if (ZVK_WITH_EXTENSION) expected.push_back({"share/zvklocal/ZVKLocalAddin.oxt", false});
    for (const Expected& e : expected) {
        const fs::path file = kPrefix / e.path;
        EXPECT_TRUE(fs::is_regular_file(file)) << e.path;
        EXPECT_EQ(::access(file.c_str(), X_OK) == 0, e.program) << e.path;
    }
    for (const char* context : {"apps/zvklocal.png", "mimetypes/application-x-zvklocal-label.png"}) {
        for (int size : {48, 128, 256}) {
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            const fs::path picture = kPrefix / "share/icons/hicolor" / folder / context;
            EXPECT_EQ(PngSize(picture), std::make_pair(size, size)) << picture;
        }
    }
    // Nothing of the build's own (tests, libraries, headers) comes along.
    for (const std::string& file : Installed()) {
        const std::string top = file.substr(0, file.find('/'));
        EXPECT_TRUE(top == "bin" || top == "lib" || top == "share") << file;
        EXPECT_EQ(file.find("test"), std::string::npos) << file;
        EXPECT_FALSE(file.ends_with(".a") || file.ends_with(".h")) << file;
    }
}

TEST(InstalledLayout, DesktopEntryAndMetadataPassTheirValidators) {
    const testsupport::RunResult desktop = testsupport::RunProgram(
        {"desktop-file-validate", (kPrefix / "share/applications/org.zvklocal.ZVKLocal.desktop").string()});
    EXPECT_TRUE(desktop.Succeeded()) << desktop.Describe() << desktop.out;
    EXPECT_EQ(desktop.out, "");
    const testsupport::RunResult metadata =
        testsupport::RunProgram({"appstreamcli", "validate", "--no-net", "--explain",
                                 (kPrefix / "share/metainfo/org.zvklocal.ZVKLocal.metainfo.xml").string()});
    EXPECT_TRUE(metadata.Succeeded()) << metadata.Describe() << metadata.out;
}

// Debian's own reader of the machine-readable copyright format takes the installed file,
// every licence it names has its text, and every installed file falls under a paragraph.
TEST(InstalledLayout, CopyrightFileCoversEveryInstalledFile) {
    const testsupport::RunResult check =
        testsupport::RunProgram({"/usr/bin/python3", ZVK_CHECK_COPYRIGHT, kPrefix.string()});
    EXPECT_TRUE(check.Succeeded()) << check.Describe() << check.out;
}

// The desktop's databases built from the installed files alone, as a file manager reads them.
TEST(InstalledLayout, LabelFilesAreTheProgramsOwnTypeAndTheMenuEntryClaimsNone) {
    testsupport::TempDir dir;
    fs::create_directories(dir / "mime/packages");
    fs::create_directories(dir / "applications");
    fs::copy_file(kPrefix / "share/mime/packages/zvklocal.xml", dir / "mime/packages/zvklocal.xml");
    fs::copy_file(kPrefix / "share/applications/org.zvklocal.ZVKLocal.desktop",
                  dir / "applications/org.zvklocal.ZVKLocal.desktop");

    const testsupport::RunResult mime = testsupport::RunProgram({"update-mime-database", (dir / "mime").string()});
    ASSERT_TRUE(mime.Succeeded()) << mime.Describe();
    const std::string globs = testsupport::ReadFile(dir / "mime/globs2");
    EXPECT_NE(globs.find(":application/x-zvklocal-label:*.qzf"), std::string::npos) << globs;
    // Files named otherwise are still told by their first bytes.
    const std::string magic = testsupport::ReadFile(dir / "mime/magic");
    using namespace std::string_literals;
    EXPECT_NE(magic.find("[50:application/x-zvklocal-label]\n>0=\0\3QZF"s), std::string::npos);
    const std::string icons = testsupport::ReadFile(dir / "mime/icons");
    EXPECT_EQ(icons, "application/x-zvklocal-label:application-x-zvklocal-label\n");
    // The type's icon is one the program installs.
    EXPECT_TRUE(fs::exists(kPrefix / "share/icons/hicolor/scalable/mimetypes/application-x-zvklocal-label.svg"));

    const testsupport::RunResult desktop =
        testsupport::RunProgram({"update-desktop-database", (dir / "applications").string()});
    ASSERT_TRUE(desktop.Succeeded()) << desktop.Describe();
    // The program opens no file named on its command line, so it offers to open none.
    EXPECT_EQ(testsupport::ReadFile(dir / "applications/mimeinfo.cache"), "[MIME Cache]\n");
    const std::string entry = testsupport::ReadFile(dir / "applications/org.zvklocal.ZVKLocal.desktop");
    EXPECT_NE(entry.find("\nExec=zvklocal\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nName[zh_CN]=栎印通\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=zvklocal\n"), std::string::npos) << entry;
}

} // namespace
