/*
 * Exercises ReadLabelImage and its helpers on images put together by LabelImageBuilder: good
 * images must decode field by field, and damaged ones must come back as Damaged with nothing read.
 * EveryRecord builds one image holding one record of each of the ten types with distinct values.
 * The decoding tests read that image, while the hostile-value and truncation tests corrupt one
 * int32 or cut its length at a time. The Read helpers wrap a vector in a span, so each test can
 * check both the returned ImageCheck and the document left behind. The last tests check
 * ReadLabelHeader, ValidPathPoints and HasPngSignature on their own.
 */
#include "core/model/labelfile/LabelImageReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/labelfile/testing/LabelImageBuilder.h"

using namespace korvex;
using namespace korvex::labelfile;
using labeltest::Bytes;
using labeltest::LabelImageBuilder;
using labeltest::PutInt32;

namespace {

// Wraps the vector as a span for ReadLabelImage; out is left empty unless the result is Ok.
ImageCheck Read(const std::vector<uint8_t>& image, LabelDocument& out) {
    return ReadLabelImage(std::span<const uint8_t>(image.data(), image.size()), out);
}

// For tests that need only the classification.
ImageCheck Read(const std::vector<uint8_t>& image) {
    LabelDocument ignored;
    return Read(image, ignored);
}

// The 8-byte PNG signature followed by three arbitrary bytes, used as picture and logo payloads
// that must come back byte for byte.
const std::vector<uint8_t> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3};

// One record of every type, each with values that differ from field to field.
LabelImageBuilder EveryRecord() {
    labeltest::Page page;
    // Every header value differs from the others, so a field read from the wrong offset shows up
    // as a wrong value in the checks below.
    page.marginLeft = 101, page.marginTop = 102, page.marginRight = 103, page.marginBottom = 104;
    page.width = 5000, page.height = 3000, page.rows = 2, page.columns = 3;
    page.rowSpacing = 105, page.columnSpacing = 106, page.dpi = 300, page.backgroundColour = 0x00FF00;
    page.cornerRadius = 107, page.texture = 2, page.horizontalOffset = -5, page.verticalOffset = 7;
    page.language = "PPLB";
    LabelImageBuilder b(page);
    // The first argument is the record type written to the index: 1 to 10 read back in order as
    // line, ellipse, rectangle, diamond, table, image, text, barcode, 2D barcode and path.
    b.Record(1, labeltest::LineRecord(10, 20, 30, 40, 50, 0x112233, 2, 0));
    b.Record(2, labeltest::ShapeRecord(11, 21, 31, 41, 45, 5, 0x10, 0x20, 1));
    b.Record(3, labeltest::RectangleRecord(12, 22, 32, 42, 6, 8, 0x30, -1, 3, 90));
    b.Record(4, labeltest::ShapeRecord(13, 23, 33, 43, 180, 7, 0x40, 0x50, 4));
    // Two row heights and three column widths make six cells.
    Bytes table = labeltest::TableRecord(14, 24, {100, 200}, {300, 400, 500}, 50, 0x60, -1, 2);
    table.i32(12, 33);                                // angle
    // Cell 4 is row 1, column 1 of a three-column table; its 12 bytes start after 60 + 20 bytes,
    // the fixed part and the five 4-byte lengths. The writes set its row span, column span, merged
    // flag and one spare byte.
    table.i32(60 + 20 + 12 * 4, 2).i32(60 + 20 + 12 * 4 + 4, 3).u8(60 + 20 + 12 * 4 + 8, 1).u8(60 + 20 + 12 * 4 + 10, 9);
    b.Record(5, table);
    b.Record(6, labeltest::ImageRecord(15, 25, 35, 45, 270, "picture", kPng));
    // The content is the UTF-8 bytes of U+4E2D followed by A, so with its NUL the stored count is
    // 5.
    Bytes text = labeltest::TextRecord(16, 26, 36, 46, 15, 635, "\xE4\xB8\xAD" "A", "name");
    // Sets flag bytes, the font colour and the alignments away from the builder's defaults, for
    // the checks on the text record below.
    text.u8(1, 1).u8(2, 1).u8(3, 0).u8(192, 1).i32(28, 0x0000FF).i32(36, 2).i32(40, 1);
    b.Record(7, text);
    b.Record(8, labeltest::BarcodeRecord(17, 27, 2, 1000, 0, "Code 128", "12345"));
    b.Record(9, labeltest::Barcode2DRecord(18, 28, 4, 5, 90, "QR Code", "hello", kPng));
    // Points are type, x and y: a start, a line, and a line with the 0x80 close bit, making one
    // closed figure.
    b.Record(10, labeltest::PathRecord(19, 29, 39, 49, 0, {{0, 0, 0}, {1, 10, 0}, {0x81, 10, 10}}));
    return b;
}

} // namespace

// The builder's defaults give a header with no records, exactly 208 bytes, version 6 and 203 dpi.
TEST(LabelImageReader, EmptyDesignIsAHeaderOnly) {
    const auto image = LabelImageBuilder().Build();
    ASSERT_EQ(image.size(), 208u);
    LabelDocument doc;
    ASSERT_EQ(Read(image, doc), ImageCheck::Ok);
    EXPECT_EQ(doc.header.totalLength, 208);
    EXPECT_EQ(doc.header.version, 6);
    EXPECT_EQ(doc.header.dpi, 203);
    EXPECT_EQ(doc.header.labelGuid, L"6B29FC40-CA47-1067-B31D-00DD010662DA");
    EXPECT_EQ(doc.header.language, L"ZPLII");
    EXPECT_TRUE(doc.records.empty());
}

// Each header field is read from its own offset; no data-source block was added, so its length
// reads as 0.
TEST(LabelImageReader, DecodesEveryHeaderField) {
    LabelDocument doc;
    ASSERT_EQ(Read(EveryRecord().Build(), doc), ImageCheck::Ok);
    const LabelHeader& h = doc.header;
    EXPECT_EQ(h.marginLeft, 101);
    EXPECT_EQ(h.marginTop, 102);
    EXPECT_EQ(h.marginRight, 103);
    EXPECT_EQ(h.marginBottom, 104);
    EXPECT_EQ(h.width, 5000);
    EXPECT_EQ(h.height, 3000);
    EXPECT_EQ(h.rows, 2);
    EXPECT_EQ(h.columns, 3);
    EXPECT_EQ(h.rowSpacing, 105);
    EXPECT_EQ(h.columnSpacing, 106);
    EXPECT_EQ(h.dpi, 300);
    EXPECT_EQ(h.backgroundColour, 0x00FF00);
    EXPECT_EQ(h.cornerRadius, 107);
    EXPECT_EQ(h.texture, 2);
    EXPECT_EQ(h.horizontalOffset, -5);
    EXPECT_EQ(h.verticalOffset, 7);
    EXPECT_EQ(h.language, L"PPLB");
    EXPECT_EQ(h.recordCount, 10);
    EXPECT_EQ(h.dataSourceLength, 0);
}

// A sheet of 100,000 x 100,000 labels would have every reader build ten billion sample
// records; counts outside 1 to 100 are read as the nearest end, so the file still opens.
TEST(LabelImageReader, SheetCountsOutsideTheRangeReadAsItsEnds) {
    const struct {
        int32_t rows, columns, readRows, readColumns;
    } cases[] = {
        {1, 1, 1, 1},         {100, 100, 100, 100},       {101, 7, 100, 7},
        {100000, 100000, 100, 100}, {INT32_MAX, 0, 100, 1}, {-5, INT32_MIN, 1, 1},
    };
    // INT32_MAX and INT32_MIN clamp like any other value, and a zero or negative count reads as 1;
    // none of them makes the image damaged.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns);
        labeltest::Page page;
        page.rows = c.rows;
        page.columns = c.columns;
        LabelDocument doc;
        ASSERT_EQ(Read(LabelImageBuilder(page).Build(), doc), ImageCheck::Ok);
        EXPECT_EQ(doc.header.rows, c.readRows);
        EXPECT_EQ(doc.header.columns, c.readColumns);
    }
}

// Checks each record's fields against the values EveryRecord wrote, in index order.
TEST(LabelImageReader, DecodesEveryRecordType) {
    LabelDocument doc;
    ASSERT_EQ(Read(EveryRecord().Build(), doc), ImageCheck::Ok);
    ASSERT_EQ(doc.records.size(), 10u);

    const auto& line = std::get<LineRecord>(doc.records[0]);
    EXPECT_EQ(line.printable, 0);
    EXPECT_EQ(line.x, 10);
    EXPECT_EQ(line.y, 20);
    EXPECT_EQ(line.x2, 30);
    EXPECT_EQ(line.y2, 40);
    EXPECT_EQ(line.thickness, 50);
    EXPECT_EQ(line.colour, 0x112233);
    EXPECT_EQ(line.lineStyle, 2);

    const auto& ellipse = std::get<EllipseRecord>(doc.records[1]);
    EXPECT_EQ(ellipse.angle, 45);
    EXPECT_EQ(ellipse.thickness, 5);
    EXPECT_EQ(ellipse.borderColour, 0x10);
    EXPECT_EQ(ellipse.fillColour, 0x20);
    EXPECT_EQ(ellipse.lineStyle, 1);

    const auto& box = std::get<RectangleRecord>(doc.records[2]);
    EXPECT_EQ(box.width, 32);
    EXPECT_EQ(box.height, 42);
    EXPECT_EQ(box.thickness, 6);
    EXPECT_EQ(box.cornerRadius, 8);
    EXPECT_EQ(box.fillColour, -1);
    EXPECT_EQ(box.lineStyle, 3);
    EXPECT_EQ(box.angle, 90); // stored at 40, not 20

    const auto& diamond = std::get<DiamondRecord>(doc.records[3]);
    EXPECT_EQ(diamond.x, 13);
    EXPECT_EQ(diamond.angle, 180);
    EXPECT_EQ(diamond.lineStyle, 4);

    const auto& table = std::get<TableRecord>(doc.records[4]);
    EXPECT_EQ(table.angle, 33);
    EXPECT_EQ(table.rows, 2);
    EXPECT_EQ(table.columns, 3);
    EXPECT_EQ(table.thickness, 50);
    EXPECT_EQ(table.lineStyle, 2);
    EXPECT_EQ(table.rowHeights, (std::vector<int32_t>{100, 200}));
    EXPECT_EQ(table.columnWidths, (std::vector<int32_t>{300, 400, 500}));
    ASSERT_EQ(table.cells.size(), 6u);
    EXPECT_EQ(table.Cell(0, 0).rowSpan, 1);
    EXPECT_EQ(table.Cell(1, 1).rowSpan, 2);
    EXPECT_EQ(table.Cell(1, 1).colSpan, 3);
    EXPECT_EQ(table.Cell(1, 1).merged, 1);
    EXPECT_EQ(table.Cell(1, 1).spare[1], 9); // spare bytes are kept as stored

    const auto& image = std::get<ImageRecord>(doc.records[5]);
    EXPECT_EQ(image.angle, 270);
    EXPECT_EQ(image.dataField, L"picture");
    EXPECT_EQ(image.picture, kPng);

    const auto& text = std::get<TextRecord>(doc.records[6]);
    EXPECT_EQ(text.templateFlag, 1);
    EXPECT_EQ(text.invert, 1);
    EXPECT_EQ(text.autoSize, 0);
    EXPECT_EQ(text.singleLine, 1);
    EXPECT_EQ(text.areaInvert, 1);
    EXPECT_EQ(text.fontColour, 0x0000FF);
    // Values EveryRecord does not set, such as the -1 back colour, Arial and weight 400, come from
    // the builder's defaults.
    EXPECT_EQ(text.backColour, -1);
    EXPECT_EQ(text.hAlign, 2);
    EXPECT_EQ(text.vAlign, 1);
    EXPECT_EQ(text.font.lfHeight, 635);
    EXPECT_EQ(text.font.lfWeight, 400);
    EXPECT_EQ(GetFaceName(text.font), L"Arial");
    EXPECT_EQ(text.dataField, L"name");
    // The count is kept as stored and includes the NUL: three bytes for U+4E2D, one for A and one
    // NUL.
    EXPECT_EQ(text.contentCount, 5);
    EXPECT_EQ(text.content, L"\u4E2DA");

    const auto& barcode = std::get<BarcodeRecord>(doc.records[7]);
    EXPECT_EQ(barcode.showText, 1);
    EXPECT_EQ(barcode.autoCheckDigit, 1);
    EXPECT_EQ(barcode.narrowWidth, 2);
    EXPECT_EQ(barcode.barHeight, 1000);
    EXPECT_EQ(barcode.textAlign, 1);
    EXPECT_FLOAT_EQ(barcode.ratio, 2.5f);
    EXPECT_EQ(barcode.font.lfHeight, 24);
    EXPECT_EQ(barcode.symbology, L"Code 128");
    EXPECT_EQ(barcode.content, L"12345");

    const auto& code2d = std::get<Barcode2DRecord>(doc.records[8]);
    EXPECT_EQ(code2d.autoExtent, 1);
    EXPECT_EQ(code2d.xFactor, 4);
    EXPECT_EQ(code2d.yFactor, 5);
    EXPECT_EQ(code2d.level, 1);
    EXPECT_EQ(code2d.mask, -1);
    EXPECT_EQ(code2d.symbology, L"QR Code");
    EXPECT_EQ(code2d.text, L"hello");
    EXPECT_EQ(code2d.logo, kPng);

    const auto& path = std::get<PathRecord>(doc.records[9]);
    EXPECT_EQ(path.pointCount, 3);
    ASSERT_EQ(path.points.size(), 3u);
    // The point type keeps its flag bits: 0x81 is the line kind with the close bit set.
    EXPECT_EQ(path.points[2].type, 0x81);
    EXPECT_FLOAT_EQ(path.points[2].y, 10.0f);
    EXPECT_TRUE(path.pointsValid);
}

// Each case overwrites one int32 of a good image: offset 0 is the magic, 4 the stored total length
// and 8 the version. Older and newer versions are classified apart from damage, and none of these
// results reads any records.
TEST(LabelImageReader, ClassifiesMagicLengthAndVersion) {
    const auto good = LabelImageBuilder().Record(1, labeltest::LineRecord(0, 0, 10, 0, 5)).Build();
    struct Case {
        const char* name;
        size_t offset;
        int32_t value;
        ImageCheck expected;
    } cases[] = {
        {"length one less than the size", 4, int32_t(good.size()) - 1, ImageCheck::Damaged},
        {"length one more than the size", 4, int32_t(good.size()) + 1, ImageCheck::Damaged},
        {"negative length", 4, -1, ImageCheck::Damaged},
        {"version 5", 8, 5, ImageCheck::OldVersion},
        {"version 0", 8, 0, ImageCheck::OldVersion},
        {"version 7", 8, 7, ImageCheck::NewerVersion},
        {"magic", 0, 0x0046'5A52, ImageCheck::Damaged}, // "RZF"
    };
    for (const Case& c : cases) {
        auto image = good;
        PutInt32(image, c.offset, c.value);
        LabelDocument doc;
        EXPECT_EQ(Read(image, doc), c.expected) << c.name;
        EXPECT_TRUE(doc.records.empty()) << c.name;
    }
    // Only the first three bytes are compared as magic.
    auto byte3 = good;
    byte3[3] = 0x7F; // never examined
    EXPECT_EQ(Read(byte3), ImageCheck::Ok);
}

TEST(LabelImageReader, TooShortForItsFirstFieldsIsDamaged) {
    // Under 12 bytes the magic, length and version cannot all be read; where they fit, the magic
    // and a matching length are written, so size alone decides.
    for (size_t size : {0u, 3u, 8u, 11u}) {
        std::vector<uint8_t> image(size, 0);
        if (size >= 3) image[0] = 'Q', image[1] = 'Z', image[2] = 'F';
        if (size >= 8) PutInt32(image, 4, int32_t(size));
        EXPECT_EQ(Read(image), ImageCheck::Damaged) << size;
    }
    // Right magic, length and version but shorter than a header.
    std::vector<uint8_t> short12(12, 0);
    short12[0] = 'Q', short12[1] = 'Z', short12[2] = 'F';
    PutInt32(short12, 4, 12);
    PutInt32(short12, 8, 6);
    // Passes the 12-byte check, then reading the 208-byte header runs out of bytes, which is
    // reported as Damaged.
    EXPECT_EQ(Read(short12), ImageCheck::Damaged);
}

// The index follows the header and the data-source block, whose stored length counts its NUL.
TEST(LabelImageReader, DataSourceBlockMovesTheIndex) {
    const std::string json = "[\n   \"name\",\n   \"name\"\n]\n";
    const auto image = LabelImageBuilder().DataSourceBlock(json).Record(1, labeltest::LineRecord(1, 2, 3, 4, 5)).Build();
    LabelDocument doc;
    ASSERT_EQ(Read(image, doc), ImageCheck::Ok);
    EXPECT_EQ(doc.header.dataSourceLength, int32_t(json.size() + 1));
    ASSERT_EQ(doc.records.size(), 1u);
    EXPECT_EQ(std::get<LineRecord>(doc.records[0]).x2, 3);

    // A negative block length places no block: the index is read at 208.
    const auto plain = LabelImageBuilder().Record(1, labeltest::LineRecord(1, 2, 3, 4, 5)).Build();
    auto negative = plain;
    // Offset 176 holds the data-source length; a negative value is counted as 0.
    PutInt32(negative, 176, -120);
    ASSERT_EQ(Read(negative, doc), ImageCheck::Ok);
    EXPECT_EQ(std::get<LineRecord>(doc.records[0]).y2, 4);
}

// Types 11, 0 and -3 are not record types, so their entries are passed over before their offsets
// or bytes are looked at.
TEST(LabelImageReader, SkipsUnknownRecordTypesAndReadsTheRest) {
    const auto image = LabelImageBuilder()
                           .Record(11, Bytes(4))
                           .Record(0, Bytes(4))
                           .Record(-3, Bytes(4))
                           .Record(1, labeltest::LineRecord(7, 0, 9, 0, 1))
                           .Build();
    LabelDocument doc;
    ASSERT_EQ(Read(image, doc), ImageCheck::Ok);
    ASSERT_EQ(doc.records.size(), 1u);
    EXPECT_EQ(std::get<LineRecord>(doc.records[0]).x, 7);
}

// Each record's count field is set negative: offset 188 for text content, 24 for the picture, 148
// for the logo and 32 for path points. Each is read as no bytes, but the text record keeps its
// stored count.
TEST(LabelImageReader, CountsBelowOneMeanNothingStored) {
    Bytes text = labeltest::TextRecord(0, 0, 100, 100, 0, 300, "");
    text.i32(188, -7);
    Bytes image = labeltest::ImageRecord(0, 0, 10, 10, 0, "", {});
    image.i32(24, -1);
    Bytes code = labeltest::Barcode2DRecord(0, 0, 3, 3, 0, "QR Code", "");
    code.i32(148, -100);
    Bytes path = labeltest::PathRecord(0, 0, 10, 10, 0, {});
    path.i32(32, -2);
    const auto bytes = LabelImageBuilder().Record(7, text).Record(6, image).Record(9, code).Record(10, path).Build();
    LabelDocument doc;
    ASSERT_EQ(Read(bytes, doc), ImageCheck::Ok);
    ASSERT_EQ(doc.records.size(), 4u);
    EXPECT_EQ(std::get<TextRecord>(doc.records[0]).content, L"");
    EXPECT_EQ(std::get<TextRecord>(doc.records[0]).contentCount, -7);
    EXPECT_TRUE(std::get<ImageRecord>(doc.records[1]).picture.empty());
    EXPECT_TRUE(std::get<Barcode2DRecord>(doc.records[2]).logo.empty());
    EXPECT_TRUE(std::get<PathRecord>(doc.records[3]).points.empty());
    // An empty point list is never a valid path.
    EXPECT_FALSE(std::get<PathRecord>(doc.records[3]).pointsValid);
}

TEST(LabelImageReader, TextFieldsStopAtTheirNulAndNeverLeaveTheField) {
    // A name field filled to its 50 bytes with no NUL, followed by more letters.
    Bytes code = labeltest::BarcodeRecord(0, 0, 2, 500, 0, std::string(50, 'S'), "1");
    code.str(186, std::string(50, 'D'));
    // Content whose count covers bytes after an early NUL, and content without a NUL.
    Bytes text = labeltest::TextRecord(0, 0, 100, 100, 0, 300, "");
    // The count covers five bytes, but the text stops at the NUL after AB.
    text.i32(188, 5).append(std::string("AB\0CD", 5));
    Bytes unterminated = labeltest::TextRecord(0, 0, 100, 100, 0, 300, "");
    // Three bytes and no NUL: the whole counted field is the text.
    unterminated.i32(188, 3).append(std::string("XYZ"));
    const auto bytes = LabelImageBuilder().Record(8, code).Record(7, text).Record(7, unterminated).Build();
    LabelDocument doc;
    ASSERT_EQ(Read(bytes, doc), ImageCheck::Ok);
    EXPECT_EQ(std::get<BarcodeRecord>(doc.records[0]).symbology, std::wstring(50, L'S'));
    EXPECT_EQ(std::get<BarcodeRecord>(doc.records[0]).dataField, std::wstring(50, L'D'));
    EXPECT_EQ(std::get<TextRecord>(doc.records[1]).content, L"AB");
    EXPECT_EQ(std::get<TextRecord>(doc.records[2]).content, L"XYZ");
}

// 0xFF inside the content and a lone 0xC0 as the data field each come back as U+FFFD.
TEST(LabelImageReader, InvalidUtf8DecodesWithReplacementCharacters) {
    const auto bytes = LabelImageBuilder().Record(7, labeltest::TextRecord(0, 0, 9, 9, 0, 300, "a\xFF" "b", "\xC0")).Build();
    LabelDocument doc;
    ASSERT_EQ(Read(bytes, doc), ImageCheck::Ok);
    EXPECT_EQ(std::get<TextRecord>(doc.records[0]).content, L"a\uFFFDb");
    EXPECT_EQ(std::get<TextRecord>(doc.records[0]).dataField, L"\uFFFD");
}

// Each case damages one value of a good image; none may be read past the image.
TEST(LabelImageReader, RejectsHostileValues) {
    const auto good = EveryRecord().Build();
    LabelDocument probe;
    ASSERT_EQ(Read(good, probe), ImageCheck::Ok);
    // There is no data-source block, so the index starts right after the 208-byte header.
    const size_t index = 208;
    // The i-th index entry is 8 bytes with the offset first; the low three bytes of that offset
    // are enough for an image this small.
    auto recordAt = [&](size_t i) {
        return size_t(good[index + 8 * i]) | size_t(good[index + 8 * i + 1]) << 8 | size_t(good[index + 8 * i + 2]) << 16;
    };
    const int32_t size = int32_t(good.size());
    // Offsets 172, 176 and 52 are the header's record count, data-source length and dpi; the rest
    // add a field offset to a record's start. 65536 rows by the table's 3 columns give 196,608
    // cells, more than the image's bytes, so the cell count is refused before it is multiplied
    // out.
    struct Case {
        const char* name;
        size_t offset;
        int32_t value;
    } cases[] = {
        {"record count past the image", 172, 100000},
        {"record count at INT32_MAX", 172, INT32_MAX},
        {"negative record count", 172, -1},
        {"data-source block past the image", 176, size},
        {"data-source block at INT32_MAX", 176, INT32_MAX},
        {"dpi 0", 52, 0},
        {"negative dpi", 52, -203},
        {"dpi beyond any printer", 52, 10001},
        {"record offset at the end", index, size},
        {"record offset past the end", index, size + 100},
        {"negative record offset", index, -8},
        {"record offset so the record overhangs", index, size - 20},
        {"table rows past the image", recordAt(4) + 16, 1000000},
        {"table columns past the image", recordAt(4) + 20, INT32_MAX},
        {"negative table rows", recordAt(4) + 16, -1},
        {"negative table columns", recordAt(4) + 20, -2},
        {"rows x columns past the image", recordAt(4) + 16, 65536},
        {"picture count past the image", recordAt(5) + 24, size},
        {"picture count at INT32_MAX", recordAt(5) + 24, INT32_MAX},
        {"text count past the image", recordAt(6) + 188, size},
        {"barcode count past the image", recordAt(7) + 236, INT32_MAX},
        {"2D text count past the image", recordAt(8) + 144, size},
        {"2D logo count past the image", recordAt(8) + 148, size},
        {"2D x factor 0", recordAt(8) + 24, 0},
        {"2D y factor negative", recordAt(8) + 28, -4},
        {"2D x factor above 100", recordAt(8) + 24, 101},
        {"path point count past the image", recordAt(9) + 32, 1000},
        {"path point count at INT32_MAX", recordAt(9) + 32, INT32_MAX},
    };
    for (const Case& c : cases) {
        auto image = good;
        PutInt32(image, c.offset, c.value);
        LabelDocument doc;
        EXPECT_EQ(Read(image, doc), ImageCheck::Damaged) << c.name;
        // Records read before the bad value are dropped too: the document is filled only when the
        // whole image reads.
        EXPECT_TRUE(doc.records.empty()) << c.name;
    }
}

// Index entries name records by offset; entries that share record bytes, or reach into the
// index or the header, would let a small image be read many times over.
TEST(LabelImageReader, RecordsOwnTheirBytes) {
    const Bytes ellipse = labeltest::ShapeRecord(1, 2, 30, 40, 0, 1, 0, -1, 0); // 60 bytes
    const Bytes twoEllipses = Bytes(ellipse).append(ellipse.data());
    const Bytes text = labeltest::TextRecord(0, 0, 10, 10, 0, 300, "abcdefgh"); // 212 + 9 bytes
    // Ten zero bytes separate the two ellipses, so the second begins at 70.
    const Bytes gapped = Bytes(ellipse).append(std::vector<uint8_t>(10, 0)).append(ellipse.data());
    using Entries = std::vector<std::pair<int32_t, int32_t>>;
    // As the cases show, entry offsets count from the first byte after the index. With one 8-byte
    // entry that is byte 216, so -8 lands on the index and -216 on the header. In the
    // one-byte-shared case the second ellipse starts at 59, the last byte of the first.
    struct Case {
        const char* name;
        Entries entries;
        Bytes records;
        ImageCheck result;
        size_t recordsRead;
    } cases[] = {
        {"20,000 entries naming one record", Entries(20000, {0, 2}), ellipse, ImageCheck::Damaged, 0},
        {"two entries naming one record", {{0, 2}, {0, 2}}, ellipse, ImageCheck::Damaged, 0},
        {"second record starts inside the first", {{0, 2}, {30, 2}}, twoEllipses, ImageCheck::Damaged, 0},
        {"first record starts inside the second", {{30, 2}, {0, 2}}, twoEllipses, ImageCheck::Damaged, 0},
        {"one byte shared", {{0, 2}, {59, 2}}, twoEllipses, ImageCheck::Damaged, 0},
        {"a record inside another's content", {{0, 7}, {212, 1}}, Bytes(text).append(std::vector<uint8_t>(56, 0)),
         ImageCheck::Damaged, 0},
        {"a record over the index", {{-8, 2}}, ellipse, ImageCheck::Damaged, 0},
        {"a record over the header", {{-216, 1}}, ellipse, ImageCheck::Damaged, 0},
        {"adjacent records", {{0, 2}, {60, 2}}, twoEllipses, ImageCheck::Ok, 2},
        {"adjacent records listed backwards", {{60, 2}, {0, 2}}, twoEllipses, ImageCheck::Ok, 2},
        {"records with a gap between them", {{0, 2}, {70, 2}}, gapped, ImageCheck::Ok, 2},
        {"unknown types take no bytes", {{0, 11}, {0, 2}, {0, 0}}, ellipse, ImageCheck::Ok, 1},
    };
    for (const Case& c : cases) {
        LabelDocument doc;
        EXPECT_EQ(Read(labeltest::ImageWithIndex(c.entries, c.records), doc), c.result) << c.name;
        EXPECT_EQ(doc.records.size(), c.recordsRead) << c.name;
    }
}

// Every prefix of a good image, from empty to one byte short, must be refused.
TEST(LabelImageReader, EveryTruncationIsDamaged) {
    const auto good = EveryRecord().Build();
    for (size_t size = 0; size < good.size(); ++size) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + long(size));
        if (size >= 8) PutInt32(cut, 4, int32_t(size)); // consistent length: only the content is short
        ASSERT_EQ(Read(cut), ImageCheck::Damaged) << size;
    }
}

// Version 7 would be NewerVersion for ReadLabelImage, and A-B is no GUID, yet the header still
// reads; only its 208 bytes are required.
TEST(LabelImageReader, HeaderAloneReadsAnyVersion) {
    labeltest::Page page;
    page.version = 7;
    page.guid = "A-B";
    const auto image = LabelImageBuilder(page).Build();
    LabelHeader header;
    ASSERT_TRUE(ReadLabelHeader(std::span<const uint8_t>(image.data(), image.size()), header));
    EXPECT_EQ(header.version, 7);
    EXPECT_EQ(header.labelGuid, L"A-B");
    EXPECT_FALSE(ReadLabelHeader(std::span<const uint8_t>(image.data(), 207), header));
}

// Points are type, an unset member, x and y. Kinds 0, 1 and 3 are start, line and Bezier, 0x80
// closes a figure, and 0x10 and 0x20 are the other known flags. A start point may begin a new
// figure without a close, but a closed figure must be followed by a start. Bezier points must
// finish in whole threes before any other point, a close, or the end.
TEST(LabelImageReader, PathPointValidation) {
    using P = PathPointRecord;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<P> points;
        bool valid;
    } cases[] = {
        {"empty", {}, false},
        {"lone start", {{0, {}, 0, 0}}, true},
        {"closed triangle", {{0, {}, 0, 0}, {1, {}, 1, 0}, {0x81, {}, 1, 1}}, true},
        {"two figures", {{0, {}, 0, 0}, {0x81, {}, 1, 0}, {0, {}, 5, 5}, {1, {}, 6, 5}}, true},
        {"figure restarted without close", {{0, {}, 0, 0}, {1, {}, 1, 0}, {0, {}, 5, 5}, {1, {}, 6, 5}}, true},
        {"one Bezier segment", {{0, {}, 0, 0}, {3, {}, 1, 0}, {3, {}, 2, 1}, {0x83, {}, 3, 3}}, true},
        {"marker and dash flags", {{0x20, {}, 0, 0}, {0x11, {}, 1, 0}}, true},
        {"starts with a line", {{1, {}, 0, 0}, {1, {}, 1, 0}}, false},
        {"line after a close", {{0, {}, 0, 0}, {0x81, {}, 1, 0}, {1, {}, 2, 2}}, false},
        {"two Bezier points", {{0, {}, 0, 0}, {3, {}, 1, 0}, {3, {}, 2, 1}}, false},
        {"Bezier cut by a line", {{0, {}, 0, 0}, {3, {}, 1, 0}, {1, {}, 2, 1}}, false},
        {"Bezier closed early", {{0, {}, 0, 0}, {3, {}, 1, 0}, {0x83, {}, 2, 1}, {0, {}, 0, 0}}, false},
        {"unknown kind 2", {{0, {}, 0, 0}, {2, {}, 1, 0}}, false},
        {"unknown bit 0x08", {{0, {}, 0, 0}, {0x09, {}, 1, 0}}, false},
        {"unknown bit 0x40", {{0, {}, 0, 0}, {0x41, {}, 1, 0}}, false},
        {"infinite coordinate", {{0, {}, 0, 0}, {1, {}, inf, 0}}, false},
        {"NaN coordinate", {{0, {}, nan, 0}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ValidPathPoints(c.points), c.valid) << c.name;
}

// Seven bytes are one short of the signature, and a GIF header has different first bytes.
TEST(LabelImageReader, PngSignature) {
    EXPECT_TRUE(HasPngSignature(kPng));
    EXPECT_FALSE(HasPngSignature(std::vector<uint8_t>(kPng.begin(), kPng.begin() + 7)));
    EXPECT_FALSE(HasPngSignature(std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0}));
}
