// Print data into sheets and pages: what is refused with which status, how records group
// into sheets of several labels, and the sheet text the engine and the log receive.

#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include <memory>

#include "core/model/labelfile/JsonReader.h"
#include "core/model/labelfile/testing/HostileJson.h"
#include "core/print/binding/testing/PrintDataGenerator.h"
#include "core/print/binding/testing/TreePrintData.h"
#include "designer/printing/preview/PreviewMessages.h"
#include "designer/printing/preview/PrintSheets.h"

using namespace korvex;

namespace {

std::string Records(int n) {
    std::string text = "[";
    for (int i = 0; i < n; ++i) text += (i ? "," : "") + std::string("{\"n\":\"") + std::to_string(i) + "\"}";
    return text + "]";
}

std::string Styled(const Json::Value& v) {
    Json::StyledWriter writer;
    return writer.write(v);
}

// A sheet as the engine reads it: its text parsed again.
Json::Value SheetValue(const SheetIndex& sheets, size_t sheet) {
    Json::Value value;
    EXPECT_TRUE(labelfile::ReadJson(sheets.SheetText(sheet), value));
    return value;
}

} // namespace

TEST(PrintSheets, RefusedDataKeepsNoSheets) {
    using namespace preview_message;
    const struct {
        std::string data;
        const wchar_t* status;
    } cases[] = {
        {"{\"a\":\"1\"}", kDataBadFormat},
        {"\"text\"", kDataBadFormat},
        {"not json", kDataBadFormat},
        {"[{\"a\":\"1\"}", kDataBadFormat},
        {"[{\"a\":\"1\"}, 5]", kDataBadFormat},
        {"[[{\"a\":\"1\"}]]", kDataBadFormat},
        {"[{\"a\":\"1\"}, true]", kDataBadFormat},
        {"null", kDataEmpty},
        {"[]", kDataEmpty},
        {"", kDataBadFormat},
        {"[" + labeltest::TooDeepJson() + "]", kDataBadFormat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data.substr(0, 40));
        const SheetSplit split = SplitPrintData(c.data, 1, 1);
        EXPECT_FALSE(split.ok);
        EXPECT_EQ(split.status, c.status);
        EXPECT_TRUE(split.sheets.empty());
    }
}

TEST(PrintSheets, RecordsGroupIntoSheetsOfRowsTimesColumns) {
    const struct {
        int records, rows, columns;
        std::vector<int> perSheet; // 0: a plain record object
    } cases[] = {
        {3, 1, 1, {0, 0, 0}},
        {3, 0, 0, {0, 0, 0}},
        {7, 2, 3, {6, 1}},
        {6, 2, 3, {6}},
        {5, 1, 2, {2, 2, 1}},
        {4, 3, 0, {3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << " records on " << c.rows << " x " << c.columns);
        const SheetSplit split = SplitPrintData(Records(c.records), c.rows, c.columns);
        ASSERT_TRUE(split.ok);
        EXPECT_EQ(split.status, preview_message::kDataLoaded);
        ASSERT_EQ(split.sheets.size(), c.perSheet.size());
        int next = 0;
        for (size_t s = 0; s < split.sheets.size(); ++s) {
            const Json::Value data = SheetValue(split.sheets, s);
            if (c.perSheet[s] == 0) {
                ASSERT_TRUE(data.isObject());
                EXPECT_EQ(data["n"].asString(), std::to_string(next++));
                continue;
            }
            ASSERT_TRUE(data.isArray());
            ASSERT_EQ(static_cast<int>(data.size()), c.perSheet[s]);
            for (const Json::Value& record : data) EXPECT_EQ(record["n"].asString(), std::to_string(next++));
        }
        EXPECT_EQ(next, c.records);
    }
}

// A member that is no string still travels to the engine; binding decides it is missing.
TEST(PrintSheets, SheetTextIsTheClassicStyledJson) {
    const SheetSplit one = SplitPrintData(R"([{"name":"A","qty":3,"ok":true,"w":1.5,"none":null}])", 1, 1);
    ASSERT_TRUE(one.ok);
    EXPECT_EQ(one.sheets.SheetText(0), Styled(SheetValue(one.sheets, 0)));

    const SheetSplit two = SplitPrintData(R"([{"b":"2","a":"1"},{"a":"3"},{"a":"4"}])", 1, 2);
    ASSERT_TRUE(two.ok);
    ASSERT_EQ(two.sheets.size(), 2u);
    EXPECT_EQ(two.sheets.SheetText(0), Styled(SheetValue(two.sheets, 0)));

    // A null record is a cell without data (a reprint fills up its last sheet so).
    const SheetSplit padded = SplitPrintData(R"([{"a":"1"},null,null])", 1, 3);
    ASSERT_TRUE(padded.ok);
    ASSERT_EQ(padded.sheets.size(), 1u);
    EXPECT_TRUE(SheetValue(padded.sheets, 0)[2].isNull());

    // UTF-8 stays raw where the library would escape it.
    const SheetSplit chinese = SplitPrintData("[{\"\xE5\x90\x8D\":\"\xE4\xB8\xAD\"}]", 1, 1);
    ASSERT_TRUE(chinese.ok);
    EXPECT_EQ(chinese.sheets.SheetText(0), "{\n   \"\xE5\x90\x8D\" : \"\xE4\xB8\xAD\"\n}\n");
}

TEST(PrintSheets, PageStatusesAddressSheetAndCopy) {
    SheetIndex rows = SplitPrintData(Records(3), 1, 1).sheets;
    const int copies = 2;
    EXPECT_EQ(PageCount(rows, copies), 6);
    EXPECT_EQ(PageCount(rows, 0), 3);
    for (int page : {-1, 6, 100}) {
        SCOPED_TRACE(page);
        EXPECT_FALSE(SetPageStatus(rows, copies, page, kPagePrinted, L""));
        EXPECT_FALSE(PageStatus(rows, copies, page));
    }
    EXPECT_TRUE(SetPageStatus(rows, copies, 3, kPageFailed, L"busy"));
    EXPECT_EQ(rows.Status(1, 1), (PrintStatus{kPageFailed, L"busy"}));
    ASSERT_TRUE(PageStatus(rows, copies, 3));
    EXPECT_FALSE(PageStatus(rows, copies, 2));
    EXPECT_TRUE(SetPageStatus(rows, copies, 3, kPagePrinted, L""));
    EXPECT_EQ(PageStatus(rows, copies, 3)->code, kPagePrinted);
    EXPECT_TRUE(PageStatus(rows, copies, 3)->text.empty());
}

// The split copies nothing: every label cell's record is a view into the one text the data
// was read from, which the sheets share with whoever handed it over.
TEST(PrintSheets, SheetsAreAnIndexIntoTheTextTheyWereReadFrom) {
    const auto text = std::make_shared<const std::string>(Records(7));
    const SheetSplit split = SplitPrintData(text, 2, 3);
    ASSERT_TRUE(split.ok);
    EXPECT_EQ(split.sheets.records().text().get(), text.get());
    ASSERT_EQ(split.sheets.size(), 2u);
    int cells = 0;
    for (size_t sheet = 0; sheet < split.sheets.size(); ++sheet) {
        for (unsigned cell = 0; cell < 6; ++cell) {
            const std::optional<std::string_view> record = split.sheets.CellRecord(sheet, cell);
            if (!record) continue;
            ++cells;
            EXPECT_GE(record->data(), text->data());
            EXPECT_LE(record->data() + record->size(), text->data() + text->size());
            EXPECT_EQ(*record, "{\"n\":\"" + std::to_string(sheet * 6 + cell) + "\"}");
        }
    }
    EXPECT_EQ(cells, 7);
    EXPECT_FALSE(split.sheets.CellRecord(1, 1));
    EXPECT_FALSE(split.sheets.CellRecord(2, 0));

    // A one-label page: cell 0 only.
    const SheetSplit single = SplitPrintData(text, 1, 1);
    ASSERT_EQ(single.sheets.size(), 7u);
    EXPECT_EQ(single.sheets.CellRecord(3, 0), R"({"n":"3"})");
    EXPECT_FALSE(single.sheets.CellRecord(3, 1));
}

// Texts of every kind split on pages of one and of several labels: refused with the status
// the library's reading gave, and every sheet's text the one the library's values gave.
TEST(PrintSheets, SeededDataSplitsAsTheLibraryValuesDid) {
    using namespace preview_message;
    treedata::PrintDataGenerator generator(7001);
    const struct { int rows, columns; } pages[] = {{1, 1}, {2, 3}, {1, 2}, {0, 4}};
    for (int i = 0; i < 3000; ++i) {
        const std::string text = generator.Next();
        const auto& page = pages[i % 4];
        const treedata::TreeRead tree = treedata::ReadTree(text);
        const SheetSplit split = SplitPrintData(text, page.rows, page.columns);
        const wchar_t* status = tree.error == PrintRecordsError::None    ? kDataLoaded
                                : tree.error == PrintRecordsError::Empty ? kDataEmpty
                                                                         : kDataBadFormat;
        ASSERT_EQ(split.status, status) << text;
        if (!split.ok) continue;
        const size_t perSheet =
            page.rows > 1 || page.columns > 1 ? size_t(std::max(page.rows, 1)) * size_t(std::max(page.columns, 1)) : 1;
        ASSERT_EQ(split.sheets.size(), (tree.records.size() + perSheet - 1) / perSheet) << text;
        for (size_t sheet = 0; sheet < split.sheets.size(); ++sheet) {
            Json::Value value(Json::arrayValue);
            for (size_t r = sheet * perSheet; r < tree.records.size() && r < (sheet + 1) * perSheet; ++r)
                value.append(tree.records[r]);
            if (perSheet == 1) value = tree.records[sheet];
            ASSERT_EQ(split.sheets.SheetText(sheet), treedata::TreeStyledText(value)) << text;
        }
    }
}

// Sheets times copies passes the range of int: three million records printed a thousand
// times are three billion labels, never a negative total.
TEST(PrintSheets, PageCountsPassTheRangeOfInt) {
    EXPECT_EQ(PageCount(size_t{3000000}, 1000), int64_t{3000000000});
    EXPECT_EQ(TotalText(PageCount(size_t{3000000}, 1000)), L"总计：3000000000 张标签");
    EXPECT_EQ(FinishedText(int64_t{3000000000}, 2), L"打印完成！总计：3000000000 成功：2999999998 失败：2");

    // Pages past 2^31 address their sheet and copy.
    SheetIndex rows = SplitPrintData(Records(3), 1, 1).sheets;
    const int copies = 1000000000;
    const int64_t page = int64_t{2} * copies + 7; // sheet 2, copy 7
    EXPECT_EQ(PageCount(rows, copies), int64_t{3000000000});
    EXPECT_TRUE(SetPageStatus(rows, copies, page, kPagePrinted, L""));
    EXPECT_TRUE(rows.Status(2, 7));
    ASSERT_TRUE(PageStatus(rows, copies, page));
    EXPECT_FALSE(PageStatus(rows, copies, int64_t{7}));
    EXPECT_FALSE(SetPageStatus(rows, copies, PageCount(rows, copies), kPagePrinted, L""));
}
