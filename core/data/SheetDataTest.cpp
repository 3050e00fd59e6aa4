// Print data written straight from data rows equals the JSON library's styled writer on the
// same records (ASCII, where that writer escapes nothing more).

#include "core/data/SheetData.h"

#include "base/TextConvert.h"

#include <gtest/gtest.h>
#include <json/json.h>

namespace korvex {
namespace {

std::string Theirs(const std::vector<std::wstring>& names, const DataRows& rows) {
    Json::Value root(Json::arrayValue);
    for (size_t i = 0; i < rows.size(); ++i) {
        Json::Value record(Json::objectValue);
        if (names.empty()) record["#"] = Json::Int64(i + 1);
        for (size_t c = 0; c < names.size(); ++c) record[WideToUtf8(names[c])] = WideToUtf8(rows[i][c + 1]);
        root.append(record);
    }
    return Json::StyledWriter().write(root);
}

TEST(SheetData, PrintDataMatchesTheStyledWriter) {
    const struct {
        const char* what;
        std::vector<std::wstring> names;
        DataRows rows;
    } cases[] = {
        {"no rows", {L"A"}, {}},
        {"no names: # as integers", {}, {{L"1"}, {L"2"}, {L"3"}}},
        {"members in byte order", {L"b", L"A", L"a", L"B"}, {{L"1", L"x", L"y", L"z", L"w"}}},
        {"escapes", {L"q\"uote", L"back\\slash"}, {{L"1", L"tab\there", L"line\nbreak\x01"}, {L"2", L"", L"\"\""}}},
        {"many rows", {L"code"}, DataRows(30, {L"1", L"A-1"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PrintDataOfRows(c.names, c.rows), Theirs(c.names, c.rows));
    }
}

} // namespace
} // namespace korvex
