#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "core/print/encoders/PPLBEncoder.h"
#include "base/TextConvert.h"
#include "core/print/encoders/PplTestReader.h"
#include "core/print/model/KPaper.h"
#include "core/print/model/KTable.h"
#include "core/print/testing/PrintElements.h"

namespace korvex {
namespace {

using ppltest::Int;
using ppltest::PplbCommand;

// Elements cannot be copied, so the fixtures hand them out by pointer.
std::unique_ptr<KPaper> Paper(int width, int height, int marginTop = 0, int marginBottom = 0) {
    auto paper = std::make_unique<KPaper>();
    paper->labelWidthDots = width;
    paper->labelHeightDots = height;
    paper->marginTopDots = marginTop;
    paper->marginBottomDots = marginBottom;
    paper->rows = 1;
    paper->columns = 1;
    paper->dpi = 203;
    return paper;
}

// Runs one sheet with the elements the callback feeds and returns the job's bytes.
template <typename Feed>
std::string Encode(Feed feed, const KPaper& paper = *Paper(400, 240)) {
    PPLBEncoder encoder;
    encoder.Begin(paper);
    feed(encoder);
    encoder.End();
    std::vector<char> out;
    encoder.GetBytes(out);
    return std::string(out.begin(), out.end());
}

// The raw text of the element commands, one line each.
std::string CommandText(const std::string& bytes) {
    const size_t start = bytes.find("GK*\r\n") + 5;
    const size_t end = bytes.rfind("P1\r\n");
    return bytes.substr(start, end - start);
}

// Code 128 of "AB12", 2-dot modules.
std::unique_ptr<KBarcode> Code128(int angle) {
    return printtest::Barcode(
        {.x = 16, .y = 24, .width = 200, .height = 100, .barHeight = 80, .angle = angle, .ratio = 2.0f});
}

// QR Code of "ABC", 4-dot modules, level M.
std::unique_ptr<KBarcode2D> QRCode(int angle) {
    return printtest::Barcode2D({.x = 30, .y = 40, .size = 100, .level = 1, .angle = angle});
}

TEST(PPLBEncoder, EmptyLabelGivesTheSetUpAndPrintCommands) {
    const std::string bytes = Encode([](PPLBEncoder&) {}, *Paper(400, 240, 8, 8));
    EXPECT_EQ(bytes,
              "I8,E\r\nZN\r\nq400\r\nO\r\nJF\r\n\x1bKIZZQ0\r\n\x1bKI9+0.0\r\nZT\r\nQ240,16\r\n"
              "\x1b" "Arg\x1b\x1blabel 400 31\r\n\x1b\x1b" "exit\r\nN\r\nD8\r\nGK*\r\nP1\r\n");
}

TEST(PPLBEncoder, PrintWidthAndLengthCoverTheWholeSheet) {
    auto paper = Paper(400, 240, 8, 8);
    paper->columns = 2;
    paper->rows = 3;
    paper->columnGapDots = 16;
    paper->rowGapDots = 24;
    paper->marginLeftDots = 10;
    paper->marginRightDots = 6;
    const ppltest::PplbJob job = ppltest::ReadPplb(Encode([](PPLBEncoder&) {}, *paper));
    EXPECT_EQ(job.setup.at(2), "q832"); // 10 + 2 x 400 + 16 + 6
    EXPECT_EQ(job.setup.at(8), "Q768,16"); // 3 x 240 + 2 x 24, the margins as the gap
}

TEST(PPLBEncoder, SheetSizesBeyondTheIntRangeSaturate) {
    auto paper = Paper(INT_MAX, INT_MAX / 2, INT_MAX, 1);
    paper->columns = 2;
    paper->rows = 3;
    const ppltest::PplbJob job = ppltest::ReadPplb(Encode([](PPLBEncoder&) {}, *paper));
    EXPECT_EQ(job.setup.at(2), "q2147483647");
    EXPECT_EQ(job.setup.at(8), "Q2147483647,2147483647");
}

TEST(PPLBEncoder, StraightLinesAreLineCommandsCentredOnTheLine) {
    struct Case {
        int x1, y1, x2, y2, thickness;
        const char* command;
    };
    const Case cases[] = {
        {100, 50, 20, 50, 3, "LO20,49,80,3\r\n"},
        {30, 90, 30, 40, 2, "LO29,40,2,50\r\n"},
        {10, 10, 60, 10, 1, "LO10,10,50,1\r\n"},
    };
    for (const Case& c : cases) {
        KLine line;
        // Dashed lines still go out as solid line commands.
        printtest::Build(line, {.x1 = c.x1, .y1 = c.y1, .x2 = c.x2, .y2 = c.y2, .thickness = c.thickness, .style = 1});
        EXPECT_EQ(CommandText(Encode([&](PPLBEncoder& e) { e.EncodeLine(line); })), c.command);
    }
}

TEST(PPLBEncoder, SlantedLineIsAnImageOfItsDotSize) {
    KLine line;
    printtest::Build(line, {.x1 = 120, .y1 = 80, .x2 = 20, .y2 = 30, .thickness = 3});
    const ppltest::PplbJob job = ppltest::ReadPplb(Encode([&](PPLBEncoder& e) { e.EncodeLine(line); }));
    ASSERT_EQ(job.downloads.size(), 1u);
    const ppltest::PcxImage image = ppltest::DecodePcx(job.downloads[0].pcx);
    EXPECT_EQ(image.width, 100);
    EXPECT_EQ(image.height, 50);
    EXPECT_GT(ppltest::CountDark(image), 100);
    const PplbCommand& place = job.commands.at(2);
    EXPECT_EQ(place.name, "GG");
    EXPECT_EQ(Int(place, 0), 20);
    EXPECT_EQ(Int(place, 1), 30);

    KLine point;
    printtest::Build(point, {.x1 = 30, .y1 = 40, .x2 = 30, .y2 = 40, .thickness = 3});
    EXPECT_EQ(CommandText(Encode([&](PPLBEncoder& e) { e.EncodeLine(point); })), "");
}

TEST(PPLBEncoder, PlainRectangleIsABoxCommandAroundTheCentredOutline) {
    KBox box;
    printtest::Build(box, {.x = 10, .y = 20, .width = 100, .height = 50, .thickness = 3});
    EXPECT_EQ(CommandText(Encode([&](PPLBEncoder& e) { e.EncodeBox(box); })), "X9,19,3,112,72\r\n");
}

TEST(PPLBEncoder, RectanglesTheBoxCommandCannotDrawAreImages) {
    struct Case {
        const char* what;
        int radius, angle, style, fill;
        int imageWidth, imageHeight, x, y;
    };
    const Case cases[] = {
        {"rounded", 4, 0, 0, -1, 100, 50, 10, 20},
        {"filled", 0, 0, 0, 0x000000, 100, 50, 10, 20},
        {"dashed", 0, 0, 2, -1, 100, 50, 10, 20},
        {"turned", 0, 90, 0, -1, 50, 100, -40, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KBox box;
        printtest::Build(box, {.x = 10, .y = 20, .width = 100, .height = 50, .thickness = 3, .fill = c.fill,
                               .style = c.style, .angle = c.angle, .cornerRadius = c.radius});
        const ppltest::PplbJob job = ppltest::ReadPplb(Encode([&](PPLBEncoder& e) { e.EncodeBox(box); }));
        ASSERT_EQ(job.downloads.size(), 1u);
        const ppltest::PcxImage image = ppltest::DecodePcx(job.downloads[0].pcx);
        EXPECT_EQ(image.width, c.imageWidth);
        EXPECT_EQ(image.height, c.imageHeight);
        const PplbCommand& place = job.commands.at(2);
        EXPECT_EQ(place.name, "GG");
        EXPECT_EQ(Int(place, 0), c.x);
        EXPECT_EQ(Int(place, 1), c.y);
    }
    KBox empty;
    printtest::Build(empty, {.width = 0, .height = 10, .cornerRadius = 3});
    EXPECT_EQ(CommandText(Encode([&](PPLBEncoder& e) { e.EncodeBox(empty); })), "");
}

TEST(PPLBEncoder, BarcodeStartsAtTheElementsCornerAtEveryQuarterTurn) {
    struct Case {
        int angle;
        const char* command;
    };
    const Case cases[] = {
        {0, "B16,24,0,1,2,0,80,B,\"AB12\"\r\n"},
        {90, "B16,24,1,1,2,0,80,B,\"AB12\"\r\n"},
        {180, "B16,24,2,1,2,0,80,B,\"AB12\"\r\n"},
        {270, "B16,24,3,1,2,0,80,B,\"AB12\"\r\n"},
        {-90, "B16,24,3,1,2,0,80,B,\"AB12\"\r\n"},
    };
    for (const Case& c : cases) {
        const auto barcode = Code128(c.angle);
        EXPECT_EQ(CommandText(Encode([&](PPLBEncoder& e) { e.EncodeBarcode(*barcode); })), c.command) << c.angle;
    }
    auto hidden = Code128(0);
    hidden->showText = 0;
    hidden->symbology = L"EAN 13";
    hidden->text = L"123456789012";
    EXPECT_EQ(CommandText(Encode([&](PPLBEncoder& e) { e.EncodeBarcode(*hidden); })),
              "B16,24,0,E30,2,0,80,N,\"123456789012\"\r\n");
}

TEST(PPLBEncoder, WideNarrowBarcodesCarryTheDesignersWideBar) {
    auto barcode = Code128(0);
    barcode->symbology = L"Code 39";
    barcode->checkDigit = 1;
    barcode->ratio = 2.5f;
    EXPECT_EQ(CommandText(Encode([&](PPLBEncoder& e) { e.EncodeBarcode(*barcode); })),
              "B16,24,0,3C,2,5,80,B,\"AB12\"\r\n");
}

TEST(PPLBEncoder, BarcodesWithoutANativeCommandPrintAsTheirSymbol) {
    struct Case {
        const wchar_t* symbology;
        const wchar_t* text;
        int angle;
        bool printAsGraphic;
    };
    const Case cases[] = {
        {L"Code 11", L"0123-4", 0, false},        {L"Standard 2 of 5", L"123456", 0, false},
        {L"Plessey", L"123456", 0, false},        {L"code 128", L"AB12", 0, false},
        {L"Code 93 Extended", L"ab12", 0, false}, {L"Code 128", L"AB12", 45, false},
        {L"Code 128", L"AB12", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " graphic " << c.printAsGraphic);
        auto barcode = Code128(c.angle);
        barcode->symbology = c.symbology;
        barcode->text = c.text;
        barcode->printAsGraphic = c.printAsGraphic ? 1 : 0;
        const ppltest::PplbJob job = ppltest::ReadPplb(Encode([&](PPLBEncoder& e) { e.EncodeBarcode(*barcode); }));
        ASSERT_EQ(job.downloads.size(), 1u);
        const ppltest::PcxImage image = ppltest::DecodePcx(job.downloads[0].pcx);
        const auto symbol = barcode->CreateSymbolBitmap();
        ASSERT_TRUE(symbol);
        if (c.angle == 0) {
            EXPECT_EQ(image.width, symbol->GetWidth());
            EXPECT_EQ(image.height, symbol->GetHeight());
        }
        EXPECT_GT(ppltest::CountDark(image), 0);
        ASSERT_EQ(job.commands.size(), 4u);
        EXPECT_EQ(job.commands[2].name, "GG");
    }
}

TEST(PPLBEncoder, TurnedSymbolImageLandsWhereTheDesignerTurnsIt) {
    auto barcode = Code128(45);
    const auto symbol = barcode->CreateSymbolBitmap();
    ASSERT_TRUE(symbol);
    const ppltest::PplbJob job = ppltest::ReadPplb(Encode([&](PPLBEncoder& e) { e.EncodeBarcode(*barcode); }));
    const PplbCommand& place = job.commands.at(2);
    // Turned 45 degrees clockwise about the top-left corner, the left-most point is the
    // symbol's lower-left corner and the top-most point the corner itself.
    const int h = symbol->GetHeight();
    EXPECT_NEAR(Int(place, 0), 16 - h * 0.7071, 2.0);
    EXPECT_NEAR(Int(place, 1), 24, 1.0);
}

TEST(PPLBEncoder, QRCodeCommandOrImage) {
    EXPECT_EQ(CommandText(Encode([](PPLBEncoder& e) { e.EncodeBarcode2D(*QRCode(0)); })),
              "b30,40,Q,m1,s4,eM,iA,\"ABC\"\r\n");

    const auto turned = QRCode(90);
    const ppltest::PplbJob job = ppltest::ReadPplb(Encode([&](PPLBEncoder& e) { e.EncodeBarcode2D(*turned); }));
    ASSERT_EQ(job.downloads.size(), 1u);
    const ppltest::PcxImage image = ppltest::DecodePcx(job.downloads[0].pcx);
    EXPECT_EQ(image.width, image.height);
    // 90 degrees clockwise about (30, 40): the symbol lies to the left of that corner.
    EXPECT_EQ(Int(job.commands.at(2), 0), 30 - image.width);
    EXPECT_EQ(Int(job.commands.at(2), 1), 40);

    auto pdf = QRCode(0);
    pdf->symbology = L"PDF 417";
    pdf->moduleWidthDots = 2;
    pdf->moduleHeightDots = 2;
    EXPECT_EQ(ppltest::ReadPplb(Encode([&](PPLBEncoder& e) { e.EncodeBarcode2D(*pdf); })).downloads.size(), 1u);

    auto unknown = QRCode(0);
    unknown->symbology = L"datamatrix";
    EXPECT_EQ(CommandText(Encode([&](PPLBEncoder& e) { e.EncodeBarcode2D(*unknown); })), "");
}

TEST(PPLBEncoder, FieldDataNeverChangesTheCommand) {
    struct Case {
        const wchar_t* text;
        bool native;
    };
    const Case cases[] = {
        {L"say \"hi\"", true},
        {L"C:\\path\\", true},
        {L"\",\"x\",P9", true},
        {L"\\\"", true},
        {L"AB\r\nP9\r\n", false},
        {L"AB\nN", false},
        {L"A\x1b" L"B", false},
    };
    for (const Case& c : cases) {
        auto barcode = Code128(0);
        barcode->text = c.text;
        auto qr = QRCode(0);
        qr->text = c.text;
        const ppltest::PplbJob job = ppltest::ReadPplb(Encode([&](PPLBEncoder& e) {
            e.EncodeBarcode(*barcode);
            e.EncodeBarcode2D(*qr);
        }));
        // D8, GK*, the two elements, P1: nothing more, nothing less.
        ASSERT_EQ(job.commands.size(), 5u);
        EXPECT_EQ(job.commands.back().name, "P");
        EXPECT_EQ(job.commands.back().fields, std::vector<std::string>{"1"});
        if (c.native) {
            EXPECT_EQ(job.commands[2].name, "B");
            EXPECT_EQ(job.commands[2].fields.size(), 9u);
            EXPECT_TRUE(job.commands[2].quoted.back());
            EXPECT_EQ(job.commands[2].fields.back(), WideToUtf8(c.text));
            EXPECT_EQ(job.commands[3].name, "b");
            EXPECT_EQ(job.commands[3].fields.back(), WideToUtf8(c.text));
            EXPECT_TRUE(job.downloads.empty());
        } else {
            EXPECT_EQ(job.commands[2].name, "GG");
            EXPECT_EQ(job.commands[3].name, "GG");
            EXPECT_EQ(job.downloads.size(), 2u);
        }
    }
}

TEST(PPLBEncoder, FirstImageIsStoredAsIMG1BeforeTheCommands) {
    KEllipse ellipse;
    printtest::Build(ellipse, {.x = 5, .y = 7, .width = 40, .height = 20, .thickness = 2});
    const std::string bytes = Encode([&](PPLBEncoder& e) {
        e.EncodeEllipse(ellipse);
        e.EncodeEllipse(ellipse);
    });
    const size_t gm = bytes.find("GK*\r\nGM\"IMG1\"");
    ASSERT_NE(gm, std::string::npos);
    const size_t lf = bytes.find('\n', gm + 5);
    const size_t size = std::stoul(bytes.substr(gm + 13, lf - gm - 13));
    EXPECT_NE(bytes[lf - 1], '\r'); // a single LF ends the header
    EXPECT_EQ(uint8_t(bytes[lf + 1]), 0x0A); // the PCX manufacturer byte
    EXPECT_EQ(bytes.compare(lf + 1 + size, 8, "GM\"IMG2\""), 0);
    EXPECT_NE(bytes.find("GG5,7,\"IMG1\"\r\nGG5,7,\"IMG2\"\r\nP1\r\n"), std::string::npos);
    const ppltest::PcxImage image = ppltest::DecodePcx(bytes.substr(lf + 1, size));
    EXPECT_EQ(image.encodedSize, size);
    EXPECT_EQ(image.width, 40);
    EXPECT_EQ(image.height, 20);
}

TEST(PPLBEncoder, BeginStartsAFreshRun) {
    KEllipse ellipse;
    printtest::Build(ellipse, {.width = 40, .height = 20, .thickness = 2});
    PPLBEncoder encoder;
    encoder.Begin(*Paper(400, 240));
    encoder.EncodeEllipse(ellipse);
    encoder.End();
    encoder.Begin(*Paper(400, 240));
    encoder.EncodeEllipse(ellipse);
    encoder.End();
    std::vector<char> out(3, 'x');
    encoder.GetBytes(out);
    const std::string bytes(out.begin(), out.end());
    EXPECT_EQ(bytes.rfind("I8,E", 0), 0u);
    EXPECT_EQ(ppltest::ReadPplb(bytes).downloads.size(), 1u);
    EXPECT_NE(bytes.find("GG0,0,\"IMG1\"\r\nP1\r\n"), std::string::npos);
}

TEST(PPLBEncoder, TableGridIsLineCommands) {
    KTable table;
    printtest::Build(table, {.x = 100, .y = 200, .thickness = 2, .rowHeights = {30}, .columnWidths = {50, 60}});
    EXPECT_EQ(CommandText(Encode([&](PPLBEncoder& e) { e.EncodeTable(table); })),
              "LO99,199,110,2\r\nLO99,199,2,30\r\n"
              "LO99,229,52,2\r\nLO149,199,2,32\r\n"
              "LO149,229,62,2\r\nLO209,199,2,32\r\n");
}

} // namespace
} // namespace korvex
