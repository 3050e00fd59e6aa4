#include "core/print/targets/UsbTarget.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>

#include "core/print/targets/TargetTestSupport.h"
#include "platform/ports/testing/ProcessLimits.h"
#include "testsupport/TempDir.h"

namespace {

using korvex::PrintOutcome;
using korvex::UsbTarget;
using targettest::Bytes;
using targettest::Wide;
using testsupport::ReadFile;
using testsupport::TempDir;

const PrintOutcome kCannotOpen{-92, L"打印失败：无法打开USB端口！"};
const PrintOutcome kWriteFailed{-93, L"打印失败：写入数据到USB端口失败！"};
const PrintOutcome kSucceeded{0, L"打印成功！"};

TEST(UsbTarget, DeliversTheWholeJobThroughADeviceNode) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "lp0").c_str(), 0600), 0);
    // More than a pipe holds: the target must keep writing as the reader drains it.
    auto job = targettest::Job(300000);
    std::string received;
    std::thread printer([&] { received = ReadFile(dir / "lp0"); });
    EXPECT_EQ(UsbTarget(Wide(dir / "lp0")).Deliver(job), kSucceeded);
    printer.join();
    EXPECT_EQ(received, std::string(job.begin(), job.end()));
}

TEST(UsbTarget, AMissingDeviceIsAnOpenFailureAndIsNotCreated) {
    TempDir dir;
    const std::wstring cases[] = {Wide(dir / "lp0"), Wide(dir / "usb" / "lp0"), L"", Wide(dir.path())};
    for (const std::wstring& path : cases) {
        EXPECT_EQ(UsbTarget(path).Deliver(Bytes("job")), kCannotOpen) << korvex::WideToUtf8(path);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "lp0"));
    EXPECT_FALSE(std::filesystem::exists(dir / "usb"));
}

TEST(UsbTarget, ADeviceWithoutAccessCannotBeOpened) {
    TempDir dir;
    portstest::LetOthersPass(dir.path());
    testsupport::WriteFile(dir / "lp0", "");
    ::chmod((dir / "lp0").c_str(), 0);
    portstest::ScopedUnprivilegedFiles unprivileged;
    EXPECT_EQ(UsbTarget(Wide(dir / "lp0")).Deliver(Bytes("job")), kCannotOpen);
}

TEST(UsbTarget, WriteFailuresAndShortWritesFailTheJob) {
    EXPECT_EQ(UsbTarget(L"/dev/full").Deliver(Bytes("job")), kWriteFailed);

    TempDir dir;
    testsupport::WriteFile(dir / "lp0", "");
    portstest::ScopedFileSizeLimit limit(10);
    EXPECT_EQ(UsbTarget(Wide(dir / "lp0")).Deliver(Bytes("0123456789AB")), kWriteFailed);
}

} // namespace
