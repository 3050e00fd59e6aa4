/*
 * Checks the complaint filter in two ways. First, ToolkitComplaints is fed single lines, some it
 * must catch and some look-alikes it must pass over, and then one multi-line output. Second,
 * ChildProcess runs /bin/sh children that write to standard error. A checked child's complaint
 * must become exactly one non-fatal failure once it is waited for, while an unchecked child or a
 * harmless message leaves the test passing.
 */
#include "testsupport/gui/ToolkitComplaints.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "testsupport/gui/ChildProcess.h"

namespace testsupport {
namespace {

using namespace std::chrono_literals;

TEST(ToolkitComplaints, FindsTheToolkitsFaultReportsAmongOtherLines) {
    const struct {
        const char* line;
        bool complaint;
    } cases[] = {
        {"(zvklocal:4242): Gtk-CRITICAL **: 10:11:12.345: gtk_box_gadget_distribute: assertion 'size >= 0' failed",
         true},
        {"(zvklocal:4242): GLib-GObject-WARNING **: 10:11:12.345: invalid cast from 'GtkBox' to 'GtkEntry'", true},
        {"(zvklocal:4242): Gdk-WARNING **: 10:11:12.345: gdk_window_set_user_time called on non-toplevel", true},
        {"(zvklocal:4242): Pango-WARNING **: 10:11:12.345: Invalid UTF-8 string passed to pango_layout_set_text()",
         true},
        {"(zvklocal:4242): GLib-ERROR **: 10:11:12.345: out of memory", true},
        // Criticals of any library, or of none, are faults; warnings only of the toolkit's.
        {"(zvklocal:4242): CRITICAL **: 10:11:12.345: something_get: assertion 'self != NULL' failed", true},
        {"(zvklocal:4242): libfoo-CRITICAL **: 10:11:12.345: foo_bar: assertion failed", true},
        {"(zvklocal:4242): dbind-WARNING **: 10:11:12.345: Couldn't connect to accessibility bus", false},
        {"(zvklocal:4242): Gtk-Message: 10:11:12.345: Failed to load module \"canberra-gtk-module\"", false},
        {"wx check failed at ./src/common/bmpbndl.cpp:529 in GetPreferredBitmapSizeFor: \"window\" window must be "
         "valid",
         true},
        {"./src/gtk/window.cpp(2345): assert \"m_widget\" failed in DoSetSize(): invalid window", true},
        {"wxWidgets Debug Alert", true},
        {"In pixman_region32_init_rect: Invalid rectangle passed", true},
        {"*** BUG ***", false},
        {"zvklocal: 标签读取失败！", false},
        {"WARNING: using XIM input method is unsupported", false},
        {"", false},
    };
    // Each case is one line with no newline, and the empty string gives no lines at all. The false
    // cases pass for different reasons: dbind is outside the toolkit's warning domains, the
    // Gtk-Message and XIM lines carry no "LEVEL **" marker, and "*** BUG ***" alone is not
    // pixman's "In pixman_" line.
    for (const auto& c : cases) {
        const std::vector<std::string> found = ToolkitComplaints(c.line);
        EXPECT_EQ(found.size(), c.complaint ? 1u : 0u) << c.line;
    }

    // Each complaint is one line of the output, as written.
    const std::string output = "started\n"
                               "(zvklocal:7): Gtk-CRITICAL **: 01:02:03.004: gtk_widget_get_scale_factor: assertion "
                               "'GTK_IS_WIDGET (widget)' failed\n"
                               "*** BUG ***\n"
                               "In pixman_region32_init_rect: Invalid rectangle passed\n"
                               "Set a breakpoint on '_pixman_log_error' to debug\n"
                               "done";
    // Only the CRITICAL line and pixman's own line are kept, not the BUG and breakpoint lines
    // around it, and the final "done" without a newline is still read as a line.
    EXPECT_EQ(ToolkitComplaints(output),
              (std::vector<std::string>{"(zvklocal:7): Gtk-CRITICAL **: 01:02:03.004: gtk_widget_get_scale_factor: "
                                        "assertion 'GTK_IS_WIDGET (widget)' failed",
                                        "In pixman_region32_init_rect: Invalid rectangle passed"}));
}

// A program started for a test fails it with its complaints once it has ended, whether its
// standard error goes to a file of the test's or nowhere; an unchecked one does not.
TEST(ToolkitComplaints, AChildsComplaintsFailTheTestOnceItHasEnded) {
    const std::string line = "(demo:1): Gtk-CRITICAL **: 01:02:03.004: gtk_widget_show: assertion failed";
    // The line travels as an argument of its own, which the shell takes as $0, so its quotes and
    // colons need no escaping.
    const std::vector<std::string> complain = {"/bin/sh", "-c", "echo \"$0\" >&2", line};
    std::string error;

    // The failure is raised when Wait sees the child end, so it falls inside this block, where
    // EXPECT_NONFATAL_FAILURE demands exactly one non-fatal failure containing this text.
    EXPECT_NONFATAL_FAILURE(
        {
            auto child = ChildProcess::Spawn(complain, {}, &error);
            ASSERT_TRUE(child) << error;
            EXPECT_TRUE(child->Wait(60s));
        },
        "gtk_widget_show: assertion failed");

    SpawnOptions unchecked;
    // This is the same complaint with checking off; any failure reported here would fail this
    // test.
    unchecked.checkToolkit = false;
    auto child = ChildProcess::Spawn(complain, unchecked, &error);
    ASSERT_TRUE(child) << error;
    EXPECT_TRUE(child->Wait(60s));

    // This child is checked, but a plain line on standard error is no complaint.
    auto quiet = ChildProcess::Spawn({"/bin/sh", "-c", "echo fine >&2"}, {}, &error);
    ASSERT_TRUE(quiet) << error;
    EXPECT_TRUE(quiet->Wait(60s));
}

} // namespace
} // namespace testsupport
