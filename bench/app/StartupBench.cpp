// Start of the designer to its first idle with the main window shown (welcome window
// skipped), on a data root holding 200 labels in 10 categories and 50 pictures, under a
// private X server. Goal: under 1 s.

#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/FileUtil.h"
#include "core/model/elements/Box.h"
#include "core/model/labelfile/LabelFile.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/ChildProcess.h"
#include "testsupport/gui/XSession.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// An 8 x 8 red PNG.
const char kPicture[] = "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x08\x00\x00"
                        "\x00\x08\x08\x02\x00\x00\x00\x4B\x6D\x29\xDC\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9C\x63"
                        "\x38\x21\x27\x87\x15\x31\x0C\x2D\x09\x00\x90\xBF\x41\x01\xB2\x9F\x3E\x22\x00\x00\x00\x00"
                        "\x49\x45\x4E\x44\xAE\x42\x60\x82";

// Builds the data root the program starts on: 200 copies of one label, each holding a single box,
// spread over ten category folders (label i goes to folder i % 10, so label 13 lands in folder 3),
// plus 50 copies of the PNG. It returns false at the first label save or picture write that fails.
bool FillDataRoot(const fs::path& root) {
    const fs::path labels = root / "Files" / "UserLabels";
    const fs::path pictures = root / "Files" / "UserImages";
    fs::create_directories(pictures);
    korvex::DPaper page;
    page.width = 6000;
    page.height = 4000;
    page.language = L"ZPLII";
    korvex::ElementMap elements;
    const korvex::POINT a{500, 500}, b{3000, 2000};
    // The box spans from a to b on this page. It is stored under its own id, so every saved label
    // holds the same single element.
    auto box = std::make_unique<korvex::DBox>(&page, &a, &b);
    elements[box->id] = std::move(box);
    for (int i = 0; i < 200; ++i) {
        const fs::path folder = labels / ("类别" + std::to_string(i % 10));
        fs::create_directories(folder);
        const fs::path file = folder / ("标签" + std::to_string(i) + ".qzf");
        if (!korvex::SaveLabelFile(korvex::PathToWide(file), page, elements)) return false;
    }
    for (int i = 0; i < 50; ++i) {
        std::ofstream out(pictures / ("图片" + std::to_string(i) + ".png"), std::ios::binary);
        // sizeof kPicture - 1 leaves out the terminating NUL that the string literal adds. The
        // stream state checked next catches a failed open or write.
        out.write(kPicture, sizeof kPicture - 1);
        if (!out) return false;
    }
    return true;
}

// Times one whole run of the program per iteration, in wall time. The X server and the filled data
// root are made once, before the loop, so only each run's start to exit is counted.
void BM_DesignerStartToFirstIdle(benchmark::State& state) {
    testsupport::XSession::Outcome outcome{};
    std::string error;
    const auto session = testsupport::XSession::Start(&outcome, &error);
    if (session == nullptr) {
        state.SkipWithError(("no private X display: " + error).c_str());
        return;
    }
    testsupport::TempDir home;
    if (!FillDataRoot(home.path())) {
        state.SkipWithError("the data root could not be filled");
        return;
    }
    // ZVKLOCAL_HOME points the program at the filled root. ASAN_OPTIONS turns off leak detection
    // in sanitizer builds, so it cannot change the exit code checked below.
    const std::map<std::string, std::optional<std::string>> environment{{"ZVKLOCAL_HOME", home.path().string()},
                                                                        {"ZVKLOCAL_NO_WELCOME", "1"},
                                                                        {"ZVKLOCAL_EXIT_WHEN_READY", "1"},
                                                                        {"ASAN_OPTIONS", "detect_leaks=0"}};
    for (auto _ : state) {
        // Each run gets at most 30 s. A run that times out or exits with a nonzero code skips the
        // benchmark with the run's error, and no later iterations run.
        const auto run = testsupport::RunProgram({ZVK_PROGRAM}, 30s, environment);
        if (!run.finished || run.exitCode != 0) {
            state.SkipWithError(("zvklocal did not end by itself: " + run.error).c_str());
            return;
        }
    }
}
// Five fixed iterations, because each one starts a full process.
BENCHMARK(BM_DesignerStartToFirstIdle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
