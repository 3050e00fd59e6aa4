#include "platform/graphics/text/FontOracle.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "platform/graphics/text/FontFace.h"
#include "platform/graphics/text/FontLibrary.h"

extern char** environ;

namespace gfx::text::testing {

namespace {

// Runs argv without a shell and returns its standard output; empty on failure.
std::string RunCapturing(std::vector<std::string> args) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string output;
    char buffer[4096];
    ssize_t n;
    while (spawned == 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    if (spawned != 0) return {};
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? output : std::string();
}

} // namespace

OracleReport AskFontOracle(const std::string& file, int index, const std::string& textUtf8) {
    if (textUtf8.empty()) return AskFontOracle(file, index, std::vector<std::string>{});
    OracleReport report = AskFontOracle(file, index, std::vector<std::string>{textUtf8});
    std::map<std::string, double> plain;
    for (const auto& [key, value] : report.values) {
        plain[key.ends_with(":0") ? key.substr(0, key.size() - 2) : key] = value;
    }
    report.values = std::move(plain);
    return report;
}

OracleReport AskFontOracle(const std::string& file, int index, const std::vector<std::string>& textsUtf8) {
    std::vector<std::string> args{ZVK_SYSTEM_PYTHON, ZVK_FONT_ORACLE, file, std::to_string(index)};
    args.insert(args.end(), textsUtf8.begin(), textsUtf8.end());
    std::istringstream lines(RunCapturing(args));
    OracleReport report;
    std::string line;
    while (std::getline(lines, line)) {
        const size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        const std::string key = line.substr(0, space);
        const std::string value = line.substr(space + 1);
        if (key == "family") {
            report.family = value;
            report.ok = true;
        } else {
            report.values[key] = std::stod(value);
        }
    }
    return report;
}

OracleReport AskFontOracleForFamily(const std::wstring& family, int style, const std::string& textUtf8) {
    FontLibrary& library = FontLibrary::Instance();
    auto lock = library.Lock();
    const auto info = library.FindFamily(family);
    if (!info) return {};
    const FontFace* face = library.Face(*info, style);
    if (face == nullptr) return {};
    return AskFontOracle(face->File(), face->Index(), textUtf8);
}

double LineSpacingUnits(const OracleReport& report) {
    const double cell = report["winAscent"] + report["winDescent"];
    const double typographic = report["hheaAscender"] - report["hheaDescender"];
    return cell + std::max(0.0, report["hheaLineGap"] - (cell - typographic));
}

} // namespace gfx::text::testing
