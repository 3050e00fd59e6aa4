// What a hostile input costs each reader before it is refused: JSON nested past the
// reader's limit (2 KB), solution files whose counts claim 2^31 entries (21 bytes), a label
// tree whose links loop and reach "/", named pipes and a sparse 1 GB file handed to print
// mode. Goal: every one refused within 2 s of CPU and 200 MB. Run one at a time (with
// --benchmark_filter) under /usr/bin/time -v to see each one's peak memory; the counter
// peak_rss_MB is the process's peak so far.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "core/data/ConditionQuery.h"
#include "core/data/DataSetFile.h"
#include "core/data/SolutionFile.h"
#include "core/model/labelfile/JsonReader.h"
#include "core/model/labelfile/testing/HostileJson.h"
#include "core/model/labelfile/testing/LabelImageBuilder.h"
#include "designer/app/PrintModeJob.h"
#include "designer/dialogs/Feedback.h"
#include "designer/library/LabelTree.h"
#include "designer/printing/catalogue/PrinterCatalogue.h"
#include "designer/printing/preview/PrintSheets.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;

void PeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024;
}

class Silent final : public dialogs::Feedback {
public:
    int MessageBox(const std::wstring&, dialogs::MessageButtons, dialogs::MessageIcon) override {
        return dialogs::kAnswerOk;
    }
    void BalloonTip(int, const std::wstring&) override {}
};

// Every JSON reader of outside input on a 2 KB text nested 1,001 deep.
void NestedJson(benchmark::State& state) {
    const std::string deep = labeltest::TooDeepJson();
    const std::string dataSet = R"({"DataSource":"x.udl","SQL":"select 1","Fields":)" + deep + "}";
    const std::wstring set = korvex::Utf8ToWide(deep);
    const std::string reply = R"({"ret":0,"data":)" + deep + "}";
    Silent feedback;
    for (auto _ : state) {
        Json::Value root;
        bool read = korvex::labelfile::ReadJson(deep, root);
        read |= korvex::dataset::ParseDataSet(dataSet).has_value();
        read |= korvex::solution::ParseStringSet(set).has_value();
        read |= korvex::SplitPrintData("[" + deep + "]", 2, 3).ok;
        korvex::Catalogue catalogue;
        read |= korvex::ParseCatalogue(reply.data(), reply.size(), catalogue, feedback);
        if (read) state.SkipWithError("a nested text was read");
    }
    PeakMemory(state);
}
BENCHMARK(NestedJson);

// Solution files of 21 and 80 bytes whose counts claim 2^31 - 1 rows and mappings.
void SolutionCounts(benchmark::State& state) {
    testsupport::TempDir dir;
    const fs::path schemes = dir / "schemes.ini";
    const fs::path mapping = dir / "mapping.ini";
    std::ofstream(schemes, std::ios::binary) << "[a]\nCount=2147483647\n";
    std::ofstream(mapping, std::ios::binary) << "[默认方案]\nDataSet=d.json\nMappingCount=2147483647\n"
                                                "ElementName0=a\nFieldName0=b\n";
    const korvex::solution::SolutionFile schemesFile(korvex::PathToWide(schemes));
    const korvex::solution::SolutionFile mappingFile(korvex::PathToWide(mapping));
    for (auto _ : state) {
        benchmark::DoNotOptimize(schemesFile.ReadScheme(L"a"));
        benchmark::DoNotOptimize(mappingFile.ReadDefaultScheme());
    }
    PeakMemory(state);
}
BENCHMARK(SolutionCounts);

// A label tree with two links to their own folder, one to its parent and one to "/".
void LinkLoop(benchmark::State& state) {
    testsupport::TempDir dir;
    fs::create_directories(dir / "A");
    std::ofstream(dir / "A" / "x.qzf") << "x";
    fs::create_directory_symlink(dir / "A", dir / "A" / "self");
    fs::create_directory_symlink(dir / "A", dir / "A" / "again");
    fs::create_directory_symlink(dir.path(), dir / "A" / "up");
    fs::create_directory_symlink("/", dir / "disk");
    for (auto _ : state) {
        benchmark::DoNotOptimize(library::FillLabelTree(dir.path()));
        benchmark::DoNotOptimize(library::FillCategoryTree(dir.path()));
    }
    PeakMemory(state);
}
BENCHMARK(LinkLoop);

// Print mode started with a named pipe as the label and as the data file.
void PrintModePipes(benchmark::State& state) {
    testsupport::TempDir dir;
    const fs::path pipe = dir / "pipe";
    mkfifo(pipe.c_str(), 0600);
    const fs::path label = dir / "label.qzf";
    const std::vector<uint8_t> image = labeltest::LabelImageBuilder().Build();
    std::ofstream(label, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    for (auto _ : state) {
        korvex::PrintJob job;
        if (app::PreparePrintJob(pipe, label, job, dir.path()).ok || app::PreparePrintJob(label, pipe, job, dir.path()).ok)
            state.SkipWithError("a pipe was read");
    }
    PeakMemory(state);
}
BENCHMARK(PrintModePipes);

// Print mode started with a sparse print-data file of 1 GB.
void PrintModeHugeData(benchmark::State& state) {
    testsupport::TempDir dir;
    const fs::path label = dir / "label.qzf";
    const std::vector<uint8_t> image = labeltest::LabelImageBuilder().Build();
    std::ofstream(label, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    const fs::path data = dir / "huge.json";
    std::ofstream(data, std::ios::binary) << "[";
    fs::resize_file(data, std::uintmax_t(1) << 30);
    testsupport::TempDir elsewhere; // not the hand-off folder, so the file stays
    for (auto _ : state) {
        korvex::PrintJob job;
        if (app::PreparePrintJob(label, data, job, elsewhere.path()).ok) state.SkipWithError("1 GB was read");
    }
    PeakMemory(state);
}
BENCHMARK(PrintModeHugeData);

} // namespace
