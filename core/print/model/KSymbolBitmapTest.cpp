#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/labelfile/testing/LabelImageBuilder.h"
#include "core/print/model/KBarcode.h"
#include "core/print/model/KBarcode2D.h"
#include "core/print/model/QZFParser.h"
#include "core/print/testing/SymbolReading.h"
#include "platform/graphics/Bitmap.h"

using namespace korvex;
using labeltest::LabelImageBuilder;

namespace {

template <class T>
const T& As(const QZFParser& parser, size_t i) {
    return dynamic_cast<const T&>(*parser.Elements().at(i));
}

} // namespace

TEST(KSymbolBitmap, LoadedSymbolsDecodeToTheirContent) {
    const auto image = LabelImageBuilder()
                           .Record(8, labeltest::BarcodeRecord(0, 0, 2, 1000, 0, "Code 128", "ABC-123"))
                           .Record(8, labeltest::BarcodeRecord(0, 0, 3, 800, 0, "EAN 13", "690123456789"))
                           .Record(9, labeltest::Barcode2DRecord(0, 0, 4, 4, 0, "QR Code", "https://example.test/q?1"))
                           .Record(9, labeltest::Barcode2DRecord(0, 0, 2, 6, 0, "PDF 417", "PDF417 label"))
                           .Build();
    QZFParser parser;
    ASSERT_EQ(parser.Parse(image.data(), int(image.size())), kParseOk);
    const std::string expected[] = {"ABC-123", "6901234567892", "https://example.test/q?1", "PDF417 label"};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        std::unique_ptr<gfx::Bitmap> symbol = i < 2 ? As<KBarcode>(parser, i).CreateSymbolBitmap()
                                                    : As<KBarcode2D>(parser, i).CreateSymbolBitmap();
        ASSERT_TRUE(symbol);
        EXPECT_EQ(printtest::ReadSymbols(printtest::GreyOf(*symbol)), std::vector<std::string>{expected[i]});
    }
    // The bar height in dots at 203 dpi: 1000 x 203 / 2540 = 79.9.
    const auto code128 = As<KBarcode>(parser, 0).CreateSymbolBitmap();
    ASSERT_TRUE(code128);
    EXPECT_GE(code128->GetHeight(), 80);
}

TEST(KSymbolBitmap, NothingToEncodeGivesNoBitmap) {
    KBarcode barcode;
    barcode.symbology = L"Code 128";
    barcode.text = L"123";
    barcode.moduleWidthDots = 2;
    barcode.barHeightDots = 50;
    barcode.ratio = 2.5f;
    ASSERT_TRUE(barcode.CreateSymbolBitmap());

    struct Case {
        const char* name;
        void (*spoil)(KBarcode&);
    } cases[] = {
        {"empty text", [](KBarcode& b) { b.text.clear(); }},
        {"empty symbology", [](KBarcode& b) { b.symbology.clear(); }},
        {"unknown symbology", [](KBarcode& b) { b.symbology = L"Code 0"; }},
        {"module width 0", [](KBarcode& b) { b.moduleWidthDots = 0; }},
        {"negative bar height", [](KBarcode& b) { b.barHeightDots = -5; }},
        {"content the symbology refuses", [](KBarcode& b) { b.symbology = L"EAN 13"; b.text = L"ABC"; }},
        {"symbol beyond any printer", [](KBarcode& b) { b.moduleWidthDots = 100000; }},
    };
    for (const Case& c : cases) {
        KBarcode spoilt;
        spoilt.symbology = barcode.symbology;
        spoilt.text = barcode.text;
        spoilt.moduleWidthDots = barcode.moduleWidthDots;
        spoilt.barHeightDots = barcode.barHeightDots;
        spoilt.ratio = barcode.ratio;
        c.spoil(spoilt);
        EXPECT_FALSE(spoilt.CreateSymbolBitmap()) << c.name;
    }

    KBarcode2D code;
    code.symbology = L"QR Code";
    code.text = L"x";
    EXPECT_TRUE(code.CreateSymbolBitmap());
    code.moduleHeightDots = 0;
    EXPECT_FALSE(code.CreateSymbolBitmap());
    code.moduleHeightDots = 1;
    code.symbology = L"Aztec";
    EXPECT_FALSE(code.CreateSymbolBitmap());
    code.symbology = L"QR Code";
    code.text.clear();
    EXPECT_FALSE(code.CreateSymbolBitmap());
}
