// The driver a data link names: a driver the driver manager has registered, by its name or
// by the very file of its library, and nothing else. A library whose start-up code leaves
// a file behind shows that a refused one is never loaded into the program.

#include "platform/db/DriverRegistry.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/testing/OdbcDrivers.h"
#include "platform/db/testing/OpenLink.h"
#include "testsupport/Oracle.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace db {
namespace {

namespace fs = std::filesystem;

// Registration files of the test's own: the SQLite driver under its bare file name, as
// the distribution registers it, and data sources naming their driver either way. The
// driver manager keeps what it read of them for a while, so the suite shares one set (and,
// like the other tests that set ODBCSYSINI, runs in a process of its own, as CTest runs it).
class DriverRegistry : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<testsupport::TempDir>();
        testsupport::WriteFile(*folder_ / "odbcinst.ini",
                               "[Bare SQLite]\nDriver=" + testing::SqliteDriver().filename().string() + "\n");
        testsupport::WriteFile(*folder_ / "odbc.ini",
                               "[by name]\nDriver=Bare SQLite\n[by path]\nDriver=/opt/x/libx.so\n");
    }
    static void TearDownTestSuite() { folder_.reset(); }
    void SetUp() override {
        if (testing::SqliteDriver().empty()) ZVK_ORACLE_MISSING("the SQLite ODBC driver is not installed");
        const auto made = testsupport::RunProgram({"sqlite3", database_.string(), "create table t(n int);"});
        if (!made.started) ZVK_ORACLE_MISSING("the sqlite3 client is not installed");
        ASSERT_TRUE(made.Succeeded()) << made.Describe();
    }

    std::wstring OpenLink(const std::wstring& text) const { return testing::OpenLink(text, work_.path()); }

    static inline std::unique_ptr<testsupport::TempDir> folder_;
    testsupport::ScopedEnv systemIni_{"ODBCSYSINI", folder_->path().string()};
    testsupport::ScopedEnv userIni_{"ODBCINI", (*folder_ / "odbc.ini").string()};
    testsupport::TempDir work_;
    fs::path database_ = work_ / "t.db";
};

TEST_F(DriverRegistry, ReadsDriversAsTheDriverManagerDoes) {
    std::error_code error;
    EXPECT_TRUE(fs::equivalent(RegisteredDriverLibrary(L"Bare SQLite"), testing::SqliteDriver(), error));
    EXPECT_TRUE(fs::equivalent(DataSourceDriverLibrary(L"by name"), testing::SqliteDriver(), error));
    EXPECT_EQ(DataSourceDriverLibrary(L"by path"), fs::path("/opt/x/libx.so"));
    EXPECT_EQ(DataSourceDriverLibrary(L"absent"), fs::path());
    EXPECT_EQ(RegisteredDriverLibrary(L"Absent SQLite"), fs::path());
    EXPECT_TRUE(IsRegisteredDriverLibrary(testing::SqliteDriver()));
    EXPECT_FALSE(IsRegisteredDriverLibrary(ZVK_MARKING_LIBRARY));
    EXPECT_FALSE(IsRegisteredDriverLibrary(testing::SqliteDriver().filename()));
}

TEST_F(DriverRegistry, OnlyARegisteredDriverIsLoaded) {
    const fs::path mark = work_ / "loaded";
    testsupport::ScopedEnv markFile("ZVK_MARK_FILE", mark.string());
    // The marking library under the registered driver's own file name, in another folder.
    const fs::path lookalike = work_ / testing::SqliteDriver().filename();
    fs::copy_file(ZVK_MARKING_LIBRARY, lookalike);
    const std::wstring marking = korvex::Utf8ToWide(ZVK_MARKING_LIBRARY);
    const std::wstring sqlite = korvex::PathToWide(testing::SqliteDriver());
    const std::wstring where = BuildConnectionString({{L"Database", korvex::PathToWide(database_)}});
    const struct {
        std::wstring driver;
        bool opens;
    } cases[] = {
        {L"Bare SQLite", true},
        {sqlite, true},
        {korvex::PathToWide(testing::SqliteDriver().parent_path() / "." / testing::SqliteDriver().filename()), true},
        {marking, false},
        {korvex::PathToWide(lookalike), false},
        {korvex::PathToWide(fs::path(ZVK_MARKING_LIBRARY).filename()), false},
        {L"Absent SQLite", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(korvex::WideToUtf8(c.driver));
        const std::wstring said = OpenLink(BuildConnectionString({{L"Driver", c.driver}}) + L";" + where);
        if (c.opens) {
            EXPECT_EQ(said, L"");
            continue;
        }
        EXPECT_NE(said.find(L"“" + c.driver + L"”没有在 ODBC 驱动程序管理器中登记"), std::wstring::npos)
            << korvex::WideToUtf8(said);
    }
    // Every driver the text names is checked, whichever the driver manager goes by.
    const std::wstring behind = OpenLink(L"DSN=by name;Driver=" + marking + L";" + where);
    EXPECT_NE(behind.find(L"“" + marking + L"”"), std::wstring::npos) << korvex::WideToUtf8(behind);
    EXPECT_FALSE(fs::exists(mark)) << "a refused library was loaded";

    // Loaded, the library does leave its mark.
    void* loaded = dlopen(ZVK_MARKING_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(loaded, nullptr) << dlerror();
    EXPECT_TRUE(fs::exists(mark));
    dlclose(loaded);
}

} // namespace
} // namespace db
