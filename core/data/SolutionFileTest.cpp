/*
 * Tests SolutionFile by writing through it and comparing the raw bytes on disk, then by feeding
 * hand-written files to its readers. Each fixture test gets its own temporary folder and one file
 * path under "Solution" in it. The helpers read that file back as bytes, turn expected LF text
 * into the CR LF lines the writer makes, and build Condition rows. The two free tests cover the
 * new-name rule and the label identity that ForLabel accepts.
 */
#include "core/data/SolutionFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "core/model/labelfile/testing/HostileJson.h"
#include "testsupport/TempDir.h"

namespace korvex::solution {
namespace {

// Binary mode keeps each CR of the CR LF line ends, so the comparisons see exactly the bytes
// written.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The profile writer ends lines with CR LF.
std::string Crlf(const std::string& text) {
    // Each '\n' becomes "\r\n"; "[a]\nCount=0\n" gives "[a]\r\nCount=0\r\n". The text must not
    // already hold CR, or it would get a second one.
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// The prefixes come last with empty defaults, so most rows need only five arguments.
Condition Row(std::wstring field, std::wstring compare, std::wstring value, std::wstring connector, int type,
              std::wstring left = L"", std::wstring right = L"") {
    // The brace order is left, field, compare, value, right, connector, type: the same order as
    // the keys PrefixLeft, FieldName, CompareType, FieldValue, PrefixRight, ConnType, FieldType in
    // the golden text.
    return {std::move(left),
            std::move(field),
            std::move(compare),
            std::move(value),
            std::move(right),
            std::move(connector),
            type};
}

class SolutionFileTest : public ::testing::Test {
protected:
    testsupport::TempDir dir_;
    // The file name is a GUID text, the kind ForLabel accepts. dir_ is declared first, so it
    // exists before this path is made from it.
    std::filesystem::path path_ = dir_.path() / "Solution" / "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0.ini";
    SolutionFile file_{PathToWide(path_)};
};

// The set value goes in as indented JSON over several lines and must come out as one compact line.
// The value " 5" has outer blanks and must be written in quotes.
TEST_F(SolutionFileTest, WritesTheGoldenText) {
    ASSERT_TRUE(file_.WriteDefaultScheme({L"/data/DataSet/货品.json", {{L"品名", L"name"}, {L"条码", L"code"}}}));
    ConditionError error;
    ASSERT_TRUE(file_.WriteScheme(L"库存",
                                  {Row(L"name", kInSet, L"[\n   \"a\",\n   \"b\"\n]\n", kAnd, 200, L"("),
                                   Row(L"qty", kGreater, L" 5", L"", 3, L"", L")")},
                                  error));
    // Sections keep the order they were written in, the default scheme first. Each row writes its
    // seven keys in one fixed order.
    EXPECT_EQ(FileText(path_), Crlf("[默认方案]\n"
                                    "DataSet=/data/DataSet/货品.json\n"
                                    "MappingCount=2\n"
                                    "ElementName0=品名\n"
                                    "FieldName0=name\n"
                                    "ElementName1=条码\n"
                                    "FieldName1=code\n"
                                    "[库存]\n"
                                    "Count=2\n"
                                    "PrefixLeft0=(\n"
                                    "FieldName0=name\n"
                                    "CompareType0=包含在集合内\n"
                                    "FieldValue0=[\"a\",\"b\"]\n"
                                    "PrefixRight0=\n"
                                    "ConnType0=与\n"
                                    "FieldType0=200\n"
                                    "PrefixLeft1=\n"
                                    "FieldName1=qty\n"
                                    "CompareType1=大于\n"
                                    "FieldValue1=\" 5\"\n"
                                    "PrefixRight1=)\n"
                                    "ConnType1=\n"
                                    "FieldType1=3\n"));
    EXPECT_EQ(file_.ReadDefaultScheme(),
              (DefaultScheme{L"/data/DataSet/货品.json", {{L"品名", L"name"}, {L"条码", L"code"}}}));
    const auto rows = file_.ReadScheme(L"库存");
    ASSERT_EQ(rows.size(), 2u);
    // The set reads back in the compact form that was stored, not in the indented form that was
    // passed in.
    EXPECT_EQ(rows[0].value, L"[\"a\",\"b\"]");
    // The quotes written around " 5" are removed on reading, and the leading blank stays.
    EXPECT_EQ(rows[1], Row(L"qty", kGreater, L" 5", L"", 3, L"", L")")) << "outer blanks survive";
}

// Five rows are saved, then three. Count becomes 3 and rows 3 and 4 stay in the file. Reading
// stops at Count, so only the three new rows load.
TEST_F(SolutionFileTest, ShorterSaveLeavesHigherKeysAndLoadsItsCount) {
    std::vector<Condition> five;
    for (int i = 0; i < 5; ++i) five.push_back(Row(L"f" + std::to_wstring(i), kIsEqual, L"v", kOr, 200));
    ConditionError error;
    ASSERT_TRUE(file_.WriteScheme(L"s", five, error));
    five.resize(3);
    five[2].value = L"changed";
    ASSERT_TRUE(file_.WriteScheme(L"s", five, error));
    const std::string text = FileText(path_);
    // FieldName4 is still there, so the shorter save did not clear the higher keys.
    EXPECT_NE(text.find("FieldName4=f4\r\n"), std::string::npos);
    EXPECT_NE(text.find("Count=3\r\n"), std::string::npos);
    EXPECT_EQ(file_.ReadScheme(L"s"), five);
}

TEST_F(SolutionFileTest, LongSetsAndManySchemesLoadBackWhole) {
    std::vector<std::wstring> items;
    std::wstring set;
    // The set is taken before each push, so when the loop stops, items has one more entry than the
    // set text holds.
    for (int i = 0; set.size() < 2000; ++i) set = StringSetText(items), items.push_back(L"项目" + std::to_wstring(i));
    // Dropping the last push makes items match the set text, which ParseStringSet must return at
    // the end.
    items.pop_back();
    ASSERT_GE(set.size(), 2000u);
    ConditionError error;
    ASSERT_TRUE(file_.WriteDefaultScheme({L"d.json", {}}));
    // The expected list starts with the default scheme because SchemeNames always puts it first.
    std::vector<std::wstring> names = {kDefaultScheme};
    // Names long enough that 60 of them pass any fixed listing buffer; one set is long.
    for (int i = 0; i < 60; ++i) {
        names.push_back(L"方案" + std::to_wstring(i) + std::wstring(40, L'x'));
        // Only scheme 59 gets the long set; every other scheme stores "[]".
        ASSERT_TRUE(file_.WriteScheme(names.back(), {Row(L"n", kNotInSet, i == 59 ? set : L"[]", L"", 200)}, error));
    }
    EXPECT_EQ(file_.SchemeNames(), names);
    const auto rows = file_.ReadScheme(names.back());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value, set);
    EXPECT_EQ(ParseStringSet(rows[0].value), items);
}

// Counts come from the file: they bound the reading but never make it loop past the keys
// that are there.
TEST_F(SolutionFileTest, CountsBeyondTheEntriesReadTheEntriesPresent) {
    // Each case gives the whole file text and the field names that ReadScheme("a") must return, in
    // order.
    const struct {
        const char* what;
        std::string text;
        std::vector<std::wstring> fields; // of scheme "a", in order
    } cases[] = {
        {"largest count, no rows", "[a]\nCount=2147483647\n", {}},
        {"largest count, two rows", "[a]\nCount=2147483647\nFieldName0=x\nFieldName1=y\n", {L"x", L"y"}},
        {"count in hexadecimal", "[a]\nCount=0x7FFFFFFF\nFieldName0=x\n", {L"x"}},
        {"a gap", "[a]\nCount=3\nFieldName2=z\nFieldName0=x\n", {L"x", L"z"}},
        {"keys past the count stay unread", "[a]\nCount=1\nFieldName0=x\nFieldName1=y\nFieldName1999999999=w\n",
         {L"x"}},
        {"negative count", "[a]\nCount=-1\nFieldName0=x\n", {}},
        {"keys apart from case", "[A]\ncount=1\nfieldname0=x\n", {L"x"}},
        {"numbers written otherwise are other keys", "[a]\nCount=2\nFieldName00=x\nFieldName+1=y\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder must exist before ofstream can make a file in it; no write through
        // SolutionFile has made it yet.
        std::filesystem::create_directories(path_.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the read. The LF-only lines check that the reader accepts them.
        std::ofstream(path_, std::ios::binary) << c.text;
        std::vector<std::wstring> fields;
        for (const Condition& row : file_.ReadScheme(L"a")) fields.push_back(row.field);
        EXPECT_EQ(fields, c.fields);
    }

    // In the default scheme, index 5 has only FieldName5, so it reads as a pair with an empty
    // element name. Indices 1 to 4 have no keys and are skipped.
    std::ofstream(path_, std::ios::binary) << "[默认方案]\nDataSet=d.json\nMappingCount=2147483647\n"
                                              "ElementName0=a\nFieldName0=b\nFieldName5=f\n";
    EXPECT_EQ(file_.ReadDefaultScheme(), (DefaultScheme{L"d.json", {{L"a", L"b"}, {L"", L"f"}}}));
}

// Deleting drops a section with every key in it, and this works for the default scheme too.
TEST_F(SolutionFileTest, DeletesWholeSections) {
    ConditionError error;
    ASSERT_TRUE(file_.WriteDefaultScheme({L"d.json", {{L"a", L"b"}}}));
    ASSERT_TRUE(file_.WriteScheme(L"one", {Row(L"n", kIsNull, L"", L"", 200)}, error));
    ASSERT_TRUE(file_.WriteScheme(L"two", {}, error));
    // "ONE" removes the section "one".
    ASSERT_TRUE(file_.DeleteScheme(L"ONE")) << "section names compare apart from case";
    EXPECT_EQ(file_.SchemeNames(), (std::vector<std::wstring>{kDefaultScheme, L"two"}));
    EXPECT_TRUE(file_.ReadScheme(L"one").empty());
    ASSERT_TRUE(file_.DeleteScheme(kDefaultScheme));
    EXPECT_FALSE(file_.ReadDefaultScheme());
    // Only "[two]" is left, and an empty scheme writes nothing but Count=0.
    EXPECT_EQ(FileText(path_), Crlf("[two]\nCount=0\n"));
}

// Each refusal must set error.row to the 1-based number of the bad row, put "第n行" in the message
// and change no byte of the file.
TEST_F(SolutionFileTest, RefusalsLeaveTheFileAsItWas) {
    ConditionError error;
    ASSERT_TRUE(file_.WriteScheme(L"Keep", {Row(L"n", kIsEqual, L"v", L"", 200)}, error));
    const std::string before = FileText(path_);
    const struct {
        const char* what;
        std::vector<Condition> rows;
        int row;
    } cases[] = {
        {"line break in a value", {Row(L"n", kIsEqual, L"v", kAnd, 200), Row(L"n", kIsEqual, L"a\nb", L"", 200)}, 2},
        {"set that is no array", {Row(L"n", kInSet, L"a,b", L"", 200)}, 1},
        {"set nested past the JSON reader's limit",
         {Row(L"n", kIsNull, L"", kAnd, 200), Row(L"n", kInSet, Utf8ToWide(labeltest::TooDeepJson()), L"", 200)},
         2},
        {"line break in a field", {Row(L"n\r", kIsEqual, L"v", L"", 200)}, 1},
    };
    for (const auto& c : cases) {
        // One error object serves every case, so each refusal must set row again and not keep the
        // one from before.
        EXPECT_FALSE(file_.WriteScheme(L"Keep", c.rows, error)) << c.what;
        EXPECT_EQ(error.row, c.row) << c.what;
        EXPECT_NE(error.message.find(L"第" + std::to_wstring(c.row) + L"行"), std::wstring::npos) << c.what;
    }
    EXPECT_FALSE(file_.WriteScheme(L"a]b", {}, error));
    // A line break in the data-set path must be refused. So must the next pair, whose element name
    // holds '=' and whose field holds a line break.
    EXPECT_FALSE(file_.WriteDefaultScheme({L"d\n.json", {}}));
    EXPECT_FALSE(file_.WriteDefaultScheme({L"d.json", {{L"a=b", L"x\ny"}}}));
    // All the refused writes above together left the file exactly as the first write made it.
    EXPECT_EQ(FileText(path_), before);
}

// Names are compared trimmed and apart from case, so " Stock " is taken. A name of blanks alone is
// expected to be unusable.
TEST(SchemeName, RefusesTakenAndUnusableNames) {
    const std::vector<std::wstring> sections = {kDefaultScheme, L"Stock", L"库存"};
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"New", L""},         {L"stock", kNameTaken},  {L" Stock ", kNameTaken}, {L"默认方案", kNameTaken},
        {L"库存", kNameTaken}, {L"a]b", kNameUnusable}, {L"a\nb", kNameUnusable}, {L"  ", kNameUnusable},
    };
    for (const auto& [name, problem] : cases)
        EXPECT_EQ(NewSchemeNameProblem(name, sections), problem) << WideToUtf8(name);
}

// Neither a path-like text nor an empty text gives a file. A GUID text gives one that the test
// expects not to exist yet.
TEST(SolutionFileOfLabel, OnlyForGuidIdentities) {
    EXPECT_FALSE(SolutionFile::ForLabel(L"../x"));
    EXPECT_FALSE(SolutionFile::ForLabel(L""));
    const auto file = SolutionFile::ForLabel(L"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->Exists());
}

} // namespace
} // namespace korvex::solution
