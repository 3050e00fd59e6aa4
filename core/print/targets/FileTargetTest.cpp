#include "core/print/targets/FileTarget.h"

#include <gtest/gtest.h>

#include "core/print/targets/TargetTestSupport.h"
#include "platform/ports/testing/ProcessLimits.h"
#include "testsupport/TempDir.h"

namespace {

using korvex::FileTarget;
using korvex::PrintOutcome;
using targettest::Bytes;
using targettest::Wide;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

const PrintOutcome kCannotWrite{-62, L"打印失败：无法写入文件！"};
const PrintOutcome kSucceeded{0, L"打印成功！"};

TEST(FileTarget, WritesTheJobAndReplacesEarlierContent) {
    TempDir dir;
    WriteFile(dir / "job.prn", "an earlier and much longer job");
    auto job = targettest::Job(70000);
    FileTarget target(Wide(dir / "job.prn"));
    EXPECT_EQ(target.Deliver(job), kSucceeded);
    EXPECT_EQ(ReadFile(dir / "job.prn"), std::string(job.begin(), job.end()));

    EXPECT_EQ(target.Deliver(Bytes("^XA^XZ")), kSucceeded);
    EXPECT_EQ(ReadFile(dir / "job.prn"), "^XA^XZ");
}

TEST(FileTarget, CreatesAFileWithAWideName) {
    TempDir dir;
    FileTarget target(Wide(dir / "标签 打印.prn"));
    EXPECT_EQ(target.Deliver(Bytes("^XA^XZ")), kSucceeded);
    EXPECT_EQ(ReadFile(dir / "标签 打印.prn"), "^XA^XZ");
}

TEST(FileTarget, FilesThatCannotBeOpenedForWriting) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    WriteFile(dir / "plain", "");
    const std::wstring cases[] = {
        Wide(dir / "missing" / "job.prn"),
        Wide(dir / "plain" / "job.prn"), // a file where a folder should be
        Wide(dir / "folder"),
        L"",
        Wide(dir / "job.prn") + std::wstring(1, L'\0') + L"x",
    };
    for (const std::wstring& name : cases) {
        EXPECT_EQ(FileTarget(name).Deliver(Bytes("^XA^XZ")), kCannotWrite) << korvex::WideToUtf8(name);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "job.prn"));
}

TEST(FileTarget, AFolderWithoutWriteAccessCannotTakeTheFile) {
    TempDir dir;
    std::filesystem::create_directory(dir / "locked");
    portstest::LetOthersPass(dir.path());
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    portstest::ScopedUnprivilegedFiles unprivileged;
    EXPECT_EQ(FileTarget(Wide(dir / "locked" / "job.prn")).Deliver(Bytes("^XA^XZ")), kCannotWrite);
}

TEST(FileTarget, AWriteThatFailsIsNoSuccess) {
    EXPECT_EQ(FileTarget(L"/dev/full").Deliver(Bytes("^XA^XZ")), kCannotWrite);

    TempDir dir;
    portstest::ScopedFileSizeLimit limit(10);
    EXPECT_EQ(FileTarget(Wide(dir / "job.prn")).Deliver(Bytes("0123456789AB")), kCannotWrite);
}

TEST(FileTarget, AnEmptyJobLeavesAnEmptyFile) {
    TempDir dir;
    WriteFile(dir / "job.prn", "old");
    EXPECT_EQ(FileTarget(Wide(dir / "job.prn")).Deliver({}), kSucceeded);
    EXPECT_EQ(ReadFile(dir / "job.prn"), "");
}

} // namespace
