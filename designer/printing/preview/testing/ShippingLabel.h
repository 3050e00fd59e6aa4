#pragma once
// The shipping label the preview's tests and benchmarks print: 60 × 40 mm, a name in a
// 54 × 5 mm box and a Code 128 barcode below it, bound to the data fields "name" and "code";
// both print whole.

#include <memory>
#include <vector>

#include "core/model/elements/Barcode.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/labelfile/LabelDocument.h"

namespace previewtest {

struct ShippingPaper {
    const wchar_t* identity = nullptr; // the label's identity; none when null
    bool zpl = false;                  // a ZPL II printer at 203 dpi, else the paper's defaults
};

// Where the name is, in 0.01 mm from the label's corner; its line is the box's height.
inline constexpr korvex::RECT kShippingNameBox{300, 300, 5700, 800};

// The label file's bytes; empty when it could not be written.
inline std::vector<char> ShippingLabel(const ShippingPaper& kind = {}) {
    using namespace korvex;
    DPaper paper;
    paper.width = 6000;
    paper.height = 4000;
    if (kind.zpl) {
        paper.dpi = 203;
        paper.language = L"ZPLII";
    }
    if (kind.identity != nullptr) paper.labelGuid = kind.identity;
    paper.backgroundColour = 0xFFFFFF;
    ElementMap elements;
    auto name = std::make_unique<DLabelSingleline>(&paper);
    name->x = name->y = kShippingNameBox.left;
    name->SetContent(L"收件人");
    name->templateText = L"收件人";
    name->SetDataField(L"name");
    // A box of its own size: a text box of no size prints nothing.
    name->SetBounds(&kShippingNameBox);
    auto code = std::make_unique<DBarcode>(&paper);
    code->x = 300;
    code->y = 1200;
    // Narrow bars of 2 dots: the code of a record ("SHIP-000042") fits the label's 480 dots
    // with its quiet zones, as a printer takes it whole (Code 128 B throughout).
    code->SetParameters(L"0", L"Code 128", 2, 1500, 1, 2.0f, false, true, false, false, false, nullptr);
    code->SetDataField(L"code");
    const int32_t nameId = name->id, codeId = code->id;
    elements[nameId] = std::move(name);
    elements[codeId] = std::move(code);
    std::vector<uint8_t> bytes;
    if (SaveLabelDocument(paper, elements, bytes) != 1) return {};
    return {bytes.begin(), bytes.end()};
}

// The ZPL II label with this identity, as the print runs use it.
inline std::vector<char> ShippingLabel(const wchar_t* identity) { return ShippingLabel({identity, true}); }

} // namespace previewtest
