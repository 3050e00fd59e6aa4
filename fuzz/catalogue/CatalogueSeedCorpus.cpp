// Writes catalogue replies into a folder as the catalogue fuzzer's starting corpus: the
// built-in catalogue and small replies of each kind.

#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/common/FuzzSupport.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    std::ifstream builtIn(ZVK_BUILT_IN_CATALOGUE, std::ios::binary);
    std::ostringstream text;
    text << builtIn.rdbuf();
    if (text.str().empty()) return 1;
    fuzztest::WriteSeed(folder, "built-in.json", text.str());
    fuzztest::WriteSeed(folder, "categories.json",
                        R"({"ret":0,"data":[{"FID":"A","FName":"斑马","FParentID":"0"},)"
                        R"({"FID":"B","FName":"桌面","FParentID":"A"},{"FID":"C","FName":"loop","FParentID":"C"}]})");
    fuzztest::WriteSeed(folder, "printers.json",
                        R"({"ret":0,"data":[{"FID":"A","FName":"T","FParentID":"0","Printers":[)"
                        R"({"FID":"1","FModel":"GK888t","FDPI":203,"FLanguage":"ZPLII;PPLB","FInterface":"USB"}]}]})");
    fuzztest::WriteSeed(folder, "refused.json", R"({"ret":1,"msg":"维护中"})");
    return 0;
}
