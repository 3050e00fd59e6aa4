#pragma once
// What the data-set windows ask of a data source: its tables, a table's fields, a query's
// field types and the first rows of its result. Names are quoted, never pasted into SQL;
// the user's query is only described when saving and runs with a row cap the server
// applies when previewing. Callers open the connection read-only, so nothing a query
// tries to change is kept.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/DataSetFile.h"
#include "platform/db/OdbcConnection.h"

namespace korvex::dataset {

// The tables list's filter: user objects (tables and views), system objects, or all.
enum class TableFilter { User = 1, All = 0, System = -1 };

// Largest preview; the row-count edit's value is held to 1 .. this.
constexpr int kMaxPreviewRows = 10000;
constexpr int kDefaultPreviewRows = 200;

// The row-count edit's text as a row limit: empty, 0 or not a number gives 1; 10000 and
// more, or a negative number, gives 10000.
int PreviewRowLimit(const std::wstring& text);

// The user's query always runs as the sub-query of a statement of the program's own, in a
// read-only session. The statement sent holds no ';' at all: the one ';' a query may end
// with, followed only by blanks, is dropped, and any other, wherever it stands (a string, a
// quoted name, a comment, a field name the program appends), refuses the statement before
// anything is sent. No quote or comment is trusted to hide a ';', so no driver or server can
// read the text as more than one statement.
inline constexpr const wchar_t* kNotOneQuery =
    L"数据集的SQL只能是一条查询：不能用分号连接多条语句，括号须成对。"
    L"除末尾的一个分号外，SQL中不能有分号；字符串中的分号请写作 chr(59)（MariaDB/MySQL 与 SQLite 上写作 CHAR(59)）。";
// Whether the statement, the whole text the program sends, holds no ';'.
bool IsOneStatement(const std::wstring& statement);

// The drivers end a statement at a NUL, dropping the filter, limit or "WHERE 1=0" the
// program appends, so a statement holding one, or any other control character but tab, CR
// and LF, is refused before anything is sent; names and values the program puts into a
// statement or binds to it may hold none at all.
inline constexpr const wchar_t* kControlCharacterInSql =
    L"数据集的SQL中不能有控制字符（如空字符）；换行、回车和制表符除外。";
inline constexpr const wchar_t* kControlCharacterInName = L"表名和字段名中不能有控制字符（如空字符、换行、制表符）。";
// C0 and C1 controls and DEL; tab, CR and LF only when lineBreaks is false.
bool HoldsControlCharacter(std::wstring_view text, bool lineBreaksAllowed);

// Whether the statement the program built around the query sql may be sent: no control
// character but tab, CR and LF, IsOneStatement, and the query, as the connection's server
// reads it, closes every comment, quote and parenthesis it opens (CheckQueryText). If not,
// the refusal's message is the connection's last failure.
bool AcceptQuery(db::Connection& connection, const std::wstring& sql, const std::wstring& statement);

// The query with trailing blanks and one trailing ';' removed.
std::wstring TrimmedQuery(const std::wstring& sql);
// The query as a sub-query on lines of its own, so a comment on its last line ends there.
std::wstring DescribeQuery(const std::wstring& sql);
std::wstring LimitedQuery(const std::wstring& sql, int rowLimit);

bool FilterKeeps(TableFilter filter, const std::wstring& type);
// A table's name as the list shows it: "schema.name" where the driver reports a schema.
std::wstring TableCaption(const db::TableEntry& table);
// A name that needs no quotes on any of our drivers: lower-case ASCII letters, letters
// beyond ASCII, digits and '_', not starting with a digit.
bool IsPlainIdentifier(const std::wstring& name);
// The driver's identifier quote ("\"" on our drivers); empty when it has none.
std::wstring IdentifierQuoteMark(db::Connection& connection);
// The name between the driver's quote marks, inner marks doubled; as it stands where the
// driver has no mark.
std::wstring QuotedName(const std::wstring& name, const std::wstring& quoteMark);
// The name for the SQL text: quoted unless it is plain.
std::wstring NameReference(const std::wstring& name, const std::wstring& quoteMark);
// The table's name for the SQL text, schema first where there is one.
std::wstring TableReference(const db::TableEntry& table, const std::wstring& quoteMark);

// The tables the filter keeps, in the driver's order.
bool ListTables(db::Connection& connection, TableFilter filter, std::vector<db::TableEntry>& tables);
// The table's fields of the types data sets keep, described without running anything.
bool ListFields(db::Connection& connection, const db::TableEntry& table, std::vector<std::wstring>& fields);
// The query's result fields of kept types with their ADO types, described without running
// the query; a later field of a name replaces the type of the earlier one.
bool ReadFieldTypes(db::Connection& connection, const std::wstring& sql, std::vector<DataSetField>& fields);

struct PreviewResult {
    // None when the result has no row.
    std::vector<std::wstring> columns;
    std::vector<std::vector<std::wstring>> rows;
};
// Runs the query for at most rowLimit rows, read by column position so equal names each
// keep their own value. On failure the rows read so far stay in result.
bool RunPreview(db::Connection& connection, const std::wstring& sql, int rowLimit, PreviewResult& result);

} // namespace korvex::dataset
