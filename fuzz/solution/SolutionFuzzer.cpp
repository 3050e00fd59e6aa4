// libFuzzer entry: any bytes as a label's solution file, read the way the condition filter
// and the data-item pane read it: the default scheme, the scheme list and every scheme,
// each scheme's set values and the query its rows would make over a small data set.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/FileUtil.h"
#include "core/data/ConditionQuery.h"
#include "core/data/SolutionFile.h"
#include "fuzz/common/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korvex::solution;
    const SolutionFile file(korvex::PathToWide(fuzztest::WriteScratch("label.ini", data, size)));
    std::vector<korvex::dataset::DataSetField> fields = {{L"name", 202}, {L"qty", 3}, {L"when", 135}, {L"id", 72}};
    if (const auto scheme = file.ReadDefaultScheme()) {
        for (const auto& [element, field] : scheme->mapping) fields.push_back({field, 200});
    }
    std::vector<std::wstring> names = file.SchemeNames();
    // The dialog reads the one scheme clicked; the first few stand for any.
    if (names.size() > 4) names.resize(4);
    for (const std::wstring& name : names) {
        NewSchemeNameProblem(name, names);
        const std::vector<Condition> rows = file.ReadScheme(name);
        for (const Condition& row : rows) {
            if (IsSetComparison(row.compare)) ParseStringSet(row.value);
            CompareWordsFor(row.type);
        }
        ConditionSql sql;
        ConditionError error;
        if (BuildConditionSql(rows, fields, sql, error)) {
            for (const CDBFieldInfo& parameter : sql.parameters) ParameterFor(parameter);
        }
    }
    return 0;
}
