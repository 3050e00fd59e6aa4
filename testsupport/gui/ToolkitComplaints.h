#pragma once
// What the toolkit says when a program uses it wrongly, for the window tests: wx's failed
// checks, GLib's criticals and errors, the warnings of GTK, GDK, GLib, GObject, GIO, Pango
// and GdkPixbuf, and pixman's reports of bad rectangles. A window test fails on any of them,
// in its own process (platform/wxhost/testing/ToolkitChecks.h) or in a program it starts
// (ChildProcess scans the program's standard error once it has ended).

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

enum class MessageLevel { kError, kCritical, kWarning, kOther };

// Whether a GLib message tells of a fault in the program: every error and critical, and the
// warnings of the toolkit's libraries; the rig's known noise (README) excepted.
bool IsToolkitComplaint(std::string_view domain, MessageLevel level, std::string_view message);

// The lines of a program's standard error that are toolkit complaints.
std::vector<std::string> ToolkitComplaints(std::string_view errorOutput);

// Fails the running test with the complaints of the program (or, outside a test, writes
// them to standard error).
void ReportToolkitComplaints(const std::string& program, const std::vector<std::string>& lines);

} // namespace testsupport
