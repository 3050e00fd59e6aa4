// The test build's report of a program's toolkit complaints: a failure of the running test.

#include <gtest/gtest.h>

#include "testsupport/gui/ToolkitComplaints.h"

namespace testsupport {

void ReportToolkitComplaints(const std::string& program, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    ADD_FAILURE() << program << " complained of the toolkit's use:" << text;
}

} // namespace testsupport
