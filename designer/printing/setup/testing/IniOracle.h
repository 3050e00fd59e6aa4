#pragma once
// Reads a settings file back with python3's configparser, an INI reader that is not ours:
// section -> key -> value, names as written. Empty (with a reason) when python3 is missing.

#include <map>
#include <string>

#include "testsupport/Subprocess.h"

namespace printsetuptest {

using IniSections = std::map<std::string, std::map<std::string, std::string>>;

inline bool ReadIniWithConfigParser(const std::string& path, IniSections& sections, std::string& error) {
    // configparser treats "DEFAULT" as defaults for every section unless told otherwise;
    // here it is an ordinary section.
    static const char* script = R"(
import configparser, sys
p = configparser.ConfigParser(interpolation=None, strict=True, delimiters=('=',), default_section='\x00')
p.optionxform = str
p.read(sys.argv[1], encoding='utf-8')
for s in p.sections():
    for k, v in p.items(s):
        sys.stdout.write(s + '\x1f' + k + '\x1f' + v + '\x1e')
)";
    testsupport::RunResult result = testsupport::RunProgram({"python3", "-c", script, path});
    if (!result.Succeeded()) {
        error = result.Describe();
        return false;
    }
    sections.clear();
    size_t start = 0;
    for (size_t end; (end = result.out.find('\x1e', start)) != std::string::npos; start = end + 1) {
        std::string record = result.out.substr(start, end - start);
        size_t a = record.find('\x1f');
        size_t b = record.find('\x1f', a + 1);
        sections[record.substr(0, a)][record.substr(a + 1, b - a - 1)] = record.substr(b + 1);
    }
    return true;
}

} // namespace printsetuptest
