/*
 * Installs WriteAssertion as wx's handler for failed checks, so each one prints its file, line,
 * function, condition and message as one UTF-8 line on stderr.
 */
#include "platform/wxhost/AssertReport.h"

#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>

namespace wxhost {
namespace {

void WriteAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                    const wxString& message) {
    std::fprintf(stderr, "wx check failed at %s:%d in %s: %s %s\n", file.utf8_str().data(), line,
                 function.utf8_str().data(), condition.utf8_str().data(), message.utf8_str().data());
}

} // namespace

void ReportAssertionsOnStderr() { wxSetAssertHandler(WriteAssertion); }

} // namespace wxhost
