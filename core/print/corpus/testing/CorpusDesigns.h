#pragma once
// The label designs of the output corpus, built with the designer's model: every element
// type, the four right angles and odd ones, every linear symbology and both
// two-dimensional codes, pictures of every pixel format, sheets of several labels, in each
// printer language and at 203 and 300 dpi. Each design comes with the print data its sheet
// is printed with.

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/elements/testing/SampleDesign.h"

namespace corpustest {

struct PageSetup {
    const wchar_t* language; // "ZPLII", "PPLA" or "PPLB"
    int32_t dpi;
    int32_t width;  // one label, 0.01 mm
    int32_t height; // 0 for a label whose elements decide its height
    int32_t columns = 1;
    int32_t rows = 1;
};

struct CorpusDesign {
    std::string name; // names the design's outputs
    PageSetup page;
    void (*fill)(modeltest::SampleDesign& design);
    // UTF-8 JSON: an object for one label, an array for the cells of a sheet.
    std::string printData;
    // Printed once more without defaults, so bound elements without a value are left out.
    bool withoutDefaults = false;
    // Rendered once more scaled onto a page of another size, in black and white.
    bool fittedMonochrome = false;
};

std::vector<CorpusDesign> CorpusDesigns();

// The page set-up and the elements of the design, with a label identity of its own so the
// file is the same on every run.
void BuildDesign(const CorpusDesign& corpusDesign, size_t index, modeltest::SampleDesign& design);

} // namespace corpustest
