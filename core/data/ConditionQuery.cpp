#include "core/data/ConditionQuery.h"

#include <json/json.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <sstream>

#include "base/TextConvert.h"
#include "core/data/DataSetQuery.h"
#include "core/data/QueryText.h"
#include "core/data/ValueToText.h"
#include "core/model/labelfile/JsonReader.h"
#include "core/model/labelfile/StyledJson.h"
#include "platform/db/AdoTypes.h"

namespace korvex::solution {

namespace {

bool IsNumberType(int type) {
    switch (type) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 11:
    case 14:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 131:
    case 133:
    case 134:
    case 135:
        return true;
    default:
        return false;
    }
}

bool IsTextType(int type) { return type == 8 || (type >= 200 && type <= 203); }

std::wstring RowText(int row, const std::wstring& what) { return L"第" + std::to_wstring(row) + L"行：" + what; }

// The LIKE escape: '!' is an ordinary character in the string literals of every dialect,
// where '\' starts an escape in some of them.
constexpr wchar_t kLikeEscape = L'!';

// LIKE pattern text matching the value literally anywhere.
std::wstring ContainsPattern(const std::wstring& value) {
    std::wstring pattern = L"%";
    for (wchar_t c : value) {
        if (c == L'%' || c == L'_' || c == kLikeEscape) pattern += kLikeEscape;
        pattern += c;
    }
    return pattern + L"%";
}

// How many parentheses the text holds when it is one of the fixed strings of c; -1 otherwise.
int ParenthesisCount(const std::wstring& text, wchar_t c) {
    if (text.size() > 4) return -1;
    for (wchar_t ch : text)
        if (ch != c) return -1;
    return static_cast<int>(text.size());
}

struct Fragment {
    const wchar_t* word;
    const wchar_t* sql;
};
constexpr std::array<Fragment, 6> kSingleValue = {{
    {kIsEqual, L" = ?"},
    {kNotEqual, L" <> ?"},
    {kGreater, L" > ?"},
    {kGreaterOrEqual, L" >= ?"},
    {kLess, L" < ?"},
    {kLessOrEqual, L" <= ?"},
}};

} // namespace

std::vector<std::wstring> CompareWordsFor(int adoType) {
    if (IsNumberType(adoType))
        return {kIsEqual,     kNotEqual, kGreater,  kGreaterOrEqual, kLess,
                kLessOrEqual, kInSet,    kNotInSet, kIsNull,         kIsNotNull};
    if (IsTextType(adoType))
        return {kIsEqual, kNotEqual, kContains, kNotContains, kInSet, kNotInSet, kIsNull, kIsNotNull};
    if (adoType == 72) return {kIsEqual, kNotEqual, kInSet, kNotInSet, kIsNull, kIsNotNull};
    return {};
}

bool IsSetComparison(const std::wstring& compare) { return compare == kInSet || compare == kNotInSet; }
bool IsNullComparison(const std::wstring& compare) { return compare == kIsNull || compare == kIsNotNull; }

std::optional<std::vector<std::wstring>> ParseStringSet(const std::wstring& text) {
    if (text.empty()) return std::nullopt;
    Json::Value root;
    if (!labelfile::ReadJson(WideToUtf8(text), root)) return std::nullopt;
    if (!root.isNull() && !root.isArray()) return std::nullopt;
    std::vector<std::wstring> items;
    for (const Json::Value& element : root) {
        if (!element.isString()) continue;
        std::wstring item = Utf8ToWide(element.asString());
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(std::move(item));
    }
    return items;
}

std::wstring StringSetText(const std::vector<std::wstring>& items) {
    std::vector<std::wstring> distinct;
    for (const auto& item : items)
        if (std::find(distinct.begin(), distinct.end(), item) == distinct.end()) distinct.push_back(item);
    std::string text = "[";
    for (size_t i = 0; i < distinct.size(); ++i) {
        if (i > 0) text += ",";
        text += labelfile::QuotedJsonString(WideToUtf8(distinct[i]));
    }
    return Utf8ToWide(text + "]");
}

std::optional<db::Parameter> ParameterFor(const CDBFieldInfo& info) {
    return db::ParameterOfAdoType(info.value, info.type);
}

bool BuildConditionSql(const std::vector<Condition>& rows, const std::vector<dataset::DataSetField>& fields,
                       ConditionSql& out, ConditionError& error, const std::wstring& quoteMark) {
    out = {};
    ConditionSql built;
    std::vector<int> openRows; // the row of each open parenthesis
    for (size_t i = 0; i < rows.size(); ++i) {
        const Condition& row = rows[i];
        const int number = static_cast<int>(i) + 1;
        auto refuse = [&](const std::wstring& what) {
            error = {number, RowText(number, what)};
            return false;
        };
        if (dataset::HoldsControlCharacter(row.field, false)) return refuse(kControlCharacterInField);
        const auto field = std::find_if(fields.begin(), fields.end(),
                                        [&](const dataset::DataSetField& f) { return f.name == row.field; });
        if (field == fields.end()) return refuse(L"查询项目“" + row.field + L"”不在数据集中！");
        const std::vector<std::wstring> words = CompareWordsFor(field->type);
        if (std::find(words.begin(), words.end(), row.compare) == words.end())
            return refuse(L"比较关系“" + row.compare + L"”不适用于查询项目“" + row.field + L"”！");
        const int opened = ParenthesisCount(row.left, L'(');
        const int closed = ParenthesisCount(row.right, L')');
        if (opened < 0 || closed < 0) return refuse(kUnbalanced);
        for (int k = 0; k < opened; ++k) openRows.push_back(number);
        if (closed > static_cast<int>(openRows.size())) return refuse(kUnbalanced);
        openRows.resize(openRows.size() - closed);

        std::wstring connector;
        const bool last = i + 1 == rows.size();
        if (!last) {
            if (row.connector == kAnd)
                connector = L" AND ";
            else if (row.connector == kOr)
                connector = L" OR ";
            else if (row.connector.empty())
                return refuse(L"缺少逻辑连接！");
            else
                return refuse(L"逻辑连接“" + row.connector + L"”无效！");
        }

        // A set's items are looked at one by one: its JSON text may span lines.
        if (!IsNullComparison(row.compare) && !IsSetComparison(row.compare) &&
            dataset::HoldsControlCharacter(row.value, false))
            return refuse(kControlCharacterInValue);
        auto addParameter = [&](const std::wstring& value) {
            CDBFieldInfo info{value, field->type};
            if (!ParameterFor(info)) return false;
            built.parameters.push_back(std::move(info));
            return true;
        };
        const std::wstring name = dataset::QuotedName(row.field, quoteMark);
        std::wstring condition;
        if (const auto single = std::find_if(kSingleValue.begin(), kSingleValue.end(),
                                             [&](const Fragment& f) { return row.compare == f.word; });
            single != kSingleValue.end()) {
            if (!addParameter(row.value))
                return refuse(L"比较值“" + row.value + L"”不适用于查询项目“" + row.field + L"”！");
            condition = name + single->sql;
        } else if (row.compare == kContains || row.compare == kNotContains) {
            built.parameters.push_back({ContainsPattern(row.value), field->type});
            condition =
                name + (row.compare == kContains ? L" LIKE ?" : L" NOT LIKE ?") + L" ESCAPE '" + kLikeEscape + L"'";
        } else if (IsSetComparison(row.compare)) {
            const auto items = ParseStringSet(row.value);
            if (!items) return refuse(L"集合值不是字符串数组！");
            const bool in = row.compare == kInSet;
            if (items->empty()) {
                condition = in ? L"1=0" : L"1=1";
            } else {
                std::wstring placeholders;
                for (const auto& item : *items) {
                    if (dataset::HoldsControlCharacter(item, false)) return refuse(kControlCharacterInValue);
                    if (!addParameter(item))
                        return refuse(L"集合元素“" + item + L"”不适用于查询项目“" + row.field + L"”！");
                    placeholders += placeholders.empty() ? L"?" : L",?";
                }
                condition = name + (in ? L" IN (" : L" NOT IN (") + placeholders + L")";
            }
        } else {
            condition = name + (row.compare == kIsNull ? L" IS NULL " : L" IS NOT NULL");
        }
        built.where += row.left + condition + row.right + connector;
    }
    if (!openRows.empty()) {
        error = {openRows.back(), RowText(openRows.back(), kUnbalanced)};
        return false;
    }
    if (!rows.empty()) built.where = L" WHERE " + built.where;
    out = std::move(built);
    return true;
}

std::wstring FilterQueryText(const std::wstring& dataSetSql, const std::wstring& where) {
    return L"SELECT * FROM (\n" + dataset::TrimmedQuery(dataSetSql) + L"\n) AS t_Temp" + where;
}

QueryResult ReadQueryRows(ResultRows& rows, const Mapping& mapping, const ContinueQuestion& continueUnmapped) {
    const std::vector<std::wstring> columns = rows.ColumnNames();
    if (rows.Failed()) return {QueryOutcome::Failed, rows.Error(), {}};
    // A repeated column name stands for its last column.
    std::map<std::wstring, size_t> columnOf;
    for (size_t i = 0; i < columns.size(); ++i) columnOf[columns[i]] = i;
    std::map<std::wstring, size_t> output;
    for (const auto& [element, field] : mapping)
        if (const auto found = columnOf.find(field); found != columnOf.end()) output[element] = found->second;
    if (output.empty() && !(continueUnmapped && continueUnmapped())) return {QueryOutcome::MappingDeclined, {}, {}};

    labelfile::StyledValue result = labelfile::StyledValue::Array();
    std::vector<db::Value> row;
    bool any = false;
    while (rows.Next(row)) {
        any = true;
        if (output.empty()) continue;
        labelfile::StyledValue record = labelfile::StyledValue::Object();
        for (const auto& [element, column] : output) {
            const std::wstring text = column < row.size() ? ValueToText(row[column]) : std::wstring();
            record.Set(WideToUtf8(element), labelfile::StyledValue::String(WideToUtf8(text)));
        }
        result.Append(std::move(record));
    }
    if (rows.Failed()) return {QueryOutcome::Failed, rows.Error(), {}};
    if (!any) return {QueryOutcome::NoRows, kNoRows, {}};
    return {QueryOutcome::Done, {}, labelfile::StyledJsonText(result)};
}

namespace {

class StatementRows final : public ResultRows {
public:
    StatementRows(db::Connection& connection, db::Statement& statement)
        : connection_(connection), statement_(statement) {}
    std::vector<std::wstring> ColumnNames() override {
        std::vector<db::Column> columns;
        std::vector<std::wstring> names;
        if (!statement_.Describe(columns)) {
            failed_ = true;
            return names;
        }
        for (const auto& column : columns) names.push_back(column.name);
        return names;
    }
    bool Next(std::vector<db::Value>& row) override {
        if (!statement_.Fetch()) {
            failed_ = failed_ || statement_.Failed();
            return false;
        }
        row = statement_.Row();
        return true;
    }
    bool Failed() const override { return failed_; }
    std::wstring Error() const override { return connection_.LastError(); }

private:
    db::Connection& connection_;
    db::Statement& statement_;
    bool failed_ = false;
};

} // namespace

QueryResult RunFilterQuery(db::Connection& connection, const std::wstring& dataSetSql, const ConditionSql& conditions,
                           const Mapping& mapping, const ContinueQuestion& continueUnmapped) {
    const std::wstring text = FilterQueryText(dataSetSql, conditions.where);
    if (!dataset::AcceptQuery(connection, dataSetSql, text)) return {QueryOutcome::Failed, connection.LastError(), {}};
    if (!conditions.parameters.empty()) {
        const dataset::QueryCheck driver =
            dataset::CheckDriverQuotes(dataset::TrimmedQuery(dataSetSql), dataset::DialectOf(connection.DbmsName()));
        if (driver.fault != dataset::QueryFault::None)
            return {QueryOutcome::Failed, dataset::QueryFaultMessage(driver), {}};
    }
    db::Statement statement = connection.Prepare(text);
    if (!statement.Valid()) return {QueryOutcome::Failed, connection.LastError(), {}};
    int index = 1;
    for (const CDBFieldInfo& info : conditions.parameters) {
        const auto parameter = ParameterFor(info);
        if (!parameter || !statement.Bind(index++, *parameter))
            return {
                QueryOutcome::Failed, parameter ? connection.LastError() : L"比较值“" + info.value + L"”无效！", {}};
    }
    if (!statement.Execute()) return {QueryOutcome::Failed, connection.LastError(), {}};
    StatementRows rows(connection, statement);
    return ReadQueryRows(rows, mapping, continueUnmapped);
}

QueryResult RunFilterQuery(const std::wstring& connectionString, const std::wstring& dataSetSql,
                           const std::vector<Condition>& rows, const std::vector<dataset::DataSetField>& fields,
                           const Mapping& mapping, const ContinueQuestion& continueUnmapped,
                           const ConnectionOpener& open) {
    db::Connection connection;
    db::ConnectOptions options;
    options.readOnly = true;
    const bool opened = open ? open(connection, connectionString, options) : connection.Open(connectionString, options);
    if (!opened)
        return {QueryOutcome::ConnectFailed, std::wstring(kConnectFailed) + L"\n" + connection.LastError(), {}};
    ConditionSql conditions;
    ConditionError error;
    if (!BuildConditionSql(rows, fields, conditions, error, dataset::IdentifierQuoteMark(connection)))
        return {QueryOutcome::Failed, error.message, {}};
    return RunFilterQuery(connection, dataSetSql, conditions, mapping, continueUnmapped);
}

} // namespace korvex::solution
