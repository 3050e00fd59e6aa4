// The compact form of print data against the JSON library's reading of the same text:
// which texts read, where the records lie, their styled texts and their values.

#include "core/print/binding/PrintRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/print/binding/PrintData.h"
#include "core/print/binding/testing/PrintDataGenerator.h"
#include "core/print/binding/testing/TreePrintData.h"

namespace korvex {
namespace {

using E = PrintRecordsError;

std::string Styled(std::string_view record) { return labelfile::StyledJsonText(StyledRecord(record)); }

std::string NestedArrays(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

TEST(PrintRecords, ReadsExactlyWhatTheLibraryRead) {
    const struct {
        std::string text;
        E error;
        size_t records;
    } cases[] = {
        {R"([{"a":"1"}])", E::None, 1},
        {R"([{"a":"1"}, null, {}])", E::None, 3},
        {"null", E::Empty, 0},
        {" [ ] ", E::Empty, 0},
        {R"({"a":"1"})", E::NotAnArray, 0},
        {R"("text")", E::NotAnArray, 0},
        {"5", E::NotAnArray, 0},
        {"[5]", E::NotARecord, 0},
        {R"([[{"a":"1"}]])", E::NotARecord, 0},
        {R"([{"a":"1"}, true])", E::NotARecord, 0},
        {"", E::NotJson, 0},
        {"   ", E::NotJson, 0},
        {"not json", E::NotJson, 0},
        {R"([{"a":"1"})", E::NotJson, 0},
        {R"([{"a":1} {"b":2}])", E::NotJson, 0},
        {R"([{'a':'b'}])", E::NotJson, 0},
        // Comments, a comma before the closing bracket, a byte order mark, and whatever
        // follows the array.
        {"/* head */ [ // line\n {\"a\":\"1\"} /* after */ ]", E::None, 1},
        {R"([{"a":"1",},])", E::None, 1},
        {"[ /* c */ ]", E::NotJson, 0},
        {"\xEF\xBB\xBF[{}]", E::None, 1},
        {"[{}] junk", E::None, 1},
        {"[{}] \"open", E::None, 1},
        {std::string("[{}]\0junk", 9), E::None, 1},
        {std::string("[\0{}]", 5), E::NotJson, 0},
        // Strings take raw control characters and any bytes; escapes must be the library's.
        {"[{\"a\":\"x\ty\x01\"}]", E::None, 1},
        {"[{\"a\":\"\xff\xfe\"}]", E::None, 1},
        {R"([{"a":"\x"}])", E::NotJson, 0},
        {R"([{"a":"\uD800"}])", E::NotJson, 0},
        {R"([{"a":"\u12"}])", E::NotJson, 0},
        {R"([{"a":"\uDC00"}])", E::None, 1},
        // Numbers as the library reads them.
        {R"([{"a":+5}])", E::None, 1},
        {R"([{"a":-}])", E::None, 1},
        {R"([{"a":01}])", E::None, 1},
        {R"([{"a":1.}])", E::None, 1},
        {R"([{"a":1e400}])", E::NotJson, 0},
        {R"([{"a":1e}])", E::NotJson, 0},
        {R"([{"a":.5}])", E::NotJson, 0},
        // After a comment behind a member's value, one token of any kind is passed over.
        {R"([{"a":1 /**/ x "b":2}])", E::None, 1},
        {R"([{"a":1 /**/ "b":2}])", E::NotJson, 0},
        // The library reads 1,000 levels and throws beyond them: the root, the record, the
        // member's value and its arrays.
        {"[{\"a\":" + NestedArrays(998) + "}]", E::None, 1},
        {"[{\"a\":" + NestedArrays(999) + "}]", E::PastLimits, 0},
        {"[5, " + NestedArrays(1001) + "]", E::PastLimits, 0},
        {"[" + NestedArrays(1001), E::PastLimits, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        PrintRecords records;
        EXPECT_EQ(PrintRecords::Read(std::make_shared<const std::string>(c.text), records), c.error);
        EXPECT_EQ(records.size(), c.records);
        const treedata::TreeRead tree = treedata::ReadTree(c.text);
        EXPECT_EQ(tree.error, c.error);
        EXPECT_EQ(tree.records.size(), c.records);
    }
}

// Nothing is copied: the records are the text's own bytes, comments and spacing inside
// included, and the text is the caller's, shared.
TEST(PrintRecords, RecordsAreViewsIntoTheOneText) {
    const auto text = std::make_shared<const std::string>(
        "[ {\"n\" : \"1\" /* one */} ,null,\n{\"n\":\"2\", \"m\":[1,{}]} // last\n]");
    PrintRecords records;
    ASSERT_EQ(PrintRecords::Read(text, records), E::None);
    EXPECT_EQ(records.text().get(), text.get());
    ASSERT_EQ(records.size(), 3u);
    const std::string_view expected[] = {"{\"n\" : \"1\" /* one */}", "null", "{\"n\":\"2\", \"m\":[1,{}]}"};
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i], expected[i]);
        EXPECT_GE(records[i].data(), text->data());
        EXPECT_LE(records[i].data() + records[i].size(), text->data() + text->size());
    }
}

TEST(PrintRecords, StyledTextIsTheLibraryValuesStyledText) {
    const struct {
        const char* record;
        const char* styled; // null: only as the library's value writes
    } cases[] = {
        {"null", "null\n"},
        {"{}", "{}\n"},
        {R"({"b":"2","a":"1"})", "{\n   \"a\" : \"1\",\n   \"b\" : \"2\"\n}\n"},
        // The later of two equal names.
        {R"({"a":"first","a":"second"})", "{\n   \"a\" : \"second\"\n}\n"},
        {R"({"a":{"x":1},"a":[2]})", "{\n   \"a\" : [ 2 ]\n}\n"},
        // Escapes decoded and written again in the classic set; UTF-8 stays raw.
        {R"({"t":"\"q\" \\ \/ \b\f\n\r\t \u0001 \u001f \u007f"})", nullptr},
        {R"({"名":"中\u6587 \uD83D\uDE00 \uD800\u0041 \uDC00 \u0000"})", nullptr},
        {"{\"raw\":\"tab\there\x01 \xff\xfe \xC3\"}", nullptr},
        {R"({"a\"b":"\u00e9", "n\u0041":"x"})", nullptr},
        // Numbers as the library writes them.
        {R"({"i":0,"n":-12,"z":-0,"l":007,"p":+5,"m":-})", nullptr},
        {R"({"big":9223372036854775807,"bigger":9223372036854775808,"u":18446744073709551615})", nullptr},
        {R"({"over":18446744073709551616,"neg":-9223372036854775808,"under":-9223372036854775809})", nullptr},
        {R"({"f":1.5,"g":0.1,"h":1.,"e":1e5,"E":1E+2,"s":2.5e-3,"tiny":1e-400,"pi":3.14159265358979323846})", nullptr},
        {R"({"d":0.30000000000000004,"x":-0.0,"y":99999999999999999999999,"w":123456789012345678})", nullptr},
        {R"({"b":true,"c":false,"n":null})", "{\n   \"b\" : true,\n   \"c\" : false,\n   \"n\" : null\n}\n"},
        // Nested arrays and objects, short arrays on one line, comments dropped.
        {R"({"a":[1,2,"three"],"o":{"k":[{},[]]},"e":[] /* c */, "deep":[[[["x"]]]]})", nullptr},
        {R"({"long":["aaaaaaaaaaaaaaaaaaaa","bbbbbbbbbbbbbbbbbbbb","cccccccccccccccccccc","dddddddddddddddddddd"]})",
         nullptr},
        {R"({"a":1 /**/ x "b":2,})", "{\n   \"a\" : 1,\n   \"b\" : 2\n}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const treedata::TreeRead tree = treedata::ReadTree(std::string("[") + c.record + "]");
        ASSERT_EQ(tree.error, E::None);
        const std::string text = Styled(c.record);
        EXPECT_EQ(text, treedata::TreeStyledText(tree.records[0]));
        if (c.styled) {
            EXPECT_EQ(text, c.styled);
        }
    }
}

TEST(PrintRecords, ValueTextIsTheBindingsValue) {
    const struct {
        const char* record;
        const char* field;
        std::optional<std::string> value;
    } cases[] = {
        {R"({"name":"张三"})", "name", "张三"},
        {R"({"name":"a\nb\u0041"})", "name", "a\nbA"},
        {R"({"name":"first","name":"second"})", "name", "second"},
        {R"({"name":"text","name":5})", "name", std::nullopt},
        {R"({"name":5,"name":"text"})", "name", "text"},
        {R"({"name":"x","other":"y"})", "other", "y"},
        {R"({"ok":true,"no":false})", "ok", "true"},
        {R"({"ok":true,"no":false})", "no", "false"},
        {R"({"qty":3})", "qty", std::nullopt},
        {R"({"n":null})", "n", std::nullopt},
        {R"({"a":["x"],"o":{"name":"inner"}})", "name", std::nullopt},
        {R"({"a":["x"],"o":{"name":"inner"}})", "o", std::nullopt},
        {R"({"n\u0041":"escaped name","a\"b":"q"})", "nA", "escaped name"},
        {R"({"n\u0041":"escaped name","a\"b":"q"})", "a\"b", "q"},
        {R"({"":"empty name"})", "", "empty name"},
        {R"({"name":"x"})", "missing", std::nullopt},
        {R"({"name":"x"})", "Name", std::nullopt},
        {"null", "name", std::nullopt},
        {R"({ /* c */ "name" : /* d */ "v" // e
           })",
         "name", "v"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.record) + " / " + c.field);
        EXPECT_EQ(RecordValueText(c.record, c.field), c.value);
        const treedata::TreeRead tree = treedata::ReadTree(std::string("[") + c.record + "]");
        ASSERT_EQ(tree.error, E::None);
        EXPECT_EQ(PrintValueText(&tree.records[0], c.field), c.value);
    }
}

// Texts of every kind, many of them damaged, read as the library read them: the same
// refusals, and for each record the same styled text and the same values.
TEST(PrintRecords, SeededTextsReadAsTheLibraryReadThem) {
    treedata::PrintDataGenerator generator(20261213);
    int read = 0;
    for (int i = 0; i < 6000; ++i) {
        const std::string text = generator.Next();
        const treedata::TreeRead tree = treedata::ReadTree(text);
        PrintRecords records;
        const E error = PrintRecords::Read(std::make_shared<const std::string>(text), records);
        ASSERT_EQ(error, tree.error) << "text " << i << ": " << text;
        if (error != E::None) continue;
        ++read;
        ASSERT_EQ(records.size(), tree.records.size()) << text;
        for (size_t r = 0; r < records.size(); ++r) {
            ASSERT_EQ(Styled(records[r]), treedata::TreeStyledText(tree.records[r])) << text;
            for (const std::string& name : treedata::PrintDataGenerator::Names())
                ASSERT_EQ(RecordValueText(records[r], name), PrintValueText(&tree.records[r], name)) << text;
        }
    }
    // The texts cover both sides: many read, many refused.
    EXPECT_GT(read, 1200);
    EXPECT_LT(read, 4800);
}

} // namespace
} // namespace korvex
