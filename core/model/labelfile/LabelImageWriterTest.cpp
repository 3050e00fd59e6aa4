// The label image writer against images put together byte by byte with literal offsets,
// and its data-source block against the styled writer of a JSON library.

#include "core/model/labelfile/LabelImageWriter.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/model/labelfile/JsonReader.h"
#include "core/model/labelfile/LabelImageReader.h"
#include "core/model/labelfile/StyledJson.h"
#include "core/model/labelfile/testing/LabelImageBuilder.h"

using namespace korvex;
using namespace korvex::labelfile;
using labeltest::LabelImageBuilder;

namespace {

const std::vector<uint8_t> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 7, 8, 9};

LOGFONTW Font(int32_t height, int32_t weight) {
    LOGFONTW f;
    f.lfHeight = height;
    f.lfWeight = weight;
    SetFaceName(f, L"Arial");
    return f;
}

LabelHeader Header() {
    LabelHeader h;
    h.width = 6500, h.height = 4500, h.rows = 1, h.columns = 1, h.dpi = 203, h.backgroundColour = 0xFFFFFF;
    h.labelGuid = L"6B29FC40-CA47-1067-B31D-00DD010662DA";
    h.language = L"ZPLII";
    return h;
}

// The records the builder's record makers write, as decoded records.
std::vector<LabelRecord> EveryRecord() {
    std::vector<LabelRecord> records;
    LineRecord line;
    line.printable = 0, line.x = 10, line.y = 20, line.x2 = 30, line.y2 = 40, line.thickness = 50;
    line.colour = 0x112233, line.lineStyle = 2;
    records.emplace_back(line);
    EllipseRecord ellipse;
    ellipse.x = 11, ellipse.y = 21, ellipse.width = 31, ellipse.height = 41, ellipse.angle = 45, ellipse.thickness = 5;
    ellipse.borderColour = 0x10, ellipse.fillColour = 0x20, ellipse.lineStyle = 1;
    records.emplace_back(ellipse);
    RectangleRecord rectangle;
    rectangle.x = 12, rectangle.y = 22, rectangle.width = 32, rectangle.height = 42, rectangle.thickness = 6;
    rectangle.cornerRadius = 8, rectangle.borderColour = 0x30, rectangle.fillColour = -1, rectangle.lineStyle = 3;
    rectangle.angle = 90;
    records.emplace_back(rectangle);
    DiamondRecord diamond;
    diamond.x = 13, diamond.y = 23, diamond.width = 33, diamond.height = 43, diamond.angle = 180, diamond.thickness = 7;
    diamond.borderColour = 0x40, diamond.fillColour = 0x50, diamond.lineStyle = 4;
    records.emplace_back(diamond);
    TableRecord table;
    table.x = 14, table.y = 24, table.rows = 2, table.columns = 3, table.thickness = 50, table.colour = 0x60;
    table.fillColour = -1, table.lineStyle = 2, table.rowHeights = {100, 200}, table.columnWidths = {300, 400, 500};
    table.cells.assign(6, TableCellRecord{});
    records.emplace_back(table);
    ImageRecord image;
    image.x = 15, image.y = 25, image.width = 35, image.height = 45, image.angle = 270, image.dataField = L"picture";
    image.picture = kPng;
    records.emplace_back(image);
    TextRecord text;
    text.singleLine = 1, text.x = 16, text.y = 26, text.width = 36, text.height = 46, text.angle = 15;
    text.fontColour = 0, text.backColour = -1, text.font = Font(635, 400), text.dataField = L"name";
    text.content = L"中A";
    records.emplace_back(text);
    BarcodeRecord barcode;
    barcode.showText = 1, barcode.autoCheckDigit = 1, barcode.x = 17, barcode.y = 27, barcode.width = 3000;
    barcode.height = 1500, barcode.narrowWidth = 2, barcode.barHeight = 1000, barcode.textAlign = 1, barcode.ratio = 2.5f;
    barcode.font = Font(24, 0), barcode.symbology = L"Code 128", barcode.content = L"12345";
    records.emplace_back(barcode);
    Barcode2DRecord code;
    code.autoExtent = 1, code.x = 18, code.y = 28, code.width = 2500, code.height = 2500, code.angle = 90;
    code.xFactor = 4, code.yFactor = 5, code.level = 1, code.version = 0, code.mask = -1, code.symbology = L"QR Code";
    code.text = L"hello", code.logo = kPng;
    records.emplace_back(code);
    PathRecord path;
    path.x = 19, path.y = 29, path.width = 39, path.height = 49, path.fillColour = 0, path.backColour = -1;
    path.points = {{0, {}, 0, 0}, {1, {}, 10, 0}, {0x81, {}, 10, 10}};
    records.emplace_back(path);
    return records;
}

std::vector<uint8_t> BuiltEveryRecord() {
    LabelImageBuilder b;
    b.DataSourceBlock("[ \"picture\", \"name\" ]\n");
    b.Record(1, labeltest::LineRecord(10, 20, 30, 40, 50, 0x112233, 2, 0));
    b.Record(2, labeltest::ShapeRecord(11, 21, 31, 41, 45, 5, 0x10, 0x20, 1));
    b.Record(3, labeltest::RectangleRecord(12, 22, 32, 42, 6, 8, 0x30, -1, 3, 90));
    b.Record(4, labeltest::ShapeRecord(13, 23, 33, 43, 180, 7, 0x40, 0x50, 4));
    b.Record(5, labeltest::TableRecord(14, 24, {100, 200}, {300, 400, 500}, 50, 0x60, -1, 2));
    b.Record(6, labeltest::ImageRecord(15, 25, 35, 45, 270, "picture", kPng));
    b.Record(7, labeltest::TextRecord(16, 26, 36, 46, 15, 635, "\xE4\xB8\xAD" "A", "name"));
    b.Record(8, labeltest::BarcodeRecord(17, 27, 2, 1000, 0, "Code 128", "12345"));
    b.Record(9, labeltest::Barcode2DRecord(18, 28, 4, 5, 90, "QR Code", "hello", kPng));
    b.Record(10, labeltest::PathRecord(19, 29, 39, 49, 0, {{0, 0, 0}, {1, 10, 0}, {0x81, 10, 10}}));
    return b.Build();
}

std::vector<uint8_t> Write(const std::vector<LabelRecord>& records, const std::vector<std::wstring>& names = {}) {
    std::vector<uint8_t> out;
    EXPECT_EQ(WriteLabelImage(Header(), names, records, out), WriteCheck::Ok);
    return out;
}

int32_t Int32At(const std::vector<uint8_t>& b, size_t at) {
    return int32_t(uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8 | uint32_t(b.at(at + 2)) << 16 | uint32_t(b.at(at + 3)) << 24);
}

std::string JsonLibraryStyled(const std::vector<std::string>& names) {
    Json::Value array(Json::arrayValue);
    for (const std::string& name : names) array.append(name);
    Json::StyledWriter writer;
    return writer.write(array);
}

} // namespace

TEST(LabelImageWriter, EveryRecordMatchesAnImageBuiltByteByByte) {
    const std::vector<uint8_t> written = Write(EveryRecord(), {L"picture", L"name"});
    const std::vector<uint8_t> built = BuiltEveryRecord();
    ASSERT_EQ(written.size(), built.size());
    for (size_t i = 0; i < built.size(); ++i) ASSERT_EQ(written[i], built[i]) << "byte " << i;
}

TEST(LabelImageWriter, EmptyImageIsAHeaderOnly) {
    const std::vector<uint8_t> out = Write({});
    ASSERT_EQ(out.size(), 208u);
    EXPECT_EQ(std::string(out.begin(), out.begin() + 3), "QZF");
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(Int32At(out, 4), 208);
    EXPECT_EQ(Int32At(out, 8), 6);
    EXPECT_EQ(Int32At(out, 172), 0);
    EXPECT_EQ(Int32At(out, 176), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data()) + 72), "6B29FC40-CA47-1067-B31D-00DD010662DA");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data()) + 122), "ZPLII");
    for (size_t i = 180; i < 208; ++i) EXPECT_EQ(out[i], 0) << i;
}

// Counts come from the texts and arrays, never from the records' count fields.
TEST(LabelImageWriter, CountsComeFromTheValues) {
    TextRecord text;
    text.content = L"A";
    text.contentCount = 99;
    BarcodeRecord barcode;
    barcode.content = L"";
    barcode.contentCount = 5;
    PathRecord path;
    path.pointCount = 12;
    const std::vector<uint8_t> out = Write({text, barcode, path});
    const size_t textAt = size_t(Int32At(out, 208));
    const size_t barcodeAt = size_t(Int32At(out, 216));
    const size_t pathAt = size_t(Int32At(out, 224));
    EXPECT_EQ(Int32At(out, textAt + 188), 2);
    EXPECT_EQ(out.at(textAt + 212), 'A');
    EXPECT_EQ(out.at(textAt + 213), 0);
    EXPECT_EQ(Int32At(out, barcodeAt + 236), 0);
    EXPECT_EQ(barcodeAt, textAt + 214);
    EXPECT_EQ(pathAt, barcodeAt + 260);
    EXPECT_EQ(Int32At(out, pathAt + 32), 0);
    EXPECT_EQ(out.size(), pathAt + 56);
}

TEST(LabelImageWriter, NameFieldsKeepTheirNulAndWholeCharacters) {
    struct Case {
        std::wstring name;
        size_t bytes;
    } cases[] = {
        {std::wstring(49, L'a'), 49}, {std::wstring(60, L'a'), 49},
        {std::wstring(20, L'中'), 48}, // three bytes each: 16 fit
        {L"a" + std::wstring(20, L'中'), 49},
        {std::wstring(3, L'\U0001F600') + std::wstring(40, L'b'), 49},
        {L"ab" + std::wstring(12, L'\U0001F600'), 46}, // four bytes each: 11 fit after "ab"
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitNameField(c.name).size(), c.bytes);
        BarcodeRecord barcode;
        barcode.symbology = c.name;
        barcode.dataField = c.name;
        const std::vector<uint8_t> out = Write({barcode});
        const size_t at = size_t(Int32At(out, 208));
        EXPECT_EQ(out.at(at + 136 + c.bytes), 0);
        EXPECT_EQ(out.at(at + 186 + c.bytes), 0);
        LabelDocument doc;
        ASSERT_EQ(ReadLabelImage(out, doc), ImageCheck::Ok);
        const auto& read = std::get<BarcodeRecord>(doc.records.at(0));
        EXPECT_EQ(read.symbology, c.name.substr(0, read.symbology.size()));
        EXPECT_EQ(WideToUtf8(read.symbology).size(), c.bytes);
    }
}

TEST(LabelImageWriter, BlockPlacesTheIndexBehindIt) {
    TextRecord text;
    text.content = L"A";
    const std::vector<uint8_t> out = Write({text, text}, {L"field", L"field"});
    const int32_t block = Int32At(out, 176);
    const std::string json = "[ \"field\", \"field\" ]\n";
    EXPECT_EQ(block, int32_t(json.size() + 1));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data()) + 208), json);
    EXPECT_EQ(Int32At(out, 208 + block), 208 + block + 16);
    EXPECT_EQ(Int32At(out, 208 + block + 4), 7);
}

TEST(LabelImageWriter, InconsistentTableIsRefused) {
    TableRecord table;
    table.rows = 2;
    table.columns = 1;
    table.rowHeights = {10};
    table.columnWidths = {10};
    table.cells.resize(2);
    std::vector<uint8_t> out = {1, 2, 3};
    EXPECT_EQ(WriteLabelImage(Header(), {}, {table}, out), WriteCheck::Inconsistent);
    EXPECT_TRUE(out.empty());
}

// The spare bytes of table cells and path points are kept by the reader but reserved:
// written as 0 whatever a record holds.
TEST(LabelImageWriter, SpareBytesAreWrittenAsZero) {
    TableRecord table;
    table.rows = 1;
    table.columns = 1;
    table.rowHeights = {10};
    table.columnWidths = {20};
    table.cells = {{2, 3, 1, {7, 8, 9}}};
    PathRecord path;
    path.points = {{0x80, {4, 5, 6}, 1.0f, 2.0f}};
    const std::vector<uint8_t> out = Write({table, path});
    const size_t cellAt = size_t(Int32At(out, 208)) + 60 + 4 + 4;
    EXPECT_EQ(Int32At(out, cellAt), 2);
    EXPECT_EQ(Int32At(out, cellAt + 4), 3);
    EXPECT_EQ(out.at(cellAt + 8), 1);
    const size_t pointAt = size_t(Int32At(out, 216)) + 56;
    EXPECT_EQ(out.at(pointAt), 0x80);
    for (size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(out.at(cellAt + 8 + i), 0) << "cell spare " << i;
        EXPECT_EQ(out.at(pointAt + i), 0) << "point spare " << i;
    }
}

// Labels the program wrote (the preset labels and the sample) read and written again give
// the same bytes: the reader and the writer agree on every field, and the data-source
// block, whose names are taken back from the block itself, comes out as it was.
TEST(LabelImageWriter, CommittedLabelsReadAndWrittenAgainKeepEveryByte) {
    std::vector<std::filesystem::path> files{ZVK_SAMPLE_LABEL};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ZVK_PRESET_LABEL_DIR))
        if (entry.path().extension() == ".qzf") files.push_back(entry.path());
    ASSERT_GT(files.size(), 10u);
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        LabelDocument document;
        ASSERT_EQ(ReadLabelImage(stored, document), ImageCheck::Ok);
        std::vector<std::wstring> names;
        if (document.header.dataSourceLength > 0) {
            Json::Value block;
            const auto* text = reinterpret_cast<const char*>(stored.data()) + 208;
            ASSERT_TRUE(ReadJson(std::string_view(text, size_t(document.header.dataSourceLength) - 1), block));
            for (const Json::Value& name : block) names.push_back(Utf8ToWide(name.asString()));
        }
        std::vector<uint8_t> written;
        ASSERT_EQ(WriteLabelImage(document.header, names, document.records, written), WriteCheck::Ok);
        ASSERT_EQ(written.size(), stored.size());
        for (size_t i = 0; i < stored.size(); ++i) ASSERT_EQ(written[i], stored[i]) << "byte " << i;
    }
}

TEST(StyledJson, MatchesTheJsonLibrarysStyledWriter) {
    const std::vector<std::vector<std::string>> cases = {
        {"a"},
        {"name", "name"},
        {"a/b", "quote \" and \\ backslash", "tab\there", "line\nfeed", "\x01" "ctl", "\r\b\f"},
        {std::string(30, 'x'), std::string(30, 'y')},     // 4 + 2 + 64 = 70: one line
        {std::string(33, 'x'), std::string(33, 'y')},     // 4 + 2 + 70 = 76: one per line
        {std::string(31, 'x'), std::string(33, 'y')},     // exactly at the margin: 74
        std::vector<std::string>(24, "a"),                  // 72 < 74 values: one line
        std::vector<std::string>(25, "a"),                  // 75 >= 74: one per line
    };
    for (const auto& names : cases) {
        EXPECT_EQ(StyledStringArray(names), JsonLibraryStyled(names)) << names.size() << " " << names[0];
    }
    EXPECT_EQ(StyledStringArray({}), "[]\n");
}

// Non-ASCII names stay raw UTF-8 in the block and parse back unchanged.
TEST(StyledJson, RawUtf8ParsesBack) {
    const std::vector<std::string> names = {"\xE5\x90\x8D\xE7\xA7\xB0", "\xF0\x9F\x98\x80 smile", "plain"};
    const std::string text = StyledStringArray(names);
    EXPECT_NE(text.find("\xE5\x90\x8D\xE7\xA7\xB0"), std::string::npos);
    Json::Value parsed;
    ASSERT_TRUE(ReadJson(text, parsed));
    ASSERT_TRUE(parsed.isArray());
    ASSERT_EQ(parsed.size(), names.size());
    for (Json::ArrayIndex i = 0; i < parsed.size(); ++i) EXPECT_EQ(parsed[i].asString(), names[i]);
}
