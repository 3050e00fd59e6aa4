// Writes a few well-formed print data texts into a folder as the binding fuzzer's
// starting corpus: one label's object, sheets as arrays of objects, arrays of arrays,
// and templates after a NUL.

#include <string>

#include "fuzz/common/FuzzSupport.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    using namespace std::string_literals;
    fuzztest::WriteSeed(folder, "object",
                        R"({"a": "A01", "t": "[\"B02\", \"7\"]", "b": "590123412345", "q": "code", "p": "iVBORw0K"})");
    fuzztest::WriteSeed(folder, "object-kinds",
                        R"({"a": true, "t": "plain", "b": 12, "q": null, "p": "", "x": {"y": [1, 2]}})");
    fuzztest::WriteSeed(
        folder, "sheet",
        R"([{"a": "1", "p": "Ym91bmQh"}, {"a": "2", "t": "[]"}, {}, null, {"b": "\u4e2d\ud83d\ude00"}])");
    fuzztest::WriteSeed(folder, "arrays", R"([["a", "b"], [], [["1"], {"a": "x"}], "text", 3.5, false])");
    fuzztest::WriteSeed(folder, "template",
                        R"({"t": "[\"1\", \"2\", \"3\"]", "q": "[\"x\", true, null]"})"s + '\0' +
                            "Lot {0}, {1} of { 2 }; {0}{99999999999999999999}{ x }");
    fuzztest::WriteSeed(folder, "empty", "");
    fuzztest::WriteSeed(folder, "comment", "// none\n/* yet */ {\"a\": \"\"}");
    return 0;
}
