#pragma once
// The condition filter: a list of conditions on a data set's fields becomes a WHERE clause
// with bound parameters around the data set's SQL text, and the query's rows become print
// data keyed by the label's data-source names. Field names come only from the data set's
// field map and are quoted; values are always bound; a row that cannot be turned into SQL
// is refused with its number, so nothing the user typed ever reaches the SQL text.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/data/DataSetFile.h"
#include "platform/db/OdbcConnection.h"

namespace korvex::solution {

inline constexpr const wchar_t* kIsEqual = L"等于";
inline constexpr const wchar_t* kNotEqual = L"不等于";
inline constexpr const wchar_t* kGreater = L"大于";
inline constexpr const wchar_t* kGreaterOrEqual = L"大于或等于";
inline constexpr const wchar_t* kLess = L"小于";
inline constexpr const wchar_t* kLessOrEqual = L"小于或等于";
inline constexpr const wchar_t* kContains = L"包含";
inline constexpr const wchar_t* kNotContains = L"不包含";
inline constexpr const wchar_t* kInSet = L"包含在集合内";
inline constexpr const wchar_t* kNotInSet = L"不包含在集合内";
inline constexpr const wchar_t* kIsNull = L"为空";
inline constexpr const wchar_t* kIsNotNull = L"不为空";
inline constexpr const wchar_t* kAnd = L"与";
inline constexpr const wchar_t* kOr = L"或";

inline constexpr const wchar_t* kUnbalanced = L"括号不匹配！";
inline constexpr const wchar_t* kConnectFailed = L"数据库连接失败！";
inline constexpr const wchar_t* kMappingQuestion = L"标签与绑定的数据源映射关系异常，是否继续？";
inline constexpr const wchar_t* kNoRows = L"查询不到相关数据！";
// A driver reads a name or a bound value only up to a NUL.
inline constexpr const wchar_t* kControlCharacterInField = L"查询项目中不能有控制字符（如空字符、换行、制表符）！";
inline constexpr const wchar_t* kControlCharacterInValue = L"比较值中不能有控制字符（如空字符、换行、制表符）！";

// One row of the conditions list, as shown and as stored in a filter scheme.
struct Condition {
    std::wstring left;      // "", "(" ... "(((("
    std::wstring field;     // a field of the data set
    std::wstring compare;   // a compare word
    std::wstring value;     // text, or a JSON array of strings for the set comparisons
    std::wstring right;     // "", ")" ... "))))"
    std::wstring connector; // "与", "或" or ""
    int type = 0;           // the field's ADO type as the row was made
    friend bool operator==(const Condition&, const Condition&) = default;
};

// One query parameter: the value text and the ADO type it is bound as.
struct CDBFieldInfo {
    std::wstring value;
    int type = 0;
    friend bool operator==(const CDBFieldInfo&, const CDBFieldInfo&) = default;
};

// The compare words a field of this ADO type offers, in list order; none for other types.
std::vector<std::wstring> CompareWordsFor(int adoType);
bool IsSetComparison(const std::wstring& compare);
bool IsNullComparison(const std::wstring& compare);

// The strings of a JSON array of strings in first-occurrence order, repeats dropped and
// other elements skipped; null counts as empty. Nothing for an empty text, a text that
// does not parse or a root that is not an array.
std::optional<std::vector<std::wstring>> ParseStringSet(const std::wstring& text);
// The strings, repeats dropped, as a one-line JSON array.
std::wstring StringSetText(const std::vector<std::wstring>& items);

// The value as the ADO type is bound: whole numbers as integers, other numbers as doubles,
// dates, times, Booleans and GUIDs as text the driver converts, text as text. Nothing
// when the text is no value of that type.
std::optional<db::Parameter> ParameterFor(const CDBFieldInfo& info);

struct ConditionSql {
    std::wstring where; // empty, or " WHERE " and the conditions
    std::vector<CDBFieldInfo> parameters;
};

// A refused row (1-based; 0 when the fault is in no one row) and its message.
struct ConditionError {
    int row = 0;
    std::wstring message;
};

// The conditions as a WHERE clause with its parameters in placeholder order, or the first
// refused row. Field names must be in the field map, compare words allowed for the field's
// type, parentheses the fixed strings and balanced, each row but the last joined to the
// next by a connector (the last row's connector is ignored), values valid for the type and
// set values JSON arrays; names and values hold no control character. An empty set is
// "1=0" (IN) or "1=1" (NOT IN). Field names are quoted with quoteMark, the driver's
// identifier quote; "包含" and "不包含" match the value literally, with '!' as the LIKE
// escape.
bool BuildConditionSql(const std::vector<Condition>& rows, const std::vector<dataset::DataSetField>& fields,
                       ConditionSql& out, ConditionError& error, const std::wstring& quoteMark = L"\"");

// The data set's SQL as a derived table on lines of its own, one trailing ';' removed,
// followed by the WHERE clause.
std::wstring FilterQueryText(const std::wstring& dataSetSql, const std::wstring& where);

// Data-source name to field name, in the order of the default scheme.
using Mapping = std::vector<std::pair<std::wstring, std::wstring>>;

// The rows of a query's result, one at a time.
class ResultRows {
public:
    virtual ~ResultRows() = default;
    virtual std::vector<std::wstring> ColumnNames() = 0;
    // False at the end or on a failure, which Failed() tells apart.
    virtual bool Next(std::vector<db::Value>& row) = 0;
    virtual bool Failed() const = 0;
    virtual std::wstring Error() const = 0;
};

enum class QueryOutcome { Done, ConnectFailed, MappingDeclined, NoRows, Failed };

struct QueryResult {
    QueryOutcome outcome = QueryOutcome::Failed;
    std::wstring message; // what to show; empty for Done and MappingDeclined
    std::string json;     // the print data, only when Done
};

// Asked when no mapped field is in the result; true goes on.
using ContinueQuestion = std::function<bool()>;

// Reads every row into print data. A name repeated among the columns stands for its last
// column. A failure while reading gives the driver's text and no print data.
QueryResult ReadQueryRows(ResultRows& rows, const Mapping& mapping, const ContinueQuestion& continueUnmapped);

// Runs the filter query on an open connection.
QueryResult RunFilterQuery(db::Connection& connection, const std::wstring& dataSetSql, const ConditionSql& conditions,
                           const Mapping& mapping, const ContinueQuestion& continueUnmapped);
// How a session is opened; the designer's opener asks for a password the source does not
// store.
using ConnectionOpener =
    std::function<bool(db::Connection&, const std::wstring& connectionString, const db::ConnectOptions&)>;

// Opens a read-only session through the connection string (with open when given), builds
// the conditions for its driver and runs the filter query.
QueryResult RunFilterQuery(const std::wstring& connectionString, const std::wstring& dataSetSql,
                           const std::vector<Condition>& rows, const std::vector<dataset::DataSetField>& fields,
                           const Mapping& mapping, const ContinueQuestion& continueUnmapped,
                           const ConnectionOpener& open = {});

} // namespace korvex::solution
