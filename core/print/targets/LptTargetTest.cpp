#include "core/print/targets/LptTarget.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>

#include "core/print/targets/TargetTestSupport.h"
#include "platform/ports/testing/ProcessLimits.h"
#include "platform/ports/testing/PseudoTerminal.h"
#include "testsupport/TempDir.h"

namespace {

using korvex::LptTarget;
using korvex::PrintOutcome;
using targettest::Bytes;
using targettest::Wide;
using portstest::PseudoTerminal;
using testsupport::TempDir;

const PrintOutcome kCannotOpen{-72, L"打印失败：无法打开LPT端口！"};
const PrintOutcome kWriteFailed{-73, L"打印失败：写入数据到LPT端口失败！"};
const PrintOutcome kSucceeded{0, L"打印成功！"};

TEST(LptTarget, DeliversTheBytesUnchanged) {
    PseudoTerminal port;
    port.MakeRaw(); // a parallel port does no line processing
    auto job = targettest::Job(5000);
    size_t descriptors = targettest::OpenDescriptorCount();
    EXPECT_EQ(LptTarget(Wide(port.Path())).Deliver(job), kSucceeded);
    EXPECT_EQ(targettest::OpenDescriptorCount(), descriptors);
    EXPECT_EQ(port.Read(job.size()), job);
}

TEST(LptTarget, PortsThatCannotBeOpened) {
    TempDir dir;
    testsupport::WriteFile(dir / "locked", "");
    ::chmod((dir / "locked").c_str(), 0);
    const std::wstring cases[] = {Wide(dir / "lp9"), L"", Wide(dir.path()), L"/dev/null" + std::wstring(1, L'\0')};
    for (const std::wstring& name : cases) {
        EXPECT_EQ(LptTarget(name).Deliver(Bytes("job")), kCannotOpen) << korvex::WideToUtf8(name);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "lp9"));

    portstest::LetOthersPass(dir.path());
    portstest::ScopedUnprivilegedFiles unprivileged;
    EXPECT_EQ(LptTarget(Wide(dir / "locked")).Deliver(Bytes("job")), kCannotOpen);
}

TEST(LptTarget, AFailedWriteIsReported) {
    EXPECT_EQ(LptTarget(L"/dev/full").Deliver(Bytes("job")), kWriteFailed);
}

TEST(LptTarget, APortThatTakesOnlyPartOfTheJobFailsIt) {
    TempDir dir;
    testsupport::WriteFile(dir / "lp", "");
    portstest::ScopedFileSizeLimit limit(10);
    EXPECT_EQ(LptTarget(Wide(dir / "lp")).Deliver(Bytes("0123456789AB")), kWriteFailed);
}

TEST(LptTarget, APortThatGoesAwayMidJobFailsIt) {
    PseudoTerminal port;
    port.MakeRaw();
    std::thread unplug([&] {
        port.Read(100);
        port.CloseController();
    });
    EXPECT_EQ(LptTarget(Wide(port.Path())).Deliver(targettest::Job(1 << 20)), kWriteFailed);
    unplug.join();
}

} // namespace
