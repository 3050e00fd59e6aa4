// The print log of a batch that is killed while it prints (BM_KilledRunLogGap): a child
// process prints shipping labels through the preview's print run, with the program's engine
// and print log and no pause, to a FIFO that this process reads; it is killed with SIGKILL
// at a random moment 100 to 600 ms after its first label arrived. Per kill, the labels the
// FIFO took that the log lacks are counted, and how long before the kill the oldest of
// them arrived (missing_ms_most; the pipe may hold some labels unread, so this can fall
// short by their time) and what they come to at the run's rate (missing_most_ms_at_rate,
// which counts the log's own writes as time too). Goal: at most the labels of the last
// 100 ms are missing, at the batch rate of 1,000 labels/s or more (labels_per_s).
// The second parameter makes each turn of the child's event loop take that long, as a busy
// window would: the log must not wait for the window.

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "bench/preview/BenchDataRoot.h"
#include "designer/printing/log/PrintLog.h"
#include "designer/printing/preview/testing/BatchRig.h"
#include "designer/printing/preview/testing/FifoPrinter.h"
#include "platform/graphics/Font.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const wchar_t* kIdentity = L"4C2D8E1F-6A3B-4D5C-9E7F-0A1B2C3D4E5F";
// More than a run prints before its kill.
constexpr int kRecords = 100000;

using benchsupport::DataRoot;

struct KillFigures {
    size_t received = 0, logged = 0;
    double missingMs = 0; // age of the oldest missing label at the kill
    double labelsPerSecond = 0;
};

// One batch, killed after the delay; nothing when it could not be run.
std::optional<KillFigures> KillOneRun(const std::wstring& settings, const fs::path& device,
                                      const std::vector<char>& label, const std::string& data,
                                      std::chrono::milliseconds delay, std::chrono::milliseconds windowTurn) {
    korvex::ClearLabelLog(kIdentity);
    std::error_code ignored;
    fs::remove(device, ignored);
    previewtest::FifoPrinter printer(device);
    if (!printer.Ready()) return std::nullopt;
    // Forked before this process has a second thread.
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        previewtest::BatchRig rig(settings, label, data);
        rig.PrintAll(10min, [&] {
            if (windowTurn.count() > 0) std::this_thread::sleep_for(windowTurn);
        });
        _exit(0);
    }
    printer.Start();
    const auto deadline = Clock::now() + 60s;
    while (printer.Labels() == 0 && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
    std::optional<KillFigures> figures;
    if (printer.Labels() > 0) {
        const Clock::time_point first = printer.Arrivals().front();
        std::this_thread::sleep_until(first + delay);
        const Clock::time_point killedAt = Clock::now();
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        printer.Drain();
        const std::vector<Clock::time_point> arrivals = printer.Arrivals();
        korvex::PrintLogArray logged;
        const std::time_t now = std::time(nullptr);
        if (korvex::QueryLabelLog(kIdentity, now - 86400, now + 86400, logged).empty()) {
            KillFigures f;
            f.received = arrivals.size();
            f.logged = logged.Count();
            if (f.logged < f.received) {
                f.missingMs =
                    std::max(0.0, std::chrono::duration<double, std::milli>(killedAt - arrivals[f.logged]).count());
            }
            f.labelsPerSecond = double(f.received) / std::chrono::duration<double>(killedAt - first).count();
            figures = f;
        }
    } else {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return figures;
}

void BM_KilledRunLogGap(benchmark::State& state) {
    const int kills = static_cast<int>(state.range(0));
    const std::chrono::milliseconds windowTurn(state.range(1));
    DataRoot root("zvk-print-kill-bench");
    const std::wstring settings = korvex::GetSettingsIniPath();
    const fs::path device = root.path / "usb-lp0";
    previewtest::WriteUsbTarget(settings, device.wstring());
    const std::vector<char> label = previewtest::ShippingLabel(kIdentity);
    const std::string data = previewtest::ShippingRecords(kRecords);
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMs(100, 600);
    size_t mostMissing = 0, logged = 0;
    double mostMissingMs = 0, mostAtRate = 0, rates = 0;
    int runs = 0;
    for (auto _ : state) {
        for (int k = 0; k < kills; ++k) {
            const std::optional<KillFigures> f =
                KillOneRun(settings, device, label, data, std::chrono::milliseconds(delayMs(random)), windowTurn);
            if (!f) {
                state.SkipWithError("the batch could not be run and killed");
                return;
            }
            if (f->logged > f->received) {
                state.SkipWithError("the log holds a label the printer never took");
                return;
            }
            if (f->received >= static_cast<size_t>(kRecords)) {
                state.SkipWithError("the batch ended before its kill");
                return;
            }
            mostMissing = std::max(mostMissing, f->received - f->logged);
            mostMissingMs = std::max(mostMissingMs, f->missingMs);
            mostAtRate = std::max(mostAtRate, 1000.0 * double(f->received - f->logged) / f->labelsPerSecond);
            logged += f->logged;
            rates += f->labelsPerSecond;
            ++runs;
        }
    }
    state.counters["kills"] = double(runs);
    state.counters["logged_per_kill"] = double(logged) / double(std::max(runs, 1));
    state.counters["missing_most"] = double(mostMissing);
    state.counters["missing_ms_most"] = mostMissingMs;
    state.counters["missing_most_ms_at_rate"] = mostAtRate;
    state.counters["labels_per_s"] = rates / double(std::max(runs, 1));
}
BENCHMARK(BM_KilledRunLogGap)
    ->ArgNames({"kills", "window_turn_ms"})
    ->Args({8, 0})
    ->Args({6, 250})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
