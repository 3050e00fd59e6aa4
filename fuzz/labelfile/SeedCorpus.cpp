// Writes well-formed label images into a folder as the fuzzer's starting corpus: a design
// of every element type saved by the writer, and small images put together by hand.

#include <string>
#include <vector>

#include "core/model/elements/testing/SampleDesign.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/labelfile/testing/LabelImageBuilder.h"
#include "fuzz/common/FuzzSupport.h"

// Returns 2 unless exactly one argument, the output folder, is given, and returns 1 if the writer
// refuses the sample design, which happens before any seed is written.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    using namespace labeltest;

    modeltest::SampleDesign design;
    modeltest::FillEveryElementType(design);
    std::vector<uint8_t> saved;
    // The sample design is saved by the same SaveLabelDocument the fuzzer calls, so this seed is
    // an image that the fuzzer's load, save and reload must all accept.
    if (!korvex::SaveLabelDocument(design.paper, design.elements, saved)) return 1;
    fuzztest::WriteSeed(folder, "every-element", saved);

    // The seeds from here on are built record by record with LabelImageBuilder, not by
    // SaveLabelDocument, so their layout does not come from the writer.
    fuzztest::WriteSeed(folder, "empty", LabelImageBuilder().Build());
    fuzztest::WriteSeed(folder, "table",
                        LabelImageBuilder().Record(5, TableRecord(5, 5, {10, 10, 10}, {20, 30}, 1, 0, 0, 4)).Build());
    // Three barcode records in one image, two of kind 8 and one of kind 9, with different
    // symbologies and angles.
    fuzztest::WriteSeed(folder, "barcodes",
                        LabelImageBuilder()
                            .Record(8, BarcodeRecord(0, 0, 2, 1000, 0, "EAN 13", "590123412345"))
                            .Record(8, BarcodeRecord(0, 0, 1, 500, 90, "Codabar", ""))
                            .Record(9, Barcode2DRecord(0, 0, 3, 3, 0, "PDF 417", "pdf"))
                            .Build());
    fuzztest::WriteSeed(folder, "icon",
                        LabelImageBuilder()
                            .Record(10, PathRecord(0, 0, 100, 100, 0, {{0, 0, 0}, {3, 1, 1}, {3, 2, 2}, {0x83, 3, 0}}))
                            .Build());
    return 0;
}
