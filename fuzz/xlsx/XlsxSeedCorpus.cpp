// Writes template workbooks into a folder as the workbook fuzzer's starting corpus: shared
// strings, styles, a sheet with one header row.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/spreadsheet/TemplateWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path folder = argv[1];
    const std::vector<std::vector<std::string>> headers = {
        {"A"},
        {"名称", "code", "say \"hi\"", "a;b"},
        {"x", "", "<t>", "&amp;", "_x000D_"},
    };
    for (size_t i = 0; i < headers.size(); ++i) {
        if (!spreadsheet::WriteTemplateWorkbook(folder / ("template" + std::to_string(i) + ".xlsx"), headers[i])) return 1;
    }
    return 0;
}
