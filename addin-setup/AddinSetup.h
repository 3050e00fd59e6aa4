#pragma once
// The registration program's work: which command it was given, where the extension, the
// main program and the add-in's settings file are, and recording the programs' paths for
// the add-in.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace addinsetup {

enum class SetupCommand { Install, Uninstall, Unknown };

// The first argument, compared without regard to case.
SetupCommand ParseSetupCommand(std::string_view argument);

inline constexpr const char* kExtensionFile = "ZVKLocalAddin.oxt";
inline constexpr const char* kExtensionIdentifier = "ZVKLocalAddin.Connect";
inline constexpr const char* kMainProgram = "zvklocal";
inline constexpr const char* kSettingsProgram = "zvklocal-addin-settings";

// The files /Install and /Uninstall work with.
struct SetupPaths {
    std::filesystem::path extension;
    std::filesystem::path mainProgram;
    std::filesystem::path settingsProgram;
};

// For a registration program installed at executable: the extension in the prefix's share
// folder, the main program beside it in bin/, the settings dialog among the helpers.
SetupPaths InstalledSetupPaths(const std::filesystem::path& executable);

// For the registration program of the build tree: the extension beside it, the programs
// where the build made them.
SetupPaths BuildTreeSetupPaths(const std::filesystem::path& executable);

// Whether path names a file that can be run.
bool IsProgram(const std::filesystem::path& path);

// The add-in's settings file in the program's data root ($ZVKLOCAL_HOME, else
// $XDG_DATA_HOME/zvklocal, else ~/.local/share/zvklocal).
std::filesystem::path AddinSettingsFile();

// text with key set to value in section (names compared without regard to case); the
// section is appended when missing; every other line is kept as it was.
std::string SetIniValue(const std::string& text, const std::string& section, const std::string& key,
                        const std::string& value);

// Records the main program's and the settings dialog's paths in the settings file; every
// other line of the file stays as it was.
bool RecordPrograms(const std::filesystem::path& settingsFile, const SetupPaths& paths);

// What /Install and /Uninstall say, on the error output, when run as root (through sudo,
// say): the add-in lives in each user's own office profile, so root would change only its
// own, and the office refuses that anyway. Nothing is touched then.
std::string RootRefusal();

// What the program says when started without arguments: how the installed package is
// removed.
std::string RemovalInstructions();

// Runs the office's extension manager with args (looked up on PATH); its output and error
// output go to ours. True when it ran and exited with 0.
bool RunExtensionManager(const std::vector<std::string>& args);

} // namespace addinsetup
