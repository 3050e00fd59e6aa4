// A 100,000-row by 10-column workbook written by openpyxl, read to print data by us and by
// openpyxl's read-only mode in the same run. Peak memory is reported beside the size of
// the sheet's XML: it follows the rows kept, not the inflated sheet.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <memory>

#include "core/data/SheetData.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace {

constexpr int kRows = 100000;

struct Fixture {
    testsupport::TempDir folder;
    std::filesystem::path path = folder / "bench.xlsx";
    double sheetBytes = 0;
    bool ok = false;
};

testsupport::RunOptions Slow() {
    testsupport::RunOptions options;
    options.timeout = std::chrono::minutes(10);
    return options;
}

// Written once per run: openpyxl takes a while over a million cells.
Fixture& Shared() {
    static Fixture* fixture = [] {
        auto* f = new Fixture;
        const auto run = testsupport::RunProgram(
            {"/usr/bin/python3", ZVK_SHEET_BENCH_SCRIPT, "write", f->path.string(), std::to_string(kRows)}, Slow());
        f->ok = run.Succeeded();
        if (f->ok) f->sheetBytes = std::atof(run.out.c_str());
        return f;
    }();
    return *fixture;
}

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

const std::vector<std::wstring> kNames = {L"名称", L"编码", L"数量", L"价格", L"日期",
                                          L"批次", L"规格", L"产地", L"备注", L"序号"};

void BM_SheetToPrintData_Ours(benchmark::State& state) {
    Fixture& fixture = Shared();
    if (!fixture.ok) return state.SkipWithError("openpyxl could not write the workbook");
    size_t bytes = 0;
    for (auto _ : state) {
        spreadsheet::ReadError error;
        auto workbook = spreadsheet::OpenWorkbook(fixture.path, error);
        korvex::DataRows rows;
        bool matched = false;
        if (!workbook || !korvex::ReadSheetRows(*workbook, 0, kNames, rows, matched, error) || rows.size() != kRows) {
            return state.SkipWithError("the workbook did not read");
        }
        const std::string printData = korvex::PrintDataOfRows(kNames, rows);
        bytes = printData.size();
        benchmark::DoNotOptimize(printData.data());
    }
    state.counters["rows"] = kRows;
    state.counters["print_data_mb"] = double(bytes) / (1 << 20);
    state.counters["sheet_xml_mb"] = fixture.sheetBytes / (1 << 20);
    state.counters["peak_rss_mb"] = PeakRssMegabytes();
}
BENCHMARK(BM_SheetToPrintData_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);

// openpyxl's own time from loading to the JSON text, without the interpreter's start.
void BM_SheetToPrintData_OpenpyxlReadOnly(benchmark::State& state) {
    Fixture& fixture = Shared();
    if (!fixture.ok) return state.SkipWithError("openpyxl could not write the workbook");
    for (auto _ : state) {
        const auto run = testsupport::RunProgram({"/usr/bin/python3", ZVK_SHEET_BENCH_SCRIPT, "read", fixture.path.string()},
                                                 Slow());
        if (!run.Succeeded()) return state.SkipWithError("openpyxl could not read the workbook");
        state.SetIterationTime(std::atof(run.out.c_str()));
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_SheetToPrintData_OpenpyxlReadOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
