#include "platform/db/AdoTypes.h"

#include <sql.h>
#include <sqlext.h>

namespace db {

namespace {

struct TypeRow {
    int sqlType;
    int signedCode;
    int unsignedCode;
};

constexpr TypeRow kTypes[] = {
    {SQL_SMALLINT, 2, 18},
    {SQL_INTEGER, 3, 19},
    {SQL_REAL, 4, 4},
    {SQL_FLOAT, 5, 5},
    {SQL_DOUBLE, 5, 5},
    {SQL_BIT, 11, 11},
    {SQL_TINYINT, 16, 17},
    {SQL_BIGINT, 20, 21},
    {SQL_GUID, 72, 72},
    {SQL_NUMERIC, 131, 131},
    {SQL_DECIMAL, 131, 131},
    {SQL_TYPE_DATE, 133, 133},
    {SQL_TYPE_TIME, 134, 134},
    {SQL_TYPE_TIMESTAMP, 135, 135},
    {SQL_VARCHAR, 200, 200},
    {SQL_LONGVARCHAR, 201, 201},
    {SQL_WVARCHAR, 202, 202},
    {SQL_WLONGVARCHAR, 203, 203},
};

} // namespace

int AdoTypeOf(int sqlType, bool isUnsigned) {
    for (const TypeRow& row : kTypes) {
        if (row.sqlType == sqlType) return isUnsigned ? row.unsignedCode : row.signedCode;
    }
    return 0;
}

} // namespace db
