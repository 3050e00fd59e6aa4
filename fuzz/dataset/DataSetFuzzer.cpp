// libFuzzer entry: any bytes as a data-set file, read the way every data-set window reads
// one. A data set that reads back is written as the editor writes it and must read back
// the same again; its SQL is read as each server would read it before it is sent, and a
// fault found names a line of that SQL.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/data/DataSetFile.h"
#include "core/data/QueryText.h"
#include "fuzz/common/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korvex::dataset;
    const auto file = ReadDataSetFile(fuzztest::WriteScratch("set.json", data, size));
    const auto content = ParseDataSet(std::string(reinterpret_cast<const char*>(data), size));
    if (file.has_value() != content.has_value()) std::abort();
    if (!content || !content->dataSource || !content->sql) return 0;

    DataSourceName(*content->dataSource);
    ResolveDataSource(fuzztest::ScratchFolder(), *content->dataSource);
    const auto again = ParseDataSet(DataSetBytes(*content->dataSource, *content->sql, content->fields));
    if (!again || again->dataSource != content->dataSource || again->sql != content->sql ||
        again->fields != content->fields) {
        std::abort();
    }

    const std::wstring& sql = *content->sql;
    const int lines = 1 + int(std::count(sql.begin(), sql.end(), L'\n'));
    for (const SqlDialect dialect :
         {SqlDialect::SQLite, SqlDialect::PostgreSQL, SqlDialect::MariaDB, SqlDialect::Other}) {
        for (const QueryCheck& check : {CheckQueryText(sql, dialect), CheckDriverQuotes(sql, dialect)}) {
            if (check.fault != QueryFault::None && (check.line < 1 || check.line > lines)) std::abort();
            QueryFaultMessage(check);
        }
    }
    return 0;
}
