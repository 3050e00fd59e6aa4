// Writes print-data texts into a folder as the compact form's fuzzer's starting corpus:
// texts of every kind the generator of the tests makes, read and refused alike.

#include <string>

#include "core/print/binding/testing/PrintDataGenerator.h"
#include "fuzz/common/FuzzSupport.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    treedata::PrintDataGenerator generator(4242);
    for (int i = 0; i < 200; ++i) fuzztest::WriteSeed(argv[1], "seed-" + std::to_string(i) + ".json", generator.Next());
    return 0;
}
