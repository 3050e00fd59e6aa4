#pragma once
// Where the program's files live. Everything the program writes sits under one data
// root: $ZVKLOCAL_HOME when set, else $XDG_DATA_HOME/zvklocal (~/.local/share/zvklocal).
// Read-only assets (preset labels, icon fonts) come from the share folder of the prefix
// the program is installed in (<prefix>/share/zvklocal beside <prefix>/bin), or from the
// source resources when the program runs from the build tree; $ZVKLOCAL_ASSETS overrides
// both.

#include <filesystem>
#include <string>

namespace korvex {

class ProgramPaths {
public:
    ProgramPaths(std::filesystem::path dataRoot, std::filesystem::path assetRoot);

    // Built from the environment on every call, so a changed ZVKLOCAL_HOME takes effect.
    static ProgramPaths Current();

    const std::filesystem::path& DataRoot() const { return dataRoot_; }
    const std::filesystem::path& AssetRoot() const { return assetRoot_; }

    std::filesystem::path SettingsFile() const { return dataRoot_ / "zvklocal.ini"; }
    std::filesystem::path BindFile() const { return dataRoot_ / "bind.ini"; }
    std::filesystem::path FilesFolder() const { return dataRoot_ / "Files"; }
    std::filesystem::path UserLabelsFolder() const { return FilesFolder() / "UserLabels"; }
    std::filesystem::path UserImagesFolder() const { return FilesFolder() / "UserImages"; }
    std::filesystem::path LogsFolder() const { return FilesFolder() / "Logs"; }
    std::filesystem::path SolutionFolder() const { return dataRoot_ / "Solution"; }
    std::filesystem::path DataSetFolder() const { return dataRoot_ / "DataSet"; }
    std::filesystem::path DataSourceFolder() const { return dataRoot_ / "DataSource"; }

    std::filesystem::path SysLabelsFolder() const { return assetRoot_ / "SysLabels"; }
    std::filesystem::path SysFontsFolder() const { return assetRoot_ / "SysFonts"; }
    // The user guide. Installed assets (<prefix>/share/zvklocal) have it in the prefix's
    // documentation folder, <prefix>/share/doc/zvklocal/help/index.html; any other asset
    // folder (the source tree's resources) holds it as help/index.html.
    std::filesystem::path UserGuide() const;

    // Makes every folder the program writes into (kept when present). The data-source
    // folder holds connection strings and is private to the user: made, or narrowed when
    // an earlier start left it open to others, with mode 0700. False when one cannot be had.
    bool MakeDataFolders() const;

    // The path of a file named by outside input inside folder, or an empty path when the
    // name is not a plain file name (separators, "..", control characters).
    static std::filesystem::path NameInFolder(const std::filesystem::path& folder, const std::wstring& name,
                                              const std::wstring& extension);

    // The asset folder of a program file: the share folder of its install layout, unless
    // that folder is missing and the program runs from the build tree.
    static std::filesystem::path AssetRootFor(const std::filesystem::path& executable, bool inBuildTree,
                                              const std::filesystem::path& sourceResources);

private:
    std::filesystem::path dataRoot_;
    std::filesystem::path assetRoot_;
};

} // namespace korvex
