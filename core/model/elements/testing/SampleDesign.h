#pragma once
// Test support: a design holding one element of every type, each with values that differ
// from field to field and from the defaults. Its elements hold their own pictures and
// icon outline.

#include <memory>

#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/ElementMap.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Path.h"
#include "core/model/elements/Table.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsPath.h"

namespace modeltest {

struct SampleDesign {
    korvex::DPaper paper;
    korvex::ElementMap elements;

    template <class T>
    T* Add(std::unique_ptr<T> element) {
        T* raw = element.get();
        elements.emplace(raw->id, std::move(element));
        return raw;
    }
};

// A picture with a gradient and, for the 32-bit format, partial transparency.
inline korvex::SharedPicture GradientPicture(int width, int height, gfx::PixelFormat format) {
    auto bitmap = std::make_unique<gfx::Bitmap>(width, height, format);
    const bool alpha = format == gfx::PixelFormat32bppARGB;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t a = alpha ? static_cast<uint8_t>(40 + 20 * ((x + y) % 11)) : 255;
            bitmap->SetPixel(x, y, gfx::Color(a, static_cast<uint8_t>(x * 17), static_cast<uint8_t>(y * 29), 200));
        }
    }
    return bitmap;
}

inline void PageValues(korvex::DPaper& p) {
    p.marginLeft = 101, p.marginTop = 102, p.marginRight = 103, p.marginBottom = 104;
    p.width = 10000, p.height = 6000, p.rows = 2, p.columns = 3, p.rowSpacing = 105, p.columnSpacing = 106;
    p.dpi = 300, p.backgroundColour = 0x00CCBBAA, p.texture = 2, p.cornerRadius = 107;
    p.horizontalOffset = -5, p.verticalOffset = 7;
    p.labelGuid = L"6B29FC40-CA47-1067-B31D-00DD010662DA";
    p.language = L"PPLB";
}

// One element of the type with its sample values. Every kind listed and no default: a new
// kind stops the build here until the sample design holds it.
inline void AddSampleElement(SampleDesign& d, korvex::ElementType type) {
    using namespace korvex;
    DPaper* page = &d.paper;
    switch (type) {
    case kTypeSelect: return;
    case kTypeLine: {
        const POINT a{100, 200}, b{2100, 250};
        auto* line = d.Add(std::make_unique<DLine>(page, &a, &b));
        line->thickness = 35, line->colour = 0x112233, line->lineStyle = 3, line->printable = 0;
        return;
    }
    case kTypeImage: {
        auto* image = d.Add(std::make_unique<DImage>(page));
        image->x = 300, image->y = 400, image->width = 1300, image->height = 700, image->angle = 270;
        image->dataField = L"照片";
        image->bitmap = GradientPicture(13, 7, gfx::PixelFormat24bppRGB);
        return;
    }
    case kTypeSingleLineText: {
        auto* single = d.Add(std::make_unique<DLabelSingleline>(page));
        single->x = 500, single->y = 600, single->width = 3000, single->height = 400, single->angle = 15;
        single->templateFlag = 1, single->invert = 1, single->areaInvert = 1;
        single->hAlign = 2, single->vAlign = 1, single->fontColour = 0x0000FF, single->backColour = 0x00FF00;
        single->font.lfHeight = 423;
        single->font.lfWeight = 700;
        SetFaceName(single->font, L"Arial");
        single->dataField = L"name";
        single->content = single->templateText = L"中文 {0} text";
        single->Layout(false);
        return;
    }
    case kTypeMultiLineText: {
        auto* multi = d.Add(std::make_unique<DLabelMultiline>(page));
        multi->x = 700, multi->y = 800, multi->width = 2500, multi->height = 1500, multi->autoSize = 0;
        multi->content = multi->templateText = L"first line\nsecond line";
        multi->Layout(false);
        return;
    }
    case kTypeEllipse: {
        auto* ellipse = d.Add(std::make_unique<DEllipse>(page));
        ellipse->x = 11, ellipse->y = 21, ellipse->width = 31, ellipse->height = 41, ellipse->angle = 45;
        ellipse->thickness = 5, ellipse->borderColour = 0x10, ellipse->fillColour = 0x20, ellipse->lineStyle = 1;
        return;
    }
    case kTypeBox: {
        auto* box = d.Add(std::make_unique<DBox>(page));
        box->x = 12, box->y = 22, box->width = 320, box->height = 420, box->angle = 90;
        box->thickness = 6, box->cornerRadius = 80, box->borderColour = 0x30, box->fillColour = -1, box->lineStyle = 4;
        return;
    }
    case kTypeTable: {
        const POINT at{1000, 1100};
        auto* table = d.Add(std::make_unique<DTable>(page, &at, 2, 3, 900, 450, 50, 0x60, 0x00EEEEEE, 2));
        table->angle = 33;
        table->columnWidths = {800, 900, 1000};
        table->cells[0][0] = {1, 2, 0};
        table->cells[0][1] = {1, 1, 1};
        return;
    }
    case kTypeBarcode2D: {
        auto* code = d.Add(std::make_unique<DBarcode2D>(page));
        code->x = 4000, code->y = 500, code->angle = 90, code->templateFlag = 1, code->printAsGraphic = 1;
        code->dataField = L"url";
        code->SetParameters(L"https://label.invalid/?q=42", L"QR Code", 4, 4, 0, -1, 3, true);
        code->templateText = code->text;
        code->logo = GradientPicture(9, 11, gfx::PixelFormat32bppARGB);
        return;
    }
    case kTypeBarcode: {
        auto* barcode = d.Add(std::make_unique<DBarcode>(page));
        barcode->x = 5000, barcode->y = 3000, barcode->angle = 180;
        barcode->barcodePrintable = 0, barcode->reserved = 1, barcode->printAsGraphic = 1;
        LOGFONTW font = DBarcode::DefaultFont();
        font.lfItalic = 1;
        barcode->SetParameters(L"ABC-123", L"Code 39", 3, 1200, 2, 2.5f, true, true, true, true, true, &font);
        barcode->dataField = L"code";
        barcode->templateText = barcode->content;
        return;
    }
    case kTypeDiamond: {
        auto* diamond = d.Add(std::make_unique<DDiamond>(page));
        diamond->x = 13, diamond->y = 23, diamond->width = 33, diamond->height = 43, diamond->angle = 180;
        diamond->thickness = 7, diamond->borderColour = 0x40, diamond->fillColour = 0x50, diamond->lineStyle = 4;
        return;
    }
    case kTypePath: {
        auto outline = std::make_shared<gfx::GraphicsPath>();
        outline->AddLine(0.0f, 0.0f, 10.0f, 0.0f);
        outline->AddBezier(10.0f, 0.0f, 12.0f, 4.0f, 8.0f, 8.0f, 5.0f, 10.5f);
        outline->CloseFigure();
        outline->AddEllipse(2.0f, 2.0f, 3.0f, 3.0f);
        const POINT iconAt{6000, 400};
        auto* icon = d.Add(std::make_unique<DPath>(page, &iconAt));
        icon->width = 800, icon->height = 900, icon->angle = 10, icon->fillColour = 0x123456, icon->backColour = 0x654321;
        icon->path = std::move(outline);
        return;
    }
    }
}

// One element of every type, in the order of their type codes.
inline void FillEveryElementType(SampleDesign& d) {
    PageValues(d.paper);
    for (int32_t type = korvex::kTypeSelect + 1; type < korvex::kElementTypeCount; ++type)
        AddSampleElement(d, korvex::ElementType(type));
}

} // namespace modeltest
