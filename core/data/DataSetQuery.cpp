/*
 * Turns the user's data-set query and table names into statements for a db::Connection, and reads
 * back tables, fields and preview rows. The query paths wrap the query as a sub-query and pass the
 * wrapped text through AcceptQuery before Prepare. Refusals go through the connection's
 * RecordFailure, so callers find the message on the connection. ReadFieldTypes only describes a
 * "WHERE 1=0" form. RunPreview executes with a row cap, carried by LIMIT on SQLite and PostgreSQL
 * and by the statement's max rows elsewhere. The name helpers decide when a table or schema name
 * needs quoting.
 */
#include "core/data/DataSetQuery.h"

#include <cwctype>

#include "base/TextCase.h"
#include "core/data/QueryText.h"
#include "core/data/ValueToText.h"
#include "platform/db/AdoTypes.h"

namespace korvex::dataset {

namespace {

// Only the six ASCII blanks count, so unlike iswspace the result never depends on the locale.
bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f' || c == L'\v'; }

void TrimEnd(std::wstring& text) {
    while (!text.empty() && IsBlank(text.back())) text.pop_back();
}

// The server stops at the cap itself on these; other drivers get the statement's max rows.
bool TakesLimitClause(db::Connection& connection) {
    const SqlDialect dialect = DialectOf(connection.DbmsName());
    return dialect == SqlDialect::SQLite || dialect == SqlDialect::PostgreSQL;
}

std::wstring Wrapped(const std::wstring& sql, const std::wstring& tail) {
    // The query stands on lines of its own, so "select 1 -- note" becomes "SELECT * FROM (\nselect
    // 1 -- note\n) AS t_q", and the comment ends before the closing parenthesis.
    return L"SELECT * FROM (\n" + TrimmedQuery(sql) + L"\n) AS t_q" + tail;
}

} // namespace

// Leading blanks and one sign are skipped, then digits are read up to the first non-digit: "
// 25rows" gives 25, and "abc" reads no digits and gives 1.
int PreviewRowLimit(const std::wstring& text) {
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == L'-' || text[at] == L'+')) negative = text[at++] == L'-';
    long long value = 0;
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
        value = value * 10 + (text[at] - L'0');
        // Returning as soon as the value reaches the cap keeps long digit strings from
        // overflowing; "99999999999" returns 10000 after its fifth digit.
        if (value >= kMaxPreviewRows) return kMaxPreviewRows;
    }
    // "-5" gives the cap, while "-0" falls through to the zero case and gives 1.
    if (negative && value != 0) return kMaxPreviewRows;
    if (value == 0) return 1;
    return int(value);
}

// The test covers the whole statement, so a ';' inside a string literal or a comment refuses it
// too.
bool IsOneStatement(const std::wstring& statement) { return statement.find(L';') == std::wstring::npos; }

bool HoldsControlCharacter(std::wstring_view text, bool lineBreaksAllowed) {
    for (const wchar_t c : text) {
        if (lineBreaksAllowed && (c == L'\t' || c == L'\r' || c == L'\n')) continue;
        // This range covers the C0 controls, DEL at 0x7F and the C1 controls 0x80 to 0x9F.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    }
    return false;
}

bool AcceptQuery(db::Connection& connection, const std::wstring& sql, const std::wstring& statement) {
    // Checks run in order: control characters, then ';', then the dialect-aware syntax check. The
    // first fault found decides the recorded message.
    if (HoldsControlCharacter(statement, true)) return connection.RecordFailure(kControlCharacterInSql);
    if (!IsOneStatement(statement)) return connection.RecordFailure(kNotOneQuery);
    // The syntax check reads the user's trimmed query, not the wrapped statement around it.
    const QueryCheck check = CheckQueryText(TrimmedQuery(sql), DialectOf(connection.DbmsName()));
    return check.fault == QueryFault::None || connection.RecordFailure(QueryFaultMessage(check));
}

std::wstring TrimmedQuery(const std::wstring& sql) {
    std::wstring text = sql;
    TrimEnd(text);
    // Only one trailing ';' is removed: "select 1;;" keeps one, which IsOneStatement then refuses.
    if (!text.empty() && text.back() == L';') {
        text.pop_back();
        TrimEnd(text);
    }
    return text;
}

std::wstring DescribeQuery(const std::wstring& sql) { return Wrapped(sql, L" WHERE 1=0"); }

std::wstring LimitedQuery(const std::wstring& sql, int rowLimit) {
    // std::to_wstring of an int yields only digits and possibly '-', so nothing else enters the
    // appended clause.
    return Wrapped(sql, L" LIMIT " + std::to_wstring(rowLimit));
}

bool FilterKeeps(TableFilter filter, const std::wstring& type) {
    switch (filter) {
    case TableFilter::All:
        return true;
    case TableFilter::User:
        return EqualsNoCase(type, L"TABLE") || EqualsNoCase(type, L"VIEW");
    case TableFilter::System:
        return EqualsNoCase(type, L"SYSTEM TABLE") || EqualsNoCase(type, L"SYSTEM VIEW");
    }
    // Reached only when filter holds a value outside the three enumerators.
    return false;
}

std::wstring TableCaption(const db::TableEntry& table) {
    return table.schema.empty() ? table.name : table.schema + L"." + table.name;
}

bool IsPlainIdentifier(const std::wstring& name) {
    if (name.empty() || (name[0] >= L'0' && name[0] <= L'9')) return false;
    // Letters beyond ASCII are taken as they stand by both servers; ASCII capitals would
    // be folded to lower case by one of them.
    for (const wchar_t c : name) {
        // Capitals are refused, so "Name" gets quoted, while any character from 0x80 up passes as
        // it stands.
        if (!((c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_' || c >= 0x80)) return false;
    }
    return true;
}

std::wstring IdentifierQuoteMark(db::Connection& connection) {
    const std::wstring quoted = connection.QuoteIdentifier(L"x");
    // The mark is the left half of a quoted sample: "\"x\"" has size 3, so (3 - 1) / 2 takes one
    // character, '"'. A result shorter than 3 means the driver has no mark.
    return quoted.size() >= 3 ? quoted.substr(0, (quoted.size() - 1) / 2) : std::wstring();
}

std::wstring QuotedName(const std::wstring& name, const std::wstring& quoteMark) {
    if (quoteMark.empty()) return name;
    std::wstring text = quoteMark;
    for (std::size_t at = 0; at < name.size();) {
        // An embedded mark is doubled, so a"b with mark '"' becomes "a""b".
        if (name.compare(at, quoteMark.size(), quoteMark) == 0) {
            text += quoteMark + quoteMark;
            at += quoteMark.size();
        } else {
            text += name[at++];
        }
    }
    return text + quoteMark;
}

std::wstring NameReference(const std::wstring& name, const std::wstring& quoteMark) {
    return IsPlainIdentifier(name) ? name : QuotedName(name, quoteMark);
}

std::wstring TableReference(const db::TableEntry& table, const std::wstring& quoteMark) {
    const std::wstring name = NameReference(table.name, quoteMark);
    return table.schema.empty() ? name : NameReference(table.schema, quoteMark) + L"." + name;
}

bool ListTables(db::Connection& connection, TableFilter filter, std::vector<db::TableEntry>& tables) {
    tables.clear();
    std::vector<db::TableEntry> all;
    // On failure, tables stays cleared.
    if (!connection.TableEntries(all)) return false;
    for (auto& entry : all) {
        if (FilterKeeps(filter, entry.type)) tables.push_back(std::move(entry));
    }
    return true;
}

bool ListFields(db::Connection& connection, const db::TableEntry& table, std::vector<std::wstring>& fields) {
    fields.clear();
    // Unlike the query check, line breaks are refused too, since no name is allowed any control
    // character.
    if (HoldsControlCharacter(table.schema + table.name, false))
        return connection.RecordFailure(kControlCharacterInName);
    // The connection's own quoting is used rather than TableReference, so every part of the name
    // is quoted.
    std::wstring from = connection.QuoteIdentifier(table.name);
    if (!table.schema.empty()) from = connection.QuoteIdentifier(table.schema) + L"." + from;
    db::Statement statement = connection.Prepare(L"SELECT * FROM " + from + L" WHERE 1=0");
    std::vector<db::Column> columns;
    if (!statement.Valid() || !statement.Describe(columns)) return false;
    for (const db::Column& column : columns) {
        // A column whose type maps to ADO code 0 is left out, matching ReadFieldTypes.
        if (db::AdoTypeOf(column.sqlType, column.isUnsigned) != 0) fields.push_back(column.name);
    }
    return true;
}

bool ReadFieldTypes(db::Connection& connection, const std::wstring& sql, std::vector<DataSetField>& fields) {
    fields.clear();
    const std::wstring text = DescribeQuery(sql);
    if (!AcceptQuery(connection, sql, text)) return false;
    db::Statement statement = connection.Prepare(text);
    std::vector<db::Column> columns;
    if (!statement.Valid() || !statement.Describe(columns)) return false;
    for (const db::Column& column : columns) {
        const int type = db::AdoTypeOf(column.sqlType, column.isUnsigned);
        // A repeated column name keeps its first position and takes the later type.
        if (type != 0) SetFieldType(fields, column.name, type);
    }
    return true;
}

bool RunPreview(db::Connection& connection, const std::wstring& sql, int rowLimit, PreviewResult& result) {
    // The result is reset first, so a failure before the first fetch leaves it empty.
    result = {};
    const bool limitClause = TakesLimitClause(connection);
    const std::wstring text = limitClause ? LimitedQuery(sql, rowLimit) : Wrapped(sql, L"");
    if (!AcceptQuery(connection, sql, text)) return false;
    db::Statement statement = connection.Prepare(text);
    if (!statement.Valid()) return false;
    // Other dialects get the cap from the statement itself; if setting it fails, nothing is
    // executed.
    if (!limitClause && !statement.SetMaxRows(std::uint64_t(rowLimit))) return false;
    if (!statement.Execute()) return false;
    std::vector<db::Column> columns;
    if (!statement.Describe(columns)) return false;
    // The loop also counts rows itself, so at most rowLimit rows are kept whichever way the cap is
    // applied.
    while (int(result.rows.size()) < rowLimit && statement.Fetch()) {
        // Column names are copied only once a row has been fetched, so a result with no rows
        // leaves columns empty.
        if (result.columns.empty()) {
            for (const db::Column& column : columns) result.columns.push_back(column.name);
        }
        std::vector<std::wstring> row;
        row.reserve(columns.size());
        for (const db::Value& value : statement.Row()) row.push_back(ValueToText(value));
        result.rows.push_back(std::move(row));
    }
    // Failed separates a fetch error from the normal end of rows; rows already read stay in result
    // either way.
    return !statement.Failed();
}

} // namespace korvex::dataset
