#pragma once
// wx reports a failed check of its own with a modal dialog by default, and a program
// waiting on one looks frozen to its user (a clipboard reply that arrives after its request
// was given up raises one). The program and the GUI tests write them to stderr instead.

namespace wxhost {

void ReportAssertionsOnStderr();

} // namespace wxhost
