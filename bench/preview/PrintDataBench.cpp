// Print mode with a large print-data file: the file read and split into the preview's
// sheets as print mode does it (PreparePrintJob, then the preview's Init with the label
// and the data), and the peak memory of a process that does that and paints the first
// page. Goals for 1,000,000 records: the peak under twice the file's size, reading and
// splitting well under a second. Beside them, the text read into records and into the
// JSON library's values, to compare the two readers in one run.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "core/model/settings/IniFile.h"
#include "core/print/binding/PrintRecords.h"
#include "core/print/binding/testing/TreePrintData.h"
#include "designer/app/PrintModeJob.h"
#include "designer/printing/preview/PreviewForm.h"
#include "designer/printing/preview/testing/BatchRig.h"
#include "designer/printing/preview/testing/CountingWindow.h"
#include "designer/printing/preview/testing/ShippingLabel.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"
#include "testsupport/TempDir.h"

using namespace korvex;

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1300, kHeight = 1000;

class Engine : public PreviewEngine {
public:
    PrintOutcome PrintToFile(const std::wstring&, const std::string&) override { return {}; }
    PrintOutcome Load(const std::vector<char>&) override { return {}; }
    PrintOutcome Print(const ResolvedPrintTarget&, int, const std::string&) override { return {}; }
    void CancelDelivery() override {}
};

class Services : public PreviewWindowServices {
public:
    void RunAway(std::function<void()>) override {}
    void Post(std::function<void()>) override {}
    void After(std::chrono::milliseconds, std::function<void()>) override {}
    std::optional<std::wstring> ChooseTarget(const std::wstring&) override { return std::nullopt; }
    void EndPreview(bool) override {}
};

// A label file and a print-data file of n records of about 95 bytes, written once per
// record count and kept for the process's life; the records are written in pieces, so
// the process never holds the whole text.
struct Files {
    explicit Files(int records) {
        const std::vector<char> label = previewtest::ShippingLabel();
        std::ofstream(labelPath, std::ios::binary).write(reinterpret_cast<const char*>(label.data()), label.size());
        std::ofstream out(dataPath, std::ios::binary);
        out << '[';
        char record[160];
        for (int i = 0; i < records; ++i) {
            const int n = std::snprintf(
                record, sizeof record,
                "%s{\"name\":\"收件人 %07d\",\"code\":\"SHIP-%07d\",\"city\":\"上海市\",\"phone\":\"1380000%04d\"}\n",
                i ? "," : "", i, i, i % 10000);
            out.write(record, n);
        }
        out << ']';
        out.close();
        bytes = fs::file_size(dataPath);
        std::ofstream(folder / "zvklocal.ini") << "[DEFAULT]\nPrintPort=NET1\nPrintPortType=NETWORK\n";
    }
    testsupport::TempDir folder;
    fs::path labelPath = folder / "label.qzf";
    fs::path dataPath = folder / "data.json";
    // Print mode deletes only hand-off files of the temporary folder; this one stays.
    fs::path handOffFolder = folder / "none";
    uintmax_t bytes = 0;
};

Files& FilesOf(int records) {
    static std::map<int, std::unique_ptr<Files>> files;
    auto& f = files[records];
    if (!f) f = std::make_unique<Files>(records);
    return *f;
}

// Print mode up to the preview shown with its data: the files read into a job, the
// preview's content built and loaded. Returns the number of pages.
struct PrintMode {
    explicit PrintMode(Files& files)
        : result(app::PreparePrintJob(files.labelPath, files.dataPath, job, files.handOffFolder)),
          form(&host, &job, services, std::make_unique<Engine>(),
               CIniFile((files.folder / "zvklocal.ini").wstring().c_str())) {
        form.Init();
    }
    previewtest::CountingWindow host;
    PrintJob job;
    app::PrintModeResult result;
    Services services;
    PreviewForm form;
};

void BM_PrintModeReadAndSplit(benchmark::State& state) {
    Files& files = FilesOf(int(state.range(0)));
    for (auto _ : state) {
        PrintMode mode(files);
        if (!mode.result.ok || mode.form.sheetList->PageCount() != state.range(0)) {
            state.SkipWithError("print mode did not read the data");
            return;
        }
        benchmark::DoNotOptimize(mode.form.sheetList->PageCount());
    }
    state.counters["file_mib"] = double(files.bytes) / (1024 * 1024);
}
BENCHMARK(BM_PrintModeReadAndSplit)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The peak resident memory of a process that runs print mode up to the first page
// painted, and what it grew by beyond the memory it started with.
void BM_PrintModePeakMemory(benchmark::State& state) {
    Files& files = FilesOf(int(state.range(0)));
    static const bool fonts = gfx::UseFontConfiguration(ZVK_FONT_CONFIGURATION);
    (void)fonts;
    double peakMib = 0, grownMib = 0;
    for (auto _ : state) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            const long startKb = ResidentKb();
            {
                PrintMode mode(files);
                mode.form.manager().SetSize(kWidth, kHeight);
                gfx::Bitmap window(kWidth, kHeight, gfx::PixelFormat32bppRGB);
                gfx::Graphics g(&window);
                const RECT client{0, 0, kWidth, kHeight};
                mode.form.manager().Paint(g, client, client);
                if (!mode.result.ok || mode.form.sheetList->PageCount() != state.range(0)) _exit(1);
            }
            const ssize_t written = write(pipeFds[1], &startKb, sizeof startKb);
            _exit(written == sizeof startKb ? 0 : 1);
        }
        close(pipeFds[1]);
        long startKb = 0;
        const bool told = read(pipeFds[0], &startKb, sizeof startKb) == sizeof startKb;
        close(pipeFds[0]);
        int status = 0;
        struct rusage usage {};
        wait4(child, &status, 0, &usage);
        if (!told || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("print mode failed in the child");
            return;
        }
        peakMib = double(usage.ru_maxrss) / 1024;
        grownMib = double(usage.ru_maxrss - startKb) / 1024;
    }
    const double fileMib = double(files.bytes) / (1024 * 1024);
    state.counters["file_mib"] = fileMib;
    state.counters["peak_mib"] = peakMib;
    state.counters["grown_mib"] = grownMib;
    state.counters["peak_per_file"] = peakMib / fileMib;
}
BENCHMARK(BM_PrintModePeakMemory)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Print mode with one record whose name is a value of 100 MB, in a process of its own: the
// data file read, the preview up with its first page painted, and the page printed to a
// USB target, which refuses it as longer than any text a label takes. Goals: refused
// under 1 s from the start, the process under 200 MB at its peak.
void BM_PrintModeHundredMegabyteValueRefused(benchmark::State& state) {
    static const bool fonts = gfx::UseFontConfiguration(ZVK_FONT_CONFIGURATION);
    (void)fonts;
    testsupport::TempDir folder;
    const fs::path labelPath = folder / "label.qzf", dataPath = folder / "data.json";
    {
        const std::vector<char> label = previewtest::ShippingLabel({nullptr, true});
        std::ofstream(labelPath, std::ios::binary).write(label.data(), std::streamsize(label.size()));
        std::ofstream data(dataPath, std::ios::binary);
        data << R"([{"code":"SHIP-0000001","name":")";
        const std::string block(1 << 20, 'x');
        for (int i = 0; i < 100; ++i) data << block;
        data << R"("}])";
    }
    const std::wstring settings = (folder / "zvklocal.ini").wstring();
    previewtest::WriteUsbTarget(settings, L"/dev/null");
    struct Told {
        double seconds = 0;
        bool refused = false;
    };
    Told told;
    double peakMib = 0;
    for (auto _ : state) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            Told result;
            const auto start = std::chrono::steady_clock::now();
            {
                PrintJob job;
                if (!app::PreparePrintJob(labelPath, dataPath, job, folder / "none").ok) _exit(1);
                previewtest::BatchRig rig(settings, std::move(job.labelBytes), std::move(job.data));
                gfx::Bitmap window(kWidth, kHeight, gfx::PixelFormat32bppRGB);
                gfx::Graphics g(&window);
                const RECT client{0, 0, kWidth, kHeight};
                rig.form->manager().Paint(g, client, client);
                if (!rig.PrintAll(std::chrono::minutes(5))) _exit(1);
                const std::optional<PrintStatus> status = PageStatus(rig.form->sheetList->rows, 1, 0);
                result.refused = status && status->code == kPageFailed &&
                                 status->text == L"打印失败：格式串填充后的文本超过65536个字符";
            }
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const ssize_t written = write(pipeFds[1], &result, sizeof result);
            _exit(written == sizeof result ? 0 : 1);
        }
        close(pipeFds[1]);
        const bool read_ = read(pipeFds[0], &told, sizeof told) == sizeof told;
        close(pipeFds[0]);
        int status = 0;
        struct rusage usage {};
        wait4(child, &status, 0, &usage);
        if (!read_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !told.refused) {
            state.SkipWithError("print mode did not refuse the value");
            return;
        }
        peakMib = double(usage.ru_maxrss) / 1024;
    }
    state.counters["file_mib"] = double(fs::file_size(dataPath)) / (1024 * 1024);
    state.counters["refused_s"] = told.seconds;
    state.counters["peak_mib"] = peakMib;
}
BENCHMARK(BM_PrintModeHundredMegabyteValueRefused)->Unit(benchmark::kMillisecond)->Iterations(1);

// The two readers over the same text in memory.
std::shared_ptr<const std::string> DataText(int records) {
    static std::map<int, std::shared_ptr<const std::string>> texts;
    auto& text = texts[records];
    if (!text) {
        std::ifstream in(FilesOf(records).dataPath, std::ios::binary);
        text =
            std::make_shared<const std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return text;
}

void BM_ReadIntoRecords(benchmark::State& state) {
    const auto text = DataText(int(state.range(0)));
    for (auto _ : state) {
        PrintRecords records;
        PrintRecords::Read(text, records);
        benchmark::DoNotOptimize(records.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text->size()));
}
BENCHMARK(BM_ReadIntoRecords)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadIntoLibraryValues(benchmark::State& state) {
    const auto text = DataText(int(state.range(0)));
    for (auto _ : state) {
        const treedata::TreeRead tree = treedata::ReadTree(*text);
        benchmark::DoNotOptimize(tree.records.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text->size()));
}
BENCHMARK(BM_ReadIntoLibraryValues)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
