// ZPL II output of whole labels, built as label images, printed to a file through the job
// interface and drawn by an independent renderer: elements must appear where the designer puts them, barcodes must
// decode to their contents, and field data must print literally.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/barcode/engine/Barcode.h"
#include "core/model/labelfile/testing/LabelImageBuilder.h"
#include "base/TextConvert.h"
#include "core/print/encoders/testing/ZplRendering.h"
#include "core/print/engine/QZFContext.h"
#include "core/print/model/QZFParser.h"
#include "core/print/model/SheetLayout.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"
#include "testsupport/Oracle.h"
#include "testsupport/TempDir.h"

using namespace korvex;
using labeltest::Bytes;
using zpltest::Box;
using zpltest::Gray;

namespace {

// At 254 dpi one dot is 10 units of 0.01 mm, so every position below is in dots.
constexpr int kDpi = 254;
constexpr int D = 10;

labeltest::Page Paper(int widthDots, int heightDots) {
    labeltest::Page page;
    page.dpi = kDpi;
    page.width = widthDots * D;
    page.height = heightDots * D;
    return page;
}

// The designer's size of a one-dimensional symbol, in dots.
SIZE SymbolSize(const wchar_t* symbology, const std::wstring& text, int module, int barHeight, bool showText) {
    gfx::GraphicsPath path;
    SIZE size{};
    EXPECT_TRUE(DrawBarcode(path, size, symbology, text.c_str(), module, barHeight, kBarcodeTextCentre, showText, false,
                            2.5f, nullptr))
        << WideToUtf8(symbology);
    return size;
}

SIZE Symbol2DSize(const wchar_t* symbology, const std::wstring& text, int module) {
    gfx::GraphicsPath path;
    SIZE size{};
    EXPECT_TRUE(DrawBarcode2D(path, size, symbology, text.c_str(), module, module, 1, 0, 1, -1));
    return size;
}

// A barcode record whose box is the symbol's, as the designer stores it.
Bytes BarcodeAt(int x, int y, const wchar_t* symbology, const std::wstring& text, int angle = 0, bool showText = true,
                int module = 2, int barHeight = 60) {
    const SIZE size = SymbolSize(symbology, text, module, barHeight, showText);
    Bytes record = labeltest::BarcodeRecord(x * D, y * D, module, barHeight * D, angle, WideToUtf8(symbology),
                                            WideToUtf8(text));
    record.u8(2, showText ? 1 : 0).u8(4, 0).i32(16, size.cx * D).i32(20, size.cy * D);
    return record;
}

Bytes Code2DAt(int x, int y, const wchar_t* symbology, const std::wstring& text, int module, int angle = 0) {
    const SIZE size = Symbol2DSize(symbology, text, module);
    Bytes record = labeltest::Barcode2DRecord(x * D, y * D, module, module, angle, WideToUtf8(symbology), WideToUtf8(text));
    record.i32(12, size.cx * D).i32(16, size.cy * D);
    return record;
}

Bytes TextAt(int x, int y, int w, int h, const std::string& text, int angle = 0, bool invert = false,
             bool areaInvert = false) {
    Bytes record = labeltest::TextRecord(x * D, y * D, w * D, h * D, angle, 30 * D, text);
    record.u8(2, invert ? 1 : 0).u8(192, areaInvert ? 1 : 0);
    return record;
}

// A PNG picture: its left half black, its right half white.
std::vector<uint8_t> HalfBlackPng(int width, int height) {
    gfx::Bitmap bitmap(width, height, gfx::PixelFormat24bppRGB);
    gfx::Graphics graphics(&bitmap);
    graphics.Clear(gfx::Color(gfx::Color::White));
    const gfx::SolidBrush black{gfx::Color(gfx::Color::Black)};
    graphics.FillRectangle(&black, 0, 0, width / 2, height);
    std::vector<uint8_t> png;
    EXPECT_EQ(bitmap.SavePng(png), gfx::Ok);
    return png;
}

class ZplRender : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_ = zpltest::FindRenderer(ZVK_ZPL_RENDERER_DIR);
        if (renderer_.ready) return;
        if (renderer_.registryUnreachable) ZVK_ORACLE_MISSING(renderer_.message);
        FAIL() << renderer_.message;
    }

    // Prints each label image to a file through the job interface and renders the jobs on
    // a canvas of the given size.
    std::vector<Gray> RenderLabels(const std::vector<std::vector<uint8_t>>& images, int widthDots, int heightDots) {
        std::vector<std::string> streams;
        for (const auto& image : images) {
            streams.push_back(PrintSheet(image));
            EXPECT_FALSE(streams.back().empty()) << "the label did not print";
        }
        std::vector<Gray> pictures;
        EXPECT_TRUE(zpltest::Render(streams, widthDots, heightDots, dir_.path(), renderer_, pictures))
            << "the renderer failed";
        Keep();
        return pictures;
    }

    Gray RenderLabel(const std::vector<uint8_t>& image, int widthDots, int heightDots) {
        auto pictures = RenderLabels({image}, widthDots, heightDots);
        return pictures.empty() ? Gray{} : pictures[0];
    }

private:
    // The job of a sheet whose every cell shows what the label stores (one empty record a
    // cell, printed with the stored contents as defaults).
    std::string PrintSheet(const std::vector<uint8_t>& image) const {
        QZFParser parser;
        if (parser.Parse(image.data(), int(image.size())) != kParseOk) return {};
        const int cells = SheetCellCount(parser.Paper());
        std::string data = "{}";
        if (cells > 1) {
            data = "[{}";
            for (int cell = 1; cell < cells; ++cell) data += ", {}";
            data += "]";
        }
        QZFContext context;
        if (context.Load(image.data(), int(image.size())) != 0) return {};
        const std::filesystem::path job = dir_.path() / "job.zpl";
        EXPECT_EQ(context.PrintToFile(Utf8ToWide(job.string()), data.c_str()), 0) << WideToUtf8(context.GetMessage());
        return testsupport::ReadFile(job);
    }

    // ZVK_KEEP_RENDERINGS names a folder that receives the streams and pictures for a look.
    void Keep() const {
        const char* keep = std::getenv("ZVK_KEEP_RENDERINGS");
        if (keep == nullptr) return;
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
            std::filesystem::copy_file(entry.path(), std::filesystem::path(keep) / (name + "-" + entry.path().filename().string()),
                                       std::filesystem::copy_options::overwrite_existing, ignored);
    }

    zpltest::RendererState renderer_;
    testsupport::TempDir dir_;
};

std::string Describe(const Box& b) {
    return "(" + std::to_string(b.left) + ", " + std::to_string(b.top) + ")-(" + std::to_string(b.right) + ", " +
           std::to_string(b.bottom) + ")";
}

// The dark dots around an element fill the expected box, give or take a dot.
void ExpectBox(const Gray& g, const Box& expected, const std::string& what, int tolerance = 1, int search = 12) {
    const Box found = zpltest::DarkBounds(g, expected.left - search, expected.top - search, expected.right + search,
                                          expected.bottom + search);
    EXPECT_FALSE(found.Empty()) << what << ": nothing printed";
    EXPECT_NEAR(found.left, expected.left, tolerance) << what << " at " << Describe(found);
    EXPECT_NEAR(found.top, expected.top, tolerance) << what << " at " << Describe(found);
    EXPECT_NEAR(found.right, expected.right, tolerance) << what << " at " << Describe(found);
    EXPECT_NEAR(found.bottom, expected.bottom, tolerance) << what << " at " << Describe(found);
}

} // namespace

TEST_F(ZplRender, EveryElementKindWhereTheDesignerPutsIt) {
    const std::wstring code128 = L"AB-12345";
    const std::wstring qrText = L"https://example.test/q?a=1&b=\x4E2D";
    const std::wstring pdfText = L"PDF 417 on a ZPL label";
    labeltest::LabelImageBuilder label(Paper(800, 640));
    label.Record(1, labeltest::LineRecord(40 * D, 30 * D, 240 * D, 30 * D, 6 * D))
        .Record(1, labeltest::LineRecord(340 * D, 20 * D, 340 * D, 120 * D, 6 * D))
        .Record(3, labeltest::RectangleRecord(40 * D, 60 * D, 120 * D, 60 * D, 4 * D, 0, 0, -1, 0, 0))
        .Record(3, labeltest::RectangleRecord(200 * D, 60 * D, 120 * D, 60 * D, 4 * D, 12 * D, 0, -1, 0, 0))
        .Record(3, labeltest::RectangleRecord(360 * D, 60 * D, 80 * D, 40 * D, 2 * D, 0, 0, 0, 0, 0))
        .Record(2, labeltest::ShapeRecord(480 * D, 60 * D, 100 * D, 60 * D, 0, 3 * D, 0, -1, 1))
        .Record(4, labeltest::ShapeRecord(620 * D, 60 * D, 100 * D, 60 * D, 0, 3 * D, 0, -1, 0))
        .Record(5, labeltest::TableRecord(40 * D, 160 * D, {30 * D, 30 * D}, {60 * D, 80 * D}, 2 * D, 0, -1, 0))
        .Record(7, TextAt(260, 160, 200, 40, "Hello ZPL"))
        .Record(6, labeltest::ImageRecord(500 * D, 160 * D, 60 * D, 40 * D, 0, "", HalfBlackPng(30, 20)))
        .Record(10, labeltest::PathRecord(620 * D, 160 * D, 60 * D, 60 * D, 0, {{0, 0, 0}, {1, 10, 0}, {0x81, 0, 10}}))
        .Record(8, BarcodeAt(40, 300, L"Code 128", code128))
        .Record(9, Code2DAt(400, 300, L"QR Code", qrText, 4))
        .Record(9, Code2DAt(40, 440, L"PDF 417", pdfText, 2));
    const Gray g = RenderLabel(label.Build(), 800, 640);
    ASSERT_GT(g.width, 0);

    // Lines and borders are centred on the designer's lines.
    ExpectBox(g, {40, 27, 240, 33}, "horizontal line");
    ExpectBox(g, {337, 20, 343, 120}, "vertical line");
    ExpectBox(g, {38, 58, 162, 122}, "rectangle");
    EXPECT_EQ(g.CountDark(50, 70, 150, 110), 0) << "an unfilled rectangle is open";
    ExpectBox(g, {198, 58, 322, 122}, "rounded rectangle");
    EXPECT_FALSE(g.Dark(199, 59)) << "rounded corner";
    ExpectBox(g, {360, 60, 440, 100}, "filled rectangle");
    EXPECT_EQ(g.CountDark(362, 62, 438, 98), 76 * 36) << "filled";
    ExpectBox(g, {480, 60, 580, 120}, "dashed ellipse");
    ExpectBox(g, {620, 60, 720, 120}, "diamond");
    ExpectBox(g, {39, 159, 181, 221}, "table");
    EXPECT_GT(g.CountDark(99, 165, 101, 215), 90) << "table column line";

    const Box text = zpltest::DarkBounds(g, 250, 150, 470, 210);
    EXPECT_GE(text.left, 260);
    EXPECT_GE(text.top, 160);
    EXPECT_LE(text.right, 460);
    EXPECT_LE(text.bottom, 200);
    EXPECT_GT(g.CountDark(260, 160, 460, 200), 100) << "text printed";

    ExpectBox(g, {500, 160, 530, 200}, "picture's black half");
    ExpectBox(g, {620, 160, 680, 220}, "icon path", 2);

    const auto linear = zpltest::DecodeRegion(g, 20, 280, 380, 420);
    ASSERT_EQ(linear.size(), 1u);
    EXPECT_EQ(linear[0].text, WideToUtf8(code128));
    EXPECT_NEAR(linear[0].box.left, 40, 2);
    EXPECT_NEAR(linear[0].box.top, 300, 2);

    const SIZE qrSize = Symbol2DSize(L"QR Code", qrText, 4);
    const auto qr = zpltest::DecodeRegion(g, 380, 280, 800, 640, ZXing::BarcodeFormat::QRCode);
    ASSERT_EQ(qr.size(), 1u);
    EXPECT_EQ(qr[0].text, WideToUtf8(qrText));
    ExpectBox(g, {400, 300, 400 + int(qrSize.cx), 300 + int(qrSize.cy)}, "QR Code", 1, 10);

    const auto pdf = zpltest::DecodeRegion(g, 20, 420, 380, 640, ZXing::BarcodeFormat::PDF417);
    ASSERT_EQ(pdf.size(), 1u) << "PDF 417 prints as a graphic";
    EXPECT_EQ(pdf[0].text, WideToUtf8(pdfText));
    const SIZE pdfSize = Symbol2DSize(L"PDF 417", pdfText, 2);
    ExpectBox(g, {40, 440, 40 + int(pdfSize.cx), 440 + int(pdfSize.cy)}, "PDF 417", 1, 10);
}

TEST_F(ZplRender, InvertedTextIsWhiteOnBlackAndNothingBeside) {
    struct Case {
        int angle;
        bool areaInvert;
    };
    const Case cases[] = {{0, false}, {0, true}, {90, false}, {30, true}, {180, false}};
    std::vector<std::vector<uint8_t>> images;
    for (const Case& c : cases) {
        labeltest::LabelImageBuilder label(Paper(400, 400));
        // Odd sizes leave padding at the end of each graphic row.
        label.Record(7, TextAt(150, 150, 123, 41, "Inverted", c.angle, true, c.areaInvert));
        images.push_back(label.Build());
    }
    const auto pictures = RenderLabels(images, 400, 400);
    ASSERT_EQ(pictures.size(), std::size(cases));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Gray& g = pictures[i];
        const Case& c = cases[i];
        SCOPED_TRACE("angle " + std::to_string(c.angle) + (c.areaInvert ? ", whole box" : ", box fitted to the text"));
        // Every printed dot lies in the 123 x 41 text box turned clockwise about its
        // top-left corner (150, 150): no stripe, no corner beside it.
        const double radians = c.angle * 3.14159265358979 / 180.0;
        int outside = 0, dark = 0;
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                if (!g.Dark(x, y)) continue;
                ++dark;
                const double dx = x + 0.5 - 150, dy = y + 0.5 - 150;
                const double u = std::cos(radians) * dx + std::sin(radians) * dy;
                const double v = -std::sin(radians) * dx + std::cos(radians) * dy;
                if (u < -1.5 || u > 124.5 || v < -1.5 || v > 42.5) ++outside;
            }
        }
        EXPECT_EQ(outside, 0) << "printed dots outside the turned text box";
        // White letters inside black: a fair share of the box, but not all of it.
        EXPECT_GT(dark, c.areaInvert ? 123 * 41 / 2 : 300);
        EXPECT_LT(dark, 123 * 41 - 100) << "the letters are white";
    }
}

TEST_F(ZplRender, FieldDataPrintsLiterallyAndChangesNothingElse) {
    // Values that would end the field, start a new format, download or cancel if they
    // reached the printer as commands.
    // (The renderer loses a lone digit at the very end after an escaped ">", so the value
    // ends in a letter.)
    const std::wstring code128 = L"^FS^XA^GB8,8,8^FS~JA_5E>5x";
    const std::wstring code128b = L"A^XZ~B_>:x";
    const std::wstring qrText = L"^FS^XZ^XA^FO0,0^GB400,400,400^FS~DGR:TEMP.GRF,00001,001,FF_7E";
    labeltest::LabelImageBuilder label(Paper(800, 500));
    label.Record(8, BarcodeAt(40, 40, L"Code 128", code128, 0, false))
        .Record(8, BarcodeAt(40, 160, L"Code 128 B", code128b, 0, false))
        .Record(9, Code2DAt(500, 200, L"QR Code", qrText, 4))
        .Record(3, labeltest::RectangleRecord(40 * D, 400 * D, 100 * D, 50 * D, 2 * D, 0, 0, -1, 0, 0));
    const Gray g = RenderLabel(label.Build(), 800, 500);
    ASSERT_GT(g.width, 0);

    const auto first = zpltest::DecodeRegion(g, 0, 20, 800, 130, ZXing::BarcodeFormat::Code128);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].text, WideToUtf8(code128));
    const auto second = zpltest::DecodeRegion(g, 0, 140, 480, 250, ZXing::BarcodeFormat::Code128);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].text, WideToUtf8(code128b));
    const auto qr = zpltest::DecodeRegion(g, 480, 180, 800, 500, ZXing::BarcodeFormat::QRCode);
    ASSERT_EQ(qr.size(), 1u);
    EXPECT_EQ(qr[0].text, WideToUtf8(qrText));

    // Nothing but the four elements: the rest of the label is blank and the rectangle
    // after them still prints.
    const SIZE bars1 = SymbolSize(L"Code 128", code128, 2, 60, false);
    const SIZE bars2 = SymbolSize(L"Code 128 B", code128b, 2, 60, false);
    const SIZE qrSize = Symbol2DSize(L"QR Code", qrText, 4);
    int stray = g.CountDark();
    stray -= g.CountDark(40, 40, 40 + int(bars1.cx) + 20, 100);
    stray -= g.CountDark(40, 160, 40 + int(bars2.cx) + 20, 220);
    stray -= g.CountDark(500, 200, 500 + int(qrSize.cx), 200 + int(qrSize.cy));
    stray -= g.CountDark(38, 398, 142, 452);
    EXPECT_EQ(stray, 0) << "dots printed outside the elements";
    ExpectBox(g, {39, 399, 141, 451}, "rectangle after the barcodes");
}

TEST_F(ZplRender, EverySymbologyPrintsAndTheReadableOnesDecode) {
    struct Case {
        const wchar_t* symbology;
        std::wstring content;
        ZXing::BarcodeFormat format; // None: no decoder reads it; the bars must be there
        std::string decoded;         // with the check characters the printer adds
    };
    using F = ZXing::BarcodeFormat;
    // The renderer draws only some of the printer's barcode commands (^B3, ^BC, ^BE, ^B2)
    // and not ^BC's subset A start code: Codabar, Code 11, Code 93, Code 128 A, EAN 8,
    // Standard 2 of 5, Plessey, UPC A, UPC E and MSI go out natively as the golden tests
    // show, but it cannot draw them.
    const Case cases[] = {
        {L"Code 39", L"CODE 39", F::Code39, "CODE 39"},
        {L"Code 39 Extended", L"CODE39", F::Code39, "CODE39"},
        {L"Code 93 Extended", L"Code93", F::Code93, "Code93"}, // no native command: a graphic
        {L"Code 128", L"Auto 128", F::Code128, "Auto 128"},
        {L"Code 128 B", L"Subset b", F::Code128, "Subset b"},
        {L"Code 128 C", L"123456", F::Code128, "123456"},
        {L"code 128", L"lower case", F::Code128, "lower case"}, // no row matches: a graphic
        {L"EAN 13", L"123456789012", F::EAN13, "1234567890128"},
        {L"Interleaved 2 of 5", L"123456", F::ITF, "123456"},
        {L"Postnet", L"12345", F::None, ""}, // no native command: a graphic
    };
    std::vector<std::vector<uint8_t>> images;
    for (const Case& c : cases) {
        labeltest::LabelImageBuilder label(Paper(640, 200));
        label.Record(8, BarcodeAt(40, 40, c.symbology, c.content, 0, false));
        images.push_back(label.Build());
    }
    const auto pictures = RenderLabels(images, 640, 200);
    ASSERT_EQ(pictures.size(), std::size(cases));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Case& c = cases[i];
        const Gray& g = pictures[i];
        SCOPED_TRACE(WideToUtf8(c.symbology));
        const Box bars = zpltest::DarkBounds(g);
        ASSERT_FALSE(bars.Empty()) << "nothing printed";
        EXPECT_NEAR(bars.left, 40, 2) << Describe(bars);
        EXPECT_NEAR(bars.top, 40, 2) << Describe(bars);
        if (c.format == F::None) continue;
        const auto found = zpltest::DecodeRegion(g, 0, 0, g.width, g.height, c.format);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].text, c.decoded);
    }
}

TEST_F(ZplRender, TurnedSymbolsStayInTheDesignersTurnedBox) {
    // Each symbol turns clockwise about its top-left corner (300, 300); its bars must
    // fill the element box turned the same way. The printed interpretation line is left
    // out here: where a turned field hangs it differs between printers and renderers.
    struct Case {
        const wchar_t* symbology;
        int angle;
    };
    const Case cases[] = {{L"Code 128", 90}, {L"Code 128", 180}, {L"Code 128", 270},
                          {L"QR Code", 45}, {L"QR Code", 90}, {L"QR Code", 180}};
    const std::wstring content = L"TURN42";
    std::vector<std::vector<uint8_t>> images;
    for (const Case& c : cases) {
        labeltest::LabelImageBuilder label(Paper(600, 600));
        if (std::wstring(c.symbology) == L"QR Code") label.Record(9, Code2DAt(300, 300, c.symbology, content, 4, c.angle));
        else label.Record(8, BarcodeAt(300, 300, c.symbology, content, c.angle, false));
        images.push_back(label.Build());
    }
    const auto pictures = RenderLabels(images, 600, 600);
    ASSERT_EQ(pictures.size(), std::size(cases));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Case& c = cases[i];
        const Gray& g = pictures[i];
        SCOPED_TRACE(WideToUtf8(c.symbology) + " at " + std::to_string(c.angle));
        const bool qr = std::wstring(c.symbology) == L"QR Code";
        const SIZE size = qr ? Symbol2DSize(c.symbology, content, 4) : SymbolSize(c.symbology, content, 2, 60, false);
        const int w = int(size.cx), h = int(size.cy);
        const auto found = zpltest::DecodeRegion(g, 0, 0, g.width, g.height);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].text, WideToUtf8(content));
        if (c.angle == 45) continue; // a graphic; its placement is the raster tests' business
        Box turned{300, 300, 300 + w, 300 + h};
        if (c.angle == 90) turned = {300 - h, 300, 300, 300 + w};
        if (c.angle == 180) turned = {300 - w, 300 - h, 300, 300};
        if (c.angle == 270) turned = {300, 300 - w, 300 + h, 300};
        ExpectBox(g, turned, "turned symbol", 2, 40);
    }
}

TEST_F(ZplRender, EveryCellOfASheetGetsItsOwnCopy) {
    labeltest::Page page = Paper(300, 200);
    page.columns = 2;
    page.rows = 2;
    page.marginLeft = 16 * D;
    page.marginTop = 24 * D;
    page.marginRight = 8 * D;
    page.marginBottom = 8 * D;
    page.columnSpacing = 20 * D;
    page.rowSpacing = 12 * D;
    labeltest::LabelImageBuilder label(page);
    label.Record(3, labeltest::RectangleRecord(10 * D, 10 * D, 280 * D, 180 * D, 2 * D, 0, 0, -1, 0, 0))
        .Record(8, BarcodeAt(40, 60, L"Code 128", L"CELL", 0, false));
    const int sheetWidth = 16 + 2 * 300 + 20 + 8, sheetHeight = 24 + 2 * 200 + 12 + 8;
    const Gray g = RenderLabel(label.Build(), sheetWidth, sheetHeight);
    ASSERT_GT(g.width, 0);
    for (int cell = 0; cell < 4; ++cell) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        const int x = 16 + (cell % 2) * (300 + 20), y = 24 + (cell / 2) * (200 + 12);
        ExpectBox(g, {x + 9, y + 9, x + 291, y + 191}, "cell frame", 1, 5);
        const auto found = zpltest::DecodeRegion(g, x + 20, y + 40, x + 280, y + 180, ZXing::BarcodeFormat::Code128);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].text, "CELL");
        EXPECT_NEAR(found[0].box.left, x + 40, 2);
        EXPECT_NEAR(found[0].box.top, y + 60, 2);
    }
}
