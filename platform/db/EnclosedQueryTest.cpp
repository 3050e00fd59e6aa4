#include "platform/db/EnclosedQuery.h"

#include <gtest/gtest.h>

#include "base/TextConvert.h"

namespace db {
namespace {

TEST(EnclosedQuery, TextsThatCouldLeaveTheirParenthesesAreRefused) {
    const struct {
        const wchar_t* text;
        bool enclosed;
    } cases[] = {
        {L"select a, (b + 1) from t where c in (1, 2)", true},
        {L"select * from t where b = 'x;y)' and c = \"a;)\"", true},
        {L"select 'it''s; (' from t", true},
        {L"select 1 -- ; ) note\nfrom t", true},
        {L"select /* ; ) */ 1", true},
        {L"select (1", true}, // unbalanced the other way: the server refuses it
        {L"select 'runs to the end ; ) ", true},
        {L"select * from t where note like '%\\%'", true},
        // A second statement, with or without breaking out.
        {L"select 1; delete from t", false},
        {L"select 1) as x; commit; begin read write; delete from t; select * from (select 1", false},
        {L"select 1) as x delete from t select * from (select 1", false},
        {L"select 1)", false},
        // A backslash ends a string for one reading and escapes its quote for another.
        {L"select 'a\\' ) ; '", false},
        {L"select E'\\'' || ';'", false},
        // Comments that only some dialects read as comments.
        {L"select 1 --;)\n", false},
        {L"select 1 # )\n", false},
        {L"select /* /* */ ; */ 1", false},
        {L"select 1 -- x\r; delete from t\n", false},
        {L"select /*!50000 1) as x; delete from t; select (1 */", false},
        // Quotes that only some dialects have.
        {L"select $$;)$$", false},
        {L"select [a;b] from t", false},
        {L"select `a;b` from t", false},
    };
    for (const auto& c : cases) EXPECT_EQ(QueryStaysEnclosed(c.text), c.enclosed) << korvex::WideToUtf8(c.text);
}

TEST(EnclosedQuery, EachDialectReadsItsOwnQuotesAndComments) {
    QueryLexicon postgres;
    postgres.backslash = QueryLexicon::Backslash::EscapesAfterE;
    postgres.dollarQuotes = true;
    postgres.nestedComments = true;
    postgres.lineEndsAtCarriageReturn = true;
    QueryLexicon mysql;
    mysql.backslash = QueryLexicon::Backslash::Escapes;
    mysql.doubleQuotedEscapes = true;
    mysql.hashComments = true;
    mysql.executableComments = true;
    mysql.dashCommentNeedsBlank = true;
    mysql.backticks = true;
    QueryLexicon sqlServer;
    sqlServer.brackets = true;
    sqlServer.doubledBrackets = true;
    sqlServer.nestedComments = true;
    const struct {
        const wchar_t* text;
        QueryShape postgres, mysql, sqlServer;
    } cases[] = {
        {L"select $t$ ; ) $t$, a$b$c", QueryShape::Enclosed, QueryShape::Escapes, QueryShape::Escapes},
        {L"select $1, $$ ;", QueryShape::Unterminated, QueryShape::Escapes, QueryShape::Escapes},
        {L"select E'\\' ; '", QueryShape::Enclosed, QueryShape::Enclosed, QueryShape::Escapes},
        {L"select '\\' ; '", QueryShape::Escapes, QueryShape::Enclosed, QueryShape::Escapes},
        {L"select /* /* */ ) */", QueryShape::Enclosed, QueryShape::Escapes, QueryShape::Enclosed},
        {L"select [a]]);] from t", QueryShape::Escapes, QueryShape::Escapes, QueryShape::Enclosed},
        {L"select `a;` # ;)\n", QueryShape::Escapes, QueryShape::Enclosed, QueryShape::Escapes},
        {L"select 1 /*!40101 ; */", QueryShape::Enclosed, QueryShape::Escapes, QueryShape::Enclosed},
        {L"select \"a\\\" ; \"", QueryShape::Escapes, QueryShape::Enclosed, QueryShape::Escapes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(korvex::WideToUtf8(c.text));
        EXPECT_EQ(ShapeOfQuery(c.text, postgres), c.postgres);
        EXPECT_EQ(ShapeOfQuery(c.text, mysql), c.mysql);
        EXPECT_EQ(ShapeOfQuery(c.text, sqlServer), c.sqlServer);
    }
}

} // namespace
} // namespace db
