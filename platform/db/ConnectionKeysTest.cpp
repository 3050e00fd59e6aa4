#include "platform/db/ConnectionKeys.h"

#include <gtest/gtest.h>

#include "base/TextConvert.h"

namespace db {
namespace {

// Every key a driver could read is looked at, whatever spelling, blanks, braces or repeats
// carry it; keys are read at each ';', so a braced value hides none.
TEST(ConnectionKeys, RefusesEveryKeyOutsideTheList) {
    const struct {
        const wchar_t* text;
        const wchar_t* key;       // empty: accepted
        const wchar_t* enclosing; // the key whose braced value holds it
    } cases[] = {
        {L"Driver=PostgreSQL Unicode;Server=db;Port=5432;Database=d;UID=u;PWD=p;SSLmode=verify-full;BoolsAsChar=0", L"",
         L""},
        {L"Driver=SQLite3;Database={/数据/a;b.db};NoCreat=1;Timeout=5000", L"", L""},
        {L"DRIVER=/x/libmaodbc.so;SERVER=h;PORT=3306;USER=u;PASSWORD=p;DB=d;CHARSET=utf8mb4;SSLCA=/ca.pem;"
         L"SSLVERIFY=1;CONN_TIMEOUT=5;READ_TIMEOUT=30",
         L"", L""},
        {L"DSN=labels;UID=u", L"", L""},
        {L"Database=d;Database=e;UID=u;UID=v", L"", L""}, // allowed keys repeated
        {L"=x;junk;;Port=1", L"", L""},
        {L"", L"", L""},
        {L"Driver=x;ConnSettings=DELETE FROM t", L"ConnSettings", L""},
        {L"Driver=x;connsettings=DELETE FROM t", L"connsettings", L""},
        {L"Driver=x;  CONNSETTINGS  = DELETE FROM t", L"CONNSETTINGS", L""},
        {L"Driver=x;\tConnSettings\r\n=DELETE FROM t", L"ConnSettings", L""},
        {L"Driver=x;A6=DELETE FROM t", L"A6", L""}, // psqlODBC's short name
        {L"Driver=x;InitStmt=DELETE FROM t", L"InitStmt", L""},
        {L"Driver=x;UID=u;InitStmt=;UID=u;InitStmt=DELETE FROM t", L"InitStmt", L""},
        {L"ConnSettings=DELETE FROM t;Driver=x", L"ConnSettings", L""},
        {L"Driver=x;Database={d;ConnSettings=DELETE FROM t}", L"ConnSettings", L"Database"},
        {L"Driver=x;Database={d}};ConnSettings=DELETE FROM t}", L"ConnSettings", L"Database"},
        {L"Driver=x;Database={d;InitStmt=DELETE FROM t", L"InitStmt", L"Database"}, // no closing brace
        {L"Driver=x;PWD={p;ConnSettings=DELETE FROM t}", L"ConnSettings", L"PWD"},
        {L"Driver=x;ConnSettings={DELETE FROM t;DELETE FROM u}", L"ConnSettings", L""},
        {L"Driver=x;pqopt={options=-c default_transaction_read_only=off}", L"pqopt", L""},
        {L"Driver=x;LoadExt=/tmp/x.so", L"LoadExt", L""},
        {L"Driver=x;JournalMode=WAL", L"JournalMode", L""},
        {L"Driver=x;OPTION=67108864", L"OPTION", L""},
        {L"Driver=x;PLUGIN_DIR=/tmp", L"PLUGIN_DIR", L""},
        {L"Driver=x;USE_MYCNF=1", L"USE_MYCNF", L""},
        {L"Driver=x;CommLog=1", L"CommLog", L""},
        {L"Driver=x;TraceFile=/tmp/t", L"TraceFile", L""},
        {L"FILEDSN=/tmp/a.dsn", L"FILEDSN", L""},
        {L"Driver=x;SAVEFILE=/tmp/a.dsn", L"SAVEFILE", L""},
        {L"Driver=x;DMConnAttr=[101]\\1", L"DMConnAttr", L""},
        {L"Driver=x;Ｄａｔａｂａｓｅ=d", L"Ｄａｔａｂａｓｅ", L""}, // only ASCII letters fold
    };
    for (const auto& c : cases) {
        const std::wstring text = c.text;
        SCOPED_TRACE(korvex::WideToUtf8(text));
        const auto refused = FindRefusedKey(text);
        if (*c.key == L'\0') {
            EXPECT_FALSE(refused) << korvex::WideToUtf8(refused ? refused->key : L"");
            continue;
        }
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->key, c.key);
        EXPECT_EQ(refused->enclosingKey, c.enclosing);
    }
}

TEST(ConnectionKeys, AKeyWithANulIsRefused) {
    const std::wstring text = std::wstring(L"Driver=x;Data") + L'\0' + L"base=d";
    const auto refused = FindRefusedKey(text);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->key, std::wstring(L"Data") + L'\0' + L"base");
}

TEST(ConnectionKeys, MessagesNameTheKeyButNoPartOfAPassword) {
    const std::wstring plain = RefusedKeyMessage({L"ConnSettings", L""});
    EXPECT_NE(plain.find(L"“ConnSettings”"), std::wstring::npos) << korvex::WideToUtf8(plain);
    EXPECT_NE(RefusedKeyMessage({L"InitStmt", L"Database"}).find(L"“InitStmt”"), std::wstring::npos);
    const auto inPassword = FindRefusedKey(L"Driver=x;Password={s3cr;et=part}");
    ASSERT_TRUE(inPassword);
    const std::wstring hidden = RefusedKeyMessage(*inPassword);
    EXPECT_EQ(hidden.find(L"et"), std::wstring::npos) << korvex::WideToUtf8(hidden);
    EXPECT_EQ(hidden.find(L"s3cr"), std::wstring::npos) << korvex::WideToUtf8(hidden);
    EXPECT_NE(hidden.find(L"“Password”"), std::wstring::npos) << korvex::WideToUtf8(hidden);
    const std::wstring entry = RefusedEntryKeyMessage(L"labels", L"ConnSettings");
    EXPECT_NE(entry.find(L"“labels”"), std::wstring::npos);
    EXPECT_NE(entry.find(L"“ConnSettings”"), std::wstring::npos);
}

TEST(ConnectionKeys, DataSourcesWhoseEntriesAreRead) {
    const struct {
        const wchar_t* text;
        std::vector<std::wstring> sources;
    } cases[] = {
        {L"DSN=labels;UID=u", {L"labels"}},
        {L"Driver=x;Database=d", {}},
        {L"Driver=x;DSN={my labels}", {L"my labels"}},
        {L"dsn = a ;DSN=b;Dsn=a", {L"a", L"b"}},
        {L"Database=d", {L"DEFAULT"}},
        {L"DSN=;Database=d", {L"DEFAULT"}},
        // Read with braces there is no data source; read without, one is named.
        {L"Database={d;DSN=other}", {L"DEFAULT", L"other}"}},
        {L"Driver=x;Database={d;DSN=other}", {L"other}"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataSourcesRead(c.text), c.sources) << korvex::WideToUtf8(c.text);
    }
}

// Setup tools write every key of their driver into a data source's entry, most of them
// empty; only keys that ask for something are refused.
TEST(ConnectionKeys, EntryKeysAreRefusedWhenTheyHoldAValue) {
    EXPECT_FALSE(FindRefusedEntryKey({{L"Driver", L"PostgreSQL Unicode"},
                                      {L"Description", L"labels"},
                                      {L"Servername", L"db"},
                                      {L"ConnSettings", L""},
                                      {L"Pqopt", L"  "},
                                      {L"ReadOnly", L"Yes"}}));
    EXPECT_EQ(FindRefusedEntryKey({{L"Driver", L"x"}, {L"ConnSettings", L"DELETE FROM t"}}), L"ConnSettings");
    EXPECT_EQ(FindRefusedEntryKey({{L"Driver", L"x"}, {L" InitStmt ", L"DELETE FROM t"}}), L"InitStmt");
}

} // namespace
} // namespace db
