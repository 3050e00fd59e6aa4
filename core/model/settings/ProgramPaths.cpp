#include "ProgramPaths.h"

#include "base/FileUtil.h"
#include "base/ProgramLocation.h"

#include <cstdlib>
#include <system_error>

#ifndef ZVK_SOURCE_RESOURCES
#define ZVK_SOURCE_RESOURCES ""
#endif

namespace korvex {
namespace fs = std::filesystem;

namespace {

fs::path DataRootFromEnvironment() {
    const char* home = std::getenv("ZVKLOCAL_HOME");
    if (home != nullptr && *home != 0) return fs::path(home);
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg == '/') return fs::path(xdg) / "zvklocal";
    const char* user = std::getenv("HOME");
    return fs::path(user != nullptr && *user != 0 ? user : "/tmp") / ".local/share/zvklocal";
}

fs::path AssetRootFromInstall() {
    if (const char* override = std::getenv("ZVKLOCAL_ASSETS"); override != nullptr && *override != 0) {
        return fs::path(override);
    }
    const fs::path self = OwnExecutable();
    return ProgramPaths::AssetRootFor(self, InBuildTree(self), fs::path(ZVK_SOURCE_RESOURCES));
}

} // namespace

ProgramPaths::ProgramPaths(fs::path dataRoot, fs::path assetRoot)
    : dataRoot_(std::move(dataRoot)), assetRoot_(std::move(assetRoot)) {}

fs::path ProgramPaths::AssetRootFor(const fs::path& executable, bool inBuildTree, const fs::path& sourceResources) {
    // An installed program finds its assets relative to its own file; the source tree's
    // resources serve only a program that runs from the build tree.
    const fs::path installed = InstallLayout::Of(executable).ShareFolder();
    std::error_code error;
    if (fs::is_directory(installed, error) || !inBuildTree) return installed;
    return sourceResources;
}

ProgramPaths ProgramPaths::Current() {
    return ProgramPaths(DataRootFromEnvironment(), AssetRootFromInstall());
}

fs::path ProgramPaths::UserGuide() const {
    fs::path root = assetRoot_.lexically_normal();
    if (root.filename().empty()) root = root.parent_path();
    if (root.filename() == "zvklocal" && root.parent_path().filename() == "share")
        return root.parent_path() / "doc/zvklocal/help/index.html";
    return root / "help/index.html";
}

bool ProgramPaths::MakeDataFolders() const {
    bool made = true;
    for (const fs::path& folder :
         {UserLabelsFolder(), UserImagesFolder(), LogsFolder(), SolutionFolder(), DataSetFolder()}) {
        std::error_code error;
        fs::create_directories(folder, error);
        made = fs::is_directory(folder, error) && made;
    }
    return korvex::MakePrivateFolder(DataSourceFolder()) && made;
}

fs::path ProgramPaths::NameInFolder(const fs::path& folder, const std::wstring& name, const std::wstring& extension) {
    if (!IsSafeFileName(name)) return {};
    return folder / WideToPath(name + extension);
}

} // namespace korvex
