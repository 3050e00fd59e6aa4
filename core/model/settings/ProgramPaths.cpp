#include "ProgramPaths.h"

#include "base/FileUtil.h"

#include <cstdlib>
#include <system_error>

#ifndef ZVK_SOURCE_RESOURCES
#define ZVK_SOURCE_RESOURCES ""
#endif
#ifndef ZVK_INSTALL_DATADIR
#define ZVK_INSTALL_DATADIR ""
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
    std::error_code error;
    if (const char* override = std::getenv("ZVKLOCAL_ASSETS"); override != nullptr && *override != 0) {
        return fs::path(override);
    }
    // An installed program finds its assets relative to its own binary.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path installed = self.parent_path().parent_path() / "share/zvklocal";
        if (fs::is_directory(installed, error)) return installed;
    }
    if (fs::is_directory(ZVK_INSTALL_DATADIR, error)) return fs::path(ZVK_INSTALL_DATADIR);
    return fs::path(ZVK_SOURCE_RESOURCES);
}

} // namespace

ProgramPaths::ProgramPaths(fs::path dataRoot, fs::path assetRoot)
    : dataRoot_(std::move(dataRoot)), assetRoot_(std::move(assetRoot)) {}

ProgramPaths ProgramPaths::Current() {
    return ProgramPaths(DataRootFromEnvironment(), AssetRootFromInstall());
}

fs::path ProgramPaths::NameInFolder(const fs::path& folder, const std::wstring& name, const std::wstring& extension) {
    if (!IsSafeFileName(name)) return {};
    return folder / WideToPath(name + extension);
}

} // namespace korvex
