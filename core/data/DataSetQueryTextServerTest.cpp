// The data set's SQL on SQLite, the private PostgreSQL cluster and MariaDB server, with the
// filter and row limit the program appends after it. A query that leaves a comment or quote
// open, or closes the program's parenthesis, would swallow or escape them (SQLite ends an open
// "/*" quietly, so a filter binding no value returned every row): it is refused on every path
// before anything is sent. A query that closes what it opens runs with its filter and limit.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "base/TextConvert.h"
#include "core/data/ConditionQuery.h"
#include "core/data/DataSetQuery.h"
#include "core/data/QueryText.h"
#include "core/data/testing/PeopleDatabase.h"

namespace korvex::dataset {
namespace {

using solution::Condition;
using solution::QueryOutcome;
using testing::EveryPath;
using testing::NamesIn;

class QueryTextOnEachDriver : public testing::PeopleOnEachDriver {
protected:
    bool Applies(const std::vector<std::string>& drivers) const {
        return drivers.empty() || std::find(drivers.begin(), drivers.end(), GetParam()) != drivers.end();
    }
    // The preview's rows under its limit, or what it said.
    std::wstring PreviewRows(const std::wstring& sql, int limit, std::size_t& rows) const {
        db::Connection connection;
        db::ConnectOptions options;
        options.readOnly = true;
        PreviewResult result;
        const bool ran =
            connection.Open(database_->ConnectionString(), options) && RunPreview(connection, sql, limit, result);
        rows = result.rows.size();
        return ran ? L"" : connection.LastError();
    }
    // The filters that bind no value keep what they select.
    void ExpectNoValueFiltersApply(const std::wstring& sql) const;
};

// The filters that bind no value: nothing the driver could miss tells the statement was cut.
const Condition kNoValueFilters[] = {
    {L"", L"name", solution::kIsNull, L"", L"", L"", 200},
    {L"", L"name", solution::kIsNotNull, L"", L"", L"", 200},
    {L"", L"name", solution::kInSet, L"[]", L"", L"", 200},
};

void QueryTextOnEachDriver::ExpectNoValueFiltersApply(const std::wstring& sql) const {
    const std::set<std::wstring> expected[] = {{}, {L"ann", L"bob"}, {}};
    for (std::size_t i = 0; i < std::size(kNoValueFilters); ++i) {
        SCOPED_TRACE(WideToUtf8(kNoValueFilters[i].compare));
        const solution::QueryResult result = Filter(sql, {kNoValueFilters[i]});
        if (expected[i].empty()) {
            EXPECT_EQ(result.outcome, QueryOutcome::NoRows) << WideToUtf8(result.message);
        } else {
            ASSERT_EQ(result.outcome, QueryOutcome::Done) << WideToUtf8(result.message);
            EXPECT_EQ(NamesIn(result.json), expected[i]);
        }
    }
}

TEST_P(QueryTextOnEachDriver, OpenTextsAreRefusedOnEveryPath) {
    const struct {
        std::vector<std::string> drivers; // empty: every driver
        const wchar_t* sql;
        QueryCheck check;
    } cases[] = {
        {{}, L"SELECT name FROM people) AS q /*", {QueryFault::OpenComment, 1, L"/*", L"*/"}},
        {{}, L"SELECT name FROM people\nWHERE name <> 'x' /* the rest", {QueryFault::OpenComment, 2, L"/*", L"*/"}},
        {{}, L"SELECT name FROM people) AS q WHERE name <> '", {QueryFault::OpenQuote, 1, L"'", L"'"}},
        // The filter would bind the second branch only.
        {{},
         L"SELECT name FROM people) AS q UNION ALL SELECT name FROM (SELECT name FROM people",
         {QueryFault::ExtraParenthesis, 1, L")", L""}},
        {{"SQLite"}, L"SELECT name FROM people) AS q WHERE 1 OR $v(') /*'", {QueryFault::OpenComment, 1, L"/*", L"*/"}},
        {{"SQLite"}, L"SELECT [name FROM people", {QueryFault::OpenQuote, 1, L"[", L"]"}},
        {{"PostgreSQL"},
         L"SELECT name FROM people) AS q WHERE name <> $t$",
         {QueryFault::OpenQuote, 1, L"$t$", L"$t$"}},
        {{"PostgreSQL"}, L"SELECT name FROM people WHERE name <> 'C:\\'", {QueryFault::OtherSetting, 1, L"'", L"'"}},
        {{"MariaDB"}, L"SELECT name FROM people) AS q WHERE name <> 'x\\'", {QueryFault::OpenQuote, 1, L"'", L"'"}},
        {{"MariaDB"}, L"SELECT name FROM people) AS q /*!99999 x */", {QueryFault::ExecutableComment, 1, L"/*!", L""}},
        {{"MariaDB"}, L"SELECT name FROM people WHERE name <> 'it\\'s'", {QueryFault::OtherSetting, 1, L"'", L"'"}},
    };
    for (const auto& c : cases) {
        if (!Applies(c.drivers)) continue;
        SCOPED_TRACE(WideToUtf8(c.sql));
        const std::wstring message = QueryFaultMessage(c.check);
        EXPECT_EQ(EveryPath(database_->ConnectionString(), c.sql), std::vector<std::wstring>(3, message));
        for (const Condition& filter : kNoValueFilters) {
            const solution::QueryResult result = Filter(c.sql, {filter});
            EXPECT_EQ(result.outcome, QueryOutcome::Failed) << WideToUtf8(filter.compare);
            EXPECT_EQ(result.message, message);
            EXPECT_TRUE(result.json.empty());
        }
        std::size_t rows = 0;
        EXPECT_EQ(PreviewRows(c.sql, 1, rows), message);
        EXPECT_EQ(rows, 0u);
    }
}

TEST_P(QueryTextOnEachDriver, ClosedTextsRunWithTheFilterAndTheLimit) {
    const struct {
        std::vector<std::string> drivers;
        const wchar_t* sql;
    } cases[] = {
        {{}, L"select name from people -- the last line ("},
        {{},
         L"select name /* 'it' ( -- */ from people\n"
         L"where name <> '/*' and name <> '--' and name <> ')' and name <> 'it''s'"},
        {{}, L"select name from (select name from people) AS inner_q -- )\n;\n"},
        {{"SQLite"}, L"select [name] from people where `name` <> 'it''s'"},
        {{"PostgreSQL"},
         L"select name from people where name <> $$it's /* ($$ and name <> $q$ ' $q$ and name <> E'it\\'s' -- it's ("},
        {{"MariaDB"}, L"select `name` from people where name <> \"it's\" and name <> 'a\\\\' # it's ("},
    };
    for (const auto& c : cases) {
        if (!Applies(c.drivers)) continue;
        SCOPED_TRACE(WideToUtf8(c.sql));
        EXPECT_EQ(EveryPath(database_->ConnectionString(), c.sql), std::vector<std::wstring>(3, L""));
        const solution::QueryResult ann = Filter(c.sql, {NameIs(L"ann")});
        ASSERT_EQ(ann.outcome, QueryOutcome::Done) << WideToUtf8(ann.message);
        EXPECT_EQ(NamesIn(ann.json), std::set<std::wstring>{L"ann"});
        ExpectNoValueFiltersApply(c.sql);
        std::size_t rows = 0;
        EXPECT_EQ(PreviewRows(c.sql, 1, rows), L"");
        EXPECT_EQ(rows, 1u);
    }
}

// SQLite's driver reads the quote in the comment as opening a string and would miss the
// filter's placeholders: there a filter binding a value is refused naming the quote. The
// other drivers read comments as their servers do, and everything runs.
TEST_P(QueryTextOnEachDriver, QuotesInCommentsAsEachDriverReadsThem) {
    const std::wstring sql = L"select name from people -- it's\nwhere name <> 'x'";
    const std::wstring valueFilter = std::string(GetParam()) == "SQLite"
                                         ? QueryFaultMessage({QueryFault::DriverQuote, 1, L"'", L"'"})
                                         : std::wstring();
    EXPECT_EQ(EveryPath(database_->ConnectionString(), sql), (std::vector<std::wstring>{L"", L"", valueFilter}));
    ExpectNoValueFiltersApply(sql);
}

INSTANTIATE_TEST_SUITE_P(Drivers, QueryTextOnEachDriver, ::testing::Values("SQLite", "PostgreSQL", "MariaDB"),
                         testing::DriverName);

} // namespace
} // namespace korvex::dataset
