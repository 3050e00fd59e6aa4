// A whole label through the job interface: a label file image with text, every barcode
// kind and a picture, a sheet of two labels bound to two records, loaded once and printed
// to a file as ZPL II (drawn by an independent renderer) and on a system printer's page;
// zxing-cpp reads the symbols back to their record's values.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

#include "core/barcode/engine/Barcode.h"
#include "core/model/labelfile/testing/LabelImageBuilder.h"
#include "base/TextConvert.h"
#include "core/print/encoders/testing/ZplRendering.h"
#include "core/print/engine/QZFContext.h"
#include "core/print/testing/SymbolReading.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/printing/BitmapPageDevice.h"
#include "platform/printing/testing/SharedPageDevice.h"
#include "testsupport/Oracle.h"
#include "testsupport/TempDir.h"
#include "testsupport/Base64.h"

namespace korvex {
namespace {

using labeltest::Bytes;

constexpr int kDpi = 203;
// A label of 832 x 1216 dots; two across, 16 dots apart, 8 dots from the sheet's edges.
constexpr int kLabelWidth = 832, kLabelHeight = 1216, kGap = 16, kMargin = 8;
constexpr int kSlotWidth = 400, kSlotHeight = 100, kSlotsTop = 200;

// Dots to the 0.01 mm the label file keeps; the parser turns them back into these dots.
int32_t U(int dots) { return int32_t((int64_t(dots) * 2540 + kDpi / 2) / kDpi); }

// How the ZPL II renderer of the tests shows a symbology's command.
enum class ZplOracle {
    Reads,        // draws it: the symbol must decode
    TextOnly,     // draws only the human-readable line: the job must carry the value
    NoCheckDigit, // the printer's command adds no check digit: the digits must read back
};

struct Symbol {
    const wchar_t* symbology;
    const char* field;
    const char* values[2];   // bound value of each record
    const char* decoded[2];  // what a scanner reads (check characters included); null where no decoder exists
    ZplOracle zpl;
    // What a scanner reads from the printer's own command where that differs: the printer
    // adds no check character to Code 39.
    const char* zplDecoded[2] = {nullptr, nullptr};
};

const Symbol kSymbols[] = {
    {L"Codabar", "codabar", {"123456", "987654"}, {"123456", "987654"}, ZplOracle::TextOnly},
    {L"Code 11", "code11", {"12-34", "5678"}, {nullptr, nullptr}, ZplOracle::TextOnly},
    {L"Code 39", "code39", {"ZVK-01", "ZVK-02"}, {"ZVK-01.", "ZVK-02 "}, ZplOracle::Reads, {"ZVK-01", "ZVK-02"}},
    {L"Code 39 Extended", "code39x", {"zvk a3", "zvk b2"}, {"zvk a30", "zvk b20"}, ZplOracle::Reads, {"zvk a3", "zvk b2"}},
    {L"Code 93", "code93", {"LABEL1", "LABEL2"}, {"LABEL1", "LABEL2"}, ZplOracle::TextOnly},
    {L"Code 93 Extended", "code93x", {"label1", "label2"}, {"label1", "label2"}, ZplOracle::Reads},
    {L"Code 128", "code128", {"SHIP-0001", "ship-0002"}, {"SHIP-0001", "ship-0002"}, ZplOracle::Reads},
    {L"Code 128 A", "code128a", {"ABC1", "XYZ2"}, {"ABC1", "XYZ2"}, ZplOracle::TextOnly},
    {L"Code 128 B", "code128b", {"abc1", "xyz2"}, {"abc1", "xyz2"}, ZplOracle::Reads},
    {L"Code 128 C", "code128c", {"123456", "654321"}, {"123456", "654321"}, ZplOracle::Reads},
    {L"EAN 8", "ean8", {"1234567", "9999999"}, {"12345670", "99999995"}, ZplOracle::TextOnly},
    {L"EAN 13", "ean13", {"123456789012", "590123412345"}, {"1234567890128", "5901234123457"}, ZplOracle::Reads},
    {L"Interleaved 2 of 5", "itf", {"123456", "1234567890"}, {"01234565", "012345678905"}, ZplOracle::NoCheckDigit},
    {L"Standard 2 of 5", "std25", {"1234", "5678"}, {nullptr, nullptr}, ZplOracle::TextOnly},
    {L"Plessey", "msi", {"1234", "5678"}, {nullptr, nullptr}, ZplOracle::TextOnly},
    {L"UPC A", "upca", {"01234567890", "03600029145"}, {"012345678905", "036000291452"}, ZplOracle::TextOnly},
    {L"UPC E", "upce", {"0123456", "0425261"}, {"01234565", "04252614"}, ZplOracle::TextOnly},
    {L"Postnet", "postnet", {"12345", "67890"}, {nullptr, nullptr}, ZplOracle::Reads},
    {L"QR Code", "qr", {"https://example.test/1", "二维码 2"}, {"https://example.test/1", "二维码 2"}, ZplOracle::Reads},
    {L"PDF 417", "pdf", {"PDF row 1", "PDF row 2"}, {"PDF row 1", "PDF row 2"}, ZplOracle::Reads},
};

struct Slot {
    int x, y;
};

Slot SlotOf(size_t index) { return {int(index % 2) * (kSlotWidth + 16) + 8, kSlotsTop + int(index / 2) * kSlotHeight}; }

bool Is2D(const wchar_t* symbology) { return std::wstring(symbology) == L"QR Code" || std::wstring(symbology) == L"PDF 417"; }

// A barcode record bound to its field, its box the symbol the stored value makes.
Bytes SymbolRecord(const Symbol& symbol, Slot slot) {
    gfx::GraphicsPath path;
    SIZE size{};
    const std::wstring stored = Utf8ToWide(symbol.values[0]);
    if (Is2D(symbol.symbology)) {
        const int module = std::wstring(symbol.symbology) == L"QR Code" ? 3 : 2;
        EXPECT_TRUE(DrawBarcode2D(path, size, symbol.symbology, stored.c_str(), module, module, 1, 0, 1, -1));
        return labeltest::Barcode2DRecord(U(slot.x), U(slot.y), module, module, 0, WideToUtf8(symbol.symbology),
                                          symbol.values[0])
            .i32(12, U(size.cx)).i32(16, U(size.cy)).str(94, symbol.field);
    }
    EXPECT_TRUE(DrawBarcode(path, size, symbol.symbology, stored.c_str(), 2, 60, kBarcodeTextCentre, false, false, 2.5f,
                            nullptr))
        << WideToUtf8(symbol.symbology);
    return labeltest::BarcodeRecord(U(slot.x), U(slot.y), 2, U(60), 0, WideToUtf8(symbol.symbology), symbol.values[0])
        .u8(2, 0).u8(4, 0).i32(16, U(size.cx)).i32(20, U(size.cy)).str(186, symbol.field);
}

std::vector<uint8_t> Png(int width, int height, bool halfBlack) {
    gfx::Bitmap bitmap(width, height, gfx::PixelFormat24bppRGB);
    gfx::Graphics graphics(&bitmap);
    graphics.Clear(gfx::Color(gfx::Color::White));
    const gfx::SolidBrush black{gfx::Color(gfx::Color::Black)};
    graphics.FillRectangle(&black, 0, 0, halfBlack ? width / 2 : width, height);
    std::vector<uint8_t> png;
    EXPECT_EQ(bitmap.SavePng(png), gfx::Ok);
    return png;
}

// Title text at the top, a picture (its stored one half black) beside it, then the symbols.
std::vector<uint8_t> ShippingSheet() {
    labeltest::Page page;
    page.dpi = kDpi;
    page.columns = 2, page.rows = 1;
    page.width = U(kLabelWidth), page.height = U(kLabelHeight), page.columnSpacing = U(kGap);
    page.marginLeft = page.marginTop = page.marginRight = page.marginBottom = U(kMargin);
    page.language = "ZPLII";
    labeltest::LabelImageBuilder b(page);
    b.Record(7, labeltest::TextRecord(U(16), U(16), U(500), U(60), 0, U(48), "stored title", "title"));
    b.Record(6, labeltest::ImageRecord(U(600), U(16), U(160), U(160), 0, "photo", Png(16, 16, true)));
    for (size_t i = 0; i < std::size(kSymbols); ++i) b.Record(kSymbols[i].symbology == std::wstring(L"QR Code") || kSymbols[i].symbology == std::wstring(L"PDF 417") ? 9 : 8, SymbolRecord(kSymbols[i], SlotOf(i)));
    return b.Build();
}

std::string SheetData() {
    std::string data = "[";
    for (int row = 0; row < 2; ++row) {
        data += row ? ", {" : "{";
        data += row == 0 ? R"("title": "Row one", "photo": "")"
                         : R"("title": "Row two", "photo": ")" + testsupport::Base64(Png(16, 16, false)) + "\"";
        for (const Symbol& symbol : kSymbols) data += std::string(", \"") + symbol.field + "\": \"" + symbol.values[row] + "\"";
        data += "}";
    }
    return data + "]";
}

// The symbols found in a slot of a label cell of the sheet.
std::vector<std::string> SlotSymbols(const printtest::GreyImage& sheet, int row, size_t index) {
    const Slot slot = SlotOf(index);
    const int x = kMargin + row * (kLabelWidth + kGap) + slot.x, y = kMargin + slot.y;
    return printtest::ReadSymbols(sheet, x - 4, y - 4, kSlotWidth, kSlotHeight, 20);
}

int DarkIn(const printtest::GreyImage& sheet, int x0, int y0, int x1, int y1) {
    int dark = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) dark += sheet.pixels[size_t(y) * size_t(sheet.width) + size_t(x)] < 128;
    return dark;
}

int SlotInk(const printtest::GreyImage& sheet, int row, size_t index) {
    const Slot slot = SlotOf(index);
    const int x = kMargin + row * (kLabelWidth + kGap) + slot.x, y = kMargin + slot.y;
    return DarkIn(sheet, x, y, x + kSlotWidth, y + kSlotHeight);
}

// The title prints, and the picture is the stored one (left half black) for the first
// record and the bound one (all black) for the second.
void ExpectTitleAndPicture(const printtest::GreyImage& sheet, int row) {
    const int cellX = kMargin + row * (kLabelWidth + kGap), cellY = kMargin;
    EXPECT_GT(DarkIn(sheet, cellX + 16, cellY + 16, cellX + 516, cellY + 76), 300) << "title of label " << row;
    const int pictureX = cellX + 600, pictureY = cellY + 16;
    EXPECT_GT(DarkIn(sheet, pictureX + 10, pictureY + 10, pictureX + 70, pictureY + 150), 59 * 140) << row;
    const int rightHalf = DarkIn(sheet, pictureX + 90, pictureY + 10, pictureX + 150, pictureY + 150);
    if (row == 0) EXPECT_EQ(rightHalf, 0);
    else EXPECT_GT(rightHalf, 59 * 140);
}

constexpr int kSheetWidth = 2 * kMargin + 2 * kLabelWidth + kGap, kSheetHeight = 2 * kMargin + kLabelHeight;

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<uint8_t> image = ShippingSheet();
        ASSERT_EQ(context_.Load(image.data(), int(image.size())), 0);
    }
    QZFContext context_;
    const std::string data_ = SheetData();
};

TEST_F(EndToEnd, PrintToFileRendersEverySymbolWithItsRecordsValue) {
    const zpltest::RendererState renderer = zpltest::FindRenderer(ZVK_ZPL_RENDERER_DIR);
    if (!renderer.ready) {
        if (renderer.registryUnreachable) ZVK_ORACLE_MISSING(renderer.message);
        FAIL() << renderer.message;
    }
    testsupport::TempDir dir;
    ASSERT_EQ(context_.PrintToFile(Utf8ToWide((dir / "sheet.zpl").string()), data_.c_str()), 0)
        << WideToUtf8(context_.GetMessage());
    EXPECT_STREQ(context_.GetMessage(), L"打印成功！");
    const std::string job = testsupport::ReadFile(dir / "sheet.zpl");
    std::vector<zpltest::Gray> pictures;
    ASSERT_TRUE(zpltest::Render({job}, kSheetWidth, kSheetHeight, dir.path(), renderer, pictures));
    // ZVK_KEEP_RENDERINGS names a folder that receives the job and its rendering for a look.
    if (const char* keep = std::getenv("ZVK_KEEP_RENDERINGS")) {
        std::error_code ignored;
        for (const char* name : {"sheet.zpl", "label0.png"})
            std::filesystem::copy_file(dir / name, std::filesystem::path(keep) / ("end-to-end-" + std::string(name)),
                                       std::filesystem::copy_options::overwrite_existing, ignored);
    }
    const printtest::GreyImage sheet{pictures[0].width, pictures[0].height, pictures[0].pixels};
    for (int row = 0; row < 2; ++row) {
        for (size_t i = 0; i < std::size(kSymbols); ++i) {
            const Symbol& symbol = kSymbols[i];
            SCOPED_TRACE(WideToUtf8(symbol.symbology) + " in label " + std::to_string(row));
            const std::vector<std::string> found = SlotSymbols(sheet, row, i);
            switch (symbol.zpl) {
            case ZplOracle::Reads:
                if (symbol.zplDecoded[row] != nullptr) EXPECT_EQ(found, std::vector<std::string>{symbol.zplDecoded[row]});
                else if (symbol.decoded[row] != nullptr) EXPECT_EQ(found, std::vector<std::string>{symbol.decoded[row]});
                else EXPECT_GT(SlotInk(sheet, row, i), 100) << "nothing printed";
                break;
            case ZplOracle::TextOnly:
                EXPECT_NE(job.find(symbol.values[row]), std::string::npos) << "the job lacks the value";
                break;
            case ZplOracle::NoCheckDigit:
                ASSERT_EQ(found.size(), 1u);
                EXPECT_EQ(found[0].substr(found[0].size() - std::strlen(symbol.values[row])), symbol.values[row]);
                break;
            }
        }
        ExpectTitleAndPicture(sheet, row);
    }
}

TEST_F(EndToEnd, PrintToDriverDrawsEverySymbolWithItsRecordsValue) {
    auto page = std::make_shared<printing::BitmapPageDevice>(kSheetWidth, kSheetHeight, float(kDpi));
    context_.SetPageDeviceOpener([&](const std::wstring& name) -> std::unique_ptr<printing::PageDevice> {
        if (name != L"Label Printer") return nullptr;
        return std::make_unique<printingtest::SharedPageDevice>(page);
    });
    // As the print dialogs send it: without defaults (the empty picture value prints none).
    ASSERT_EQ(context_.PrintToDriver(1, data_.c_str(), L"Label Printer", 0, 0), 0) << WideToUtf8(context_.GetMessage());
    ASSERT_EQ(page->JobState(), printing::BitmapPageDevice::State::Ended);
    const printtest::GreyImage sheet = printtest::GreyOf(const_cast<gfx::Bitmap&>(page->Bitmap()));
    for (int row = 0; row < 2; ++row) {
        for (size_t i = 0; i < std::size(kSymbols); ++i) {
            const Symbol& symbol = kSymbols[i];
            SCOPED_TRACE(WideToUtf8(symbol.symbology) + " in label " + std::to_string(row));
            if (symbol.decoded[row] != nullptr) EXPECT_EQ(SlotSymbols(sheet, row, i), std::vector<std::string>{symbol.decoded[row]});
            else EXPECT_GT(SlotInk(sheet, row, i), 100) << "nothing printed";
        }
        ExpectTitleAndPicture(sheet, row);
    }
}

} // namespace
} // namespace korvex
