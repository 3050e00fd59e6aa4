/*
 * Checks the PPLA bytes by running elements through a fresh encoder on one sheet, with Encode
 * calling Begin, the element calls, End and GetBytes in that order. Most sheets are 254 dpi, where
 * a dot and 0.1 mm coincide, so expected rows and columns read straight from element positions;
 * the 203 dpi cases check that images keep one pixel per dot while their placement is converted.
 * Records cuts the element records out of a whole job, and the ppltest readers split it into
 * set-up commands, format lines and PCX downloads.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "core/print/encoders/PPLAEncoder.h"
#include "core/print/encoders/PplTestReader.h"
#include "core/print/model/KPaper.h"
#include "core/print/model/KTable.h"
#include "core/print/testing/PrintElements.h"
#include "platform/graphics/Bitmap.h"

namespace korvex {
namespace {

// At 254 dpi a dot is 0.1 mm, so positions read the same in both units. Elements cannot
// be copied, so the fixtures hand them out by pointer.
std::unique_ptr<KPaper> Paper(int width, int height, int dpi = 254) {
    auto paper = std::make_unique<KPaper>();
    paper->labelWidthTenths = width;
    paper->labelHeightTenths = height;
    // Dots come from tenths by integer division, so at 203 dpi a 500-wide label is 399 dots.
    paper->labelWidthDots = width * dpi / 254;
    paper->labelHeightDots = height * dpi / 254;
    paper->rows = 1;
    paper->columns = 1;
    paper->dpi = dpi;
    return paper;
}

template <typename Feed>
std::string Encode(Feed feed, const KPaper& paper = *Paper(500, 300)) {
    PPLAEncoder encoder;
    encoder.Begin(paper);
    feed(encoder);
    encoder.End();
    std::vector<char> out;
    encoder.GetBytes(out);
    return std::string(out.begin(), out.end());
}

// The element records of a job: the format lines between D11 and ^01.
std::string Records(const std::string& bytes) {
    // Both markers come from End: "D11" closes the settings and "^01", "Q0001", "E" close the
    // records, so what lies between is only what the element calls appended.
    const size_t start = bytes.find("D11\r\n") + 5;
    const size_t end = bytes.rfind("^01\r\nQ0001\r\nE\r\n");
    return bytes.substr(start, end - start);
}

// Code 128 of "AB12", 2-dot modules.
std::unique_ptr<KBarcode> Code128(int angle) {
    return printtest::Barcode(
        {.x = 115, .y = 100, .width = 200, .height = 50, .barHeight = 100, .angle = angle, .ratio = 2.0f});
}

// QR Code of "ABC", 4-dot modules.
std::unique_ptr<KBarcode2D> QRCode(int angle) {
    return printtest::Barcode2D({.x = 15, .y = 100, .size = 50, .angle = angle});
}

TEST(PPLAEncoder, EmptyLabelGivesTheSetUpAndClosingCommands) {
    // Seven set-up commands, then SOH "D", STX "L" and the label block, which with nothing encoded
    // holds only the settings and the closing lines.
    EXPECT_EQ(Encode([](PPLAEncoder&) {}),
              "\x02m\r\n\x02KI70\r\n\x02V0\r\n\x02M0300\r\n\x02KW0500\r\n\x02xAG*\r\n\x02qB\r\n"
              "\x01" "D\r\n\x02L\r\nH08\r\nD11\r\n^01\r\nQ0001\r\nE\r\n");
    // A zero height drops only "M" and a zero width drops only "KW"; the other commands keep their
    // order.
    const ppltest::PplaJob noHeight = ppltest::ReadPpla(Encode([](PPLAEncoder&) {}, *Paper(500, 0)));
    EXPECT_EQ(noHeight.setup, (std::vector<std::string>{"m", "KI70", "V0", "KW0500", "xAG*", "qB"}));
    const ppltest::PplaJob noWidth = ppltest::ReadPpla(Encode([](PPLAEncoder&) {}, *Paper(0, 300)));
    EXPECT_EQ(noWidth.setup, (std::vector<std::string>{"m", "KI70", "V0", "M0300", "xAG*", "qB"}));
}

TEST(PPLAEncoder, SheetSizeCoversEveryCellAndMargin) {
    auto paper = Paper(500, 300);
    paper->columns = 2;
    paper->rows = 2;
    paper->columnGapTenths = 20;
    paper->rowGapTenths = 30;
    paper->marginLeftTenths = 10;
    paper->marginRightTenths = 10;
    paper->marginTopTenths = 5;
    paper->marginBottomTenths = 15;
    const ppltest::PplaJob job = ppltest::ReadPpla(Encode([](PPLAEncoder&) {}, *paper));
    // Indexes 3 and 4 are "M" and "KW", after "m", "KI70" and "V0"; two rows have one gap between
    // them.
    EXPECT_EQ(job.setup.at(3), "M0650"); // 5 + 2 x 300 + 30 + 15
    EXPECT_EQ(job.setup.at(4), "KW1040"); // 10 + 2 x 500 + 20 + 10
}

TEST(PPLAEncoder, SheetSizesBeyondTheIntRangeSaturate) {
    auto paper = Paper(500, 300);
    paper->columns = 2;
    paper->rows = 3;
    paper->labelWidthTenths = INT_MAX;
    paper->labelHeightTenths = INT_MAX / 2;
    const ppltest::PplaJob job = ppltest::ReadPpla(Encode([](PPLAEncoder&) {}, *paper));
    // 2 × INT_MAX and 3 × (INT_MAX / 2) both overflow int; the sheet size clamps to INT_MAX and
    // the four-digit field widens to all ten digits.
    EXPECT_EQ(job.setup.at(3), "M2147483647");
    EXPECT_EQ(job.setup.at(4), "KW2147483647");
}

TEST(PPLAEncoder, StraightLinesAreLineRecordsCentredOnTheLine) {
    struct Case {
        int x1, y1, x2, y2, thickness;
        const char* records;
    };
    // Each bar is centred on its line: thickness 3 at y 50 spans 49 to 52, giving row 248, column
    // 20 and an 80 × 3 bar; thickness 2 at x 30 spans 29 to 31, and the lower end at 90 gives row
    // 210 with a 2 × 50 bar.
    const Case cases[] = {
        {20, 50, 100, 50, 3, "A2\r\n1X1100002480020l00800003\r\nA1\r\n"},
        {30, 40, 30, 90, 2, "A2\r\n1X1100002100029l00020050\r\nA1\r\n"},
    };
    for (const Case& c : cases) {
        KLine line;
        printtest::Build(line, {.x1 = c.x1, .y1 = c.y1, .x2 = c.x2, .y2 = c.y2, .thickness = c.thickness});
        EXPECT_EQ(Records(Encode([&](PPLAEncoder& e) { e.EncodeLine(line); })), c.records);
    }
}

TEST(PPLAEncoder, SlantedLineIsAnImageOfItsDotSize) {
    // 203 dpi: 100 x 50 dots are 125 x 62.5 in 0.1 mm, but the image keeps one pixel a dot.
    KLine line;
    printtest::Build(line, {.x1 = 40, .y1 = 120, .x2 = 140, .y2 = 70, .thickness = 3});
    const ppltest::PplaJob job =
        ppltest::ReadPpla(Encode([&](PPLAEncoder& e) { e.EncodeLine(line); }, *Paper(500, 300, 203)));
    ASSERT_EQ(job.downloads.size(), 1u);
    const ppltest::PcxImage image = ppltest::DecodePcx(job.downloads[0].pcx);
    EXPECT_EQ(image.width, 100);
    EXPECT_EQ(image.height, 50);
    const auto place = ppltest::PplaImageRecord(job.format.at(2));
    ASSERT_TRUE(place);
    EXPECT_EQ(place->column, 50);       // 40 dots
    EXPECT_EQ(place->row, 300 - 150);   // lower edge at 120 dots = 150 (0.1 mm)
    EXPECT_EQ(place->name, "IMG1");
}

TEST(PPLAEncoder, PlainRectangleIsABoxRecordAroundTheCentredOutline) {
    const printtest::FigureSpec plain{.x = 10, .y = 20, .width = 100, .height = 50, .thickness = 3};
    KBox box;
    printtest::Build(box, plain);
    // The outline grows by the thickness about the box edge: 103 × 53 at (9, 19), lower edge 72,
    // row 228, with the thickness in both last fields.
    EXPECT_EQ(Records(Encode([&](PPLAEncoder& e) { e.EncodeBox(box); })),
              "1X1100002280009b0103005300030003\r\nA1\r\n");
    // A rounded corner, a fill or a non-solid line style each rule out the box record; the image
    // keeps the box's own 100 × 50 size rather than the grown outline, and with a fill every pixel
    // prints.
    for (int variant = 0; variant < 3; ++variant) {
        KBox other;
        printtest::Build(other, plain);
        if (variant == 0) other.cornerRadiusTenths = other.cornerRadiusDots = 5;
        if (variant == 1) other.fillColour = 0x0000FF;
        if (variant == 2) other.lineStyle = 3;
        const ppltest::PplaJob job = ppltest::ReadPpla(Encode([&](PPLAEncoder& e) { e.EncodeBox(other); }));
        ASSERT_EQ(job.downloads.size(), 1u) << variant;
        const ppltest::PcxImage image = ppltest::DecodePcx(job.downloads[0].pcx);
        EXPECT_EQ(image.width, 100);
        EXPECT_EQ(image.height, 50);
        if (variant == 1) {
            EXPECT_EQ(ppltest::CountDark(image), 100 * 50);
        }
    }
}

TEST(PPLAEncoder, BarcodeRecordsTurnAboutTheDesignersCorner) {
    struct Case {
        int angle;
        const char* record;
    };
    // Left 115, top 100, height 50 (0.1 mm), sheet height 300. At 0 degrees the reference
    // is the lower-left corner; turned, it is where the designer's turn carries that corner.
    const Case cases[] = {
        {0, "1E0210001500115AB12\r\n"},
        {90, "2E0210002000065AB12\r\n"},
        {180, "3E0210002500115AB12\r\n"},
        {270, "4E0210002000165AB12\r\n"},
        {-90, "4E0210002000165AB12\r\n"},
    };
    // -90 degrees is the same quarter turn as 270 and gives the identical record.
    for (const Case& c : cases) {
        const auto barcode = Code128(c.angle);
        EXPECT_EQ(Records(Encode([&](PPLAEncoder& e) { e.EncodeBarcode(*barcode); })), c.record) << c.angle;
    }
}

TEST(PPLAEncoder, BarWidthsAreDotsInTheOneCharacterFields) {
    struct Case {
        const wchar_t* symbology;
        int module;
        bool check, show;
        const char* start;
    };
    const Case cases[] = {
        {L"Code 128", 20, false, true, "1E0K100"},
        {L"Code 128", 1, false, false, "1e01100"},
        {L"Code 39", 2, true, true, "1H52100"},
        {L"Code 39", 2, false, false, "1a52100"},
        {L"Interleaved 2 of 5", 3, true, true, "1J83100"},
        {L"Telepen", 2, false, true, "1T02100"},
    };
    for (const Case& c : cases) {
        auto barcode = Code128(0);
        barcode->symbology = c.symbology;
        barcode->moduleWidthDots = c.module;
        barcode->checkDigit = c.check ? 1 : 0;
        barcode->showText = c.show ? 1 : 0;
        barcode->ratio = 2.5f;
        barcode->text = L"1234";
        const std::string records = Records(Encode([&](PPLAEncoder& e) { e.EncodeBarcode(*barcode); }));
        // The first seven characters are rotation, symbology letter, wide digit, narrow digit and
        // the bar height 100; for Code 128, showing the text gives 'E' where hiding it gives 'e'.
        // The rest is row 150, column 115 and the text.
        EXPECT_EQ(records.substr(0, 7), c.start);
        EXPECT_EQ(records.substr(7), "01500115" "1234\r\n");
    }
}

TEST(PPLAEncoder, BarcodesWithoutANativeRecordPrintAsTheirSymbol) {
    struct Case {
        const wchar_t* symbology;
        const wchar_t* text;
        int angle;
        int module;
    };
    // Each case misses one condition for a native record: a name spelled in lower case, three
    // symbologies with no record letter, an angle that is not a quarter turn, and a 25-dot module
    // beyond the largest bar digit of 24.
    const Case cases[] = {
        {L"code 128", L"AB12", 0, 2},       {L"Code 11", L"0123-4", 0, 2},
        {L"Code 39 Extended", L"ab", 0, 2}, {L"Standard 2 of 5", L"123456", 0, 2},
        {L"Code 128", L"AB12", 45, 2},      {L"Code 128", L"AB12", 0, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " module " << c.module);
        auto barcode = Code128(c.angle);
        barcode->symbology = c.symbology;
        barcode->text = c.text;
        barcode->moduleWidthDots = c.module;
        const ppltest::PplaJob job = ppltest::ReadPpla(Encode([&](PPLAEncoder& e) { e.EncodeBarcode(*barcode); }));
        ASSERT_EQ(job.downloads.size(), 1u);
        EXPECT_GT(ppltest::CountDark(ppltest::DecodePcx(job.downloads[0].pcx)), 0);
        ASSERT_EQ(job.format.size(), 6u); // H08, D11, the image record, ^01, Q0001, E
        EXPECT_TRUE(ppltest::PplaImageRecord(job.format[2]));
    }
}

TEST(PPLAEncoder, QRCodeModuleIsDotsAndTurnsLikeBarcodes) {
    // The record splits as rotation "1", "W1d", the module digit twice "44", the module "004", row
    // 300 - 150 = 150, column 15 and the data.
    EXPECT_EQ(Records(Encode([](PPLAEncoder& e) { e.EncodeBarcode2D(*QRCode(0)); })),
              "1W1d440040150" "0015ABC\r\n");
    auto large = QRCode(0);
    large->moduleWidthDots = 12;
    EXPECT_EQ(Records(Encode([&](PPLAEncoder& e) { e.EncodeBarcode2D(*large); })), "1W1dCC0120150" "0015ABC\r\n");
    // Turned 90 degrees with left 115, the reference moves to column 115 - 50 = 65 and row 300 -
    // 100 = 200, just as for the barcodes.
    auto turned = QRCode(90);
    turned->xDots = 115;
    EXPECT_EQ(Records(Encode([&](PPLAEncoder& e) { e.EncodeBarcode2D(*turned); })), "2W1d440040200" "0065ABC\r\n");

    // A 60-dot module beyond the largest digit, a 30-degree angle, another 2-D symbology and a
    // forced graphic each give one image instead of a record.
    for (auto* change : {+[](KBarcode2D& q) { q.moduleWidthDots = 60; }, +[](KBarcode2D& q) { q.angle = 30; },
                         +[](KBarcode2D& q) { q.symbology = L"PDF 417"; }, +[](KBarcode2D& q) { q.printAsGraphic = 1; }}) {
        auto qr = QRCode(0);
        change(*qr);
        const ppltest::PplaJob job = ppltest::ReadPpla(Encode([&](PPLAEncoder& e) { e.EncodeBarcode2D(*qr); }));
        EXPECT_EQ(job.downloads.size(), 1u);
    }
    // An unrecognised 2-D symbology gives neither a record nor an image.
    auto unknown = QRCode(0);
    unknown->symbology = L"datamatrix";
    EXPECT_EQ(Records(Encode([&](PPLAEncoder& e) { e.EncodeBarcode2D(*unknown); })), "");
}

TEST(PPLAEncoder, FieldDataNeverEndsARecord) {
    // Each text holds a control character (CR and LF, STX, SOH or a tab), so both symbols become
    // images and the job keeps exactly seven format lines: H08, D11, two image records, ^01, Q0001
    // and E.
    for (const wchar_t* text : {L"AB\r\nE\r\n", L"12\x02L", L"A\x01#", L"x\ty"}) {
        auto barcode = Code128(0);
        barcode->text = text;
        auto qr = QRCode(0);
        qr->text = text;
        const ppltest::PplaJob job = ppltest::ReadPpla(Encode([&](PPLAEncoder& e) {
            e.EncodeBarcode(*barcode);
            e.EncodeBarcode2D(*qr);
        }));
        EXPECT_EQ(job.downloads.size(), 2u);
        ASSERT_EQ(job.format.size(), 7u);
        EXPECT_TRUE(ppltest::PplaImageRecord(job.format[2]));
        EXPECT_TRUE(ppltest::PplaImageRecord(job.format[3]));
        EXPECT_EQ(job.format.back(), "E");
    }
    // Printable command characters are ordinary data.
    auto barcode = Code128(0);
    barcode->text = L"^01E~Q";
    EXPECT_EQ(Records(Encode([&](PPLAEncoder& e) { e.EncodeBarcode(*barcode); })), "1E0210001500115^01E~Q\r\n");
}

TEST(PPLAEncoder, FirstImageIsDownloadedAsIMG1AndPlacedByItsLowerEdge) {
    KEllipse ellipse;
    printtest::Build(ellipse, {.x = 5, .y = 7, .width = 40, .height = 20, .thickness = 2});
    const std::string bytes = Encode([&](PPLAEncoder& e) { e.EncodeEllipse(ellipse); });
    // The download follows the last set-up command directly: STX "IAPIMG1" and a bare CR, so 5 + 9
    // = 14 bytes from the match to the PCX.
    const size_t download = bytes.find("\x02qB\r\n\x02IAPIMG1\r");
    ASSERT_NE(download, std::string::npos);
    const size_t pcxStart = download + 14;
    EXPECT_EQ(uint8_t(bytes[pcxStart]), 0x0A); // the PCX manufacturer byte, right after the CR
    const ppltest::PcxImage image = ppltest::DecodePcx(bytes.substr(pcxStart));
    EXPECT_EQ(image.width, 40);
    EXPECT_EQ(image.height, 20);
    // No line end follows the image: SOH "D" starts right where the PCX data ends.
    EXPECT_EQ(bytes.compare(pcxStart + image.encodedSize, 4, "\x01" "D\r\n"), 0);
    // Placed by its lower edge, 7 + 20 = 27 dots down: row 273, column 5.
    EXPECT_EQ(Records(bytes), "1Y1100002730005IMG1\r\n");
}

TEST(PPLAEncoder, BeginStartsAFreshRun) {
    KEllipse ellipse;
    printtest::Build(ellipse, {.width = 40, .height = 20, .thickness = 2});
    PPLAEncoder encoder;
    encoder.Begin(*Paper(500, 300));
    encoder.EncodeEllipse(ellipse);
    encoder.End();
    encoder.Begin(*Paper(500, 300));
    encoder.EncodeEllipse(ellipse);
    encoder.End();
    // The output starts with three bytes so the test can show GetBytes replaces its contents
    // rather than appending.
    std::vector<char> out(3, 'x');
    encoder.GetBytes(out);
    const std::string bytes(out.begin(), out.end());
    EXPECT_EQ(bytes.rfind("\x02m\r\n", 0), 0u);
    const ppltest::PplaJob job = ppltest::ReadPpla(bytes);
    // Only the second run remains: one download, again IMG1, with the ellipse at (0, 0) placed by
    // its lower edge at row 300 - 20 = 280.
    ASSERT_EQ(job.downloads.size(), 1u);
    EXPECT_EQ(job.downloads[0].name, "IMG1");
    EXPECT_EQ(Records(bytes), "1Y1100002800000IMG1\r\n");
}

TEST(PPLAEncoder, ImagesArePrinterDotsPlacedIn01mm) {
    // 203 dpi: a 10 x 5 mm picture is 80 x 40 dots, not 100 x 50 pixels.
    gfx::Bitmap source(4, 2, gfx::PixelFormat24bppRGB);
    // Columns 0 and 1 are black, 2 and 3 white.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) source.SetPixel(x, y, gfx::Color(x < 2 ? gfx::Color::Black : gfx::Color::White));
    }
    std::vector<uint8_t> png;
    ASSERT_EQ(source.SavePng(png), gfx::Ok);
    KImage picture;
    // Placement comes from the dot fields through Tenths: 80 dots at 203 dpi are 100.1, so column
    // 100, and the lower edge at 80 dots gives row 300 - 100 = 200.
    picture.xDots = 80, picture.yDots = 40, picture.widthDots = 80, picture.heightDots = 40;
    picture.xTenths = 100, picture.yTenths = 50, picture.widthTenths = 100, picture.heightTenths = 50;
    picture.storedPicture = png;
    picture.UseStoredPicture();
    const ppltest::PplaJob job =
        ppltest::ReadPpla(Encode([&](PPLAEncoder& e) { e.EncodeImage(picture); }, *Paper(500, 300, 203)));
    ASSERT_EQ(job.downloads.size(), 1u);
    const ppltest::PcxImage image = ppltest::DecodePcx(job.downloads[0].pcx);
    ASSERT_EQ(image.width, 80);
    ASSERT_EQ(image.height, 40);
    // Row 20 is black for its first 38 columns and white for its last 38; the four columns around
    // the halfway mark are not checked.
    EXPECT_EQ(image.rows[20].substr(0, 38), std::string(38, '#'));
    EXPECT_EQ(image.rows[20].substr(42), std::string(38, '.'));
    const auto place = ppltest::PplaImageRecord(job.format.at(2));
    ASSERT_TRUE(place);
    EXPECT_EQ(place->column, 100);
    EXPECT_EQ(place->row, 300 - 100);
}

TEST(PPLAEncoder, UnrotatedDiamondIsAnImageOfItsSize) {
    KDiamond diamond;
    printtest::Build(diamond, {.width = 80, .height = 40, .thickness = 2});
    const ppltest::PplaJob job = ppltest::ReadPpla(Encode([&](PPLAEncoder& e) { e.EncodeDiamond(diamond); }));
    ASSERT_EQ(job.downloads.size(), 1u);
    const ppltest::PcxImage image = ppltest::DecodePcx(job.downloads[0].pcx);
    EXPECT_EQ(image.width, 80);
    EXPECT_EQ(image.height, 40);
    // The top-left pixel lies outside the diamond and stays blank, while its left tip at
    // mid-height prints.
    EXPECT_EQ(image.rows[0][0], '.');
    EXPECT_EQ(image.rows[20][1], '#');
}

TEST(PPLAEncoder, TableGridIsLineRecords) {
    KTable table;
    printtest::Build(table, {.x = 100, .y = 100, .thickness = 2, .rowHeights = {30}, .columnWidths = {50}});
    // Each bar is centred on its grid line and reaches half the thickness past it, so the 50 × 30
    // cell at (100, 100) gives 52-long and 32-long bars from column 99, and the lower edge at 130
    // spans 129 to 131, row 169.
    EXPECT_EQ(Records(Encode([&](PPLAEncoder& e) { e.EncodeTable(table); })),
              "A2\r\n1X1100001690099l00520002\r\nA1\r\n"   // the table's lower edge
              "A2\r\n1X1100001690099l00020032\r\nA1\r\n"   // left edge
              "A2\r\n1X1100001990099l00520002\r\nA1\r\n"   // the cell's upper edge
              "A2\r\n1X1100001690149l00020032\r\nA1\r\n"); // and its right edge
}

} // namespace
} // namespace korvex
