#include "designer/printing/preview/PrintSheets.h"

#include <json/writer.h>

#include <cwchar>

#include "core/model/labelfile/JsonReader.h"
#include "core/model/labelfile/StyledJson.h"
#include "designer/printing/preview/PreviewMessages.h"

namespace korvex {
namespace {

SheetSplit Refuse(const wchar_t* status) { return {false, status, {}}; }

// A number, true or false as the JSON library writes it.
std::string LiteralText(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

labelfile::StyledValue ToStyled(const Json::Value& value) {
    using labelfile::StyledValue;
    switch (value.type()) {
    case Json::nullValue: return {};
    case Json::stringValue: return StyledValue::String(value.asString());
    case Json::arrayValue: {
        StyledValue array = StyledValue::Array();
        for (const Json::Value& item : value) array.Append(ToStyled(item));
        return array;
    }
    case Json::objectValue: {
        StyledValue object = StyledValue::Object();
        for (auto it = value.begin(); it != value.end(); ++it) object.Set(it.name(), ToStyled(*it));
        return object;
    }
    default: return StyledValue::Literal(LiteralText(value));
    }
}

int AtLeastOne(int n) { return n < 1 ? 1 : n; }

// The sheet of a page (const or not) and the page's copy, null when out of range.
template <typename Rows>
auto* RowOfPage(Rows& rows, int copies, int64_t page, int& copy) {
    const int64_t perSheet = AtLeastOne(copies);
    if (page < 0 || static_cast<uint64_t>(page / perSheet) >= rows.size())
        return static_cast<decltype(&rows[0])>(nullptr);
    copy = static_cast<int>(page % perSheet);
    return &rows[static_cast<size_t>(page / perSheet)];
}

} // namespace

SheetSplit SplitPrintData(std::string_view utf8, int rows, int columns) {
    using namespace preview_message;
    try {
        Json::Value root;
        if (!labelfile::ReadJson(utf8, root)) return Refuse(kDataBadFormat);
        if (!root.isNull() && !root.isArray()) return Refuse(kDataBadFormat);
        if (root.isNull() || root.empty()) return Refuse(kDataEmpty);
        for (const Json::Value& record : root) {
            // Nested sheets or plain values would print as empty labels. A null is a cell
            // without a record, as a reprint fills up the last sheet of a run.
            if (!record.isObject() && !record.isNull()) return Refuse(kDataBadFormat);
        }
        SheetSplit split{true, kDataLoaded, {}};
        const bool severalLabels = rows > 1 || columns > 1;
        const Json::ArrayIndex perSheet = static_cast<Json::ArrayIndex>(AtLeastOne(rows)) *
                                          static_cast<Json::ArrayIndex>(AtLeastOne(columns));
        for (Json::ArrayIndex i = 0; i < root.size();) {
            PageRow row;
            if (!severalLabels) {
                row.data = root[i++];
            } else {
                row.data = Json::Value(Json::arrayValue);
                for (Json::ArrayIndex n = 0; n < perSheet && i < root.size(); ++n) row.data.append(root[i++]);
            }
            split.sheets.push_back(std::move(row));
        }
        return split;
    } catch (const std::exception&) {
        return Refuse(kDataLoadError);
    }
}

std::string SheetText(const Json::Value& sheet) { return labelfile::StyledJsonText(ToStyled(sheet)); }

int64_t PageCount(size_t sheets, int copies) { return static_cast<int64_t>(sheets) * AtLeastOne(copies); }

int64_t PageCount(const std::vector<PageRow>& rows, int copies) { return PageCount(rows.size(), copies); }

const PrintStatus* PageStatus(const std::vector<PageRow>& rows, int copies, int64_t page) {
    int copy = 0;
    const PageRow* row = RowOfPage(rows, copies, page, copy);
    if (!row) return nullptr;
    auto it = row->statuses.find(copy);
    return it == row->statuses.end() ? nullptr : &it->second;
}

bool SetPageStatus(std::vector<PageRow>& rows, int copies, int64_t page, int code, std::wstring text) {
    int copy = 0;
    PageRow* row = RowOfPage(rows, copies, page, copy);
    if (!row) return false;
    row->statuses[copy] = {code, std::move(text)};
    return true;
}

std::wstring TotalText(int64_t pages) {
    wchar_t text[96];
    std::swprintf(text, sizeof text / sizeof text[0], preview_message::kTotalFormat, static_cast<long long>(pages));
    return text;
}

std::wstring FinishedText(int64_t total, int64_t failed) {
    wchar_t text[160];
    std::swprintf(text, sizeof text / sizeof text[0], preview_message::kFinishedFormat, static_cast<long long>(total),
                  static_cast<long long>(total - failed), static_cast<long long>(failed));
    return text;
}

} // namespace korvex
