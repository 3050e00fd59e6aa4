// Writes data-set files into a folder as the data-set fuzzer's starting corpus: as the
// editor writes them, and as people edit them by hand.

#include <string>

#include "core/data/DataSetFile.h"
#include "fuzz/common/FuzzSupport.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    using namespace korvex::dataset;
    const std::string folder = argv[1];
    fuzztest::WriteSeed(folder, "plain.json", DataSetBytes(L"C:\\ZVK\\DataSource\\库存.udl", L"select * from goods", {}));
    fuzztest::WriteSeed(folder, "fields.json",
                        DataSetBytes(L"/home/a/DataSource/pg.udl", L"select name, qty\nfrom goods -- 注释\nwhere qty > 0;",
                                     {{L"name", 202}, {L"qty", 3}, {L"price", 131}, {L"when", 135}}));
    fuzztest::WriteSeed(folder, "by-hand.json",
                        "// saved by hand\n{ \"DataSource\" : \"x.udl\", /* note */ \"SQL\" : \"select 1\",\n"
                        "  \"Fields\" : [ { \"FieldName\" : \"a\", \"FieldType\" : 3.0 }, null, 7,\n"
                        "               { \"FieldName\" : \"\\u540d\", \"FieldType\" : -2147483648 } ] }\n");
    // Quotes and comments as each server reads them, some left open.
    fuzztest::WriteSeed(folder, "quotes.json",
                        DataSetBytes(L"x.udl",
                                     L"select [a'b], `c`, \"d\"\"\", $$e'$$, $t$ f $t$, E'g\\'', $v(') /* h ( */\n"
                                     L"from t -- it's\r\nwhere a = 'C:\\' # i\n/*!50000 j */) AS q /*",
                                     {}));
    return 0;
}
