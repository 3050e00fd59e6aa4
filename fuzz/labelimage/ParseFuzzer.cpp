// libFuzzer entry: label images of any shape through the shared reader and the print
// engine's parser, and the bounds and offsets of whatever elements come out.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/model/labelfile/LabelImageReader.h"
#include "core/print/model/QZFParser.h"
#include "fuzz/common/FuzzSupport.h"

namespace {

void Exercise(const uint8_t* data, size_t size) {
    korvex::labelfile::LabelDocument document;
    korvex::labelfile::ReadLabelImage(std::span<const uint8_t>(data, size), document);
    korvex::labelfile::LabelHeader header;
    korvex::labelfile::ReadLabelHeader(std::span<const uint8_t>(data, size), header);

    korvex::QZFParser parser;
    parser.Parse(data, static_cast<int>(size));
    for (const auto& element : parser.Elements()) {
        korvex::RECT bounds;
        element->GetDeviceBounds(bounds);
        element->GetBounds(bounds);
        element->Offset(INT_MAX, INT_MIN);
        element->GetDeviceBounds(bounds);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzztest::WithStoredLengthMadeRight(data, size, Exercise);
    return 0;
}
