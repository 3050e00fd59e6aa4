// Control characters in what the data windows send, on SQLite and on the private PostgreSQL
// cluster and MariaDB server. The drivers read a statement, a name or a bound value only up
// to a NUL, so a data set's SQL holding one would lose the filter, limit or "WHERE 1=0" the
// program appends, and a filter for one name would return every row. Such a text, a field
// name or a filter value is refused before anything is sent, on every path; tab, CR and LF
// stay usable in the SQL.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/TextConvert.h"
#include "core/data/ConditionQuery.h"
#include "core/data/DataSetFile.h"
#include "core/data/DataSetQuery.h"
#include "core/data/testing/PeopleDatabase.h"

namespace korvex::dataset {
namespace {

using solution::Condition;
using solution::QueryOutcome;
using testing::EveryPath;
using testing::NamesIn;

class ControlCharacters : public testing::PeopleOnEachDriver {};

std::wstring WithNul(const std::wstring& before, const std::wstring& after) { return before + L'\0' + after; }

TEST_P(ControlCharacters, SqlHoldingOneIsRefusedOnEveryPath) {
    const std::wstring texts[] = {
        WithNul(L"select name from people) AS cut", L""),
        WithNul(L"select name from people) AS cut", L" where 1=1"),
        WithNul(L"select name from people) AS cut --", L"\n"),
        WithNul(L"select name from people", L""),
        WithNul(L"", L"select name from people"),
        L"select name from people\x01",
        L"select\x1bname from people",
        L"select name from people\x7f",
        L"select name from people\x85",
        L"select name\ffrom people",
        L"select name\vfrom people",
    };
    for (const auto& sql : texts) {
        SCOPED_TRACE(WideToUtf8(sql));
        EXPECT_EQ(EveryPath(database_->ConnectionString(), sql), std::vector<std::wstring>(3, kControlCharacterInSql));
    }
    // Tab, CR and LF are blanks of SQL, and the filter then keeps its rows.
    EXPECT_EQ(EveryPath(database_->ConnectionString(), L"select\tname\r\nfrom people\n;"),
              std::vector<std::wstring>(3, L""));
    const solution::QueryResult filtered = Filter(L"select\tname\r\nfrom people", {NameIs(L"ann")});
    ASSERT_EQ(filtered.outcome, QueryOutcome::Done) << WideToUtf8(filtered.message);
    EXPECT_EQ(NamesIn(filtered.json), std::set<std::wstring>{L"ann"});
}

// The reproducer: a data-set file whose SQL holds "\u0000" gives, filtered for ann, no rows
// at all instead of ann and bob.
TEST_P(ControlCharacters, ADataSetFileWithANulGivesNoRows) {
    const auto content = ParseDataSet(R"({"DataSource": "/x/a.udl", "SQL": "select name from people) AS cut\u0000",)"
                                      R"( "Fields": [{"FieldName": "name", "FieldType": 200}]})");
    ASSERT_TRUE(content && content->sql);
    ASSERT_NE(content->sql->find(L'\0'), std::wstring::npos) << "the reader keeps the NUL";
    const solution::QueryResult result = Filter(*content->sql, {NameIs(L"ann")});
    EXPECT_EQ(result.outcome, QueryOutcome::Failed);
    EXPECT_EQ(result.message, kControlCharacterInSql);
    EXPECT_TRUE(result.json.empty());
}

TEST_P(ControlCharacters, FieldNamesAndValuesHoldingOneAreRefused) {
    const std::wstring value = std::wstring(L"第1行：") + solution::kControlCharacterInValue;
    const std::wstring field = std::wstring(L"第1行：") + solution::kControlCharacterInField;
    const struct {
        const char* what;
        Condition row;
        std::wstring message;
    } cases[] = {
        {"a value cut at a NUL", NameIs(WithNul(L"ann", L"bob")), value},
        {"a value ending in a NUL", NameIs(WithNul(L"ann", L"")), value},
        {"a tab in a value", NameIs(L"ann\t"), value},
        {"a line break in a value", NameIs(L"ann\n"), value},
        {"a contained value", NameIs(WithNul(L"an", L"x"), L"name", solution::kContains), value},
        {"a set item", NameIs(L"[\"ann\\u0000bob\", \"bob\"]", L"name", solution::kInSet), value},
        {"a set item outside the set", NameIs(L"[\"x\\u0001\"]", L"name", solution::kNotInSet), value},
        {"a field name", NameIs(L"ann", WithNul(L"name", L"x")), field},
        {"a field name with a tab", NameIs(L"ann", L"name\t"), field},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const solution::QueryResult result = Filter(L"select name from people", {c.row}, c.row.field);
        EXPECT_EQ(result.outcome, QueryOutcome::Failed);
        EXPECT_EQ(result.message, c.message);
        EXPECT_TRUE(result.json.empty());
    }
    // A set spread over lines is still a set.
    const solution::QueryResult set =
        Filter(L"select name from people", {NameIs(L"[\n\"ann\"\n]", L"name", solution::kInSet)});
    ASSERT_EQ(set.outcome, QueryOutcome::Done) << WideToUtf8(set.message);
    EXPECT_EQ(NamesIn(set.json), std::set<std::wstring>{L"ann"});
}

INSTANTIATE_TEST_SUITE_P(Drivers, ControlCharacters, ::testing::Values("SQLite", "PostgreSQL", "MariaDB"),
                         testing::DriverName);

} // namespace
} // namespace korvex::dataset
