#pragma once
// The benchmarks' label: count elements (Latin and Chinese texts, Code 128, QR Code,
// shapes, a table, pictures) in cells of 5 x 4 mm, 20 to a row on a 100 x 100 mm page for
// up to 500 elements, 40 to a row on a 200 x 200 mm page beyond.

#include <memory>
#include <string>

#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Paper.h"
#include "core/model/elements/Table.h"
#include "platform/graphics/Bitmap.h"

namespace benchlabel {

using namespace korvex;

inline int Columns(int count) { return count > 500 ? 40 : 20; }

inline DPaper Page(int count) {
    DPaper page;
    page.width = Columns(count) * 500;
    page.height = Columns(count) * 500;
    page.backgroundColour = RGB(255, 255, 255);
    return page;
}

inline std::shared_ptr<const gfx::Bitmap> Picture() {
    auto picture = std::make_shared<gfx::Bitmap>(120, 80, gfx::PixelFormat32bppARGB);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 120; ++x) picture->SetPixel(x, y, gfx::Color(uint8_t(x * 2), uint8_t(y * 3), 128));
    }
    return picture;
}

// Element i of the label, laid out in rows of columns cells of 5 x 4 mm.
inline std::unique_ptr<DElement> MakeElement(DPaper* page, int i, int columns, const SharedPicture& picture) {
    const POINT at{(i % columns) * 500 + 20, (i / columns) * 400 + 20};
    const POINT corner{at.x + 440, at.y + 340};
    switch (i % 10) {
    case 0:
    case 1: {
        auto text = std::make_unique<DLabelSingleline>(page);
        text->x = at.x;
        text->y = at.y;
        text->font.lfHeight = 250;
        SetFaceName(text->font, L"Arial");
        text->content = L"Lot A-" + std::to_wstring(i);
        text->Layout(true);
        return text;
    }
    case 2: {
        auto text = std::make_unique<DLabelMultiline>(page);
        text->x = at.x;
        text->y = at.y;
        text->width = 440;
        text->height = 340;
        text->content = L"产品名称 不锈钢 " + std::to_wstring(i);
        text->Layout(false);
        return text;
    }
    case 3: {
        auto barcode = std::make_unique<DBarcode>(page);
        barcode->x = at.x;
        barcode->y = at.y;
        barcode->SetParameters(L"ZVK0042", L"Code 128", 1, 300, 1, 2.0f, false, false, false, false, false, nullptr);
        return barcode;
    }
    case 4: {
        auto code = std::make_unique<DBarcode2D>(page);
        code->x = at.x;
        code->y = at.y;
        code->SetParameters(L"https://127.0.0.1/item/42", L"QR Code", 1, 1, 0, -1, 1, true);
        return code;
    }
    case 5: return std::make_unique<DBox>(page, &at, &corner);
    case 6: return std::make_unique<DEllipse>(page, &at, &corner);
    case 7: return std::make_unique<DDiamond>(page, &at, &corner);
    case 8: return std::make_unique<DLine>(page, &at, &corner);
    default:
        if (i == 9) {
            const POINT tableAt = at;
            return std::make_unique<DTable>(page, &tableAt, 4, 3, 150, 85, 10, 0, -1, 0);
        }
        auto image = std::make_unique<DImage>(page, &at);
        image->width = 440;
        image->height = 340;
        image->bitmap = picture;
        return image;
    }
}


} // namespace benchlabel
