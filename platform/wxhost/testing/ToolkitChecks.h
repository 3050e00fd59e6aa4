#pragma once
// The toolkit's complaints in the test process fail the running test: wx's failed checks
// (through its assert handler) and GLib's criticals, errors and the toolkit libraries'
// warnings (through GLib's log writer), judged as testsupport/gui/ToolkitComplaints.h
// judges a program's standard error. Each is still written to standard error as before.

namespace wxhost::testing {

// Installs both handlers; the log writer once for the process, as GLib allows only one.
void FailTestsOnToolkitComplaints();

} // namespace wxhost::testing
