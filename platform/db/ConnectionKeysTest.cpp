#include "platform/db/ConnectionKeys.h"

#include <gtest/gtest.h>

#include "base/TextConvert.h"

namespace db {
namespace {

bool Names(const std::wstring& message, const std::wstring& name) {
    return message.find(L"“" + name + L"”") != std::wstring::npos;
}

// The text as the program reads it once: each key a driver would act on, however braces,
// blanks or case write it, is either in the pairs handed on or named in the refusal.
TEST(ConnectionKeys, ReadsTheTextOnceAndRefusesWhatADriverCouldReadOtherwise) {
    const struct {
        std::wstring text;
        ConnectionPairs pairs;           // when accepted
        std::vector<std::wstring> named; // when refused: every name the message quotes
    } cases[] = {
        {L"Driver=PostgreSQL Unicode;Server=db;Port=5432;Database=d;UID=u;PWD=p;SSLmode=verify-full",
         {{L"Driver", L"PostgreSQL Unicode"},
          {L"Server", L"db"},
          {L"Port", L"5432"},
          {L"Database", L"d"},
          {L"UID", L"u"},
          {L"PWD", L"p"},
          {L"SSLmode", L"verify-full"}},
         {}},
        {L"Driver={SQLite3};Database={/数据/a;b.db};NoCreat=1",
         {{L"Driver", L"SQLite3"}, {L"Database", L"/数据/a;b.db"}, {L"NoCreat", L"1"}},
         {}},
        {L"=x;junk;;Port=1;UID=u;uid=u", {{L"Port", L"1"}, {L"UID", L"u"}}, {}},
        {L"Database={zvk} \r\n;Port=1;PWD={p}}w}", {{L"Database", L"zvk"}, {L"Port", L"1"}, {L"PWD", L"p}w"}}, {}},
        {L"Database=d\r\n;\tPort\r\n= 1 ", {{L"Database", L"d"}, {L"Port", L"1"}}, {}},
        // Keys ordinary sources carry, with harmless values or none.
        {L"Driver=x;Trace=No;Debug=0;CommLog=0;ConnSettings=;InitStmt=;LoadExt=",
         {{L"Driver", L"x"}, {L"Trace", L"No"}, {L"Debug", L"0"}, {L"CommLog", L"0"}},
         {}},
        {L"OPTION=3;OPTIONS=0;JournalMode=DELETE;SyncPragma=NORMAL",
         {{L"OPTION", L"3"}, {L"OPTIONS", L"0"}, {L"JournalMode", L"DELETE"}, {L"SyncPragma", L"NORMAL"}},
         {}},
        {L"", {}, {}},
        // After a closing brace a driver reads whatever follows as the next key.
        {L"Database={zvk} InitStmt=DELETE FROM t WHERE a=3", {}, {L"Database"}},
        {L"Password={pw}XInitStmt=DELETE FROM t", {}, {L"Password"}},
        {L"DSN=ok;Description={x}XDSN=other", {}, {L"Description"}},
        {L"Database={zvk;InitStmt=DELETE FROM t", {}, {L"Database"}},
        {L"Database={zvk}}", {}, {L"Database"}},
        // Every refused key at once, in any spelling.
        {L"Driver=x;ConnSettings=DELETE FROM t;  initstmt  = DELETE FROM t;LoadExt=/tmp/x.so",
         {},
         {L"ConnSettings", L"initstmt", L"LoadExt"}},
        {L"Driver=x;\tConnSettings\r\n=DELETE FROM t;A6=DELETE FROM t", {}, {L"ConnSettings", L"A6"}},
        {L"Driver=x;pqopt={options=-c default_transaction_read_only=off}", {}, {L"pqopt"}},
        {L"FILEDSN=/tmp/a.dsn;SAVEFILE=/tmp/b.dsn;DMConnAttr=[101]\\1", {}, {L"FILEDSN", L"SAVEFILE", L"DMConnAttr"}},
        {L"PLUGIN_DIR=/tmp;USE_MYCNF=1;TraceFile=/tmp/t", {}, {L"PLUGIN_DIR", L"USE_MYCNF", L"TraceFile"}},
        {L"Driver=x;Ｄａｔａｂａｓｅ=d", {}, {L"Ｄａｔａｂａｓｅ"}}, // only ASCII letters fold
        // Keys allowed with some values only are named with the value refused.
        {L"OPTION=67108864;OPTIONS=65536", {}, {L"OPTION=67108864", L"OPTIONS=65536"}},
        {L"OPTION=-1;Option=3x;OPTIONS=99999999999", {}, {L"OPTION=-1", L"Option=3x", L"OPTIONS=99999999999"}},
        {L"OPTION=4;OPTIONS=524288;Option=4194304", {}, {L"OPTION=4", L"OPTIONS=524288", L"Option=4194304"}},
        {L"Trace=Yes;Debug=1;CommLog=2", {}, {L"Trace=Yes", L"Debug=1", L"CommLog=2"}},
        {L"JournalMode=DELETE FROM t;SyncPragma=NORMAL, x",
         {},
         {L"JournalMode=DELETE FROM t", L"SyncPragma=NORMAL, x"}},
        // What a driver would cut or split, and a key given two values.
        {L"Database=a\x01"
         L"b;Server={h\nx}",
         {},
         {L"Database", L"Server"}},
        {std::wstring(L"Driver=x;Data") + L'\0' + L"base=d", {}, {std::wstring(L"Data") + L'\0' + L"base"}},
        {L"Database=d;UID=u;database=e", {}, {L"Database"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(korvex::WideToUtf8(c.text));
        const CheckedConnection checked = CheckConnectionText(c.text);
        if (c.named.empty()) {
            EXPECT_EQ(checked.refusal, L"") << korvex::WideToUtf8(checked.refusal);
            EXPECT_EQ(checked.pairs, c.pairs);
            continue;
        }
        EXPECT_TRUE(checked.pairs.empty());
        EXPECT_NE(checked.refusal.find(L"“数据源配置”"), std::wstring::npos) << korvex::WideToUtf8(checked.refusal);
        for (const auto& name : c.named) {
            EXPECT_TRUE(Names(checked.refusal, name))
                << korvex::WideToUtf8(name) << " in " << korvex::WideToUtf8(checked.refusal);
        }
    }
}

TEST(ConnectionKeys, RefusalsNameNoPartOfAPassword) {
    for (const wchar_t* text : {L"Driver=x;Password={s3cr}et", L"Driver=x;PWD={s3cr;et", L"PWD={s3cr}};et}",
                                L"Driver=x;PWD=s3cr\x02"
                                L"et"}) {
        const CheckedConnection checked = CheckConnectionText(text);
        EXPECT_EQ(checked.refusal.find(L"s3cr"), std::wstring::npos) << korvex::WideToUtf8(checked.refusal);
    }
}

// Every value is written plainly where that reads the same in every driver; braces only
// where the driver takes them off again as the program does.
TEST(ConnectionKeys, WritesEachValueInTheFormItsDriverReadsBack) {
    using enum DriverFamily;
    const struct {
        ConnectionPairs pairs;
        DriverFamily family;
        std::wstring written; // empty: refused, naming the first key
    } cases[] = {
        {{{L"Driver", L"SQLite3"}, {L"Database", L"/a b/x=y{z}.db"}, {L"NoCreat", L""}},
         Sqlite,
         L"Driver=SQLite3;Database=/a b/x=y{z}.db;NoCreat="},
        {{{L"Database", L"/a;b.db"}}, Sqlite, L""},
        {{{L"PWD", L"a;b"}}, Postgres, L"PWD={a;b}"},
        {{{L"Password", L" sp "}}, Postgres, L"Password={ sp }"},
        {{{L"PWD", L"{x"}}, Postgres, L"PWD={{x}"},
        {{{L"PWD", L"a}b"}}, Postgres, L"PWD=a}b"},
        {{{L"PWD", L"a};b"}}, Postgres, L""},
        {{{L"Database", L"a;b"}}, Postgres, L""},
        {{{L"PWD", L"x}};y"}}, MariaDb, L"PWD={x}}}};y}"},
        {{{L"PWD", L" sp"}}, MariaDb, L""},
        {{{L"Database", L"a;b"}}, MariaDb, L""},
        {{{L"Fetch", L"x;InitStmt=DELETE FROM t"}}, MariaDb, L""},
        {{{L"PWD", L"a;b"}}, Sqlite, L""},
        {{{L"PWD", L"a;b"}}, Unknown, L""},
        {{{L"Database", L" d"}}, Unknown, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(korvex::WideToUtf8(c.pairs.front().first + L"=" + c.pairs.front().second));
        std::wstring refusal;
        const std::wstring written = WriteForDriver(c.pairs, c.family, refusal);
        EXPECT_EQ(written, c.written);
        if (!c.written.empty()) {
            EXPECT_EQ(refusal, L"");
            EXPECT_EQ(ParseConnectionString(written), c.pairs);
            continue;
        }
        EXPECT_TRUE(Names(refusal, c.pairs.front().first)) << korvex::WideToUtf8(refusal);
        EXPECT_EQ(refusal.find(c.pairs.front().second), std::wstring::npos) << korvex::WideToUtf8(refusal);
    }
}

TEST(ConnectionKeys, FamilyOfADriverLibrary) {
    EXPECT_EQ(FamilyOfLibrary("/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so"), DriverFamily::Postgres);
    EXPECT_EQ(FamilyOfLibrary("psqlodbca.so"), DriverFamily::Postgres);
    EXPECT_EQ(FamilyOfLibrary("/usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so"), DriverFamily::MariaDb);
    EXPECT_EQ(FamilyOfLibrary("/opt/odbc/libsqlite3odbc-0.9998.so"), DriverFamily::Sqlite);
    EXPECT_EQ(FamilyOfLibrary("/usr/lib/libtdsodbc.so"), DriverFamily::Unknown);
    EXPECT_EQ(FamilyOfLibrary(""), DriverFamily::Unknown);
}

} // namespace
} // namespace db
