// Batches through the preview's print run in a process of their own, with the program's
// engine and print log, the log read afterwards with the sqlite3 shell:
// - killed with SIGKILL halfway, the log holds every label the run had shown as printed, in
//   order, and with the log written after every page, every label the device took but the
//   last;
// - with the data root on a small file system that the log fills, the labels still print
//   and the status says how many are missing from the log.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "base/TextConvert.h"
#include "designer/printing/preview/PrintSheets.h"
#include "designer/printing/preview/testing/BatchRig.h"
#include "designer/printing/preview/testing/FifoPrinter.h"
#include "testsupport/Oracle.h"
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

std::filesystem::path LogOf(const std::filesystem::path& home) {
    return home / "Files" / "Logs" / (std::string(kIdentity) + ".db");
}

// The rows of a log, counted by the sqlite3 shell; -1 when it cannot tell. A kill before
// the first write leaves no log, or a log without its table: no rows.
long long LoggedRows(const std::filesystem::path& database) {
    if (!std::filesystem::exists(database)) return 0;
    const auto tables = testsupport::RunProgram(
        {"sqlite3", database.string(), "SELECT count(*) FROM sqlite_master WHERE name = 'b_LogDetail';"});
    EXPECT_TRUE(tables.Succeeded()) << tables.Describe();
    if (!tables.Succeeded()) return -1;
    if (std::stoll(tables.out) == 0) return 0;
    const auto count = testsupport::RunProgram({"sqlite3", database.string(), "SELECT count(*) FROM b_LogDetail;"});
    EXPECT_TRUE(count.Succeeded()) << count.Describe();
    return count.Succeeded() ? std::stoll(count.out) : -1;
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

    const std::filesystem::path database = LogOf(home.path());
    const long long logged = LoggedRows(database);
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

// The log is written by the run as it prints, not when the window takes the results: with
// a write after every page, a kill at any moment leaves out of the log at most the one
// label whose call had returned. The device is a FIFO the test reads, the kills come after
// a random number of labels arrived.
TEST(PrintRunKill, EveryLabelTheDeviceTookButTheLastIsInTheLogAfterAKill) {
    std::random_device seeds;
    const unsigned seed = seeds();
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    // Each page written to the log on its own is slow: the runs stay short.
    std::uniform_int_distribution<size_t> killAfter(1, 80);
    for (int kill = 0; kill < 3; ++kill) {
        const size_t at = killAfter(random);
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", killed after " << at << " labels");
        testsupport::TempDir home;
        const std::filesystem::path device = home / "usb-lp0";
        previewtest::FifoPrinter printer(device);
        ASSERT_TRUE(printer.Ready());
        printer.Start();
        const std::filesystem::path output = home / "runner.txt";
        testsupport::BackgroundProgram runner;
        ASSERT_TRUE(runner.Start({ZVK_PREVIEW_BATCH_RUN, kIdentity, "1000", device.string(), "0"}, output,
                                 {{"ZVKLOCAL_HOME", home.path().string()}}))
            << runner.Error();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (printer.Labels() < at && runner.Running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(runner.Running()) << "the runner ended early:\n" << std::ifstream(output).rdbuf();
        ASSERT_EQ(::kill(runner.Pid(), SIGKILL), 0);
        while (runner.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        printer.Drain();

        const long long received = static_cast<long long>(printer.Labels());
        const long long logged = LoggedRows(LogOf(home.path()));
        RecordProperty("received_" + std::to_string(kill), std::to_string(received));
        RecordProperty("logged_" + std::to_string(kill), std::to_string(logged));
        EXPECT_GE(received, static_cast<long long>(at));
        EXPECT_LE(logged, received) << "a label in the log that the device never took";
        EXPECT_LE(received - logged, 1);
    }
}

namespace {

// Mounts a tmpfs of the size given over the data root, runs the batch runner with the
// device and count given, then says how many rows the log holds. Exits 97 when the mount
// is refused. The paths arrive in the environment, never in the script.
constexpr const char* kOnASmallDisk = R"sh(mount -t tmpfs -o "size=$ZVK_SIZE" zvk-full "$ZVKLOCAL_HOME" || exit 97
"$ZVK_RUNNER" "$ZVK_IDENTITY" "$ZVK_COUNT" /dev/null
status=$?
echo "logged $(sqlite3 "$ZVKLOCAL_HOME/Files/Logs/$ZVK_IDENTITY.db" 'SELECT count(*) FROM b_LogDetail;')"
exit $status
)sh";

// The command in a mount namespace of its own, in a user namespace of its own that grants
// the mount when asked.
std::vector<std::string> Unshare(bool userNamespace, const std::vector<std::string>& command) {
    std::vector<std::string> argv{"unshare"};
    if (userNamespace) argv.push_back("--map-root-user");
    argv.insert(argv.end(), {"--mount", "--propagation", "private", "--"});
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
}

// Whether the commands need a user namespace for their mount: root may make the mount
// namespace alone, unless the system withholds that right (a container); anyone else needs
// one. Empty when neither way works here.
std::optional<bool> MountNamespaceNeedsUser() {
    for (const bool user : {false, true}) {
        if (!user && ::geteuid() != 0) continue;
        if (testsupport::RunProgram(Unshare(user, {"true"})).Succeeded()) return user;
    }
    return std::nullopt;
}

} // namespace

TEST(PrintRunFullDisk, LabelsTheFullLogCouldNotTakeAreCountedInTheStatus) {
    const std::optional<bool> user = MountNamespaceNeedsUser();
    if (!user) ZVK_ORACLE_MISSING("no private mount namespace here (unshare --mount, with or without a user namespace)");
    constexpr int kCount = 1500;
    testsupport::TempDir dir;
    const std::filesystem::path home = dir / "home";
    std::filesystem::create_directories(home);
    testsupport::RunOptions options;
    options.environment = {{"ZVKLOCAL_HOME", home.string()},
                           {"ZVK_SIZE", "192k"},
                           {"ZVK_RUNNER", ZVK_PREVIEW_BATCH_RUN},
                           {"ZVK_IDENTITY", kIdentity},
                           {"ZVK_COUNT", std::to_string(kCount)}};
    const auto run = testsupport::RunProgram(Unshare(*user, {"/bin/sh", "-c", kOnASmallDisk, "sh"}), options);
    if (run.exitStatus == 97) ZVK_ORACLE_MISSING("no tmpfs may be mounted here: " + run.err);
    ASSERT_TRUE(run.Succeeded()) << run.Describe() << run.out;

    long long logged = -1;
    bool done = false;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        std::sscanf(line.c_str(), "logged %lld", &logged);
        done = done || line == "done";
    }
    EXPECT_TRUE(done);
    ASSERT_GE(logged, 0) << run.out;
    ASSERT_LT(logged, kCount) << "the log did not fill the disk";
    RecordProperty("logged", std::to_string(logged));
    // The status, on standard error, is the finish line with the missing labels under it.
    const std::wstring expected = korvex::WithLogMissing(korvex::FinishedText(kCount, 0), kCount - logged);
    EXPECT_EQ(run.err, korvex::WideToUtf8(expected) + "\n");
}
