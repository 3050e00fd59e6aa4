#include "platform/db/DataLinkFile.h"
#include "platform/db/testing/ClientInput.h"
#include "platform/db/testing/OdbcDrivers.h"

#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

namespace db {
namespace {

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

// UTF-16LE made by iconv, an encoder that is not ours.
std::string Utf16Le(const std::string& utf8) {
    const auto result = testsupport::RunProgram({"iconv", "-f", "UTF-8", "-t", "UTF-16LE"}, testing::Input(utf8));
    if (!result.Succeeded()) throw std::runtime_error("iconv: " + result.Describe());
    return result.out;
}

TEST(DataLinkFile, WritesTheExactBytes) {
    EXPECT_EQ(Hex(DataLinkBytes(L"Driver=SQLite3;Database=/d/数据.db")),
              "fffe"
              "5b006f006c006500640062005d000d000a003b002000450076006500720079007400680069006e0067002000610066007400"
              "650072002000740068006900730020006c0069006e006500200069007300200061006e0020004f004c00450020004400420020"
              "0069006e006900740073007400720069006e0067000d000a004400720069007600650072003d00530051004c00690074006500"
              "33003b00440061007400610062006100730065003d002f0064002f0070656e632e00640062000d000a00");
}

TEST(DataLinkFile, ReadingRulesOverFilesOfOtherTools) {
    const std::string header = "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        std::wstring listed;
        std::wstring edited;
        std::wstring connect;
    };
    const Case cases[] = {
        {"as written", DataLinkBytes(L"A=1;B=中"), L"A=1;B=中\r", L"A=1;B=中\r\n", L"A=1;B=中"},
        {"no mark", Utf16Le(header + "A=1\r\n"), L"A=1\r", L"A=1\r\n", L"A=1"},
        {"LF only", Utf16Le("[oledb]\n; c\nA=1\n"), L"A=1", L"A=1\n", L"A=1"},
        {"no comment line", Utf16Le("[oledb]\r\nA=1\r\n"), L"[oledb]\rA=1\r", L"[oledb]\r\nA=1\r\n",
         L"[oledb]\rA=1"},
        {"split and blank lines", Utf16Le(header + "A=1;\r\n\nB=2\r\n"), L"A=1;\rB=2\r", L"A=1;\r\n\nB=2\r\n",
         L"A=1;\rB=2"},
        {"empty file", "", L"", L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JoinByListRule(c.bytes), c.listed) << c.what;
        EXPECT_EQ(ConnectionStringOfDataLink(c.bytes), c.connect) << c.what;
        EXPECT_EQ(JoinByEditingRule(c.bytes), c.edited) << c.what;
    }
}

TEST(DataLinkFile, RoundTripsThroughTheFileOwnerOnly) {
    testsupport::TempDir dir;
    const auto path = dir / "源.udl";
    const std::wstring connection = L"Driver=SQLite3;Database={/a;b/c.db};PWD=x";
    ASSERT_TRUE(WriteDataLinkFile(path, connection));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::string bytes;
    ASSERT_TRUE(ReadDataLinkFile(path, bytes));
    EXPECT_EQ(ConnectionStringOfDataLink(bytes), connection);

    // A write cut short by a file-size limit (which binds root too) keeps the old file.
    {
        const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = 200;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = WriteDataLinkFile(path, L"Driver=other;Database=" + std::wstring(300, L'x'));
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(written);
    }
    ASSERT_TRUE(ReadDataLinkFile(path, bytes));
    EXPECT_EQ(ConnectionStringOfDataLink(bytes), connection);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename(), path.filename()) << "a temporary file was left behind";
    }
    EXPECT_FALSE(ReadDataLinkFile(dir / "missing.udl", bytes));
}

} // namespace
} // namespace db
