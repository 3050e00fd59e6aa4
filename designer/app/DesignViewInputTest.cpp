/*
 * Checks the drop-centring arithmetic against a table. A real document is then driven through
 * DesignViewInput's timer with a fake clock: a foreign timer id leaves the label changed, the view
 * timer auto-saves it, and a detached input ignores the timer.
 */
#include "designer/app/DesignViewInput.h"

#include <gtest/gtest.h>

#include "base/FileUtil.h"
#include "core/model/elements/Box.h"
#include "core/model/labelfile/LabelFile.h"
#include "designer/app/NewLabelPaper.h"
#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/testing/QuietServices.h"
#include "testsupport/TempDir.h"

namespace app {
namespace {

TEST(DropPlacement, DropPointBecomesTheCentre) {
    struct Case {
        korvex::POINT screen;
        int w, h;
        korvex::POINT origin;
        korvex::POINT expected;
    };
    const Case cases[] = {
        {{500, 400}, 100, 60, {200, 100}, {250, 270}},
        {{500, 400}, 101, 61, {200, 100}, {250, 270}}, // odd sizes: halves toward zero
        {{10, 10}, 40, 40, {100, 100}, {-110, -110}},  // left of and above the client area
        {{0, 0}, 0, 0, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        const korvex::POINT p = CentredDropOrigin(c.screen, c.w, c.h, c.origin);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

class ClockServices : public testing::QuietServices {
public:
    // Auto-save on with a one-minute period, the same values the document tests pass for that
    // setting.
    ClockServices() { options = ProgramOptions{0, 1, 1}; }
    void LogStatus(const std::wstring& text) override { status = text; }
    // The document reads time only through this, so the test moves its clock by changing now.
    uint32_t TickCount() const override { return now; }
    uint32_t now = 1000;
    std::wstring status;
};

TEST(DesignViewInput, OnlyTheViewTimerRunsTheAutoSave) {
    testsupport::TempDir dir;
    korvex::ProgramPaths paths(dir.path(), dir.path() / "assets");
    std::filesystem::create_directories(paths.UserLabelsFolder());
    ClockServices services;
    CZVKLocalDoc doc(services, paths);
    // A second document makes and saves the label, which is then opened, so doc has a file to
    // auto-save to; a never-saved label is not auto-saved.
    ASSERT_TRUE(doc.Open([&] {
        CZVKLocalDoc maker(services, paths);
        maker.NewLabel(DefaultNewLabelPaper(), L"x");
        const auto file = paths.UserLabelsFolder() / "x.qzf";
        EXPECT_TRUE(korvex::SaveLabelFile(korvex::PathToWide(file), maker.Canvas().GetDesign().Paper(),
                                          maker.Canvas().GetDesign().Elements()));
        return file;
    }()));
    doc.Canvas().AddElement(std::make_unique<korvex::DBox>(doc.Canvas().GetDesign().ElementPage()));
    ASSERT_TRUE(doc.IsChanged());
    // 61001 ms: more than the one-minute period since the label was opened.
    services.now += 60001;

    DesignViewInput input(&doc);
    // Another timer id still reaches the manager but must not save.
    input.OnTimer(kViewTimerId + 1, services.now);
    EXPECT_TRUE(doc.IsChanged());
    input.OnTimer(kViewTimerId, services.now);
    EXPECT_FALSE(doc.IsChanged());
    EXPECT_NE(services.status.find(L"自动保存成功！"), std::wstring::npos);

    input.Detach();
    // After Detach the call returns at once without touching the document.
    input.OnTimer(kViewTimerId, services.now); // no document: nothing happens
}

} // namespace
} // namespace app
