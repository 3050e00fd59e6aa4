#include "core/print/driver/RenderToDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/labelfile/testing/LabelImageBuilder.h"
#include "core/print/binding/SheetData.h"
#include "core/print/model/KImage.h"
#include "core/print/model/QZFParser.h"
#include "core/print/testing/SymbolReading.h"
#include "platform/graphics/Bitmap.h"
#include "platform/printing/BitmapPageDevice.h"
#include "testsupport/Base64.h"

namespace korvex {
namespace {

using labeltest::LabelImageBuilder;
using printing::BitmapPageDevice;
using Texts = std::vector<std::string>;

// 254 dpi, so a stored 0.01 mm value of 4000 is 400 dots. Labels are 400 x 300 dots,
// 20 dots apart across and 10 down, with margins of 10 dots.
labeltest::Page Sheet(int columns, int rows) {
    labeltest::Page page;
    page.dpi = 254;
    page.columns = columns, page.rows = rows;
    page.width = 4000, page.height = 3000;
    page.columnSpacing = 200, page.rowSpacing = 100;
    page.marginLeft = page.marginTop = page.marginRight = page.marginBottom = 100;
    return page;
}

// A QR Code bound to "id" that stores "stored", 250 dots square at (50, 25) in its cell.
std::vector<uint8_t> QrLabel(int columns, int rows) {
    LabelImageBuilder b(Sheet(columns, rows));
    b.Record(9, labeltest::Barcode2DRecord(500, 250, 5, 5, 0, "QR Code", "stored").str(94, "id"));
    return b.Build();
}

struct Loaded {
    QZFParser parser;
    explicit Loaded(const std::vector<uint8_t>& image) { EXPECT_EQ(parser.Parse(image.data(), int(image.size())), 0); }
};

struct Rendered {
    int result;
    printtest::GreyImage page;
    BitmapPageDevice::State state;
};

Rendered Render(QZFParser& parser, int useDefaults, const char* data, int width, int height, int fit = 0,
                int single = 0) {
    BitmapPageDevice device(width, height, 254.0f);
    EXPECT_TRUE(device.StartJob("Bitmap Printing"));
    const int result = RenderToDC(parser, useDefaults, data, device, fit, single);
    device.EndJob();
    auto& bitmap = const_cast<gfx::Bitmap&>(device.Bitmap());
    return {result, printtest::GreyOf(bitmap), device.JobState()};
}

// What each cell of a 2 x 3 sheet shows, cell by cell.
std::vector<Texts> CellTexts(const printtest::GreyImage& page) {
    std::vector<Texts> cells;
    for (int cell = 0; cell < 6; ++cell) {
        const int x = 10 + (cell % 2) * 420, y = 10 + (cell / 2) * 310;
        cells.push_back(printtest::ReadSymbols(page, x, y, 400, 300));
    }
    return cells;
}

TEST(RenderToDC, EveryCellIsDrawnWithItsRecordOrItsDefaults) {
    Loaded label(QrLabel(2, 3));
    const Rendered with = Render(label.parser, 1, R"([{"id": "first"}])", 850, 950);
    ASSERT_EQ(with.result, 0);
    EXPECT_EQ(CellTexts(with.page), (std::vector<Texts>{{"first"}, {"stored"}, {"stored"}, {"stored"}, {"stored"}, {"stored"}}));

    const Rendered without = Render(label.parser, 0, R"([{"id": "first"}])", 850, 950);
    ASSERT_EQ(without.result, 0);
    EXPECT_EQ(CellTexts(without.page), (std::vector<Texts>{{"first"}, {}, {}, {}, {}, {}}));

    const Rendered records = Render(label.parser, 0, R"([{"id": "a"}, {"id": "b"}, "loose", {}, {"id": "e"}, {"id": "f"}, {"id": "g"}])", 850, 950);
    EXPECT_EQ(CellTexts(records.page), (std::vector<Texts>{{"a"}, {"b"}, {}, {}, {"e"}, {"f"}}));
}

TEST(RenderToDC, AnObjectFillsTheFirstCellOnly) {
    Loaded label(QrLabel(2, 3));
    const Rendered rendered = Render(label.parser, 0, R"({"id": "only"})", 850, 950);
    EXPECT_EQ(CellTexts(rendered.page), (std::vector<Texts>{{"only"}, {}, {}, {}, {}, {}}));
}

TEST(RenderToDC, BadPrintDataIsAnErrorAndDrawsNothing) {
    struct Case {
        int columns;
        const char* data;
        int result;
        const wchar_t* error;
    };
    const Case cases[] = {
        {2, "[{\"id\": \"x\"", kSheetBadJson, L"JSON格式不正确"},
        {2, "42", kSheetBadShape, L"打印数据必须的JSON对象或JSON对象数组"},
        {1, "[{\"id\": \"x\"}]", kSheetBadShape, L"打印数据必须的JSON对象"},
    };
    for (const Case& c : cases) {
        Loaded label(QrLabel(c.columns, 1));
        const Rendered rendered = Render(label.parser, 1, c.data, 850, 320);
        EXPECT_EQ(rendered.result, c.result) << c.data;
        EXPECT_EQ(label.parser.ErrorText(), c.error) << c.data;
        EXPECT_TRUE(printtest::ReadSymbols(rendered.page).empty()) << c.data;
    }

    // A template filled beyond the longest text a label takes, in the second cell: the first
    // cell's code is not drawn either.
    LabelImageBuilder b(Sheet(2, 1));
    b.Record(9, labeltest::Barcode2DRecord(500, 250, 5, 5, 0, "QR Code", "[{0}]").u8(1, 1).str(94, "id"));
    Loaded label(b.Build());
    const std::string data = R"([{"id": "a"}, {"id": ")" + std::string(70000, 'x') + R"("}])";
    const Rendered refused = Render(label.parser, 1, data.c_str(), 850, 320);
    EXPECT_EQ(refused.result, kSheetTextTooLong);
    EXPECT_EQ(label.parser.ErrorText(), L"格式串填充后的文本超过65536个字符");
    EXPECT_TRUE(printtest::ReadSymbols(refused.page).empty());
    const Rendered printed = Render(label.parser, 1, R"([{"id": "a"}, {"id": "b"}])", 850, 320);
    EXPECT_EQ(printed.result, kSheetOk);
    EXPECT_EQ(printtest::ReadSymbols(printed.page), (Texts{"[a]", "[b]"}));

    QZFParser empty;
    EXPECT_EQ(Render(empty, 1, "{}", 10, 10).result, kSheetNoElements);
    EXPECT_EQ(empty.ErrorText(), L"没有打印元素");
}

// A label of 40 x 24 dots filled black, without margins.
std::vector<uint8_t> BlackLabel() {
    labeltest::Page page;
    page.dpi = 254;
    page.width = 400, page.height = 240;
    LabelImageBuilder b(page);
    b.Record(3, labeltest::RectangleRecord(0, 0, 400, 240, 0, 0, 0, 0, 0, 0));
    return b.Build();
}

int DarkRows(const printtest::GreyImage& page, int x) {
    int rows = 0;
    for (int y = 0; y < page.height; ++y) rows += page.pixels[size_t(y) * page.width + x] < 128;
    return rows;
}

TEST(RenderToDC, FitToPageScalesTheSheetIntoThePrintableAreaAndCentresIt) {
    Loaded label(BlackLabel());
    // 40 x 24 on 480 x 640: scale 12, drawn 480 x 288 at (0, 176).
    const Rendered fitted = Render(label.parser, 0, nullptr, 480, 640, 1);
    ASSERT_EQ(fitted.result, 0);
    EXPECT_EQ(DarkRows(fitted.page, 240), 288);
    EXPECT_GT(fitted.page.pixels[175 * 480 + 240], 128);
    EXPECT_LT(fitted.page.pixels[176 * 480 + 240], 128);
    EXPECT_LT(fitted.page.pixels[463 * 480 + 240], 128);
    EXPECT_GT(fitted.page.pixels[464 * 480 + 240], 128);
    EXPECT_LT(fitted.page.pixels[300 * 480 + 0], 128);
    EXPECT_LT(fitted.page.pixels[300 * 480 + 479], 128);

    // Pixel for pixel from the corner otherwise.
    const Rendered actual = Render(label.parser, 0, nullptr, 480, 640, 0);
    EXPECT_EQ(DarkRows(actual.page, 20), 24);
    EXPECT_EQ(DarkRows(actual.page, 40), 0);
}

TEST(RenderToDC, SingleColourTurnsGreyIntoBlackOrWhite) {
    labeltest::Page page;
    page.dpi = 254;
    page.width = 400, page.height = 240;
    LabelImageBuilder b(page);
    b.Record(3, labeltest::RectangleRecord(0, 0, 200, 240, 0, 0, 0x404040, 0x404040, 0, 0));
    b.Record(3, labeltest::RectangleRecord(200, 0, 200, 240, 0, 0, 0xD0D0D0, 0xD0D0D0, 0, 0));
    Loaded label(b.Build());
    const Rendered grey = Render(label.parser, 0, nullptr, 40, 24, 0, 0);
    EXPECT_NEAR(grey.page.pixels[12 * 40 + 10], 0x40, 2);
    const Rendered mono = Render(label.parser, 0, nullptr, 40, 24, 0, 1);
    ASSERT_EQ(mono.result, 0);
    EXPECT_EQ(mono.page.pixels[12 * 40 + 10], 0);
    EXPECT_EQ(mono.page.pixels[12 * 40 + 30], 255);
}

std::vector<uint8_t> SolidPng(uint8_t grey) {
    gfx::Bitmap bitmap(4, 4, gfx::PixelFormat24bppRGB);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) bitmap.SetPixel(x, y, gfx::Color(grey, grey, grey));
    std::vector<uint8_t> png;
    EXPECT_EQ(bitmap.SavePng(png), gfx::Ok);
    return png;
}

TEST(RenderToDC, PicturesComeFromTheDataOrTheLabel) {
    LabelImageBuilder b(Sheet(2, 1));
    b.Record(6, labeltest::ImageRecord(1000, 1000, 1000, 1000, 0, "photo", SolidPng(0x80)));
    Loaded label(b.Build());
    const std::string data = "[{\"photo\": \"" + testsupport::Base64(SolidPng(0)) + "\"}, {\"photo\": \"\"}]";
    // The picture's box is 100 dots square at (100, 100) of each cell.
    const auto centre = [](const Rendered& r, int cell) { return r.page.pixels[size_t(160) * r.page.width + 10 + cell * 420 + 150]; };
    const Rendered with = Render(label.parser, 1, data.c_str(), 850, 320);
    ASSERT_EQ(with.result, 0);
    EXPECT_EQ(centre(with, 0), 0);
    EXPECT_NEAR(centre(with, 1), 0x80, 2);
    const Rendered without = Render(label.parser, 0, data.c_str(), 850, 320);
    EXPECT_EQ(centre(without, 0), 0);
    EXPECT_EQ(centre(without, 1), 255);
    // The bound picture and the stored one were each decoded once over both prints.
    EXPECT_EQ(static_cast<const KImage&>(*label.parser.Elements()[0]).PictureDecodes(), 2);
}

// Elements of 140,000 dots each way are drawn onto the page where they land on it: the
// text from the label's corner, the black half of the picture and the ellipse over all of
// it.
TEST(RenderToDC, ElementsFarLargerThanTheSheetAreDrawnWhereTheyLand) {
    gfx::Bitmap halves(2, 1, gfx::PixelFormat24bppRGB);
    halves.SetPixel(0, 0, gfx::Color(gfx::Color::Black));
    halves.SetPixel(1, 0, gfx::Color(gfx::Color::White));
    std::vector<uint8_t> png;
    ASSERT_EQ(halves.SavePng(png), gfx::Ok);
    constexpr int kHuge = 1400000; // 0.01 mm
    // Turned 33 degrees about its corner, the square's middle lies (205,822, 968,317) on.
    const struct Case {
        const char* name;
        labeltest::Bytes record;
        int type;
        int darkLeft, darkRight; // all or none of (20-180, 100-200) and (220-380, 100-200) dark
    } cases[] = {
        {"text", labeltest::TextRecord(0, 0, kHuge, kHuge, 0, 400, "HUGE"), 7, 0, 0},
        {"picture", labeltest::ImageRecord(-10000, -10000, kHuge, kHuge, 0, "", png), 6, 1, 1},
        {"ellipse turned 33 degrees",
         labeltest::ShapeRecord(2000 - 205822, 1500 - 968317, kHuge, kHuge, 33, 30, 0, 0, 0), 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelImageBuilder b(Sheet(1, 1));
        b.Record(c.type, c.record);
        Loaded label(b.Build());
        const Rendered r = Render(label.parser, 0, nullptr, 420, 320);
        ASSERT_EQ(r.result, 0);
        const auto dark = [&](int x0, int y0, int x1, int y1) {
            int count = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) count += r.page.pixels[size_t(y + 10) * size_t(r.page.width) + size_t(x + 10)] < 64;
            return count;
        };
        const int area = 160 * 100;
        EXPECT_EQ(dark(20, 100, 180, 200), c.darkLeft * area);
        EXPECT_EQ(dark(220, 100, 380, 200), c.darkRight * area);
        EXPECT_GT(dark(0, 0, 160, 40), 300) << "the top-left corner";
    }
}

} // namespace
} // namespace korvex
