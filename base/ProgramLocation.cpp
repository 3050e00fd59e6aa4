/*
 * Finds the running program's file, the install prefix it sits under, and whether it lies in the
 * build folder named by ZVK_BUILD_TREE, which defaults to empty so that InBuildTree then answers
 * false.
 */
#include "base/ProgramLocation.h"

#include <algorithm>
#include <system_error>

// The build folder is named by the build; a library built elsewhere names none.
#ifndef ZVK_BUILD_TREE
#define ZVK_BUILD_TREE ""
#endif

namespace korvex {

namespace fs = std::filesystem;

fs::path OwnExecutable() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self;
}

InstallLayout InstallLayout::Of(const fs::path& executable) {
    const fs::path folder = executable.parent_path();
    const fs::path parent = folder.parent_path();
    // /usr/lib/zvklocal/helper and /usr/bin/prog both give /usr; /opt/tools/prog gives /opt.
    if (folder.filename() == "zvklocal" && (parent.filename() == "lib" || parent.filename() == "libexec"))
        return InstallLayout(parent.parent_path());
    return InstallLayout(parent);
}

bool InBuildTree(const fs::path& executable, const fs::path& buildFolder) {
    if (executable.empty() || buildFolder.empty()) return false;
    std::error_code error;
    // The build folder must exist to be resolved, while weakly_canonical lets the executable's
    // path have parts that do not exist.
    const fs::path build = fs::canonical(buildFolder, error);
    if (error) return false;
    const fs::path program = fs::weakly_canonical(executable, error);
    if (error) return false;
    // Compared part by part: /work/build-old is not inside /work/build.
    const auto [end, ignored] = std::mismatch(build.begin(), build.end(), program.begin(), program.end());
    return end == build.end();
}

bool InBuildTree(const fs::path& executable) { return InBuildTree(executable, fs::path(ZVK_BUILD_TREE)); }

} // namespace korvex
