/*
 * Checks that print mode starts only when "preview" in any letter case is followed by two paths.
 * It also checks that a prefixed or lengthened word, or a reordered line, starts the designer, and
 * that paths are copied as given.
 */
#include "designer/app/StartMode.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(StartMode, PrintModeNeedsPreviewInAnyCaseAndTwoPaths) {
    struct Case {
        std::vector<std::string> params;
        RunMode mode;
    };
    // A fourth parameter does not stop print mode, but "-preview", "/preview" and "previews" do
    // not count as the word.
    const Case cases[] = {
        {{}, RunMode::Designer},
        {{"preview"}, RunMode::Designer},
        {{"preview", "/tmp/a.qzf"}, RunMode::Designer},
        {{"preview", "/tmp/a.qzf", "/tmp/d.json"}, RunMode::Print},
        {{"PREVIEW", "/tmp/a.qzf", "/tmp/d.json"}, RunMode::Print},
        {{"PreView", "a.qzf", "d.json", "extra"}, RunMode::Print},
        {{"-preview", "/tmp/a.qzf", "/tmp/d.json"}, RunMode::Designer},
        {{"/preview", "/tmp/a.qzf", "/tmp/d.json"}, RunMode::Designer},
        {{"previews", "/tmp/a.qzf", "/tmp/d.json"}, RunMode::Designer},
        {{"/tmp/a.qzf", "preview", "/tmp/d.json"}, RunMode::Designer},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const auto& p : c.params) trace += "[" + p + "] ";
        SCOPED_TRACE(trace);
        EXPECT_EQ(ClassifyCommandLine(c.params).mode, c.mode);
    }
}

TEST(StartMode, PathsAreTakenAsTheyAre) {
    // Paths are kept byte for byte, even when they start with "-" or contain non-ASCII characters.
    const StartMode m = ClassifyCommandLine({"preview", "/-x/标签.qzf", "-data.json", "ignored"});
    ASSERT_EQ(m.mode, RunMode::Print);
    EXPECT_EQ(m.labelPath, "/-x/标签.qzf");
    EXPECT_EQ(m.dataPath, "-data.json");
}

} // namespace
} // namespace app
