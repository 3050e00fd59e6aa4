#include "base/ProgramLocation.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace korvex;
namespace fs = std::filesystem;

TEST(InstallLayout, PrefixOfProgramsAndHelpers) {
    struct Case {
        const char* executable;
        const char* prefix;
    };
    const Case cases[] = {
        {"/usr/bin/zvklocal", "/usr"},
        {"/opt/z/lib/zvklocal/zvklocal-addin-settings", "/opt/z"},
        {"/opt/z/libexec/zvklocal/zvklocal-addin-settings", "/opt/z"},
        // Only the program's own folder under lib/ makes a helper.
        {"/opt/z/lib/other/tool", "/opt/z/lib"},
        {"/opt/z/zvklocal/tool", "/opt/z"},
        {"/somewhere/zvklocal", "/"},
    };
    for (const Case& c : cases) {
        const InstallLayout layout = InstallLayout::Of(c.executable);
        EXPECT_EQ(layout.Prefix(), fs::path(c.prefix)) << c.executable;
    }
    const InstallLayout layout = InstallLayout::Of("/p/bin/zvklocal-uninst");
    EXPECT_EQ(layout.ProgramFolder(), fs::path("/p/bin"));
    EXPECT_EQ(layout.HelperFolder(), fs::path("/p/lib/zvklocal"));
    EXPECT_EQ(layout.ShareFolder(), fs::path("/p/share/zvklocal"));
}

TEST(InBuildTree, InsideTheBuildFolderOnly) {
    testsupport::TempDir dir;
    fs::create_directories(dir / "build/designer/app");
    fs::create_directories(dir / "build-old/designer/app");
    fs::create_directories(dir / "prefix/bin");
    fs::create_symlink(dir / "build", dir / "link");
    const fs::path build = dir / "build";
    EXPECT_TRUE(InBuildTree(build / "designer/app/zvklocal", build));
    // Through a link to the folder, and a folder given with a link, count by where they lead.
    EXPECT_TRUE(InBuildTree(dir / "link/designer/app/zvklocal", build));
    EXPECT_TRUE(InBuildTree(build / "designer/app/zvklocal", dir / "link"));
    // A folder whose name begins like the build folder's is another folder.
    EXPECT_FALSE(InBuildTree(dir / "build-old/designer/app/zvklocal", build));
    EXPECT_FALSE(InBuildTree(dir / "prefix/bin/zvklocal", build));
    EXPECT_FALSE(InBuildTree(build / "../prefix/bin/zvklocal", build));
    // No build folder, or one that does not exist, holds nothing.
    EXPECT_FALSE(InBuildTree(build / "designer/app/zvklocal", fs::path()));
    EXPECT_FALSE(InBuildTree(build / "designer/app/zvklocal", dir / "missing"));
    EXPECT_FALSE(InBuildTree(fs::path(), build));
}

TEST(InBuildTree, ThisTestRunsFromItsBuildTree) {
    const fs::path self = OwnExecutable();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::is_regular_file(self));
    EXPECT_TRUE(InBuildTree(self));
    testsupport::TempDir dir;
    EXPECT_FALSE(InBuildTree(dir / "bin/zvk_base_test"));
}
