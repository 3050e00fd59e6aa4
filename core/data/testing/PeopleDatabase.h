/*
 * Each Database subclass gives a connection string to a database that holds the people table.
 * PeopleOnEachDriver::SetUp picks the subclass by the test's parameter and checks that the driver
 * and the client or server are present. It then makes the table with ann and bob before the test
 * body runs. Filter and NameIs build name conditions over the field "name" mapped to "N". NamesIn
 * reads "N" back from print data, and EveryPath runs the preview, field listing and filter in
 * turn.
 */
#pragma once
// The table "people" with the rows ann and bob on SQLite (a file in a temporary folder), the
// private PostgreSQL cluster and a private MariaDB server, for tests that run the data-set
// paths on every driver: a test parameterised by the driver's name ("SQLite", "PostgreSQL",
// "MariaDB").

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <json/json.h>

#include "base/TextConvert.h"
#include "core/data/ConditionQuery.h"
#include "core/data/DataSetQuery.h"
#include "core/model/labelfile/JsonReader.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/testing/ClientInput.h"
#include "platform/db/testing/OdbcDrivers.h"
#include "platform/db/testing/PrivateMariaDbServer.h"
#include "platform/db/testing/PrivatePostgresServer.h"
#include "testsupport/Oracle.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace korvex::dataset::testing {

// The fixture owns its database through this base, so a temporary folder or server lives as long
// as the test does.
class Database {
public:
    virtual ~Database() = default;
    virtual std::wstring ConnectionString() const = 0;
};

class SqliteDatabase final : public Database {
public:
    // made_ is true only when the sqlite3 program ran and made the table. SetUp reports a false
    // made_ as a missing client.
    SqliteDatabase() {
        made_ = testsupport::RunProgram({"sqlite3", file_.string()},
                                        db::testing::Input("create table people(name varchar(20));"
                                                           "insert into people values ('ann'), ('bob');"))
                    .Succeeded();
    }
    bool Made() const { return made_; }
    std::wstring ConnectionString() const override {
        // NoCreat=1 stops the SQLite driver from making a new file, so the connection needs the
        // file that sqlite3 made.
        return db::BuildConnectionString({{L"Driver", Utf8ToWide(db::testing::SqliteDriver().string())},
                                          {L"Database", Utf8ToWide(file_.string())},
                                          {L"NoCreat", L"1"}});
    }

private:
    testsupport::TempDir dir_;
    // file_ is declared after dir_, so dir_.path() exists when file_ is made from it.
    std::filesystem::path file_ = dir_.path() / "people.db";
    bool made_ = false;
};

class PostgresDatabase final : public Database {
public:
    // This server is shared across tests, so SetUp drops and remakes the table to start each test
    // from the two rows.
    std::wstring ConnectionString() const override { return db::testing::SharedPostgresServer().ConnectionString(); }
};

class MariaDbDatabase final : public Database {
public:
    // Where() names no database, so the admin connection in SetUp can connect before people_db
    // exists.
    std::wstring ConnectionString() const override { return Where() + L";Database=people_db"; }
    std::wstring Where() const {
        return db::BuildConnectionString({{L"Driver", Utf8ToWide(db::testing::MariaDbDriver().string())},
                                          {L"Server", L"127.0.0.1"},
                                          {L"Port", std::to_wstring(server.Port())},
                                          {L"User", L"zvk"}});
    }
    // The server is a member, so each MariaDbDatabase has its own. The CREATE DATABASE in SetUp
    // has no IF NOT EXISTS, so it needs a server that does not hold people_db yet.
    db::testing::PrivateMariaDbServer server;
};

class PeopleOnEachDriver : public ::testing::TestWithParam<const char*> {
protected:
    // Any parameter other than "SQLite" or "PostgreSQL" takes the MariaDB branch.
    void SetUp() override {
        const std::string name = GetParam();
        if (name == "SQLite") {
            if (db::testing::SqliteDriver().empty()) ZVK_ORACLE_MISSING("the SQLite ODBC driver is not installed");
            auto sqlite = std::make_unique<SqliteDatabase>();
            if (!sqlite->Made()) ZVK_ORACLE_MISSING("the sqlite3 client is not installed");
            database_ = std::move(sqlite);
        } else if (name == "PostgreSQL") {
            if (db::testing::PostgresDriver().empty())
                ZVK_ORACLE_MISSING("the PostgreSQL ODBC driver is not installed");
            auto& server = db::testing::SharedPostgresServer();
            if (!server.Running()) ZVK_ORACLE_MISSING("no private PostgreSQL cluster: " + server.Error());
            const auto fixture = server.Psql("drop table if exists people; create table people(name varchar(20));"
                                             "insert into people values ('ann'), ('bob');");
            // A failed ASSERT returns from SetUp before database_ is set.
            ASSERT_TRUE(fixture.Succeeded()) << fixture.Describe();
            database_ = std::make_unique<PostgresDatabase>();
        } else {
            if (db::testing::MariaDbDriver().empty()) ZVK_ORACLE_MISSING("the MariaDB ODBC driver is not installed");
            auto mariadb = std::make_unique<MariaDbDatabase>();
            if (!mariadb->server.Running()) ZVK_ORACLE_MISSING("no private MariaDB server: " + mariadb->server.Error());
            db::Connection admin;
            ASSERT_TRUE(admin.Open(mariadb->Where())) << WideToUtf8(admin.LastError());
            // The table is named as people_db.people because the admin connection has no current
            // database. The three statements must run in this order.
            for (const wchar_t* sql :
                 {L"CREATE DATABASE people_db", L"CREATE TABLE people_db.people (name varchar(20))",
                  L"INSERT INTO people_db.people VALUES ('ann'), ('bob')"}) {
                ASSERT_TRUE(admin.Execute(sql).Valid()) << WideToUtf8(admin.LastError());
            }
            database_ = std::move(mariadb);
        }
    }

    // The filter over the data set's SQL, mapping the field to the data-source name "N".
    solution::QueryResult Filter(const std::wstring& sql, std::vector<solution::Condition> rows,
                                 const std::wstring& field = L"name") const {
        // The field list gives the field type 200, and the mapping names it "N" in the output.
        return solution::RunFilterQuery(database_->ConnectionString(), sql, rows, {{field, 200}}, {{L"N", field}},
                                        [] { return true; });
    }
    // The condition has empty prefixes and connector, and type 200, the same type Filter gives the
    // field.
    static solution::Condition NameIs(const std::wstring& value, const std::wstring& field = L"name",
                                      const std::wstring& compare = solution::kIsEqual) {
        return {L"", field, compare, value, L"", L"", 200};
    }

    std::unique_ptr<Database> database_;
};

// The parameter becomes the test name suffix, for example "SQLite".
inline std::string DriverName(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

// The values of "N" in print data.
inline std::set<std::wstring> NamesIn(const std::string& json) {
    // A set ignores record order and duplicates. A record with no "N" adds an empty name, since
    // jsoncpp gives "" for a null value.
    Json::Value root;
    EXPECT_TRUE(labelfile::ReadJson(json, root)) << json;
    std::set<std::wstring> names;
    for (const auto& record : root) names.insert(Utf8ToWide(record["N"].asString()));
    return names;
}

// What the preview, the field listing and the filter for name = ann each said in a
// read-only session of their own, or empty when they ran the text.
inline std::vector<std::wstring> EveryPath(const std::wstring& connectionString, const std::wstring& sql) {
    db::ConnectOptions options;
    options.readOnly = true;
    std::vector<std::wstring> said;
    {
        db::Connection connection;
        PreviewResult result;
        // "no connection" when Open fails, empty when the preview succeeds, otherwise the
        // connection's last error.
        said.push_back(!connection.Open(connectionString, options) ? L"no connection"
                       : RunPreview(connection, sql, 200, result)  ? L""
                                                                   : connection.LastError());
    }
    {
        db::Connection connection;
        std::vector<DataSetField> fields;
        said.push_back(!connection.Open(connectionString, options) ? L"no connection"
                       : ReadFieldTypes(connection, sql, fields)   ? L""
                                                                   : connection.LastError());
    }
    // The filter opens its own connection from the string, so it takes no options from here.
    const solution::QueryResult filtered =
        solution::RunFilterQuery(connectionString, sql, {{L"", L"name", solution::kIsEqual, L"ann", L"", L"", 200}},
                                 {{L"name", 200}}, {{L"N", L"name"}}, [] { return true; });
    // The result always has three entries, in the order preview, field listing, filter.
    said.push_back(filtered.outcome == solution::QueryOutcome::Done ? L"" : filtered.message);
    return said;
}

} // namespace korvex::dataset::testing
