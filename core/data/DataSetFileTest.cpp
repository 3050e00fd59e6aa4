/*
 * Exercises the data-set reader, writer, path resolution and save against fixed expectations. The
 * reader table feeds hand-written texts to ParseDataSet and checks that each text that parses
 * yields the same data source and SQL with only well-typed fields. The writer test compares
 * DataSetBytes with golden bytes, parses them back, saves them and, when python3 can be started,
 * has it read the saved file. The last two tests pin which stored paths resolve inside the folder
 * and that a save never replaces a file occupying the folder path.
 */
#include "core/data/DataSetFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/TextConvert.h"
#include "core/model/labelfile/testing/HostileJson.h"
#include "testsupport/Oracle.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace korvex::dataset {
namespace {

namespace fs = std::filesystem;

using Fields = std::vector<DataSetField>;

// Every case shares the same DataSource and SQL members, so the loop can check those uniformly
// while only "Fields" varies.
TEST(DataSetFile, ReaderKeepsOnlyWellTypedMembers) {
    const std::string source = R"("DataSource" : "C:\\a\\DataSource\\库.udl", "SQL" : "select 1")";
    const struct {
        const char* what;
        std::string text;
        // When this is false, ParseDataSet must return nothing, and the fields column is not
        // checked.
        bool parses;
        Fields fields;
    } cases[] = {
        {"integer type",
         "{" + source + R"(, "Fields" : [ { "FieldName" : "a", "FieldType" : 3 } ] })",
         true,
         {{L"a", 3}}},
        {"3.0 is a real", "{" + source + R"(, "Fields" : [ { "FieldName" : "a", "FieldType" : 3.0 } ] })", true, {}},
        {"\"3\" is a string",
         "{" + source + R"(, "Fields" : [ { "FieldName" : "a", "FieldType" : "3" } ] })",
         true,
         {}},
        {"past 32 bits",
         "{" + source + R"(, "Fields" : [ { "FieldName" : "a", "FieldType" : 2147483648 } ] })",
         true,
         {}},
        {"32-bit limits",
         "{" + source +
             R"(, "Fields" : [ { "FieldName" : "a", "FieldType" : 2147483647 },
                                 { "FieldName" : "b", "FieldType" : -2147483648 } ] })",
         true,
         {{L"a", 2147483647}, {L"b", -2147483647 - 1}}},
        {"negative",
         "{" + source + R"(, "Fields" : [ { "FieldName" : "a", "FieldType" : -1 } ] })",
         true,
         {{L"a", -1}}},
        {"Fields null", "{" + source + R"(, "Fields" : null })", true, {}},
        {"Fields not an array", "{" + source + R"(, "Fields" : { "FieldName" : "a", "FieldType" : 3 } })", true, {}},
        {"mixed elements",
         "{" + source + R"(, "Fields" : [ 1, "x", null, [], { "FieldName" : 7, "FieldType" : 3 },
              { "FieldType" : 3 }, { "FieldName" : "名称", "FieldType" : 202 }, { "FieldName" : "b" } ] })",
         true,
         {{L"名称", 202}}},
        {"a duplicate name: the later type wins in the earlier place",
         "{" + source +
             R"(, "Fields" : [ { "FieldName" : "a", "FieldType" : 3 }, { "FieldName" : "b", "FieldType" : 5 },
              { "FieldName" : "a", "FieldType" : 202 } ] })",
         true,
         {{L"a", 202}, {L"b", 5}}},
        {"comments",
         "// saved by hand\n{ /* block */ " + source +
             ",\n \"Fields\" : [ { \"FieldName\" : \"a\", // line\n \"FieldType\" : 3 } ] }\n",
         true,
         {{L"a", 3}}},
        {"root null", "null", false, {}},
        {"root array", "[ { " + source + " } ]", false, {}},
        {"root string", "\"x\"", false, {}},
        {"empty text", "", false, {}},
        {"broken text", "{ \"SQL\" : ", false, {}},
        {"nested past the JSON reader's limit", "{" + source + R"(, "Fields" : )" + labeltest::TooDeepJson() + "}",
         false,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto content = ParseDataSet(c.text);
        // ASSERT stops at the first wrong parse outcome, since the checks below would dereference
        // an empty optional.
        ASSERT_EQ(content.has_value(), c.parses);
        if (!content) continue;
        EXPECT_EQ(content->fields, c.fields);
        // These hold for every parsing case, including the comments case and the elements the
        // reader skips.
        EXPECT_EQ(content->dataSource, L"C:\\a\\DataSource\\库.udl");
        EXPECT_EQ(content->sql, L"select 1");
    }
}

// Presence flags are checked apart from values; {"SQL": ""} shows that an empty string still
// counts as text.
TEST(DataSetFile, PresentMembersOfOtherTypesAreNotTaken) {
    const struct {
        const char* text;
        bool hasDataSource, hasSql, dataSourceIsText, sqlIsText;
    } cases[] = {
        {R"({})", false, false, false, false},
        {R"({ "DataSource" : null, "SQL" : 5 })", true, true, false, false},
        {R"({ "DataSource" : "x.udl", "SQL" : ["select 1"] })", true, true, true, false},
        {R"({ "SQL" : "" })", false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto content = ParseDataSet(c.text);
        ASSERT_TRUE(content);
        EXPECT_EQ(content->hasDataSource, c.hasDataSource);
        EXPECT_EQ(content->hasSql, c.hasSql);
        EXPECT_EQ(content->dataSource.has_value(), c.dataSourceIsText);
        EXPECT_EQ(content->sql.has_value(), c.sqlIsText);
    }
}

TEST(DataSetFile, WriterMatchesGoldenBytesAndPythonReadsThem) {
    const std::wstring sql = L"select 名称, \"a\\b\"\n  from t\twhere x = '\x01'";
    // The golden layout uses a three-space indent, " : " separators, sorted keys and a final
    // newline.
    const std::string golden =
        "{\n"
        "   \"DataSource\" : \"/home/u/DataSource/\xE5\xBA\x93.udl\",\n"
        "   \"Fields\" : [\n"
        "      {\n"
        "         \"FieldName\" : \"\xE5\x90\x8D\xE7\xA7\xB0\",\n"
        "         \"FieldType\" : 202\n"
        "      },\n"
        "      {\n"
        "         \"FieldName\" : \"a\\\\b\",\n"
        "         \"FieldType\" : -1\n"
        "      }\n"
        "   ],\n"
        "   \"SQL\" : \"select \xE5\x90\x8D\xE7\xA7\xB0, \\\"a\\\\b\\\"\\n  from t\\twhere x = '\\u0001'\"\n"
        "}\n";
    // The second name holds one backslash, which JSON doubles and the C++ literal doubles again.
    const Fields fields = {{L"名称", 202}, {L"a\\b", -1}};
    const std::string bytes = DataSetBytes(L"/home/u/DataSource/库.udl", sql, fields);
    EXPECT_EQ(bytes, golden);

    // No fields, no "Fields" member.
    EXPECT_EQ(DataSetBytes(L"C:\\x\\s.udl", L"", {}),
              "{\n   \"DataSource\" : \"C:\\\\x\\\\s.udl\",\n   \"SQL\" : \"\"\n}\n");

    // Round trip: the parsed SQL and fields must equal what was written.
    const auto back = ParseDataSet(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sql, sql);
    EXPECT_EQ(back->fields, fields);

    testsupport::TempDir dir;
    // The DataSet folder does not exist yet, so this save also exercises directory creation.
    ASSERT_EQ(SaveDataSetFile(dir.path() / "DataSet", L"数据集", bytes), SaveResult::Saved);
    // python3 loads the saved file as UTF-8 JSON and prints whether SQL equals the argument,
    // followed by the field pairs. Python's repr doubles the backslash in "a\b", hence four
    // backslashes in the expected literal.
    const auto python =
        testsupport::RunProgram({"python3", "-c",
                                 "import json,sys; d=json.load(open(sys.argv[1],encoding='utf-8')); "
                                 "print(d['SQL']==sys.argv[2], [(f['FieldName'],f['FieldType']) for f in d['Fields']])",
                                 (dir.path() / "DataSet" / "数据集.json").string(), WideToUtf8(sql)});
    // The comparison below only means something when python3 started; otherwise ZVK_ORACLE_MISSING
    // is invoked with the reason.
    if (!python.started) ZVK_ORACLE_MISSING("python3 is not installed");
    EXPECT_EQ(python.out, "True [('名称', 202), ('a\\\\b', -1)]\n") << python.err;
}

// Foreign Windows paths, another machine's folder, /etc/passwd and mixed separators all resolve to
// their file name inside folder. For "C:\a\..", the name ".." has its last dot at index 1, so
// DataSourceName gives "." and the path resolves empty.
TEST(DataSetFile, StoredDataSourceResolvesByFileNameInsideTheFolder) {
    const fs::path folder = "/data/DataSource";
    const struct {
        std::wstring stored;
        std::wstring name;
        fs::path resolved;
    } cases[] = {
        {L"C:\\Program Files\\App\\DataSource\\库存.udl", L"库存", folder / "库存.udl"},
        {L"/home/other/DataSource/a.b.udl", L"a.b", folder / "a.b.udl"},
        {L"/etc/passwd", L"passwd", folder / "passwd"},
        {L"mixed/dirs\\x.udl", L"x", folder / "x.udl"},
        {L".hidden", L".hidden", folder / ".hidden"},
        {L"C:\\a\\..", L".", {}},
        {L"/a/b/", L"", {}},
        {L"", L"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.stored));
        EXPECT_EQ(DataSourceName(c.stored), c.name);
        EXPECT_EQ(ResolveDataSource(folder, c.stored), c.resolved);
    }
}

TEST(DataSetFile, SaveNeverRemovesWhatOccupiesTheFolderPath) {
    testsupport::TempDir dir;
    const fs::path folder = dir.path() / "DataSet";
    { std::ofstream(folder) << "the user's file"; }
    EXPECT_EQ(SaveDataSetFile(folder, L"a", "{}\n"), SaveResult::FolderFailed);
    // Reading the file back proves that the refused save left its content as it was.
    std::ifstream in(folder);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "the user's file");

    const fs::path fresh = dir.path() / "new" / "DataSet";
    ASSERT_EQ(SaveDataSetFile(fresh, L"a", "{ \"SQL\" : \"1\" }\n"), SaveResult::Saved);
    // A second save over an existing file replaces its content, as the read below shows.
    ASSERT_EQ(SaveDataSetFile(fresh, L"a", "{ \"SQL\" : \"2\" }\n"), SaveResult::Saved);
    EXPECT_EQ(ReadDataSetFile(fresh / "a.json")->sql, L"2");
    // Exactly one entry means the atomic write's temporary file was renamed into place, not left
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(fresh), fs::directory_iterator()), 1) << "no temporary file left";
    // A name with a parent step is refused with WriteFailed, and no file appears outside the
    // folder.
    EXPECT_EQ(SaveDataSetFile(fresh, L"../escape", "{}\n"), SaveResult::WriteFailed);
    EXPECT_FALSE(fs::exists(dir.path() / "new" / "escape.json"));
}

} // namespace
} // namespace korvex::dataset
