/*
 * Provides what the add-in registration program needs: it reads the command word, works out where
 * the extension and the programs are, writes the programs' paths into the user's INI settings file
 * and runs the office's extension manager. The paths come either from the install layout around
 * the running executable or from the build's own program paths. RecordPrograms reads the settings
 * file, passes it through SetIniValue once per key and writes it back. SetIniValue changes only
 * the key it is given. RunExtensionManager blocks until the manager exits.
 */
#include "addin-setup/AddinSetup.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "base/FileUtil.h"
#include "base/ProgramLocation.h"

// The build names its own programs; a build without them has none to offer.
#ifndef ZVK_BUILD_MAIN_PROGRAM
#define ZVK_BUILD_MAIN_PROGRAM ""
#endif
#ifndef ZVK_BUILD_SETTINGS_PROGRAM
#define ZVK_BUILD_SETTINGS_PROGRAM ""
#endif

// Passed to posix_spawnp so the extension manager gets this process's environment, including its
// PATH.
extern char** environ;

namespace addinsetup {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char keeps bytes above 127, such as UTF-8 text, out of tolower's
    // undefined range.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

std::string Trim(const std::string& text) {
    // Carriage returns are stripped as well, so lines from CRLF files still match section and key
    // names.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// "[name]" gives name; anything else an empty text.
std::string SectionName(const std::string& line) {
    const std::string trimmed = Trim(line);
    // "[]" also yields an empty name, so SetIniValue treats it as an ordinary line rather than a
    // section header.
    if (trimmed.size() < 2 || trimmed.front() != '[') return {};
    const size_t close = trimmed.find(']');
    // Text after the first ']' is ignored: "[ a ]x" gives "a".
    return close == std::string::npos ? std::string() : Trim(trimmed.substr(1, close - 1));
}

} // namespace

SetupCommand ParseSetupCommand(std::string_view argument) {
    const std::string lower = Lower(argument);
    if (lower == "/install") return SetupCommand::Install;
    if (lower == "/uninstall") return SetupCommand::Uninstall;
    return SetupCommand::Unknown;
}

SetupPaths InstalledSetupPaths(const fs::path& executable) {
    const korvex::InstallLayout layout = korvex::InstallLayout::Of(executable);
    return {layout.ShareFolder() / kExtensionFile, layout.ProgramFolder() / kMainProgram,
            layout.HelperFolder() / kSettingsProgram};
}

SetupPaths BuildTreeSetupPaths(const fs::path& executable) {
    // When the build defines no program paths these are empty paths, which IsProgram rejects, so
    // /Install reports a missing program.
    return {executable.parent_path() / kExtensionFile, fs::path(ZVK_BUILD_MAIN_PROGRAM),
            fs::path(ZVK_BUILD_SETTINGS_PROGRAM)};
}

bool IsProgram(const fs::path& path) {
    std::error_code error;
    // access checks execute permission for the real user; the error_code overload keeps a missing
    // file from throwing.
    return !path.empty() && fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

fs::path AddinSettingsFile() {
    fs::path root;
    const char* home = std::getenv("ZVKLOCAL_HOME");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* user = std::getenv("HOME");
    // ZVKLOCAL_HOME is used as given when set at all. XDG_DATA_HOME is used only when it is
    // absolute. Otherwise HOME is used, and "/tmp" when HOME is unset or empty.
    if (home != nullptr && *home != 0)
        root = home;
    else if (xdg != nullptr && *xdg == '/')
        root = fs::path(xdg) / "zvklocal";
    else
        root = fs::path(user != nullptr && *user != 0 ? user : "/tmp") / ".local/share/zvklocal";
    return root / "ZVKLocalAddin.ini";
}

std::string SetIniValue(const std::string& text, const std::string& section, const std::string& key,
                        const std::string& value) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Splitting on getline drops a missing final newline, and the output below ends every line
    // with "\n": "[Other]\nk=v" comes back as "[Other]\nk=v\n".
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    const std::string wantedSection = Lower(section), wantedKey = Lower(key);
    const std::string entry = key + "=" + value;
    bool inSection = false;
    size_t sectionEnd = lines.size();
    bool found = false;
    // Only the first section with the wanted name is searched. Scanning stops at the header after
    // it, and keys before any header are never matched.
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string name = SectionName(lines[i]);
        if (!name.empty()) {
            if (inSection) {
                sectionEnd = i;
                break;
            }
            inSection = Lower(name) == wantedSection;
            continue;
        }
        const size_t equals = lines[i].find('=');
        if (inSection && equals != std::string::npos && Lower(Trim(lines[i].substr(0, equals))) == wantedKey) {
            // The whole line is replaced, so "programpath = /old" becomes "ProgramPath=/p" with
            // the given key's spelling.
            lines[i] = entry;
            found = true;
            break;
        }
    }
    if (!found) {
        if (inSection) {
            // Before the blank lines that end the section.
            while (sectionEnd > 0 && Trim(lines[sectionEnd - 1]).empty()) --sectionEnd;
            lines.insert(lines.begin() + long(sectionEnd), entry);
        } else {
            lines.push_back("[" + section + "]");
            lines.push_back(entry);
        }
    }
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

bool RecordPrograms(const fs::path& settingsFile, const SetupPaths& paths) {
    std::string text;
    if (std::ifstream in(settingsFile, std::ios::binary); in)
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::error_code error;
    // The error is ignored: if the folder cannot be made, the write below fails and the caller
    // reports it.
    fs::create_directories(settingsFile.parent_path(), error);
    text = SetIniValue(text, "ZVKAddinLocal", "ProgramPath", paths.mainProgram.string());
    text = SetIniValue(text, "ZVKAddinLocal", "SettingsProgramPath", paths.settingsProgram.string());
    // Returns false when the write fails; Install in Main.cpp then removes the extension again.
    return korvex::WriteFileAtomically(settingsFile, text.data(), text.size());
}

std::string RootRefusal() {
    return "错误: 插件按用户添加，请以桌面用户身份运行本程序，不要用 sudo 或 root 运行；未做任何更改。\n"
           "zvklocal-uninst: the add-in is added to each user's own office: run this as the desktop user, "
           "not as root or with sudo; nothing was changed\n";
}

std::string RemovalInstructions() {
    return "ZVKLocal is removed by the system's package manager. First take the add-in out of\n"
           "each user's office, as that user:\n"
           "  zvklocal-uninst /Uninstall\n"
           "then remove the package:\n"
           "  sudo apt remove zvklocal\n";
}

bool RunExtensionManager(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp returns the error number itself rather than setting errno, which is why
    // strerror takes its result.
    if (const int error = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ); error != 0) {
        std::cerr << "zvklocal-uninst: cannot run " << args[0] << " (the office's extension manager): "
                  << std::strerror(error) << std::endl;
        return false;
    }
    int status = 0;
    // Waiting is retried after a signal interrupts it; any other waitpid failure counts as a
    // failed run.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    // A manager killed by a signal, or one that exits with a nonzero status, counts as a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace addinsetup
