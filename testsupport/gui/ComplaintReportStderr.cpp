// Without the tests (the benchmarks' build) a program's toolkit complaints are written to
// standard error.

#include <cstdio>

#include "testsupport/gui/ToolkitComplaints.h"

namespace testsupport {

void ReportToolkitComplaints(const std::string& program, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::fprintf(stderr, "%s: toolkit complaint: %s\n", program.c_str(), line.c_str());
}

} // namespace testsupport
