#include "testsupport/gui/ToolkitComplaints.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

namespace testsupport {
namespace {

// The libraries whose warnings mean the program asked for something wrong.
constexpr std::array<std::string_view, 7> kWarningDomains = {"Gtk",      "Gdk",     "GLib",     "GLib-GObject",
                                                             "GLib-GIO", "Pango",   "GdkPixbuf"};

// Messages of the rig, not of the program under test (listed with their reasons in the README).
struct Noise {
    std::string_view domain;
    std::string_view text;
};
constexpr std::array<Noise, 0> kNoise = {};

struct ParsedLine {
    std::string_view domain;
    MessageLevel level = MessageLevel::kOther;
    std::string_view message;
};

bool DomainCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '+';
}

// A GLib message as its default writer formats it: "(program:pid): Domain-LEVEL **: time: text",
// the domain and its dash missing for messages without one.
std::optional<ParsedLine> ParseGLibLine(std::string_view line) {
    static constexpr std::pair<std::string_view, MessageLevel> kLevels[] = {
        {"ERROR **", MessageLevel::kError},
        {"CRITICAL **", MessageLevel::kCritical},
        {"WARNING **", MessageLevel::kWarning},
    };
    for (const auto& [marker, level] : kLevels) {
        const size_t at = line.find(marker);
        if (at == std::string_view::npos) continue;
        ParsedLine parsed;
        parsed.level = level;
        parsed.message = line.substr(at + marker.size());
        if (at > 0 && line[at - 1] == '-') {
            size_t start = at - 1;
            while (start > 0 && DomainCharacter(line[start - 1])) --start;
            parsed.domain = line.substr(start, at - 1 - start);
        } else if (at > 0 && line[at - 1] != ' ') {
            continue; // a word that merely ends in the level's name
        }
        return parsed;
    }
    return std::nullopt;
}

bool IsWxCheck(std::string_view line) {
    if (line.find("wx check failed") != std::string_view::npos) return true;
    if (line.find("wxWidgets Debug Alert") != std::string_view::npos) return true;
    // wx's own report without a handler: "file(line): assert "condition" failed in function()".
    const size_t assertAt = line.find(": assert \"");
    return assertAt != std::string_view::npos && line.find("\" failed in ", assertAt) != std::string_view::npos;
}

// pixman reports "*** BUG ***", then "In pixman_region32_init_rect: Invalid rectangle passed".
bool IsPixmanReport(std::string_view line) { return line.rfind("In pixman_", 0) == 0; }

} // namespace

bool IsToolkitComplaint(std::string_view domain, MessageLevel level, std::string_view message) {
    for (const Noise& noise : kNoise)
        if (domain == noise.domain && message.find(noise.text) != std::string_view::npos) return false;
    switch (level) {
    case MessageLevel::kError:
    case MessageLevel::kCritical:
        return true;
    case MessageLevel::kWarning:
        return std::find(kWarningDomains.begin(), kWarningDomains.end(), domain) != kWarningDomains.end();
    case MessageLevel::kOther:
        return false;
    }
    return false;
}

std::vector<std::string> ToolkitComplaints(std::string_view errorOutput) {
    std::vector<std::string> found;
    while (!errorOutput.empty()) {
        const size_t end = std::min(errorOutput.find('\n'), errorOutput.size());
        const std::string_view line = errorOutput.substr(0, end);
        errorOutput.remove_prefix(std::min(end + 1, errorOutput.size()));
        bool complaint = IsWxCheck(line) || IsPixmanReport(line);
        if (!complaint) {
            const auto parsed = ParseGLibLine(line);
            complaint = parsed && IsToolkitComplaint(parsed->domain, parsed->level, parsed->message);
        }
        if (complaint) found.emplace_back(line);
    }
    return found;
}

} // namespace testsupport
