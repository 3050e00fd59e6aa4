/*
 * Checks CollectReprintRecords against a five-entry log that includes one damaged entry and sheets
 * of one, two and three labels. Each result is parsed and written back compactly before it is
 * compared with the expected array text, so spacing in the output does not matter. Each case names
 * itself in the failure message.
 */
#include "designer/printing/log/ReprintData.h"

#include <gtest/gtest.h>

#include <json/writer.h>

#include <string>
#include <vector>

#include "base/TextConvert.h"
#include "core/model/labelfile/JsonReader.h"

namespace {

using korvex::LogOrder;

// Builds the log in the order given and stores each text as the wide string the log holds, so the
// code under test converts it back to UTF-8.
korvex::PrintLogArray Entries(const std::vector<std::string>& data) {
    korvex::PrintLogArray entries;
    for (const std::string& text : data) {
        auto entry = std::make_unique<korvex::PrintLogEntry>();
        entry->data = korvex::Utf8ToWide(text);
        entries.Add(std::move(entry));
    }
    return entries;
}

// A result that is not JSON fails with its text shown, not only as a mismatch.
Json::Value Parsed(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(korvex::labelfile::ReadJson(text, value)) << text;
    return value;
}

std::string Compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    // No indentation and raw UTF-8 make the output match the expected strings, which have no
    // spaces and keep 名 and 四 unescaped.
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

TEST(ReprintData, CollectsSelectedRecordsInListOrder) {
    // Log order: a one-label sheet, a damaged entry, a sheet of three labels, another
    // one-label sheet, a sheet of two labels.
    const korvex::PrintLogArray entries = Entries({
        R"({"n":"1"})",
        R"({"n":"2",)",
        R"([{"n":"3a"},{"n":"3b"},{"n":"3c"}])",
        R"({"名":"四"})",
        R"([{"n":"5a"},{"n":"5b"}])",
    });
    // Descending case {1, 2}: with five entries, row 1 is entry 3 and row 2 is entry 2, so the
    // one-label sheet comes first. Case {4, 2} with 3 cells sorts to {2, 4}: entry 4 holds two
    // records, so one null follows them. With 2 cells, the three-record sheet gets no nulls.
    const struct {
        const char* what;
        std::vector<size_t> rows;
        LogOrder order;
        int cells;
        const char* records;
    } cases[] = {
        {"all rows, oldest first",
         {0, 1, 2, 3},
         LogOrder::Ascending,
         1,
         R"([{"n":"1"},{"n":"3a"},{"n":"3b"},{"n":"3c"},{"名":"四"}])"},
        {"all rows, newest first",
         {0, 1, 2, 3, 4},
         LogOrder::Descending,
         1,
         R"([{"n":"5a"},{"n":"5b"},{"名":"四"},{"n":"3a"},{"n":"3b"},{"n":"3c"},{"n":"1"}])"},
        {"selection in any order", {3, 0}, LogOrder::Ascending, 1, R"([{"n":"1"},{"名":"四"}])"},
        {"descending rows name other entries",
         {1, 2},
         LogOrder::Descending,
         1,
         R"([{"名":"四"},{"n":"3a"},{"n":"3b"},{"n":"3c"}])"},
        {"only the damaged entry", {1}, LogOrder::Ascending, 1, "[]"},
        {"rows past the list", {4, 5, 99}, LogOrder::Ascending, 1, R"([{"n":"5a"},{"n":"5b"}])"},
        {"nothing selected", {}, LogOrder::Ascending, 1, "[]"},
        // Three labels a page: the single records and the full sheet each stay a sheet.
        {"sheets of three cells",
         {0, 2, 3},
         LogOrder::Ascending,
         3,
         R"([{"n":"1"},null,null,{"n":"3a"},{"n":"3b"},{"n":"3c"},{"名":"四"},null,null])"},
        {"the short last sheet of a run",
         {4, 2},
         LogOrder::Ascending,
         3,
         R"([{"n":"3a"},{"n":"3b"},{"n":"3c"},{"n":"5a"},{"n":"5b"},null])"},
        {"a sheet larger than the page", {2}, LogOrder::Ascending, 2, R"([{"n":"3a"},{"n":"3b"},{"n":"3c"}])"},
    };
    // Rows {4, 5, 99} keep only row 4, because the loop stops at row 5.
    for (const auto& c : cases) {
        EXPECT_EQ(Compact(Parsed(korvex::CollectReprintRecords(entries, c.rows, c.order, c.cells))), c.records)
            << c.what;
    }
}

} // namespace
