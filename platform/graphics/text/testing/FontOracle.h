#pragma once
// Test helper: the figures fontTools reads from a font file (font_oracle.py), an
// independent check on our own reading of the same tables.

#include <map>
#include <string>
#include <vector>

namespace texttest {

struct OracleReport {
    bool ok = false;
    std::string family;
    std::map<std::string, double> values;
    double operator[](const std::string& key) const {
        auto found = values.find(key);
        return found == values.end() ? -1e9 : found->second;
    }
};

// Metrics of the face, and per text k the keys "advance:k", "missing:k", "inkLeft:k" ...
OracleReport AskFontOracle(const std::string& file, int index, const std::vector<std::string>& textsUtf8);
// One text: its keys without the ":0".
OracleReport AskFontOracle(const std::string& file, int index, const std::string& textUtf8 = {});
// The same for the face that a family name and style resolve to; not ok when there is none.
OracleReport AskFontOracleForFamily(const std::wstring& family, int style, const std::string& textUtf8 = {});

// Windows line spacing in design units: the OS/2 cell plus the external leading that the
// hhea line gap leaves beyond it.
double LineSpacingUnits(const OracleReport& report);

} // namespace texttest
