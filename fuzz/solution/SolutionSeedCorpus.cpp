// Writes solution files into a folder as the solution fuzzer's starting corpus, through the
// one writer of the format: a default scheme and filter schemes with every kind of row.

#include <string>

#include "base/FileUtil.h"
#include "core/data/SolutionFile.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    using namespace korvex::solution;
    const std::string folder = argv[1];
    const SolutionFile mapped(korvex::PathToWide(folder + "/mapped.ini"));
    if (!mapped.WriteDefaultScheme({L"/data/DataSet/货品.json", {{L"品名", L"name"}, {L"数量", L"qty"}}})) return 1;
    ConditionError error;
    const SolutionFile schemes(korvex::PathToWide(folder + "/schemes.ini"));
    if (!schemes.WriteDefaultScheme({L"d.json", {{L"a", L"b"}}}) ||
        !schemes.WriteScheme(L"库存",
                             {{L"(", L"name", kInSet, L"[\"a\",\"b\",\"引号\\\"\"]", L"", kAnd, 202},
                              {L"", L"qty", kGreaterOrEqual, L" 5", L")", kOr, 3},
                              {L"", L"when", kIsNull, L"", L"", L"", 135},
                              {L"((", L"name", kNotContains, L"x%_", L"))", L"", 202}},
                             error) ||
        !schemes.WriteScheme(L"empty", {}, error)) {
        return 1;
    }
    return 0;
}
