// Writes print-data files into a folder as the print-mode fuzzer's starting corpus, in the
// styled layout the add-in writes: records of a worksheet page and of one row.

#include <string>

#include "core/model/labelfile/StyledJson.h"
#include "fuzz/common/FuzzSupport.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    using korvex::labelfile::StyledValue;
    const std::string folder = argv[1];
    StyledValue page = StyledValue::Array();
    for (int i = 0; i < 7; ++i) {
        StyledValue record = StyledValue::Object();
        record.Set("名称", StyledValue::String("螺栓 " + std::to_string(i)));
        record.Set("价格", StyledValue::String(i % 2 ? "" : "12.50"));
        record.Set("code", StyledValue::String("69" + std::to_string(1234567890 + i)));
        page.Append(std::move(record));
    }
    fuzztest::WriteSeed(folder, "page.json", korvex::labelfile::StyledJsonText(page));
    StyledValue row = StyledValue::Array();
    StyledValue record = StyledValue::Object();
    record.Set("a", StyledValue::String("\"quoted\"\n\\"));
    row.Append(std::move(record));
    row.Append(StyledValue());
    fuzztest::WriteSeed(folder, "row.json", korvex::labelfile::StyledJsonText(row));
    return 0;
}
