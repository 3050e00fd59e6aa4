#pragma once
// A settings file in a private folder, written from text, and read back through
// configparser.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "core/model/settings/IniFile.h"
#include "designer/printing/setup/testing/IniOracle.h"
#include "testsupport/Oracle.h"
#include "testsupport/TempDir.h"

namespace printsetuptest {

class SetupFixture : public ::testing::Test {
protected:
    testsupport::TempDir home;
    std::filesystem::path file = home / "zvklocal.ini";
    korvex::CIniFile ini{korvex::PathToWide(file).c_str()};

    void Write(const std::string& text) { testsupport::WriteFile(file, text); }

    // The file as configparser reads it; ends the test when it cannot.
    IniSections ReadBack() {
        IniSections sections;
        std::string error;
        if (!ReadIniWithConfigParser(file.string(), sections, error)) {
            ADD_FAILURE() << "configparser: " << error;
        }
        return sections;
    }
};

// A clock standing still at 2016-01-01 12:00:00 in the time zone the test sets.
inline std::time_t NoonOfNewYear2016() {
    std::tm local{};
    local.tm_year = 116;
    local.tm_mon = 0;
    local.tm_mday = 1;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

} // namespace printsetuptest
