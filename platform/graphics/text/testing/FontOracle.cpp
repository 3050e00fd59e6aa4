#include "platform/graphics/text/testing/FontOracle.h"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <vector>

#include "platform/graphics/text/FontFace.h"
#include "platform/graphics/text/FontLibrary.h"
#include "testsupport/Subprocess.h"

namespace texttest {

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
    const testsupport::RunResult run = testsupport::RunProgram(args);
    OracleReport report;
    if (!run.Succeeded()) {
        std::cerr << "font oracle: " << run.Describe() << "\n";
        return report;
    }
    std::istringstream lines(run.out);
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
    gfx::text::FontLibrary& library = gfx::text::FontLibrary::Instance();
    auto lock = library.Lock();
    const auto info = library.FindFamily(family);
    if (!info) return {};
    const gfx::text::FontFace* face = library.Face(*info, style);
    if (face == nullptr) return {};
    return AskFontOracle(face->File(), face->Index(), textUtf8);
}

double LineSpacingUnits(const OracleReport& report) {
    const double cell = report["winAscent"] + report["winDescent"];
    const double typographic = report["hheaAscender"] - report["hheaDescender"];
    return cell + std::max(0.0, report["hheaLineGap"] - (cell - typographic));
}

} // namespace texttest
