/*
 * Checks the ZPL II text the encoder produces: byte for byte where the command is fixed, and by
 * decoding the downloaded graphic where it is not. Each test calls Begin on a paper, feeds
 * elements through the Encode methods and reads the buffer back with GetBytes. Commands and
 * CommandsOn cut away everything up to and including the set-up block, so only the element's own
 * commands remain. ReadDownload parses one "~DGR" graphic line back into dot rows, so shapes,
 * sizes, padding and recall positions can be checked. The edge tests compare a graphic cut by the
 * sheet with the same figure drawn whole on a larger sheet.
 */
#include "core/print/encoders/ZPLEncoder.h"

#include <gtest/gtest.h>

#include <climits>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/print/model/KBarcode.h"
#include "core/print/model/KBarcode2D.h"
#include "core/print/model/KFigure.h"
#include "core/print/model/KImage.h"
#include "core/print/model/KLabel.h"
#include "core/print/model/KLine.h"
#include "core/print/model/KPaper.h"
#include "core/print/model/KPath.h"
#include "core/print/model/KTable.h"
#include "core/print/raster/testing/ImageOracles.h"
#include "core/print/testing/PrintElements.h"

using namespace korvex;

namespace {

// The exact bytes the encoder writes first, compared as they stand.
const std::string kStart = "\xEF\xBB\xBF\x10";
// The fixed set-up that Begin sends before the sheet-size commands; those vary with the paper, so
// each test adds them itself.
const std::string kSetUpHead =
    "CT~~CD,~CC^~CT~\r\n"
    "^XA~TA000~JSN^LT0^MNW^MTD^PON^PMN^LH0,0^JMA^PR2,2~SD15^JUS^LRN^CI0^XZ\r\n"
    "^XA\r\n"
    "^MMT\r\n";
// Written by End: one copy, then the format's close. Commands never calls End, so this never
// appears in its result.
const std::string kEnd = "^PQ1,0,1,Y^XZ\r\n";

const KPaper& SmallPaper() {
    // Built once on the first call and kept for the whole run. Only width and height are set, so
    // margins, gaps and counts keep KPaper's defaults.
    static const std::unique_ptr<KPaper> paper = [] {
        auto p = std::make_unique<KPaper>();
        p->labelWidthDots = 400;
        p->labelHeightDots = 300;
        return p;
    }();
    return *paper;
}

// The element commands between the set-up block and the end of the sheet.
template <typename Encode>
std::string Commands(Encode encode) {
    ZPLEncoder encoder;
    encoder.Begin(SmallPaper());
    // The buffer right after Begin is taken as the prefix and dropped. This relies on GetBytes
    // copying the buffer without draining it, as BeginStartsAnEmptyBufferAndGetBytesKeepsIt
    // checks.
    std::vector<char> before;
    encoder.GetBytes(before);
    encode(encoder);
    std::vector<char> after;
    encoder.GetBytes(after);
    // Everything after the prefix. End is not called, so the sheet's closing line is not included.
    return std::string(after.begin() + std::ptrdiff_t(before.size()), after.end());
}

std::unique_ptr<KLine> Line(int x1, int y1, int x2, int y2, int thickness, int style = 0) {
    return printtest::Line({.x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .thickness = thickness, .style = style});
}

// 2-dot modules, bars 100 dots high, the text shown.
std::unique_ptr<KBarcode> Barcode(const wchar_t* symbology, const wchar_t* text, int angle = 0) {
    // A box of 150 x 120 at (16, 24); the native commands below all start with ^FO16,24 and ^BY2
    // from these values.
    return printtest::Barcode({.symbology = symbology, .text = text, .x = 16, .y = 24, .width = 150, .height = 120,
                               .barHeight = 100, .angle = angle});
}

// 4-dot modules.
std::unique_ptr<KBarcode2D> QrCode(const wchar_t* text, int level = 1) {
    // The element's top is y 60, yet the expected ^BQ output puts the field origin 10 dots higher,
    // at y 50.
    return printtest::Barcode2D({.text = text, .x = 40, .y = 60, .size = 84, .level = level});
}

// One decoded graphic: total is the byte count the download states, bytesPerRow is the stated row
// length, and recall is the rest of the line from ^FO on.
struct Download {
    int total = 0;
    int bytesPerRow = 0;
    std::string recall;
    std::vector<std::string> rows; // '#' for a printed dot
};

// Splits one graphic command line: "~DGR:TEMP.GRF,total,row,data" then the recall.
Download ReadDownload(const std::string& line) {
    Download d;
    EXPECT_EQ(line.rfind("~DGR:TEMP.GRF,", 0), 0u) << line.substr(0, 40);
    // The first comma follows the graphic name, so total lies between the first and second commas
    // and the row length between the second and third. The hex data runs from the third comma up
    // to the recall's ^FO.
    const size_t first = line.find(',');
    const size_t second = line.find(',', first + 1);
    const size_t third = line.find(',', second + 1);
    const size_t recallAt = line.find("^FO", third);
    d.total = std::stoi(line.substr(first + 1, second - first - 1));
    d.bytesPerRow = std::stoi(line.substr(second + 1, third - second - 1));
    // The row length is passed because the helper needs it to expand the hex data into whole rows.
    const auto bytes = rastertest::DecompressZplHex(line.substr(third + 1, recallAt - third - 1), d.bytesPerRow);
    // The decoded bytes must match the count the download declares.
    EXPECT_EQ(int(bytes.size()), d.total);
    // Each byte holds eight dots, most significant bit leftmost. A row is bytesPerRow x 8 dots
    // wide, including the padding past the figure's width.
    for (size_t y = 0; y * size_t(d.bytesPerRow) < bytes.size(); ++y) {
        std::string row;
        for (int x = 0; x < d.bytesPerRow * 8; ++x)
            row += (bytes[y * size_t(d.bytesPerRow) + size_t(x / 8)] & (0x80 >> (x % 8))) ? '#' : '.';
        d.rows.push_back(row);
    }
    // recall keeps its trailing CR LF, so every expected recall ends with "\r\n".
    d.recall = line.substr(recallAt);
    return d;
}

} // namespace

// Sheet width is the left and right margins plus the labels across and the gaps between them;
// length works the same way with rows. For 2 x 3: 8 + 50 + 4 + 50 + 8 = 120 and 8 + 30 + 6 + 30 +
// 6 + 30 + 8 = 118, written as ^LL0118 with four digits. Zero columns and rows are laid out as
// one: 8 + 50 + 8 = 66 and 8 + 30 + 8 = 46.
TEST(ZPLEncoder, SheetSizeCoversEveryCell) {
    struct Case {
        int columns, rows;
        std::string width, length;
    };
    const Case cases[] = {
        {2, 3, "^PW120\r\n", "^LL0118\r\n"},
        {0, 0, "^PW66\r\n", "^LL0046\r\n"},
        {1, 1, "^PW66\r\n", "^LL0046\r\n"},
    };
    for (const Case& c : cases) {
        KPaper paper;
        paper.marginLeftDots = paper.marginTopDots = paper.marginRightDots = paper.marginBottomDots = 8;
        paper.labelWidthDots = 50;
        paper.labelHeightDots = 30;
        paper.columnGapDots = 4;
        paper.rowGapDots = 6;
        paper.columns = c.columns;
        paper.rows = c.rows;
        ZPLEncoder encoder;
        encoder.Begin(paper);
        encoder.End();
        std::vector<char> bytes;
        encoder.GetBytes(bytes);
        // End's output follows ^LS0 directly, because no element was encoded.
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), kStart + kSetUpHead + c.width + c.length + "^LS0\r\n" + kEnd)
            << c.columns << " x " << c.rows;
    }
}

// Two INT_MAX-wide columns, and an INT_MAX top margin added to the height, both exceed int. Each
// sum stops at INT_MAX instead of wrapping.
TEST(ZPLEncoder, SheetSizesBeyondTheIntRangeSaturate) {
    KPaper paper;
    paper.columns = 2;
    paper.labelWidthDots = INT_MAX;
    paper.labelHeightDots = 30;
    paper.marginTopDots = INT_MAX;
    ZPLEncoder encoder;
    encoder.Begin(paper);
    std::vector<char> bytes;
    encoder.GetBytes(bytes);
    EXPECT_TRUE(std::string(bytes.begin(), bytes.end()).ends_with("^PW2147483647\r\n^LL2147483647\r\n^LS0\r\n"));
}

TEST(ZPLEncoder, BeginStartsAnEmptyBufferAndGetBytesKeepsIt) {
    ZPLEncoder encoder;
    encoder.Begin(SmallPaper());
    encoder.EncodeLine(*Line(0, 10, 100, 10, 2));
    // A second Begin throws away the line encoded after the first, leaving only the set-up block.
    encoder.Begin(SmallPaper());
    std::vector<char> out = {'x', 'y'};
    // The earlier 'x' and 'y' in out are replaced, not appended to.
    encoder.GetBytes(out);
    const std::string setUp = kStart + kSetUpHead + "^PW400\r\n^LL0300\r\n^LS0\r\n";
    EXPECT_EQ(std::string(out.begin(), out.end()), setUp);
    // A second read gives the same bytes, so reading does not empty the buffer.
    encoder.GetBytes(out);
    EXPECT_EQ(std::string(out.begin(), out.end()), setUp);
}

// A horizontal or vertical line becomes one ^GB box, whatever its direction. For (100, 50) to (20,
// 50) with thickness 3, the box starts at the smaller x, 20, runs 80 dots, and has its top at 50 -
// 3 / 2 = 49 in integer division. The vertical 4-dot line moves left by 2, to x 28. A line of zero
// length sends nothing.
TEST(ZPLEncoder, StraightLinesAreSolidBoxesCentredOnTheLine) {
    struct Case {
        int x1, y1, x2, y2, thickness, style;
        std::string expected;
    };
    const Case cases[] = {
        {100, 50, 20, 50, 3, 0, "^FO20,49^GB80,0,3^FS\r\n"},
        {100, 50, 20, 50, 3, 2, "^FO20,49^GB80,0,3^FS\r\n"}, // dashed: the native command is solid
        {30, 90, 30, 40, 4, 0, "^FO28,40^GB0,50,4^FS\r\n"},
        {30, 40, 30, 40, 3, 0, ""},
    };
    for (const Case& c : cases) {
        const auto line = Line(c.x1, c.y1, c.x2, c.y2, c.thickness, c.style);
        EXPECT_EQ(Commands([&](ZPLEncoder& e) { e.EncodeLine(*line); }), c.expected);
    }
}

// A line that is neither horizontal nor vertical is drawn as a graphic. Its recall sits at the
// smaller x and smaller y of its ends, (20, 10), and it spans the 40 dots between the y values.
TEST(ZPLEncoder, SlantedLineIsAGraphicAtItsTopLeftCorner) {
    const std::string out = Commands([](ZPLEncoder& e) { e.EncodeLine(*Line(60, 50, 20, 10, 3)); });
    const Download d = ReadDownload(out);
    // Figure recalls carry ^BY1,,10 before ^XG; the text recall in
    // TextAndPicturesAreRecalledGraphics does not.
    EXPECT_EQ(d.recall, "^FO20,10^BY1,,10^XGR:TEMP.GRF,1,1^FS\r\n");
    ASSERT_EQ(d.rows.size(), 40u);
    // A falling diagonal: dark at the top-left and the bottom-right, blank in the other corners.
    EXPECT_EQ(d.rows[2][2], '#');
    EXPECT_EQ(d.rows[37][37], '#');
    EXPECT_EQ(d.rows[1][38], '.');
    EXPECT_EQ(d.rows[38][1], '.');
}

// A native box grows by the thickness and moves back by half of it: x 10 with thickness 3 gives
// ^FO9, width 100 + 3 = 103 and height 50 + 3 = 53. A radius of 100 would give 100 / 26 x 8 = 30,
// but the degree stops at 8. Angle 360 counts as unrotated. A fill other than -1, a line style
// other than 0, or an angle of 30 sends a graphic instead.
TEST(ZPLEncoder, PlainRectanglesAndEllipsesAreNative) {
    struct Case {
        int radius, fill, style, angle;
        std::string expected; // empty: goes out as a graphic
    };
    const Case boxes[] = {
        {0, -1, 0, 0, "^FO9,9^GB103,53,3,,0^FS\r\n"},
        // The radius in dots becomes ^GB's rounding degree: 10 / (53 / 2) x 8 = 3.
        {10, -1, 0, 0, "^FO9,9^GB103,53,3,,3^FS\r\n"},
        {100, -1, 0, 0, "^FO9,9^GB103,53,3,,8^FS\r\n"},
        {0, -1, 0, 360, "^FO9,9^GB103,53,3,,0^FS\r\n"},
        {0, 0, 0, 0, ""},
        {0, 0xFFFFFF, 0, 0, ""},
        {0, -1, 1, 0, ""},
        {0, -1, 0, 30, ""},
    };
    for (const Case& c : boxes) {
        KBox box;
        printtest::Build(box, {.x = 10, .y = 10, .width = 100, .height = 50, .thickness = 3, .fill = c.fill,
                               .style = c.style, .angle = c.angle, .cornerRadius = c.radius});
        const std::string out = Commands([&](ZPLEncoder& e) { e.EncodeBox(box); });
        // Only the start of the output is checked here; the graphic's content is covered by other
        // tests.
        if (c.expected.empty()) EXPECT_EQ(out.rfind("~DGR:TEMP.GRF,", 0), 0u) << out.substr(0, 30);
        else EXPECT_EQ(out, c.expected);
    }
    KEllipse ellipse;
    printtest::Build(ellipse, {.x = 10, .y = 10, .width = 100, .height = 50, .thickness = 3});
    // The ellipse follows the same half-thickness rule as the box. Setting a non-zero line style
    // sends it as a graphic instead.
    EXPECT_EQ(Commands([&](ZPLEncoder& e) { e.EncodeEllipse(ellipse); }), "^FO9,9^GE103,53,3,B^FS\r\n");
    ellipse.lineStyle = 1;
    EXPECT_EQ(Commands([&](ZPLEncoder& e) { e.EncodeEllipse(ellipse); }).rfind("~DGR:TEMP.GRF,", 0), 0u);
}

// A filled 9 x 2 box: each row pads its 9 dots to 32, one whole 4-byte word, so 2 rows x 4 bytes
// make 8 in total.
TEST(ZPLEncoder, FilledRectangleGraphicIsAllPrintedDots) {
    KBox box;
    printtest::Build(box, {.x = 10, .y = 20, .width = 9, .height = 2, .thickness = 1, .fill = 0});
    const Download d = ReadDownload(Commands([&](ZPLEncoder& e) { e.EncodeBox(box); }));
    EXPECT_EQ(d.total, 8);
    EXPECT_EQ(d.bytesPerRow, 4);
    EXPECT_EQ(d.rows, (std::vector<std::string>{std::string(9, '#') + std::string(23, '.'),
                                                 std::string(9, '#') + std::string(23, '.')}));
    EXPECT_EQ(d.recall, "^FO10,20^BY1,,10^XGR:TEMP.GRF,1,1^FS\r\n");
}

// Turned 90 degrees, the 100 x 40 box is 40 wide and 100 high. The graphic therefore has 100 rows,
// and its recall moves left by the box's height: 200 - 40 = 160.
TEST(ZPLEncoder, RotatedGraphicIsPlacedByItsTurnOffset) {
    KBox box;
    printtest::Build(box, {.x = 200, .y = 50, .width = 100, .height = 40, .thickness = 2, .fill = 0, .angle = 90});
    const Download d = ReadDownload(Commands([&](ZPLEncoder& e) { e.EncodeBox(box); }));
    // Turned clockwise about its top-left corner, the 100 x 40 box covers x 160-200.
    EXPECT_EQ(d.recall, "^FO160,50^BY1,,10^XGR:TEMP.GRF,1,1^FS\r\n");
    EXPECT_EQ(d.rows.size(), 100u);
}

// Unrotated diamond and path graphics are recalled at the element's own (x, y).
TEST(ZPLEncoder, DiamondAndPathAreGraphics) {
    KDiamond diamond;
    printtest::Build(diamond, {.x = 30, .y = 40, .width = 80, .height = 40, .thickness = 2});
    const Download d = ReadDownload(Commands([&](ZPLEncoder& e) { e.EncodeDiamond(diamond); }));
    EXPECT_EQ(d.recall, "^FO30,40^BY1,,10^XGR:TEMP.GRF,1,1^FS\r\n");
    ASSERT_EQ(d.rows.size(), 40u);
    // On row 20, half the diamond's 40-dot height, the left tip sits at column 0 or 1.
    EXPECT_LE(d.rows[20].substr(0, 80).find('#'), 1u) << "left tip on the middle row";
    EXPECT_EQ(d.rows[20][40], '.') << "an unfilled diamond is open in the middle";

    KPath path;
    printtest::Place(path, 5, 6, 20, 20);
    // Four points, the last with type 0x81. They span 0 to 10, while row 10 of the 20 x 20 graphic
    // is checked as dark across all 20 columns.
    path.points = {{0, {}, 0, 0}, {1, {}, 10, 0}, {1, {}, 10, 10}, {0x81, {}, 0, 10}};
    const Download p = ReadDownload(Commands([&](ZPLEncoder& e) { e.EncodePath(path); }));
    EXPECT_EQ(p.recall, "^FO5,6^BY1,,10^XGR:TEMP.GRF,1,1^FS\r\n");
    EXPECT_EQ(p.rows[10].substr(0, 20), std::string(20, '#'));

    // A path whose points all coincide draws no dot and sends nothing, not even an empty download.
    path.points = {{0, {}, 3, 3}, {1, {}, 3, 3}};
    EXPECT_EQ(Commands([&](ZPLEncoder& e) { e.EncodePath(path); }), "");
}

// The table's top and left edges come first, at the table's size without the thickness: 90 = 40 +
// 50 across and 30 = 10 + 20 down, starting at 20 - 2 / 2 = 19 and 30 - 1 = 29. Then each cell,
// row by row, sends its bottom border and then its right one, each lengthened by the thickness so
// the corners meet. The spanning top cell's bottom is 90 + 2 = 92 long, and its right side is 10 +
// 2 = 12 long at x 20 + 90 - 1 = 109. The merged cell sends nothing.
TEST(ZPLEncoder, TableGridIsCentredOnTheTableLines) {
    KTable table;
    printtest::Build(table, {.x = 20, .y = 30, .thickness = 2, .rowHeights = {10, 20}, .columnWidths = {40, 50}});
    table.cells[0][0].colSpan = 2; // the first row is one cell across both columns
    table.cells[0][1].merged = 1;
    EXPECT_EQ(Commands([&](ZPLEncoder& e) { e.EncodeTable(table); }),
              "^FO19,29^GB90,0,2^FS\r\n"
              "^FO19,29^GB0,30,2^FS\r\n"
              "^FO19,39^GB92,0,2^FS\r\n"
              "^FO109,29^GB0,12,2^FS\r\n"
              "^FO19,59^GB42,0,2^FS\r\n"
              "^FO59,39^GB0,22,2^FS\r\n"
              "^FO59,59^GB52,0,2^FS\r\n"
              "^FO109,39^GB0,22,2^FS\r\n");
}

// Spans of 1000 in a one-cell table are cut to that one cell: the bottom is 20 + 1 = 21 long and
// the right side 10 + 1 = 11. Half of thickness 1 is 0, so nothing moves.
TEST(ZPLEncoder, TableSpansStopAtTheTableEdge) {
    KTable table;
    printtest::Build(table, {.thickness = 1, .rowHeights = {10}, .columnWidths = {20}});
    table.cells[0][0].colSpan = 1000;
    table.cells[0][0].rowSpan = 1000;
    EXPECT_EQ(Commands([&](ZPLEncoder& e) { e.EncodeTable(table); }),
              "^FO0,0^GB20,0,1^FS\r\n^FO0,0^GB0,10,1^FS\r\n^FO0,10^GB21,0,1^FS\r\n^FO20,0^GB0,11,1^FS\r\n");
}

// Each listed name maps to one native command, with the barcode's module as ^BY. "Code 39
// Extended" shares ^B3 with "Code 39", and the Code 128 A, B and C names differ from plain "Code
// 128" only by a prefix before the data.
TEST(ZPLEncoder, EverySymbologyWithANativeCommand) {
    struct Case {
        const wchar_t* symbology;
        std::string expected;
    };
    const Case cases[] = {
        {L"Codabar", "^FO16,24^BY2^BKN,N,100,Y,,A,A^FD123^FS"},
        {L"Code 11", "^FO16,24^BY2^B1N,N,100,Y,^FD123^FS"},
        {L"Code 39", "^FO16,24^BY2^B3N,N,100,Y,^FD123^FS"},
        {L"Code 39 Extended", "^FO16,24^BY2^B3N,N,100,Y,^FD123^FS"},
        {L"Code 93", "^FO16,24^BY2^BAN,100,Y,,N^FD123^FS"},
        {L"Code 128", "^FO16,24^BY2^BCN,100,Y,,N,N^FD123^FS"},
        {L"Code 128 A", "^FO16,24^BY2^BCN,100,Y,,N,N^FD>9123^FS"},
        {L"Code 128 B", "^FO16,24^BY2^BCN,100,Y,,N,N^FD>:123^FS"},
        {L"Code 128 C", "^FO16,24^BY2^BCN,100,Y,,N,N^FD>;123^FS"},
        {L"EAN 8", "^FO16,24^BY2^B8N,100,Y,^FD123^FS"},
        {L"EAN 13", "^FO16,24^BY2^BEN,100,Y,^FD123^FS"},
        {L"Interleaved 2 of 5", "^FO16,24^BY2^B2N,100,Y,,N^FD123^FS"},
        {L"Standard 2 of 5", "^FO16,24^BY2^BJN,100,Y,^FD123^FS"},
        {L"Plessey", "^FO16,24^BY2^BPN,N,100,Y,^FD123^FS"},
        {L"UPC A", "^FO16,24^BY2^BUN,100,Y,,N^FD123^FS"},
        {L"UPC E", "^FO16,24^BY2^B9N,100,Y,,N^FD123^FS"},
        {L"MSI", "^FO16,24^BY2^BMN,,100,Y,,N^FD123^FS"},
    };
    for (const Case& c : cases) {
        const auto barcode = Barcode(c.symbology, L"123");
        EXPECT_EQ(Commands([&](ZPLEncoder& e) { e.EncodeBarcode(*barcode); }), c.expected + "\r\n");
    }
}

TEST(ZPLEncoder, BarcodeFlagsAndOrientation) {
    const auto barcode = Barcode(L"Code 128 B", L"AB12");
    EXPECT_EQ(Commands([&](ZPLEncoder& e) { e.EncodeBarcode(*barcode); }), "^FO16,24^BY2^BCN,100,Y,,N,N^FD>:AB12^FS\r\n");
    // Setting checkDigit and clearing showText flip the two matching ^BC fields: the text field
    // goes from Y to N and the check-digit field from N to Y.
    barcode->checkDigit = 1;
    barcode->showText = 0;
    EXPECT_EQ(Commands([&](ZPLEncoder& e) { e.EncodeBarcode(*barcode); }), "^FO16,24^BY2^BCN,100,N,,Y,N^FD>:AB12^FS\r\n");
}

TEST(ZPLEncoder, TurnedBarcodeKeepsTheDesignersBox) {
    // The element box is 150 x 120 at (200, 300), turned clockwise about its top-left
    // corner; the printer puts the turned field's top-left corner at the field origin.
    struct Case {
        int angle;
        std::string expected;
    };
    // At 90 degrees the box covers x 200 - 120 = 80 to 200, giving ^FO80,300 with R. At 180 it
    // covers x 50 to 200 and y 180 to 300. At 270 it covers x 200 to 320 and y 300 - 150 = 150 to
    // 300. -90 acts as 270, and 450 acts as 90.
    const Case cases[] = {
        {0, "^FO200,300^BY2^BCN,100,Y,,N,N^FD>:AB12^FS\r\n"},
        {90, "^FO80,300^BY2^BCR,100,Y,,N,N^FD>:AB12^FS\r\n"},
        {180, "^FO50,180^BY2^BCI,100,Y,,N,N^FD>:AB12^FS\r\n"},
        {270, "^FO200,150^BY2^BCB,100,Y,,N,N^FD>:AB12^FS\r\n"},
        {-90, "^FO200,150^BY2^BCB,100,Y,,N,N^FD>:AB12^FS\r\n"},
        {450, "^FO80,300^BY2^BCR,100,Y,,N,N^FD>:AB12^FS\r\n"},
    };
    for (const Case& c : cases) {
        const auto barcode = Barcode(L"Code 128 B", L"AB12", c.angle);
        barcode->xDots = 200, barcode->yDots = 300;
        EXPECT_EQ(Commands([&](ZPLEncoder& e) { e.EncodeBarcode(*barcode); }), c.expected) << c.angle;
    }
}

// Where the data holds ^, ~, _ or a control character, ^FH_ is added and each such character is
// written as _ followed by two hex digits. Data without them gets no ^FH. The QR case shows that a
// whole embedded format stays plain field data.
TEST(ZPLEncoder, FieldDataCannotEndTheFieldOrStartACommand) {
    struct Case {
        const wchar_t* symbology;
        const wchar_t* text;
        std::string expected;
    };
    const Case cases[] = {
        {L"Code 39", L"A^XZ~JA_1", "^FO16,24^BY2^B3N,N,100,Y,^FH_^FDA_5EXZ_7EJA_5F1^FS"},
        {L"Code 128", L"a\x1D" L"b", "^FO16,24^BY2^BCN,100,Y,,N,N^FH_^FDa_1Db^FS"},
        // ">" would start an invocation code in ^BC data; ">0" is the character itself.
        {L"Code 128 B", L"x>5y", "^FO16,24^BY2^BCN,100,Y,,N,N^FD>:x>05y^FS"},
        {L"Code 39", L"x>5y", "^FO16,24^BY2^B3N,N,100,Y,^FDx>5y^FS"},
    };
    for (const Case& c : cases) {
        const auto barcode = Barcode(c.symbology, c.text);
        EXPECT_EQ(Commands([&](ZPLEncoder& e) { e.EncodeBarcode(*barcode); }), c.expected + "\r\n");
    }
    const auto code = QrCode(L"^XA^FO0,0^GB400,300,300^FS");
    EXPECT_EQ(Commands([&](ZPLEncoder& e) { e.EncodeBarcode2D(*code); }),
              "^FO40,50^BQN,2,4,M^FH_^FDMA,_5EXA_5EFO0,0_5EGB400,300,300_5EFS^FS\r\n");
}

// Levels 0 to 3 give L, M, Q and H; any other value, here 7 or -1, gives M. The letter appears
// both in the ^BQ field and first in the data.
TEST(ZPLEncoder, QrCodeLevelsAndPlacement) {
    struct Case {
        int level;
        char letter;
    };
    const Case cases[] = {{0, 'L'}, {1, 'M'}, {2, 'Q'}, {3, 'H'}, {7, 'M'}, {-1, 'M'}};
    for (const Case& c : cases) {
        const auto code = QrCode(L"hello", c.level);
        // ^BQ prints its symbol 10 dots below the field origin: the origin is raised so
        // the symbol's top edge is the element's.
        EXPECT_EQ(Commands([&](ZPLEncoder& e) { e.EncodeBarcode2D(*code); }),
                  std::string("^FO40,50^BQN,2,4,") + c.letter + "^FD" + c.letter + "A,hello^FS\r\n");
    }
    const auto top = QrCode(L"top");
    // y 4 raised by 10 would be -6; the origin stops at 0 instead.
    top->yDots = 4;
    EXPECT_EQ(Commands([&](ZPLEncoder& e) { e.EncodeBarcode2D(*top); }), "^FO40,0^BQN,2,4,M^FDMA,top^FS\r\n");
    // Wide characters are written into the field data as their UTF-8 bytes.
    const auto utf8 = QrCode(L"\x4E2D\x6587");
    EXPECT_EQ(Commands([&](ZPLEncoder& e) { e.EncodeBarcode2D(*utf8); }),
              "^FO40,50^BQN,2,4,M^FDMA,\xE4\xB8\xAD\xE6\x96\x87^FS\r\n");
}

// Only the start and the end are checked; the middle is covered by SheetSizeCoversEveryCell.
TEST(ZPLEncoder, EndClosesTheSheetWithOneCopy) {
    ZPLEncoder encoder;
    encoder.Begin(SmallPaper());
    encoder.End();
    std::vector<char> out;
    encoder.GetBytes(out);
    const std::string text(out.begin(), out.end());
    EXPECT_EQ(text.substr(0, 4), kStart);
    EXPECT_EQ(text.substr(4, 17), "CT~~CD,~CC^~CT~\r\n");
    EXPECT_EQ(text.substr(text.size() - kEnd.size()), kEnd);
}

// Each case falls back to a graphic for the reason noted beside it. The output must be a single
// line: the download followed by its recall.
TEST(ZPLEncoder, SymbolsWithoutAFittingCommandGoOutAsGraphics) {
    struct Case {
        const wchar_t* symbology;
        int angle;
        bool printAsGraphic;
        int module;
    };
    const Case cases[] = {
        {L"Code 128 B", 45, false, 2},       // not a right angle
        {L"Code 128 B", 0, true, 2},         // asked for
        {L"Code 128 B", 0, false, 12},       // ^BY takes modules of 1 to 10 dots
        {L"code 128", 0, false, 2},          // names match exactly
        {L"Postnet", 0, false, 2},           // no ZPL II command
        {L"Code 93 Extended", 0, false, 2},  // no ZPL II command
    };
    for (const Case& c : cases) {
        auto barcode = Barcode(c.symbology, L"12345", c.angle);
        barcode->printAsGraphic = c.printAsGraphic;
        barcode->moduleWidthDots = c.module;
        const std::string out = Commands([&](ZPLEncoder& e) { e.EncodeBarcode(*barcode); });
        SCOPED_TRACE(std::string(c.symbology, c.symbology + wcslen(c.symbology)));
        ASSERT_EQ(out.rfind("~DGR:TEMP.GRF,", 0), 0u) << out.substr(0, 40);
        const Download d = ReadDownload(out);
        EXPECT_NE(d.recall.find("^BY1,,10^XGR:TEMP.GRF,1,1^FS\r\n"), std::string::npos);
        EXPECT_EQ(out.find("\r\n"), out.size() - 2) << "one download and its recall";
    }
    struct Case2D {
        const wchar_t* symbology;
        int angle;
        bool printAsGraphic;
        int module;
    };
    // QR goes out native only when unrotated, with a module the command takes and with no graphic
    // asked for. PDF 417 goes out as a graphic.
    const Case2D codes[] = {
        {L"QR Code", 90, false, 4}, {L"QR Code", 0, true, 4}, {L"QR Code", 0, false, 11}, {L"PDF 417", 0, false, 2}};
    for (const Case2D& c : codes) {
        auto code = QrCode(L"hello");
        code->symbology = c.symbology;
        code->angle = c.angle;
        code->printAsGraphic = c.printAsGraphic;
        code->moduleWidthDots = code->moduleHeightDots = c.module;
        const std::string out = Commands([&](ZPLEncoder& e) { e.EncodeBarcode2D(*code); });
        EXPECT_EQ(out.rfind("~DGR:TEMP.GRF,", 0), 0u) << out.substr(0, 40);
    }
}

// A symbology the encoder cannot draw, either natively or as a graphic, leaves the output empty.
TEST(ZPLEncoder, SymbolsThatCannotBeDrawnLeaveNothing) {
    auto barcode = Barcode(L"No Such Code", L"123");
    EXPECT_EQ(Commands([&](ZPLEncoder& e) { e.EncodeBarcode(*barcode); }), "");
    auto code = QrCode(L"x");
    code->symbology = L"Aztec";
    EXPECT_EQ(Commands([&](ZPLEncoder& e) { e.EncodeBarcode2D(*code); }), "");
}

// Text is drawn into a graphic as tall as the element, 30 rows, and recalled without the ^BY1,,10
// that figure recalls carry.
TEST(ZPLEncoder, TextAndPicturesAreRecalledGraphics) {
    KLabel label;
    printtest::Place(label, 12, 34, 120, 30);
    label.font.lfHeight = 24;
    label.font.lfWeight = 400;
    SetFaceName(label.font, L"Arial");
    label.singleLine = 1;
    label.text = L"Label";
    const std::string text = Commands([&](ZPLEncoder& e) { e.EncodeText(label); });
    const Download t = ReadDownload(text);
    EXPECT_EQ(t.recall, "^FO12,34^XGR:TEMP.GRF,1,1^FS\r\n");
    EXPECT_EQ(t.rows.size(), 30u);

    KImage image;
    printtest::Place(image, 5, 6, 16, 8);
    // An image with no bytes, or with bytes that do not decode into a picture, sends nothing.
    EXPECT_EQ(Commands([&](ZPLEncoder& e) { e.EncodeImage(image); }), "") << "no picture bytes";
    const std::vector<uint8_t> notAPicture = {1, 2, 3, 4};
    image.currentPicture = notAPicture;
    EXPECT_EQ(Commands([&](ZPLEncoder& e) { e.EncodeImage(image); }), "") << "bytes that do not decode";
}

namespace {

// The element's commands on a sheet of the given size.
template <typename Encode>
std::string CommandsOn(int sheetWidth, int sheetHeight, Encode encode) {
    KPaper paper;
    // Only the label size is set; every other paper field keeps KPaper's default.
    paper.labelWidthDots = sheetWidth;
    paper.labelHeightDots = sheetHeight;
    ZPLEncoder encoder;
    encoder.Begin(paper);
    std::vector<char> before;
    encoder.GetBytes(before);
    encode(encoder);
    std::vector<char> after;
    encoder.GetBytes(after);
    return std::string(after.begin() + std::ptrdiff_t(before.size()), after.end());
}

} // namespace

// A figure sent as a graphic is made only where it lands on the sheet: its graphic holds
// the dots of that part, exactly those the whole graphic (made on a sheet large enough to
// hold it) has there, and is recalled where that part lies.
TEST(ZPLEncoder, GraphicsCrossingTheSheetEdgeKeepOnlyTheirPartOnIt) {
    using Encode = std::function<void(ZPLEncoder&, int dx, int dy)>;
    // Every case's lambda shares these four elements. Each Build call resets the fields it takes,
    // so the two encodes per case can reuse them.
    KEllipse ellipse;
    KBox box;
    KDiamond diamond;
    KPath path;
    path.points = {{0, {}, 0, 0}, {1, {}, 30, 2}, {1, {}, 12, 25}, {0x81, {}, 28, 30}};
    const struct Case {
        const char* name;
        int x, y, width, height; // where the graphic lies on the 400 x 300 sheet
        Encode encode;
    } cases[] = {
        {"filled ellipse across the left edge", -50, 100, 200, 100,
         [&](ZPLEncoder& e, int dx, int dy) {
             // The comma operator runs Build and then the encode in one expression.
             printtest::Build(ellipse,
                              {.x = -50 + dx, .y = 100 + dy, .width = 200, .height = 100, .thickness = 3, .fill = 0}),
                 e.EncodeEllipse(ellipse);
         }},
        {"dashed box across the right edge", 300, 50, 200, 80,
         [&](ZPLEncoder& e, int dx, int dy) {
             printtest::Build(
                 box,
                 {.x = 300 + dx, .y = 50 + dy, .width = 200, .height = 80, .thickness = 4, .fill = -1, .style = 1}),
                 e.EncodeBox(box);
         }},
        {"diamond across the top edge", 100, -30, 120, 90,
         [&](ZPLEncoder& e, int dx, int dy) {
             printtest::Build(diamond, {.x = 100 + dx, .y = -30 + dy, .width = 120, .height = 90, .thickness = 2}),
                 e.EncodeDiamond(diamond);
         }},
        {"icon across the bottom-right corner", 350, 260, 90, 70,
         [&](ZPLEncoder& e, int dx, int dy) {
             // This path has no angle set; the turned icon case at the end sets its own and puts
             // it back.
             path.xDots = 350 + dx, path.yDots = 260 + dy, path.widthDots = 90, path.heightDots = 70;
             e.EncodePath(path);
         }},
        {"slanted line across the top-left corner", -40, -20, 140, 90,
         [&](ZPLEncoder& e, int dx, int dy) { e.EncodeLine(*Line(-40 + dx, -20 + dy, 100 + dx, 70 + dy, 5)); }},
        // Turned by a quarter turn about its top-left corner and larger than the sheet: the
        // 400 x 320 box turned about (450, -20) covers x 130-450, y -20-380.
        {"box turned 90 degrees over three edges", 130, -20, 320, 400,
         [&](ZPLEncoder& e, int dx, int dy) {
             printtest::Build(box, {.x = 450 + dx,
                                    .y = -20 + dy,
                                    .width = 400,
                                    .height = 320,
                                    .thickness = 4,
                                    .fill = 0,
                                    .style = 1,
                                    .angle = 90}),
                 e.EncodeBox(box);
         }},
        {"ellipse turned 180 degrees across the top-left corner", -100, -120, 400, 320,
         [&](ZPLEncoder& e, int dx, int dy) {
             printtest::Build(ellipse, {.x = 300 + dx,
                                        .y = 200 + dy,
                                        .width = 400,
                                        .height = 320,
                                        .thickness = 3,
                                        .fill = 0,
                                        .style = 0,
                                        .angle = 180}),
                 e.EncodeEllipse(ellipse);
         }},
        {"diamond turned 270 degrees across the top and bottom edges", 100, -50, 300, 500,
         [&](ZPLEncoder& e, int dx, int dy) {
             printtest::Build(diamond, {.x = 100 + dx,
                                        .y = 450 + dy,
                                        .width = 500,
                                        .height = 300,
                                        .thickness = 2,
                                        .fill = 0,
                                        .style = 0,
                                        .angle = -90}),
                 e.EncodeDiamond(diamond);
         }},
        {"icon turned 90 degrees across the bottom-right corner", 10, 50, 330, 380,
         [&](ZPLEncoder& e, int dx, int dy) {
             path.xDots = 340 + dx, path.yDots = 50 + dy, path.widthDots = 380, path.heightDots = 330, path.angle = 90;
             e.EncodePath(path);
             // Put back to 0 so the shared path is left unturned after this call.
             path.angle = 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drawn at an offset of 500 on a 2000 x 2000 sheet, the figure lies wholly on the sheet,
        // so this graphic is the uncut reference.
        const Download whole = ReadDownload(CommandsOn(2000, 2000, [&](ZPLEncoder& e) { c.encode(e, 500, 500); }));
        ASSERT_EQ(int(whole.rows.size()), c.height);
        ASSERT_EQ(whole.recall, "^FO" + std::to_string(c.x + 500) + "," + std::to_string(c.y + 500) +
                                    "^BY1,,10^XGR:TEMP.GRF,1,1^FS\r\n");
        // VisiblePart gives the window, in the graphic's own coordinates, that lies on the 400 x
        // 300 sheet. The cut graphic must hold exactly those rows and columns of the whole one.
        const RasterWindow part = VisiblePart(c.x, c.y, c.width, c.height, 400, 300);
        const Download cut = ReadDownload(CommandsOn(400, 300, [&](ZPLEncoder& e) { c.encode(e, 0, 0); }));
        ASSERT_EQ(int(cut.rows.size()), part.height);
        // For example, a part 150 dots wide needs (150 + 31) / 32 = 5 words, which is 20 bytes.
        EXPECT_EQ(cut.bytesPerRow, (part.width + 31) / 32 * 4); // rows padded to whole words
        for (int y = 0; y < part.height; ++y)
            EXPECT_EQ(cut.rows[size_t(y)].substr(0, size_t(part.width)),
                      whole.rows[size_t(part.y + y)].substr(size_t(part.x), size_t(part.width)))
                << "row " << y;
        // The cut graphic is recalled where its part lies: the figure's corner plus the window's
        // offset.
        EXPECT_EQ(cut.recall, "^FO" + std::to_string(c.x + part.x) + "," + std::to_string(c.y + part.y) +
                                  "^BY1,,10^XGR:TEMP.GRF,1,1^FS\r\n");
    }
    // Wholly off the sheet: nothing to send.
    printtest::Build(ellipse, {.x = 400, .y = 0, .width = 200, .height = 100, .thickness = 3, .fill = 0});
    // At x 400 the ellipse starts just past the right edge of a 400-wide sheet.
    EXPECT_EQ(CommandsOn(400, 300, [&](ZPLEncoder& e) { e.EncodeEllipse(ellipse); }), "");
    printtest::Build(ellipse, {.x = 300,
                               .y = 0,
                               .width = 400,
                               .height = 320,
                               .thickness = 3,
                               .fill = 0,
                               .style = 0,
                               .angle = 270}); // turned up above the sheet
    // Turned 270 degrees about (300, 0), the 400 x 320 ellipse covers y -400 to 0, wholly above
    // the sheet.
    EXPECT_EQ(CommandsOn(400, 300, [&](ZPLEncoder& e) { e.EncodeEllipse(ellipse); }), "");
    // Turned figures no larger than the sheet, and those turned otherwise than by a quarter
    // turn, are sent whole as before.
    printtest::Build(
        box, {.x = 420, .y = 50, .width = 100, .height = 40, .thickness = 4, .fill = 0, .style = 1, .angle = 90});
    // Turned 90 degrees at (420, 50), the 100 x 40 box covers x 380 to 420 and crosses the right
    // edge. Being no larger than the sheet, it still sends all 100 rows and is recalled at 380.
    const Download small = ReadDownload(CommandsOn(400, 300, [&](ZPLEncoder& e) { e.EncodeBox(box); }));
    EXPECT_EQ(small.rows.size(), 100u);
    EXPECT_EQ(small.recall, "^FO380,50^BY1,,10^XGR:TEMP.GRF,1,1^FS\r\n");
    printtest::Build(
        ellipse, {.x = 350, .y = 250, .width = 200, .height = 100, .thickness = 3, .fill = 0, .style = 0, .angle = 30});
    const std::string slanted = CommandsOn(400, 300, [&](ZPLEncoder& e) { e.EncodeEllipse(ellipse); });
    // At 30 degrees the output on the small sheet equals the output on the large one, so nothing
    // was cut.
    EXPECT_EQ(slanted, CommandsOn(2000, 2000, [&](ZPLEncoder& e) { e.EncodeEllipse(ellipse); }));
}

// An ellipse of 11,189 dots each way (140,000 x 0.01 mm at 203 dpi) filled over a small
// label costs a graphic of the label's size, not of the ellipse's.
TEST(ZPLEncoder, HugeFigureCostsNoMoreThanTheSheet) {
    KEllipse ellipse;
    printtest::Build(ellipse, {.x = -5000, .y = -5000, .width = 11189, .height = 11189, .thickness = 3, .fill = 0});
    // The ellipse covers the whole 400 x 300 sheet, so the graphic has the sheet's size. That is
    // 300 rows of (400 + 31) / 32 x 4 = 52 bytes, recalled at the sheet's corner.
    const Download d = ReadDownload(CommandsOn(400, 300, [&](ZPLEncoder& e) { e.EncodeEllipse(ellipse); }));
    EXPECT_EQ(d.rows.size(), 300u);
    EXPECT_EQ(d.bytesPerRow, 52);
    // The fill covers the sheet across its whole width here, so row 150 is dark in all 400 dots.
    EXPECT_EQ(d.rows[150].substr(0, 400), std::string(400, '#'));
    EXPECT_EQ(d.recall, "^FO0,0^BY1,,10^XGR:TEMP.GRF,1,1^FS\r\n");
}
