// A batch through the preview's print run in a process of its own, with the program's
// engine and print log, killed with SIGKILL halfway: the log, read afterwards with the
// sqlite3 shell, holds every label the run had shown as printed, in order.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "designer/printing/preview/testing/BatchRig.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace {

constexpr const char* kIdentity = "3E7A5C10-2B4D-4F6E-8A9B-0C1D2E3F4A5B";
constexpr int kRecords = 100000;
constexpr long long kKillAfter = 300;

// The last count the runner reported, and whether it said it finished.
struct Report {
    long long printed = 0;
    bool done = false;
};

Report ReadReport(const std::filesystem::path& output) {
    Report report;
    std::ifstream in(output);
    for (std::string line; std::getline(in, line);) {
        long long n = 0;
        if (std::sscanf(line.c_str(), "printed %lld", &n) == 1) report.printed = n;
        if (line == "done") report.done = true;
    }
    return report;
}

} // namespace

TEST(PrintRunKill, EveryLabelShownAsPrintedIsInTheLogAfterAKill) {
    testsupport::TempDir home;
    const std::filesystem::path device = home / "usb-lp0";
    std::ofstream(device).close();
    const std::filesystem::path output = home / "runner.txt";
    testsupport::BackgroundProgram runner;
    ASSERT_TRUE(runner.Start({ZVK_PREVIEW_BATCH_RUN, kIdentity, std::to_string(kRecords), device.string()}, output,
                             {{"ZVKLOCAL_HOME", home.path().string()}}))
        << runner.Error();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (ReadReport(output).printed < kKillAfter && runner.Running() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(runner.Running()) << "the runner ended early:\n" << std::ifstream(output).rdbuf();
    ASSERT_EQ(::kill(runner.Pid(), SIGKILL), 0);
    while (runner.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    const Report report = ReadReport(output);
    ASSERT_GE(report.printed, kKillAfter);
    ASSERT_FALSE(report.done) << "killed after the end: nothing shown";
    RecordProperty("shown_printed_at_kill", std::to_string(report.printed));

    const std::filesystem::path database = home / "Files" / "Logs" / (std::string(kIdentity) + ".db");
    const auto count = testsupport::RunProgram({"sqlite3", database.string(), "SELECT count(*) FROM b_LogDetail;"});
    ASSERT_TRUE(count.Succeeded()) << count.Describe();
    const long long logged = std::stoll(count.out);
    RecordProperty("logged_at_kill", std::to_string(logged));
    EXPECT_GE(logged, report.printed);

    // The first entries are the labels shown as printed, in print order.
    const auto rows = testsupport::RunProgram(
        {"sqlite3", database.string(),
         "SELECT json_extract(FData, '$.code') FROM b_LogDetail ORDER BY FID LIMIT " + std::to_string(report.printed) +
             ";"});
    ASSERT_TRUE(rows.Succeeded()) << rows.Describe();
    std::istringstream codes(rows.out);
    long long i = 0;
    for (std::string code; std::getline(codes, code); ++i) {
        if (code != previewtest::ShippingCode(static_cast<int>(i))) {
            ADD_FAILURE() << "entry " << i << " is " << code;
            break;
        }
    }
    EXPECT_EQ(i, report.printed);
}
