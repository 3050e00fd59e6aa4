// Objects and nested arrays in the classic styled layout: the JSON library's own styled
// writer is the oracle for ASCII text; golden bytes pin raw UTF-8 and member order.

#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "core/model/labelfile/StyledJson.h"

using korvex::labelfile::StyledJsonText;
using korvex::labelfile::StyledValue;

namespace {

// The same tree built in both kinds of value.
struct Twin {
    // Built only through the helpers below, which apply each step to both sides in the same order.
    StyledValue ours;
    Json::Value theirs;
};

Twin Str(const std::string& text) { return {StyledValue::String(text), Json::Value(text)}; }

Twin Lit(const std::string& text, const Json::Value& value) { return {StyledValue::Literal(text), value}; }
// Json::Int64 lets the library hold the whole long long range, which the case with
// 9223372036854775807 relies on.
Twin Int(long long value) { return {StyledValue::Integer(value), Json::Value(Json::Int64(value))}; }

// Items go to both sides in the given order; the library stores arrays in insertion order too.
Twin Arr(std::initializer_list<Twin> items) {
    Twin t{StyledValue::Array(), Json::Value(Json::arrayValue)};
    for (const Twin& item : items) {
        t.ours.Append(item.ours);
        t.theirs.append(item.theirs);
    }
    return t;
}

// Members are given unsorted; ours sorts them in Set and the library sorts its object keys, so the
// two outputs must agree on order. A repeated name overwrites the earlier value on both sides.
Twin Obj(std::initializer_list<std::pair<std::string, Twin>> members) {
    Twin t{StyledValue::Object(), Json::Value(Json::objectValue)};
    for (const auto& [name, value] : members) {
        t.ours.Set(name, value.ours);
        t.theirs[name] = value.theirs;
    }
    return t;
}

// The library's styled writer also ends its text with a line feed, so the whole strings can be
// compared.
std::string Theirs(const Json::Value& v) {
    Json::StyledWriter writer;
    return writer.write(v);
}

} // namespace

TEST(StyledJson, ObjectsAndArraysMatchTheJsonLibrarysStyledWriter) {
    // Given as name, code, Zeta; both writers print Zeta first, then code, then name.
    const Twin record = Obj({{"name", Str("A")}, {"code", Str("12345")}, {"Zeta", Str("")}});
    // Quoted, each is 32 bytes: two of them plus "yy" give 4 + 4 + 32 + 32 + 4 = 76, at least 74,
    // so that array goes one value per line, while the one-value "one" array stays on a line.
    const std::string long30(30, 'x');
    const struct {
        const char* what;
        Twin value;
    } cases[] = {
        {"empty object", Obj({})},
        {"members sorted by bytes, upper case first", record},
        {"a member replaced keeps one entry", Obj({{"b", Str("1")}, {"a", Str("2")}, {"b", Str("3")}})},
        {"one object in an array", Arr({record})},
        {"six equal objects", Arr({record, record, record, record, record, record})},
        {"empty objects stay on one line", Arr({Obj({}), Obj({})})},
        {"25 empty objects: one per line", Arr({Obj({}), Obj({}), Obj({}), Obj({}), Obj({}), Obj({}), Obj({}),
                                                 Obj({}), Obj({}), Obj({}), Obj({}), Obj({}), Obj({}), Obj({}),
                                                 Obj({}), Obj({}), Obj({}), Obj({}), Obj({}), Obj({}), Obj({}),
                                                 Obj({}), Obj({}), Obj({}), Obj({})})},
        {"arrays of arrays of objects", Arr({Arr({record, record}), Arr({record})})},
        {"empty arrays inside an array", Arr({Arr({}), Str("a"), Arr({})})},
        {"an array too long for one line inside an object",
         Obj({{"list", Arr({Str(long30), Str(long30), Str("yy")})}, {"one", Arr({Str("a")})}})},
        {"object in object", Obj({{"outer", Obj({{"inner", Str("v")}})}, {"empty", Obj({})}})},
        {"numbers and truth values", Obj({{"n", Lit("3", 3)}, {"d", Lit("1.5", 1.5)}, {"t", Lit("true", true)},
                                          {"list", Arr({Lit("-7", -7), Lit("false", false), Str("x")})}})},
        {"escapes in names and values", Obj({{"q\"uote", Str("back\\slash\ttab")}, {"\x01", Str("\n")}})},
        {"integers in objects and on one line", Arr({Obj({{"#", Int(1)}}), Obj({{"#", Int(-20)}})})},
        {"integers on one line", Arr({Int(1), Int(2), Int(9223372036854775807LL), Str("x")})},
        {"whole numbers in objects and arrays",
         Obj({{"Fields", Arr({Obj({{"FieldName", Str("a")}, {"FieldType", Int(3)}}),
                              Obj({{"FieldName", Str("b")}, {"FieldType", Int(-2147483647 - 1)}})})},
              {"n", Arr({Int(0), Int(2147483647)})}})},
    };
    // SCOPED_TRACE tags any failed comparison with the case's description.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StyledJsonText(c.value.ours), Theirs(c.value.theirs));
    }
}

// Raw UTF-8 where the library would escape; member order is byte order, so a Chinese
// name sorts after every ASCII one.
TEST(StyledJson, Utf8SheetMatchesGoldenBytes) {
    // The first byte of the first name is above 0x7F, so it sorts after "code" even though "code"
    // is set second.
    StyledValue record = StyledValue::Object();
    record.Set("\xE5\x90\x8D\xE7\xA7\xB0", StyledValue::String("\xE4\xB8\xAD\xE6\x96\x87"));
    record.Set("code", StyledValue::String("A-1"));
    StyledValue sheet = StyledValue::Array();
    // The same record is appended twice, giving two identical objects that each take several
    // lines.
    sheet.Append(record);
    sheet.Append(record);
    const std::string golden =
        "[\n"
        "   {\n"
        "      \"code\" : \"A-1\",\n"
        "      \"\xE5\x90\x8D\xE7\xA7\xB0\" : \"\xE4\xB8\xAD\xE6\x96\x87\"\n"
        "   },\n"
        "   {\n"
        "      \"code\" : \"A-1\",\n"
        "      \"\xE5\x90\x8D\xE7\xA7\xB0\" : \"\xE4\xB8\xAD\xE6\x96\x87\"\n"
        "   }\n"
        "]\n";
    // Golden bytes rather than the library, because the library would escape these bytes instead
    // of writing them raw.
    EXPECT_EQ(StyledJsonText(sheet), golden);
}
