// The JSON reader: the library's limits and failures come back as a refused text, never as
// an exception, and a refused text leaves no value behind.

#include <gtest/gtest.h>

#include <string>

#include "core/model/labelfile/JsonReader.h"
#include "core/model/labelfile/testing/HostileJson.h"

namespace korvex::labelfile {
namespace {

TEST(JsonReader, RefusesWhatTheLibraryCannotReadWithoutThrowing) {
    struct Case {
        const char* what;
        std::string text;
        JsonTrailing trailing;
        bool read;
    };
    const Case cases[] = {
        {"arrays at the library's limit", labeltest::NestedArrays(1000), JsonTrailing::Ignored, true},
        {"arrays one deeper", labeltest::NestedArrays(1001), JsonTrailing::Ignored, false},
        {"objects one deeper", labeltest::NestedObjects(1001), JsonTrailing::Ignored, false},
        {"arrays one deeper, trailing refused", labeltest::NestedArrays(1001), JsonTrailing::Refused, false},
        {"far deeper, cut short", std::string(100000, '['), JsonTrailing::Ignored, false},
        {"empty", "", JsonTrailing::Ignored, false},
        {"not JSON", "{\"a\":", JsonTrailing::Ignored, false},
        {"comments", "// note\n{\"a\" : /* x */ \"b\"}", JsonTrailing::Refused, true},
        {"trailing text ignored", "{\"a\":\"b\"} tail", JsonTrailing::Ignored, true},
        {"trailing text refused", "{\"a\":\"b\"} tail", JsonTrailing::Refused, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json::Value root("left over");
        bool read = false;
        EXPECT_NO_THROW(read = ReadJson(c.text, root, c.trailing));
        EXPECT_EQ(read, c.read);
        if (!c.read) {
            EXPECT_TRUE(root.isNull());
        }
    }
}

TEST(JsonReader, ReadsTheValue) {
    Json::Value root;
    ASSERT_TRUE(ReadJson("[{\"名称\":\"张三\"}, 3, true, null]", root));
    ASSERT_TRUE(root.isArray());
    ASSERT_EQ(root.size(), 4u);
    EXPECT_EQ(root[0]["名称"].asString(), "张三");
    EXPECT_EQ(root[1].asInt(), 3);
    EXPECT_TRUE(root[2].asBool());
    EXPECT_TRUE(root[3].isNull());
}

} // namespace
} // namespace korvex::labelfile
