#pragma once
// Where the running program and its companions lie. Installed under a prefix, the programs
// a user starts sit in bin/, helper programs in lib/zvklocal/ and read-only files in
// share/zvklocal/, and each program finds the others relative to its own file. A program
// run from the build tree it was built in uses that tree's own files instead.

#include <filesystem>

namespace korvex {

// The running program's own file (from /proc/self/exe, whatever argv[0] says); empty when
// the system does not tell.
std::filesystem::path OwnExecutable();

class InstallLayout {
public:
    // The layout of the prefix an executable belongs to: <prefix>/bin/<program> or
    // <prefix>/lib/zvklocal/<helper> (libexec/zvklocal as well). A program in any other
    // folder counts as lying in bin/ of a prefix.
    static InstallLayout Of(const std::filesystem::path& executable);

    const std::filesystem::path& Prefix() const { return prefix_; }
    std::filesystem::path ProgramFolder() const { return prefix_ / "bin"; }
    std::filesystem::path HelperFolder() const { return prefix_ / "lib/zvklocal"; }
    std::filesystem::path ShareFolder() const { return prefix_ / "share/zvklocal"; }

private:
    explicit InstallLayout(std::filesystem::path prefix) : prefix_(std::move(prefix)) {}
    std::filesystem::path prefix_;
};

// Whether the executable lies inside the build folder this program was built in. False
// for a copy anywhere else, and for a build that names no build folder.
bool InBuildTree(const std::filesystem::path& executable);

// The same question for a named build folder.
bool InBuildTree(const std::filesystem::path& executable, const std::filesystem::path& buildFolder);

} // namespace korvex
