// Writes a few well-formed label images into a folder as the fuzzer's starting corpus.

#include <string>
#include <vector>

#include "core/model/labelfile/testing/LabelImageBuilder.h"
#include "fuzz/common/FuzzSupport.h"

// Returns 2 unless exactly one argument, the output folder, is given; every later step writes a
// seed and the program then returns 0.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    using namespace labeltest;
    // Only twelve bytes long; the same bytes go into both the image record and the 2D barcode
    // record below as their embedded data.
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};

    // An image with no records at all.
    fuzztest::WriteSeed(folder, "empty", LabelImageBuilder().Build());
    // One record of each kind number from 1 to 10 in order, plus a data-source block holding a
    // JSON array of one string; kinds 2 and 4 are both built by ShapeRecord and differ in its last
    // argument.
    fuzztest::WriteSeed(folder, "every-record",
                        LabelImageBuilder()
                            .DataSourceBlock("[\n   \"a\"\n]\n")
                            .Record(1, LineRecord(10, 20, 300, 20, 25))
                            .Record(2, ShapeRecord(0, 0, 500, 400, 45, 10, 0, -1, 1))
                            .Record(3, RectangleRecord(0, 0, 500, 400, 10, 50, 0, 0, 2, 90))
                            .Record(4, ShapeRecord(0, 0, 500, 400, 0, 10, 0, -1, 3))
                            .Record(5, TableRecord(0, 0, {100, 200}, {300, 400}, 10, 0, -1, 0))
                            .Record(6, ImageRecord(0, 0, 100, 100, 0, "a", png))
                            .Record(7, TextRecord(0, 0, 1000, 300, 0, 300, "text", "a"))
                            .Record(8, BarcodeRecord(0, 0, 2, 1000, 0, "Code 128", "123"))
                            .Record(9, Barcode2DRecord(0, 0, 3, 3, 0, "QR Code", "qr", png))
                            .Record(10, PathRecord(0, 0, 100, 100, 0, {{0, 0, 0}, {3, 1, 1}, {3, 2, 2}, {0x83, 3, 0}}))
                            .Build());
    // A lone table record with three values in its first list and one in its second.
    fuzztest::WriteSeed(folder, "table",
                        LabelImageBuilder().Record(5, TableRecord(5, 5, {10, 10, 10}, {20}, 1, 0, 0, 4)).Build());
    // A text record with a multi-byte string and a negative argument.
    fuzztest::WriteSeed(folder, "text",
                        LabelImageBuilder().Record(7, TextRecord(1, 2, 3, 4, -30, 635, "\xE4\xB8\xAD")).Build());
    return 0;
}
