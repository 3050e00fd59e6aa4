// The designer's real window under a private X server, with the label of 500 elements the
// canvas benchmarks paint, on a canvas of 1600 x 1000 pixels (the window is sized for it on
// a screen that holds it; each benchmark's label names the size it measured): the first
// paint of a label just opened (from opening it to its canvas drawn in the window, while
// another program holds the clipboard, as a desktop's clipboard keeper does), of the first
// label the program opens, and of a label opened while another stays open, and a step of
// dragging a selected text (from the pointer motion, sent through the X server, to the
// frame drawn with the property pane's values set). Goals: a drag step of at most 5 ms, a
// first paint of at most 30 ms (also beside another label), the program's first label
// drawn in at most 60 ms.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/FileUtil.h"
#include "bench/ui/BenchLabel.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/labelfile/LabelFile.h"
#include "designer/app/views/testing/FrameTiming.h"
#include "platform/graphics/Font.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/ChildProcess.h"
#include "testsupport/gui/XSession.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using app::timing::FrameTiming;

constexpr int kElements = 500;
constexpr app::timing::FrameTiming::Size kCanvas{1600, 1000};
// A screen that holds the canvas with the bars and panes around it.
constexpr testsupport::ScreenSize kScreen{2560, 1600};

// The display, the designer's data folder and the window, made once for every benchmark
// here (a process runs wx on one display only) and taken down in that order's reverse.
struct Session {
    std::unique_ptr<testsupport::XSession> display;
    testsupport::TempDir home;
    std::unique_ptr<FrameTiming> window;
    std::string error;

    Session() {
        gfx::UseFontConfiguration(ZVK_FONT_CONFIGURATION);
        testsupport::XSession::Outcome outcome{};
        testsupport::XSession::Options options;
        options.screen = kScreen;
        display = testsupport::XSession::Start(&outcome, &error, options);
        if (!display) {
            error = "no private X display: " + error;
            return;
        }
        window = FrameTiming::Start(korvex::ProgramPaths(home.path(), ZVK_SOURCE_RESOURCES), &error);
        if (!window) return;
        // A label without elements tells how the canvas lies in the window, which is then
        // sized for it, with nothing drawn yet that the labels after it draw.
        const fs::path empty = home.path() / "empty.qzf";
        const korvex::DPaper page = benchlabel::Page(kElements);
        if (!korvex::SaveLabelFile(korvex::PathToWide(empty), page, {}) || !window->OpenLabel(empty)) {
            error = "the empty label did not open";
            window.reset();
            return;
        }
        window->CanvasSize();
        window->CloseLabel();
        if (!window->SizeCanvas(kCanvas)) {
            error = "the window could not be sized for a canvas of " + std::to_string(kCanvas.width) + " x " +
                    std::to_string(kCanvas.height);
            window.reset();
        }
    }
    ~Session() {
        window.reset();
        display.reset();
    }
};

std::unique_ptr<Session>& SessionSlot() {
    static std::unique_ptr<Session> session;
    return session;
}

Session& TheSession() {
    if (!SessionSlot()) SessionSlot() = std::make_unique<Session>();
    return *SessionSlot();
}

// The benchmark label with every element moved by shift (0.01 mm), so that no drawing kept
// from an earlier label serves it; its file in folder.
fs::path WriteLabel(const fs::path& folder, int shift) {
    korvex::DPaper page = benchlabel::Page(kElements);
    korvex::ElementMap elements;
    const korvex::SharedPicture picture = benchlabel::Picture();
    for (int i = 0; i < kElements; ++i) {
        auto e = benchlabel::MakeElement(&page, i, benchlabel::Columns(kElements), picture);
        e->Offset(shift, shift);
        elements[e->id] = std::move(e);
    }
    const fs::path file = folder / ("bench-" + std::to_string(shift) + ".qzf");
    if (!korvex::SaveLabelFile(korvex::PathToWide(file), page, elements)) return {};
    return file;
}

double Median(std::vector<double> times) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The figures, and the canvas they were measured on as the label.
void Summarise(benchmark::State& state, const std::vector<double>& times, FrameTiming::Size canvas) {
    state.SetLabel("canvas " + std::to_string(canvas.width) + " x " + std::to_string(canvas.height));
    if (times.empty()) return;
    state.counters["median_ms"] = Median(times);
    state.counters["longest_ms"] = *std::max_element(times.begin(), times.end());
}

// Pages this process has come to use for the first time (each a fault, costly on a virtual
// machine): a first paint's share tells how much of its time went there.
double PagesTaken() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt);
}

// Milliseconds the label file's reading alone takes (the model, no window).
double ReadingTime(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    korvex::DPaper page;
    korvex::ElementMap elements;
    const auto start = std::chrono::steady_clock::now();
    korvex::LoadLabelImage(bytes, page, elements, true);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Opens the label as the iteration's time, noting it and the pages it took; false, with the
// benchmark told why, when it did not open or draw.
bool OpenTimed(benchmark::State& state, Session& session, const fs::path& file, std::vector<double>* times,
               std::vector<double>* pages) {
    const double before = PagesTaken();
    const std::optional<double> took = file.empty() ? std::nullopt : session.window->OpenLabel(file);
    pages->push_back(PagesTaken() - before);
    if (!took) {
        state.SkipWithError("the label did not open or its canvas was not drawn");
        return false;
    }
    state.SetIterationTime(*took / 1000.0);
    times->push_back(*took);
    return true;
}

// Opens the label, untimed, on a canvas of the benchmarks' size; false, with the benchmark
// told why, when it did not open or the canvas could not be sized.
bool OpenOnTheCanvas(benchmark::State& state, Session& session, const fs::path& file) {
    if (file.empty() || !session.window->OpenLabel(file)) {
        state.SkipWithError("the label did not open");
        return false;
    }
    if (!(session.window->CanvasSize() == kCanvas) && !session.window->SizeCanvas(kCanvas)) {
        state.SkipWithError("the canvas could not be sized");
        return false;
    }
    return true;
}

void WindowFirstPaint(benchmark::State& state) {
    Session& session = TheSession();
    if (!session.window) {
        state.SkipWithError(session.error.c_str());
        return;
    }
    // Text on the clipboard from another program, which answers what it holds.
    const fs::path text = session.home / "clipboard.txt";
    std::ofstream(text) << "clipboard text";
    std::string error;
    testsupport::SpawnOptions options;
    auto keeper = testsupport::ChildProcess::Spawn({"xclip", "-quiet", "-selection", "clipboard", "-i", text.string()},
                                                   options, &error);
    if (!keeper) {
        state.SkipWithError(("xclip did not start: " + error).c_str());
        return;
    }
    // One label opened and closed first: what the toolkit and the drawing set up once for a
    // process (fonts, themes, caches) is not a label's first paint. Its own is the program's
    // first label's (the first benchmark run in the process).
    static bool firstInProgram = true;
    const bool programsFirst = std::exchange(firstInProgram, false);
    const fs::path first = WriteLabel(session.home.path(), 3);
    const double pagesBefore = PagesTaken();
    const std::optional<double> firstTook = first.empty() ? std::nullopt : session.window->OpenLabel(first);
    const double firstPages = PagesTaken() - pagesBefore;
    if (!firstTook) {
        state.SkipWithError("the label did not open");
        return;
    }
    // A canvas of another size than the window was sized for is sized again, without the
    // first label's figure.
    const bool sized = session.window->CanvasSize() == kCanvas;
    if (!sized && !session.window->SizeCanvas(kCanvas)) {
        state.SkipWithError("the canvas could not be sized");
        return;
    }
    session.window->CloseLabel();
    session.window->Rest(300ms);
    std::vector<double> times, reading, pages;
    FrameTiming::Size canvas;
    int shift = 0;
    for (auto _ : state) {
        shift = (shift + 7) % 1000;
        const fs::path file = WriteLabel(session.home.path(), shift);
        if (!OpenTimed(state, session, file, &times, &pages)) return;
        canvas = session.window->CanvasSize();
        session.window->CloseLabel();
        reading.push_back(ReadingTime(file));
    }
    Summarise(state, times, canvas);
    // Of the time, the part the label file's reading takes (the same reading again, alone).
    state.counters["reading_ms"] = Median(reading);
    state.counters["new_pages"] = Median(pages);
    if (programsFirst && sized) {
        state.counters["program_first_ms"] = *firstTook;
        state.counters["program_first_new_pages"] = firstPages;
    }
}
BENCHMARK(WindowFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// A label opened while another stays open: from opening it to its canvas drawn in the
// window. The other label is opened first in each round, and both are closed after it.
void WindowSecondLabelFirstPaint(benchmark::State& state) {
    Session& session = TheSession();
    if (!session.window) {
        state.SkipWithError(session.error.c_str());
        return;
    }
    std::vector<double> times, pages;
    FrameTiming::Size canvas;
    int shift = 500;
    for (auto _ : state) {
        shift = (shift + 7) % 1000;
        const fs::path first = WriteLabel(session.home.path(), shift);
        const fs::path second = WriteLabel(session.home.path(), shift + 3);
        if (!OpenOnTheCanvas(state, session, first)) return;
        session.window->Rest(100ms);
        if (!OpenTimed(state, session, second, &times, &pages)) return;
        canvas = session.window->CanvasSize();
        session.window->CloseLabel();
        session.window->CloseLabel();
    }
    Summarise(state, times, canvas);
    state.counters["new_pages"] = Median(pages);
    // The first round is the program's first label opened beside another: what it meets
    // for the first time (memory the display server and the program have not used yet)
    // is not met again in the later rounds.
    if (!times.empty()) {
        state.counters["first_round_ms"] = times.front();
        state.counters["first_round_new_pages"] = pages.front();
    }
}
BENCHMARK(WindowSecondLabelFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// One selected text moved by the pointer: each step moves it a pixel further, along a path
// of 40 pixels and back, after a pause in which the toolkit's frame clock rests.
void WindowDragStep(benchmark::State& state) {
    Session& session = TheSession();
    if (!session.window) {
        state.SkipWithError(session.error.c_str());
        return;
    }
    if (!OpenOnTheCanvas(state, session, WriteLabel(session.home.path(), 1001))) return;
    session.window->Rest(500ms);
    // Element 1 is the first text of the label.
    if (!session.window->PressOn(1)) {
        state.SkipWithError("the press did not start a drag");
        return;
    }
    std::vector<double> times;
    int step = 0;
    for (auto _ : state) {
        session.window->Rest(25ms);
        step = (step + 1) % 80;
        const int along = 40 - std::abs(step - 40);
        const std::optional<double> took = session.window->MoveBy(along, along / 2);
        if (!took) {
            state.SkipWithError("a drag step drew no frame");
            break;
        }
        state.SetIterationTime(*took / 1000.0);
        times.push_back(*took);
    }
    const FrameTiming::Size canvas = session.window->CanvasSize();
    session.window->Release();
    Summarise(state, times, canvas);
}
BENCHMARK(WindowDragStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

// The window and wx end before the program's own statics do (the window still uses them
// on its way out), so the session ends here and not at exit.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SessionSlot().reset();
    return 0;
}
