/*
 * Drives PreparePrintJob against real files. Each test gets one temporary folder that serves as
 * the hand-off folder and another for the label and every non-hand-off file. HandOff makes data
 * files the way the add-in does, and SameBytes checks the bytes read with the external cmp
 * program. The table-driven cases run in a loop under SCOPED_TRACE and check the message,
 * dataDeleted, and whether the data file is still on disk.
 */
#include "designer/app/PrintModeJob.h"
#include "designer/printing/preview/PrintSheets.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace print_mode_message;
using testsupport::ReadFile;
using testsupport::WriteFile;

// 304 arbitrary bytes; PreparePrintJob only reads the label, so any nonempty content serves.
const std::string kLabel = std::string("QZF\x06", 4) + std::string(300, '\x11');
const std::string kData = R"([{"name":"张三"}])";

// A data file as the add-in hands it over: mkstemp in the temporary folder (mode 0600).
fs::path HandOff(const fs::path& folder, const std::string& bytes) {
    std::string pattern = (folder / "zvkdata-XXXXXX").string();
    // mkstemp replaces the XXXXXX in pattern in place, so pattern ends up as the created file's
    // name.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return {};
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
    return pattern;
}

// The bytes compared by cmp, an oracle outside this code.
bool SameBytes(const fs::path& file, const std::vector<char>& bytes, const fs::path& scratch) {
    WriteFile(scratch, std::string(bytes.begin(), bytes.end()));
    return testsupport::RunProgram({"cmp", file.string(), scratch.string()}).Succeeded();
}

// The label is written in SetUp for every test, in the other folder, so it is never taken for a
// hand-off.
class PrintModeJob : public ::testing::Test {
protected:
    testsupport::TempDir temp;    // the temporary folder of hand-offs
    testsupport::TempDir outside; // anywhere else
    fs::path label = outside / "label.qzf";
    void SetUp() override { WriteFile(label, kLabel); }
};

TEST_F(PrintModeJob, ReadsBothFilesAndDeletesTheHandOff) {
    const fs::path data = HandOff(temp.path(), kData);
    // Copied first, because the call deletes the hand-off file.
    const std::string dataCopy = ReadFile(data);
    korvex::PrintJob job;
    const PrintModeResult r = PreparePrintJob(label, data, job, temp.path());
    ASSERT_TRUE(r.ok) << std::string(r.message.begin(), r.message.end());
    EXPECT_TRUE(r.dataDeleted);
    EXPECT_FALSE(fs::exists(data));
    EXPECT_EQ(job.source, 0);
    EXPECT_TRUE(SameBytes(label, job.labelBytes, outside / "label-copy"));
    WriteFile(outside / "data-original", dataCopy);
    EXPECT_TRUE(SameBytes(outside / "data-original", std::vector<char>(job.data.begin(), job.data.end()),
                          outside / "data-copy"));
    EXPECT_EQ(korvex::SplitPrintData(job.data, 1, 1).sheets.size(), 1u);
}

TEST_F(PrintModeJob, EachFailureHasItsMessageAndTheDataFileGoesOnlyOnceTheLabelWasRead) {
    struct Case {
        const char* what;
        std::function<fs::path()> labelPath;
        std::string data; // written as a hand-off file
        const wchar_t* message;
        bool dataGone;
    };
    // "label is a folder" fails the existence check and gets kLabelMissing, while /dev/null exists
    // and is no folder, so it is refused at the read with kLabelReadError. In each label case the
    // hand-off must stay with its bytes intact; only "data empty", where the label was read, loses
    // it.
    const Case cases[] = {
        {"label missing", [&] { return outside / "none.qzf"; }, kData, kLabelMissing, false},
        {"label is a folder", [&] { return outside.path(); }, kData, kLabelMissing, false},
        {"label empty",
         [&] {
             WriteFile(outside / "empty.qzf", "");
             return outside / "empty.qzf";
         },
         kData, kLabelEmpty, false},
        {"label not a file", [] { return fs::path("/dev/null"); }, kData, kLabelReadError, false},
        {"data empty", [&] { return label; }, "", kDataEmpty, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh hand-off for each case, created before labelPath() runs.
        const fs::path data = HandOff(temp.path(), c.data);
        korvex::PrintJob job;
        const PrintModeResult r = PreparePrintJob(c.labelPath(), data, job, temp.path());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(fs::exists(data), !c.dataGone);
        EXPECT_EQ(r.dataDeleted, c.dataGone);
        if (fs::exists(data)) {
            EXPECT_EQ(ReadFile(data), c.data);
        }
    }

    korvex::PrintJob job;
    PrintModeResult r = PreparePrintJob(label, temp / "none.json", job, temp.path());
    EXPECT_EQ(r.message, kDataMissing);
    // /dev/null is no regular file, so it fails the hand-off shape and is never unlinked;
    // ReadWhole refuses it instead.
    r = PreparePrintJob(label, "/dev/null", job, temp.path());
    EXPECT_EQ(r.message, kDataReadError);
    EXPECT_TRUE(fs::exists("/dev/null"));
}

// Named pipes would block the start forever and an oversized label or data file would be
// read whole first: each is refused at once with its read-error message. A refused label
// leaves the data file where it is.
TEST_F(PrintModeJob, PipesAndOversizedFilesAreRefusedWithoutWaitingOrReading) {
    const fs::path pipe = outside / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::function<fs::path()> labelPath;
        std::function<fs::path()> dataPath;
        const wchar_t* message;
        bool dataGone;
    };
    const Case cases[] = {
        {"label is a pipe", [&] { return pipe; }, [&] { return HandOff(temp.path(), kData); }, kLabelReadError, false},
        {"data is a pipe", [&] { return label; }, [&] { return pipe; }, kDataReadError, false},
        {"label one byte over the cap",
         [&] {
             // Sparse: the size is there, the bytes are not.
             const fs::path big = outside / "big.qzf";
             WriteFile(big, kLabel);
             // resize_file extends the file with a hole, so the size passes the cap by one byte
             // without 128 MiB being written.
             fs::resize_file(big, kMaxLabelBytes + 1);
             return big;
         },
         [&] { return HandOff(temp.path(), kData); }, kLabelReadError, false},
        {"label of a gigabyte",
         [&] {
             const fs::path huge = outside / "huge.qzf";
             WriteFile(huge, "");
             fs::resize_file(huge, std::uintmax_t(1) << 30);
             return huge;
         },
         [&] { return HandOff(temp.path(), kData); }, kLabelReadError, false},
        {"data one byte over the cap",
         [&] { return label; },
         [&] {
             // Sparse: the size is there, the bytes are not.
             const fs::path data = HandOff(temp.path(), "");
             // Still a hand-off, so it is deleted even though its read is refused: dataGone is
             // true.
             fs::resize_file(data, kMaxPrintDataBytes + 1);
             return data;
         },
         kDataReadError, true},
        {"data of a gigabyte, kept since it is no hand-off",
         [&] { return label; },
         [&] {
             // In the other folder, so it is no hand-off and is kept.
             const fs::path data = outside / "huge.json";
             WriteFile(data, "");
             fs::resize_file(data, std::uintmax_t(1) << 30);
             return data;
         },
         kDataReadError, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = c.dataPath();
        korvex::PrintJob job;
        const PrintModeResult r = PreparePrintJob(c.labelPath(), data, job, temp.path());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.dataDeleted, c.dataGone);
        // symlink_status looks at the path itself without following links.
        EXPECT_EQ(fs::exists(fs::symlink_status(data)), !c.dataGone);
        // job.data stays empty on every failure because the data is read into a local string
        // first.
        EXPECT_TRUE(job.data.empty());
        // A refused label leaves labelBytes empty, since both the cap check and the non-regular
        // refusal come before resize.
        EXPECT_TRUE(job.labelBytes.empty() || c.message != kLabelReadError);
    }
}

// Each case misses one condition of the hand-off shape: the mode, the folder, the folder depth, or
// being a regular file rather than a link. Each file is read into job.data and left on disk with
// its bytes intact.
TEST_F(PrintModeJob, DataFilesOfAnotherShapeAreReadAndKept) {
    struct Case {
        const char* what;
        std::function<fs::path()> make;
    };
    const Case cases[] = {
        {"mode 0644",
         [&] {
             const fs::path p = HandOff(temp.path(), kData);
             chmod(p.c_str(), 0644);
             return p;
         }},
        {"outside the temporary folder", [&] { return HandOff(outside.path(), kData); }},
        {"in a folder below it",
         [&] {
             fs::create_directory(temp / "sub");
             return HandOff(temp / "sub", kData);
         }},
        {"a link to a hand-off",
         [&] {
             const fs::path target = HandOff(temp.path(), kData);
             const fs::path link = temp / "link.json";
             fs::create_symlink(target, link);
             return link;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = c.make();
        korvex::PrintJob job;
        const PrintModeResult r = PreparePrintJob(label, data, job, temp.path());
        EXPECT_TRUE(r.ok);
        EXPECT_FALSE(r.dataDeleted);
        EXPECT_TRUE(fs::exists(data));
        EXPECT_EQ(job.data, kData);
        EXPECT_EQ(ReadFile(data), kData);
    }
}

} // namespace
} // namespace app
