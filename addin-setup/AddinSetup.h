#pragma once
// The registration program's work: which command it was given, where the extension and
// the add-in's settings file are, and recording the main program's path for the add-in.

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

// The folder of the running program (from /proc/self/exe, whatever argv[0] says).
std::filesystem::path OwnFolder();

// The add-in's settings file in the program's data root ($ZVKLOCAL_HOME, else
// $XDG_DATA_HOME/zvklocal, else ~/.local/share/zvklocal).
std::filesystem::path AddinSettingsFile();

// text with key set to value in section (names compared without regard to case); the
// section is appended when missing; every other line is kept as it was.
std::string SetIniValue(const std::string& text, const std::string& section, const std::string& key,
                        const std::string& value);

// Records the main program's path in the settings file (replaced whole).
bool RecordProgramPath(const std::filesystem::path& settingsFile, const std::filesystem::path& program);

// Runs the office's extension manager with args (looked up on PATH); its output and error
// output go to ours. True when it ran and exited with 0.
bool RunExtensionManager(const std::vector<std::string>& args);

} // namespace addinsetup
