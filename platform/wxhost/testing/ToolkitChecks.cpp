/*
 * Turns the toolkit's complaints into test failures. FailTestsOnToolkitComplaints installs
 * FailOnCheck as wx's assert handler and FailOnComplaint as GLib's structured log writer. Each
 * handler first writes the complaint to standard error, then prints the stack where a sanitizer
 * runtime is linked, and then adds a non-fatal gtest failure, so the test keeps running. The log
 * writer passes every message on to GLib's default writer and fails the test only for messages
 * that IsToolkitComplaint judges a complaint.
 */
#include "platform/wxhost/testing/ToolkitChecks.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "testsupport/gui/ToolkitComplaints.h"

// The sanitizers' stack printer, where the binary has one: where the complaint came from.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace wxhost::testing {
namespace {

void PrintStack() {
    // The weak declaration leaves this address null when no sanitizer runtime is linked, so in
    // that case the call is skipped.
    if (__sanitizer_print_stack_trace != nullptr) __sanitizer_print_stack_trace();
}

void FailOnCheck(const wxString& file, int line, const wxString& function, const wxString& condition,
                 const wxString& message) {
    const std::string text = "wx check failed at " + file.utf8_string() + ":" + std::to_string(line) + " in " +
                             function.utf8_string() + ": " + condition.utf8_string() + " " + message.utf8_string();
    std::fprintf(stderr, "%s\n", text.c_str());
    PrintStack();
    ADD_FAILURE() << text;
}

testsupport::MessageLevel LevelOf(GLogLevelFlags flags) {
    // The levels are tested from most severe down, so flags that carry several level bits count as
    // the highest one.
    if (flags & G_LOG_LEVEL_ERROR) return testsupport::MessageLevel::kError;
    if (flags & G_LOG_LEVEL_CRITICAL) return testsupport::MessageLevel::kCritical;
    if (flags & G_LOG_LEVEL_WARNING) return testsupport::MessageLevel::kWarning;
    return testsupport::MessageLevel::kOther;
}

GLogWriterOutput FailOnComplaint(GLogLevelFlags flags, const GLogField* fields, gsize count, gpointer) {
    std::string domain, message;
    for (gsize i = 0; i < count; ++i) {
        // Texts are nul-terminated where their length is given as -1.
        const auto text = [&] {
            const char* value = static_cast<const char*>(fields[i].value);
            return fields[i].length < 0 ? std::string(value) : std::string(value, fields[i].length);
        };
        if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0) domain = text();
        if (std::strcmp(fields[i].key, "MESSAGE") == 0) message = text();
    }
    // The message is written before it is judged, so it reaches standard error even when the test
    // fails on it, and GLib gets the default writer's result back unchanged.
    const GLogWriterOutput written = g_log_writer_default(flags, fields, count, nullptr);
    if (testsupport::IsToolkitComplaint(domain, LevelOf(flags), message)) {
        PrintStack();
        ADD_FAILURE() << "the toolkit complained: " << (domain.empty() ? "" : domain + ": ") << message;
    }
    return written;
}

} // namespace

void FailTestsOnToolkitComplaints() {
    wxSetAssertHandler(FailOnCheck);
    // A function-local static's initializer runs once per process. A second call (from a second
    // WxTestApp) therefore sets wx's handler again but never sets GLib's writer twice.
    static const bool installed = [] {
        g_log_set_writer_func(FailOnComplaint, nullptr, nullptr);
        return true;
    }();
    (void)installed;
}

} // namespace wxhost::testing
