#pragma once
// A data source for the data windows' tests: a small SQLite table goods(名称, qty) in the
// test's folder, reached through the data link file "库存.udl" in home/DataSource.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "base/TextConvert.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DataLinkFile.h"
#include "platform/db/testing/OdbcDrivers.h"
#include "testsupport/Oracle.h"
#include "testsupport/gui/ChildProcess.h"

namespace datatest {

// rows: the values inserted, as "('螺丝', 10), ('螺母', 20)". Skips the test (fails it in
// continuous integration) where SQLite's client or ODBC driver is missing.
inline void MakeGoodsSource(const std::filesystem::path& home, const std::filesystem::path& database,
                            const std::string& rows) {
    if (db::testing::SqliteDriver().empty()) ZVK_ORACLE_MISSING("the SQLite ODBC driver is not installed");
    const auto made = testsupport::RunProgram(
        {"sqlite3", database.string(), "create table goods(名称 text, qty int); insert into goods values" + rows + ";"},
        std::chrono::seconds(20));
    if (!made.started) ZVK_ORACLE_MISSING("the sqlite3 client is not installed");
    ASSERT_TRUE(made.finished && made.exitCode == 0) << made.error;
    std::filesystem::create_directories(home / "DataSource");
    ASSERT_TRUE(db::WriteDataLinkFile(
        home / "DataSource" / "库存.udl",
        db::BuildConnectionString({{L"Driver", korvex::Utf8ToWide(db::testing::SqliteDriver().string())},
                                   {L"Database", korvex::Utf8ToWide(database.string())},
                                   {L"NoCreat", L"1"}})));
}

} // namespace datatest
