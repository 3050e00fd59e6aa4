// The preview's print run as the batch print drives it, without a window (the form's worker
// thread and an event loop of the benchmark's):
// - BM_BatchToAFifo: 10,000 shipping labels (a bound text and a Code 128 barcode, ZPL II)
//   through the engine to a FIFO that a thread drains, each printed label written to the
//   print log. Goal: 1,000 labels/s or more on one core (taskset -c N).
// - BM_HundredThousandPages: 100,000 pages with no pause to an engine that takes each page
//   at once and no log: what the run itself costs per page, and that its threads and
//   memory mappings stay flat (one worker thread, however long the run).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "bench/preview/BenchDataRoot.h"
#include "base/TextConvert.h"
#include "core/print/engine/QZFContext.h"
#include "designer/printing/log/PrintLog.h"
#include "designer/printing/preview/testing/BatchRig.h"
#include "platform/graphics/Font.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const wchar_t* kIdentity = L"7A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D";

using benchsupport::DataRoot;

// A printer that takes every byte: a FIFO with a thread reading it. The thread holds the
// FIFO open for writing too, so it never sees an end between two labels.
class DrainedFifo {
public:
    explicit DrainedFifo(const fs::path& path) {
        mkfifo(path.c_str(), 0600);
        fd_ = open(path.c_str(), O_RDWR | O_NONBLOCK);
        reader_ = std::thread([this] {
            char chunk[65536];
            pollfd entry{fd_, POLLIN, 0};
            while (!stop_) {
                if (poll(&entry, 1, 50) <= 0) continue;
                for (ssize_t n; (n = read(fd_, chunk, sizeof chunk)) > 0;) bytes_ += static_cast<size_t>(n);
            }
        });
    }
    ~DrainedFifo() {
        stop_ = true;
        reader_.join();
        if (fd_ >= 0) close(fd_);
    }
    size_t bytes() const { return bytes_; }

private:
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> bytes_{0};
    std::thread reader_;
};

// The bytes of one label of the batch, printed alone to a file.
std::string OneLabel(const std::vector<char>& label, const fs::path& file, const std::string& record) {
    korvex::QZFContext context;
    std::ofstream(file).close();
    if (context.Load(label.data(), int(label.size())) != 0 ||
        context.PrintToUSB(0, record.c_str(), file.wstring()) != 0)
        return {};
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_BatchToAFifo(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    DataRoot root("zvk-print-run-bench");
    const fs::path device = root.path / "usb-lp0";
    DrainedFifo printer(device);
    const std::wstring settings = korvex::GetSettingsIniPath();
    fs::create_directories(root.path);
    previewtest::WriteUsbTarget(settings, device.wstring());
    const std::vector<char> label = previewtest::ShippingLabel(kIdentity);
    const std::string data = previewtest::ShippingRecords(records);
    // The whole label is measured: its name is printed, not only its barcode.
    const std::string named = OneLabel(label, root.path / "one.prn", R"({"name":"收件人 1","code":"SHIP-000001"})");
    const std::string nameless = OneLabel(label, root.path / "one.prn", R"({"name":"","code":"SHIP-000001"})");
    if (named.empty() || named.size() <= nameless.size() + 100) {
        state.SkipWithError("the label's output does not hold its name");
        return;
    }
    state.counters["label_bytes"] = double(named.size());
    long repaints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        korvex::ClearLabelLog(kIdentity);
        previewtest::BatchRig rig(settings, label, data);
        state.ResumeTiming();
        if (!rig.PrintAll(10min) || !rig.form->lastRun || rig.form->lastRun->failed != 0) {
            state.SkipWithError(("the run did not finish: " + korvex::WideToUtf8(rig.form->StatusText())).c_str());
            return;
        }
        repaints += rig.window.invalidations;
        state.PauseTiming();
        korvex::PrintLogArray logged;
        const std::time_t now = std::time(nullptr);
        if (!korvex::QueryLabelLog(kIdentity, now - 86400, now + 86400, logged).empty() ||
            logged.Count() != static_cast<size_t>(records)) {
            state.SkipWithError("the log does not hold every label");
            return;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["labels_per_s"] = benchmark::Counter(double(records), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["repaints_per_run"] = double(repaints) / double(state.iterations());
    state.counters["bytes_per_label"] = double(printer.bytes()) / double(state.iterations() * records);
}
BENCHMARK(BM_BatchToAFifo)->Arg(10000)->Unit(benchmark::kSecond)->UseRealTime();

// Figures of this process from the kernel.
struct ProcessFigures {
    long threads = 0, mappings = 0, residentKb = 0;
    static ProcessFigures Now() {
        ProcessFigures f;
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("Threads:", 0) == 0) f.threads = std::stol(line.substr(8));
            if (line.rfind("VmRSS:", 0) == 0) f.residentKb = std::stol(line.substr(6));
        }
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);) ++f.mappings;
        return f;
    }
};

// Takes every page at once and samples the process now and then.
class InstantEngine : public korvex::PreviewEngine {
public:
    korvex::PrintOutcome Load(const std::vector<char>&) override { return {}; }
    korvex::PrintOutcome PrintToFile(const std::wstring&, const std::string&) override { return {}; }
    korvex::PrintOutcome Print(const korvex::ResolvedPrintTarget&, int, const std::string&) override {
        if (++calls % 10000 == 0) {
            const ProcessFigures now = ProcessFigures::Now();
            most.threads = std::max(most.threads, now.threads);
            most.mappings = std::max(most.mappings, now.mappings);
            most.residentKb = std::max(most.residentKb, now.residentKb);
        }
        return {};
    }
    long calls = 0;
    ProcessFigures most;
};

void BM_HundredThousandPages(benchmark::State& state) {
    constexpr int kPages = 100000;
    DataRoot root("zvk-print-run-bench");
    const std::wstring settings = korvex::GetSettingsIniPath();
    fs::create_directories(root.path);
    previewtest::WriteUsbTarget(settings, (root.path / "unused").wstring());
    // No identity: nothing is logged.
    const std::vector<char> label = previewtest::ShippingLabel(L"");
    const std::string data = previewtest::ShippingRecords(kPages);
    ProcessFigures before, most;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<InstantEngine>();
        InstantEngine* counting = engine.get();
        previewtest::BatchRig rig(settings, label, data, std::move(engine));
        before = ProcessFigures::Now();
        state.ResumeTiming();
        if (!rig.PrintAll(10min) || counting->calls != kPages) {
            state.SkipWithError("the run did not finish");
            return;
        }
        most = counting->most;
    }
    state.SetItemsProcessed(state.iterations() * kPages);
    state.counters["threads_before"] = double(before.threads);
    state.counters["threads_most"] = double(most.threads);
    state.counters["mappings_growth"] = double(most.mappings - before.mappings);
    state.counters["resident_growth_kb"] = double(most.residentKb - before.residentKb);
}
BENCHMARK(BM_HundredThousandPages)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
