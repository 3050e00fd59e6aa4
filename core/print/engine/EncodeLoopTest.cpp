/*
 * Tests for the encode loop, driven through a recording encoder that logs each element it is
 * handed, with its sheet position and content, instead of printer bytes. Label images are built in
 * memory with LabelImageBuilder, parsed into a QZFParser and encoded with Encode, usually through
 * a factory that returns a RecordingEncoder, so the log is the job. The tests cover how records
 * bind to the cells of a sheet, the failure results and error texts, that elements are never moved
 * while a sheet is encoded, how pictures and kept graphics are reused between sheets, and the
 * length bounds on bound values and filled templates.
 */
#include "core/print/engine/EncodeLoop.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/TextConvert.h"
#include "core/model/labelfile/testing/LabelImageBuilder.h"
#include "core/print/binding/ElementBinding.h"
#include "core/print/binding/FillTemplate.h"
#include "core/print/binding/PrintData.h"
#include "core/print/encoders/BaseEncoder.h"
#include "core/print/model/KBarcode.h"
#include "core/print/model/KBarcode2D.h"
#include "core/print/model/KFigure.h"
#include "core/print/model/KImage.h"
#include "core/print/model/KLabel.h"
#include "core/print/model/KLine.h"
#include "core/print/model/KPath.h"
#include "core/print/model/KTable.h"
#include "core/print/model/QZFParser.h"
#include "core/print/model/SheetLayout.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GlyphCoverage.h"
#include "testsupport/Base64.h"

namespace korvex {
namespace {

using labeltest::Bytes;
using labeltest::LabelImageBuilder;

// Writes one line per call with the element's dot position on the sheet and its content,
// so a test reads what the encode loop handed over. onEncode, when set, runs on every call.
class RecordingEncoder : public BaseEncoder {
public:
    // made counts the encoders built, so a test can check that a failing sheet never asks the
    // factory for one.
    explicit RecordingEncoder(int* made = nullptr, std::function<void()> onEncode = {})
        : onEncode_(std::move(onEncode)) {
        if (made) ++*made;
    }
    // Begin assigns the log rather than appending to it, so an encoder used for a second sheet
    // starts empty.
    void Begin(const KPaper& paper) override { log_ = "Begin " + WideToUtf8(paper.language) + "\n"; }
    void End() override { log_ += "End\n"; }
    // A line is logged at its first end point; every other element is logged at its own x and y in
    // dots.
    void EncodeLine(const KLine& e) override { Note("Line", e.x1Dots, e.y1Dots); }
    void EncodeBox(const KBox& e) override { Note("Box", e.xDots, e.yDots); }
    void EncodeEllipse(const KEllipse& e) override { Note("Ellipse", e.xDots, e.yDots); }
    void EncodeText(const KLabel& e) override { Note("Text", e.xDots, e.yDots, WideToUtf8(e.text)); }
    void EncodeImage(const KImage& e) override {
        // Picture bytes are logged as text, so a bound picture shows up in the log in its decoded
        // form.
        Note("Image", e.xDots, e.yDots, std::string(e.currentPicture.begin(), e.currentPicture.end()));
    }
    void EncodeTable(const KTable& e) override { Note("Table", e.xDots, e.yDots); }
    void EncodeBarcode(const KBarcode& e) override { Note("Barcode", e.xDots, e.yDots, WideToUtf8(e.text)); }
    void EncodeBarcode2D(const KBarcode2D& e) override { Note("Code2D", e.xDots, e.yDots, WideToUtf8(e.text)); }
    void EncodeDiamond(const KDiamond& e) override { Note("Diamond", e.xDots, e.yDots); }
    void EncodePath(const KPath& e) override { Note("Path", e.xDots, e.yDots); }
    // The job is the log itself, replacing whatever out held before.
    void GetBytes(std::vector<char>& out) override { out.assign(log_.begin(), log_.end()); }

private:
    // The position is logged after SheetX and SheetY, so a cell's offset on the sheet shows in the
    // log even though the element keeps its own coordinates. onEncode runs before anything is
    // logged, so it sees the label while an element is being encoded.
    void Note(const char* what, int x, int y, const std::string& content = "") {
        if (onEncode_) onEncode_();
        log_ += std::string(what) + " " + std::to_string(SheetX(x)) + "," + std::to_string(SheetY(y));
        if (!content.empty()) log_ += " '" + content + "'";
        log_ += "\n";
    }
    std::function<void()> onEncode_;
    std::string log_;
};

// 254 dpi: one dot is 0.1 mm, so a stored 0.01 mm value of 1230 is 123 dots.
labeltest::Page Page(int columns, int rows) {
    labeltest::Page page;
    page.dpi = 254;
    page.columns = columns;
    page.rows = rows;
    page.width = 4000, page.height = 3000;
    page.columnSpacing = 200, page.rowSpacing = 100;
    page.marginLeft = 50, page.marginTop = 70;
    return page;
}

Bytes BarcodeRecord(int32_t x, int32_t y, const std::string& content, const std::string& field) {
    // A Code 128 barcode with field as the name it binds to, so tests only give position, content
    // and field.
    return labeltest::BarcodeRecord(x, y, 2, 800, 0, "Code 128", content).str(186, field);
}

Bytes Code2DRecord(int32_t x, int32_t y, const std::string& content, const std::string& field, bool isTemplate) {
    // isTemplate sets the flag that makes the stored content a template filled from the bound
    // value.
    return labeltest::Barcode2DRecord(x, y, 4, 4, 0, "QR Code", content).u8(1, isTemplate ? 1 : 0).str(94, field);
}

Bytes TemplateTextRecord(int32_t x, int32_t y, const std::string& content, const std::string& field) {
    // A text record flagged the same way as a template two-dimensional code, so its stored content
    // is filled from the bound value.
    return labeltest::TextRecord(x, y, 2000, 400, 0, 300, content, field).u8(1, 1);
}

// One element of each kind; "name", "code", "qr" and "logo" are bound.
std::vector<uint8_t> EveryKind(labeltest::Page page) {
    // Eleven elements whose positions step by 200 in x and y, each turning into 20 dots. For
    // example the line at 100,200 becomes 10,20 dots, plus the 5,7 dot margins, which gives the
    // logged 15,27. The last text has no field, so it always prints.
    LabelImageBuilder b(page);
    b.Record(1, labeltest::LineRecord(100, 200, 1100, 200, 30));
    b.Record(6, labeltest::ImageRecord(300, 400, 500, 500, 0, "logo", {'p', 'n', 'g'}));
    b.Record(7, labeltest::TextRecord(500, 600, 2000, 400, 0, 300, "stored name", "name"));
    b.Record(2, labeltest::ShapeRecord(700, 800, 300, 200, 0, 10, 0, -1, 0));
    b.Record(3, labeltest::RectangleRecord(900, 1000, 300, 200, 10, 0, 0, -1, 0, 0));
    b.Record(5, labeltest::TableRecord(1100, 1200, {300}, {400}, 10, 0, -1, 0));
    b.Record(8, BarcodeRecord(1300, 1400, "stored code", "code"));
    b.Record(9, Code2DRecord(1500, 1600, "stored qr", "qr", false));
    b.Record(4, labeltest::ShapeRecord(1700, 1800, 300, 200, 0, 10, 0, -1, 0));
    b.Record(10, labeltest::PathRecord(1900, 2000, 300, 300, 0, {{0, 0, 0}, {1, 10, 0}, {0x81, 5, 9}}));
    b.Record(7, labeltest::TextRecord(2100, 2200, 2000, 400, 0, 300, "fixed"));
    return b.Build();
}

struct Loaded {
    QZFParser parser;
    // Parsing happens in the constructor, and a failed parse is reported without stopping the
    // test.
    explicit Loaded(const std::vector<uint8_t>& image) { EXPECT_EQ(parser.Parse(image.data(), int(image.size())), 0); }
};

std::string EncodeToText(QZFParser& parser, int useDefaults, const char* data, int* result = nullptr,
                         int* encodersMade = nullptr) {
    std::vector<char> out;
    const int r = Encode(parser, useDefaults, data, out,
                         [&](const KPaper&) { return std::make_unique<RecordingEncoder>(encodersMade); });
    if (result) *result = r;
    return std::string(out.begin(), out.end());
}

TEST(EncodeLoop, OneLabelWithDataAndWithout) {
    Loaded label(EveryKind(Page(1, 1)));
    const std::string full = EncodeToText(label.parser, 0,
        R"({"name": "Ann", "code": "C1", "qr": "Q1", "logo": "UE5H"})");
    // With a value for every bound field, each element is logged in label order and the bound ones
    // carry their values. The logo value reaches the image as its picture.
    EXPECT_EQ(full,
              "Begin ZPLII\n"
              "Line 15,27\n"
              "Image 35,47 'PNG'\n"
              "Text 55,67 'Ann'\n"
              "Ellipse 75,87\n"
              "Box 95,107\n"
              "Table 115,127\n"
              "Barcode 135,147 'C1'\n"
              "Code2D 155,167 'Q1'\n"
              "Diamond 175,187\n"
              "Path 195,207\n"
              "Text 215,227 'fixed'\n"
              "End\n");

    // Without values and without defaults every bound element is left out.
    EXPECT_EQ(EncodeToText(label.parser, 0, "{}"),
              "Begin ZPLII\nLine 15,27\nEllipse 75,87\nBox 95,107\nTable 115,127\nDiamond 175,187\n"
              "Path 195,207\nText 215,227 'fixed'\nEnd\n");
    // With defaults they print what the label stores; no data at all is the same.
    const std::string defaults =
        "Begin ZPLII\nLine 15,27\nImage 35,47 'png'\nText 55,67 'stored name'\nEllipse 75,87\nBox 95,107\n"
        "Table 115,127\nBarcode 135,147 'stored code'\nCode2D 155,167 'stored qr'\nDiamond 175,187\n"
        "Path 195,207\nText 215,227 'fixed'\nEnd\n";
    // useDefaults set: bound elements without a value fall back to the content the label stores.
    EXPECT_EQ(EncodeToText(label.parser, 1, "{}"), defaults);
    EXPECT_EQ(EncodeToText(label.parser, 1, ""), defaults);
    EXPECT_EQ(EncodeToText(label.parser, 1, nullptr), defaults);
    // A null member and empty strings count as no value, so the stored content prints just as it
    // does for missing members.
    EXPECT_EQ(EncodeToText(label.parser, 1, R"({"name": null, "code": "", "logo": ""})"), defaults);
}

// A 3 x 2 sheet has six cells, so records r6 and r7 find no cell and are dropped.
TEST(EncodeLoop, SheetCellsTakeRecordsInOrderUpToTheirCount) {
    LabelImageBuilder b(Page(3, 2));
    b.Record(7, labeltest::TextRecord(100, 200, 2000, 400, 0, 300, "", "name"));
    Loaded label(b.Build());
    const std::string data = R"([{"name": "r0"}, {"name": "r1"}, {"name": "r2"}, {"name": "r3"},
                                  {"name": "r4"}, {"name": "r5"}, {"name": "r6"}, {"name": "r7"}])";
    // Cells are 400 + 20 dots apart across and 300 + 10 down, after margins of 5 and 7.
    EXPECT_EQ(EncodeToText(label.parser, 0, data.c_str()),
              "Begin ZPLII\n"
              "Text 15,27 'r0'\nText 435,27 'r1'\nText 855,27 'r2'\n"
              "Text 15,337 'r3'\nText 435,337 'r4'\nText 855,337 'r5'\n"
              "End\n");
    // A single record fills cell 0 and the other five cells print nothing.
    EXPECT_EQ(EncodeToText(label.parser, 0, R"([{"name": "only"}])"), "Begin ZPLII\nText 15,27 'only'\nEnd\n");
    // A loose item is a record without values.
    EXPECT_EQ(EncodeToText(label.parser, 0, R"(["loose", {"name": "second"}])"),
              "Begin ZPLII\nText 435,27 'second'\nEnd\n");
}

TEST(EncodeLoop, SheetWithoutRecordsIsAnEmptyJob) {
    LabelImageBuilder b(Page(2, 1));
    b.Record(7, labeltest::TextRecord(100, 200, 2000, 400, 0, 300, "stored", "name"));
    Loaded label(b.Build());
    // On a two-cell sheet none of these gives a record to bind, so even with useDefaults set
    // nothing is encoded but Begin and End. This differs from a one-cell sheet, where empty data
    // prints the defaults.
    for (const char* data : {"[]", "", "null"}) {
        int result = -9;
        EXPECT_EQ(EncodeToText(label.parser, 1, data, &result), "Begin ZPLII\nEnd\n") << data;
        EXPECT_EQ(result, kSheetOk);
    }
    // An object fills the first cell only.
    EXPECT_EQ(EncodeToText(label.parser, 1, R"({"name": "first"})"), "Begin ZPLII\nText 15,27 'first'\nEnd\n");
}

TEST(EncodeLoop, FailuresLeaveTheOutputAndTheLabelAlone) {
    struct Case {
        int columns;
        const char* data;
        int result;
        const wchar_t* error;
    };
    // The first two are not valid JSON, the second because text follows the object. On one cell an
    // array or a string is refused, and on three cells a number is refused, each with its own
    // message.
    const Case cases[] = {
        {1, "{", kSheetBadJson, L"JSON格式不正确"},
        {1, "{\"name\": \"x\"} trailing", kSheetBadJson, L"JSON格式不正确"},
        {1, "[{}]", kSheetBadShape, L"打印数据必须的JSON对象"},
        {1, "\"text\"", kSheetBadShape, L"打印数据必须的JSON对象"},
        {3, "12", kSheetBadShape, L"打印数据必须的JSON对象或JSON对象数组"},
    };
    for (const Case& c : cases) {
        LabelImageBuilder b(Page(c.columns, 1));
        b.Record(7, labeltest::TextRecord(100, 200, 2000, 400, 0, 300, "stored", "name"));
        Loaded label(b.Build());
        // out starts with known bytes so the test can check that a failure leaves them as they
        // were.
        std::vector<char> out = {'o', 'l', 'd'};
        int made = 0;
        const int result = Encode(label.parser, 1, c.data, out,
                                  [&](const KPaper&) { return std::make_unique<RecordingEncoder>(&made); });
        EXPECT_EQ(result, c.result) << c.data;
        EXPECT_EQ(label.parser.ErrorText(), c.error) << c.data;
        EXPECT_EQ(std::string(out.begin(), out.end()), "old") << c.data;
        // No encoder is made on failure: the data is checked before the factory is called.
        EXPECT_EQ(made, 0) << c.data;
    }
}

// A parser that never loaded a label has no elements, so Encode refuses with kSheetNoElements and
// the parser's error text.
TEST(EncodeLoop, NothingLoadedIsAFailure) {
    QZFParser empty;
    int result = 0;
    EXPECT_EQ(EncodeToText(empty, 1, "{}", &result), "");
    EXPECT_EQ(result, kSheetNoElements);
    EXPECT_EQ(empty.ErrorText(), L"没有打印元素");
}

TEST(EncodeLoop, HiddenElementsAreSkipped) {
    LabelImageBuilder b(Page(1, 1));
    // printable set to 0 hides this line, so only the second one, at 30,40 dots plus the margins,
    // is logged.
    b.Record(1, labeltest::LineRecord(100, 200, 1100, 200, 30, 0, 0, /*printable=*/0));
    b.Record(1, labeltest::LineRecord(300, 400, 1100, 400, 30));
    Loaded label(b.Build());
    EXPECT_EQ(EncodeToText(label.parser, 0, "{}"), "Begin ZPLII\nLine 35,47\nEnd\n");
}

// Every element's bounds in dots and in 0.1 mm, in label order.
std::vector<std::array<int, 8>> Positions(const QZFParser& parser) {
    // Device bounds are in dots and GetBounds in 0.1 mm, so a move in either unit shows up in the
    // comparison.
    std::vector<std::array<int, 8>> positions;
    for (const auto& element : parser.Elements()) {
        RECT dots, tenths;
        element->GetDeviceBounds(dots);
        element->GetBounds(tenths);
        positions.push_back({dots.left, dots.top, dots.right, dots.bottom, tenths.left, tenths.top, tenths.right,
                             tenths.bottom});
    }
    return positions;
}

TEST(EncodeLoop, TheLabelIsNeverMovedWhileASheetIsEncoded) {
    Loaded label(EveryKind(Page(3, 2)));
    const std::vector<std::array<int, 8>> before = Positions(label.parser);
    // Whatever reads the label while the encoder works (a preview) sees it where it was loaded.
    int calls = 0, moved = 0;
    // Runs inside every encoder call and counts the calls that see any element away from where it
    // was loaded.
    const auto check = [&] {
        ++calls;
        if (Positions(label.parser) != before) ++moved;
    };
    std::vector<char> out;
    Encode(label.parser, 1, R"([{"name": "a", "logo": "eHl6"}, {}, {"name": "c"}, {}, {}, {}])", out,
           [&](const KPaper&) { return std::make_unique<RecordingEncoder>(nullptr, check); });
    // Six cells of eleven elements each; useDefaults makes every bound element print, so every
    // element is encoded in every cell.
    EXPECT_EQ(calls, 6 * 11);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(Positions(label.parser), before);
    const auto& image = static_cast<const KImage&>(*label.parser.Elements()[1]);
    // After binding a value in one cell, the image's current picture again uses the stored
    // picture's buffer: the bound value does not stay on the element.
    EXPECT_EQ(image.currentPicture.data(), image.storedPicture.data());
    const auto& text = static_cast<const KLabel&>(*label.parser.Elements()[2]);
    // Binding never overwrites the text's stored content.
    EXPECT_EQ(text.storedText, L"stored name");
}

std::vector<uint8_t> HalfBlackPng() {
    // An 8 x 4 picture with its left half black, so a picture drawn as a graphic has both set and
    // clear dots.
    gfx::Bitmap bitmap(8, 4, gfx::PixelFormat24bppRGB);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) bitmap.SetPixel(x, y, gfx::Color(x < 4 ? gfx::Color::Black : gfx::Color::White));
    }
    std::vector<uint8_t> png;
    bitmap.SavePng(png);
    return png;
}

// Elements that take the encoders' own commands and ones that go as graphics, turned and
// not; none is bound.
std::vector<uint8_t> PlacementLabel(const std::string& language) {
    // 203 dpi rather than 254, so dot positions are not whole tenths of the stored values. The
    // lines, shapes, texts and codes include turned and slanted ones, so both native commands and
    // graphics are placed.
    labeltest::Page page = Page(3, 2);
    page.dpi = 203;
    page.language = language;
    LabelImageBuilder b(page);
    b.Record(1, labeltest::LineRecord(100, 200, 1100, 200, 30));
    b.Record(1, labeltest::LineRecord(100, 300, 100, 900, 20));
    b.Record(1, labeltest::LineRecord(150, 250, 900, 700, 20));
    b.Record(3, labeltest::RectangleRecord(900, 1000, 300, 200, 10, 0, 0, -1, 0, 0));
    b.Record(3, labeltest::RectangleRecord(900, 1300, 300, 200, 10, 40, 0, 0, 1, 90));
    b.Record(2, labeltest::ShapeRecord(700, 800, 300, 200, 0, 10, 0, -1, 0));
    b.Record(4, labeltest::ShapeRecord(1700, 1800, 300, 200, 30, 10, 0, -1, 0));
    b.Record(5, labeltest::TableRecord(1100, 1200, {300, 200}, {400, 250}, 10, 0, -1, 0));
    b.Record(7, labeltest::TextRecord(500, 600, 2000, 400, 0, 300, "Text A1"));
    b.Record(7, labeltest::TextRecord(2500, 600, 1200, 400, 90, 300, "Turned"));
    b.Record(6, labeltest::ImageRecord(300, 1400, 500, 250, 0, "", HalfBlackPng()));
    b.Record(8, BarcodeRecord(1300, 1400, "CODE128", ""));
    b.Record(8, labeltest::BarcodeRecord(1300, 2000, 2, 600, 270, "Code 39", "TURNED"));
    b.Record(8, labeltest::BarcodeRecord(2300, 2000, 2, 600, 45, "Code 128", "SLANT"));
    b.Record(9, Code2DRecord(1500, 1600, "qr text", "", false));
    b.Record(9, labeltest::Barcode2DRecord(3000, 200, 3, 3, 0, "PDF 417", "pdf text"));
    b.Record(10, labeltest::PathRecord(1900, 2000, 300, 300, 0, {{0, 0, 0}, {1, 10, 0}, {0x81, 5, 9}}));
    return b.Build();
}

// The sheet printed the way that moves every element into its cell and back: the
// placement the encoders' cell origin has to reproduce byte for byte.
std::vector<char> EncodeByMovingElements(QZFParser& parser) {
    // The encoder is made by CreateEncoder, the same one Encode uses by default, so the two jobs
    // can be compared byte for byte.
    const KPaper& paper = parser.Paper();
    const std::unique_ptr<BaseEncoder> encoder = CreateEncoder(paper);
    // Binding with defaults on and a null record, the same as the empty records the comparison
    // sheet gives each cell.
    CellBinder binder(true);
    encoder->Begin(paper);
    for (int cell = 0; cell < SheetCellCount(paper); ++cell) {
        const CellOrigin origin = CellPosition(paper, cell);
        // Each element is moved to its cell, encoded at a zero cell origin, then moved back by the
        // same amount. Without the move back, the next cell's offset would be added to this one's.
        for (const auto& element : parser.Elements()) element->Offset(origin.x, origin.y);
        EncodeElements(parser, binder, nullptr, *encoder, CellOrigin{});
        for (const auto& element : parser.Elements()) element->Offset(-origin.x, -origin.y);
    }
    encoder->End();
    std::vector<char> out;
    encoder->GetBytes(out);
    return out;
}

TEST(EncodeLoop, CellOriginPlacesElementsAsMovingThemWould) {
    for (const char* language : {"ZPLII", "PPLA", "PPLB"}) {
        Loaded label(PlacementLabel(language));
        std::vector<char> placed;
        // Six empty records give the six cells of the 3 x 2 sheet, the same cells
        // EncodeByMovingElements walks.
        ASSERT_EQ(Encode(label.parser, 1, "[{}, {}, {}, {}, {}, {}]", placed), kSheetOk) << language;
        const std::vector<char> moved = EncodeByMovingElements(label.parser);
        // A job of more than 1000 bytes shows that elements really were encoded, so equal jobs are
        // not merely two empty ones.
        EXPECT_GT(placed.size(), 1000u) << language;
        EXPECT_TRUE(placed == moved) << language;
    }
}

std::vector<uint8_t> PngOfSize(int width, int height, gfx::ARGB colour = gfx::Color::Black) {
    // A new bitmap is already black, so the loop fills it only for another colour.
    gfx::Bitmap bitmap(width, height, gfx::PixelFormat24bppRGB); // cleared to black
    for (int y = 0; y < height && colour != gfx::Color::Black; ++y)
        for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, gfx::Color(colour));
    std::vector<uint8_t> png;
    bitmap.SavePng(png);
    return png;
}

// A picture is decoded once per loaded label, however many records and prints show it,
// in every language and on the system printer; a new value or a new load decodes again.
TEST(EncodeLoop, PicturesAreDecodedOncePerLoadedLabel) {
    const std::vector<uint8_t> stored = PngOfSize(8, 4);
    const std::string other = testsupport::Base64(PngOfSize(6, 6, gfx::Color::White));
    const std::string third = testsupport::Base64(PngOfSize(5, 5));
    for (const char* language : {"ZPLII", "PPLA", "PPLB"}) {
        labeltest::Page page = Page(3, 1);
        page.language = language;
        LabelImageBuilder b(page);
        // Only the stored picture is in the label; the sheet gives cell 1 a different picture and
        // cells 0 and 2 the stored one.
        b.Record(6, labeltest::ImageRecord(300, 400, 500, 250, 0, "pic", stored));
        Loaded label(b.Build());
        const auto& image = static_cast<const KImage&>(*label.parser.Elements()[0]);
        std::vector<char> out;
        const std::string sheet = "[{}, {\"pic\": \"" + other + "\"}, {}]";
        // Five prints of three cells show the stored picture ten times and the bound one five
        // times, yet only two decodes happen.
        for (int print = 0; print < 5; ++print) ASSERT_EQ(Encode(label.parser, 1, sheet.c_str(), out), kSheetOk);
        EXPECT_EQ(image.PictureDecodes(), 2) << language; // the stored picture and the bound one
        const std::string changed = "[{\"pic\": \"" + third + "\"}]";
        // A third picture is decoded once. The sheet printed next reuses the graphics kept for the
        // stored and second pictures, so the count stays at 3.
        ASSERT_EQ(Encode(label.parser, 1, changed.c_str(), out), kSheetOk);
        ASSERT_EQ(Encode(label.parser, 1, sheet.c_str(), out), kSheetOk);
        // The third picture; the second prints again from the graphic kept for it.
        EXPECT_EQ(image.PictureDecodes(), 3) << language;

        // Parsing again replaces the elements, so the reference taken before is not used after
        // this line; the new image counts its decodes from zero.
        ASSERT_EQ(label.parser.Parse(b.Build().data(), int(b.Build().size())), 0);
        const auto& reloaded = static_cast<const KImage&>(*label.parser.Elements()[0]);
        ASSERT_EQ(Encode(label.parser, 1, "[{}]", out), kSheetOk);
        EXPECT_EQ(reloaded.PictureDecodes(), 1) << language;
    }
}

// Graphics kept with their elements from one record to the next: every sheet comes out as
// the same sheet encoded by a freshly loaded label, whichever records came before it, for
// figures, pictures and texts drawn as graphics, fixed or bound, in every cell.
TEST(EncodeLoop, KeptGraphicsGiveTheBytesOfAFreshEncode) {
    // Texts filled whole: laid down from kept glyph coverage, a text may differ by a dot
    // or two depending on which of its glyphs were kept before.
    gfx::KeepGlyphCoverage(false);
    const std::string picture = testsupport::Base64(PngOfSize(6, 6));
    // The third sheet repeats the first after a sheet with other names and a picture, so graphics
    // kept from earlier records must not change its bytes.
    const std::vector<std::string> sheets = {
        R"([{"name": "Ann"}, {"name": "Bo"}, {}])",
        "[{\"name\": \"Cy\", \"pic\": \"" + picture + "\"}, {\"name\": \"Ann\"}]",
        R"([{"name": "Ann"}, {"name": "Bo"}, {}])",
        R"([{"name": "Bo"}, {"name": "Bo"}, {"name": "Bo"}])",
    };
    for (const char* language : {"ZPLII", "PPLA", "PPLB"}) {
        labeltest::Page page = Page(3, 1);
        page.language = language;
        LabelImageBuilder b(page);
        b.Record(2, labeltest::ShapeRecord(100, 100, 400, 300, 0, 20, 0, 0, 1));        // ellipse, filled, dashed
        b.Record(3, labeltest::RectangleRecord(600, 100, 500, 300, 20, 30, 0, -1, 0, 30)); // turned, rounded
        b.Record(4, labeltest::ShapeRecord(1200, 100, 400, 300, 45, 20, 0, -1, 0));     // diamond
        b.Record(10, labeltest::PathRecord(100, 500, 300, 300, 0, {{0, 0, 0}, {1, 10, 0}, {0x81, 5, 9}}));
        b.Record(1, labeltest::LineRecord(500, 500, 900, 700, 20));                         // slanted
        b.Record(6, labeltest::ImageRecord(1000, 500, 500, 400, 90, "pic", PngOfSize(8, 4)));
        b.Record(7, labeltest::TextRecord(100, 1000, 2500, 400, 0, 300, "fixed text"));
        b.Record(7, labeltest::TextRecord(100, 1500, 2500, 400, 270, 300, "stored", "name"));
        const std::vector<uint8_t> image = b.Build();
        Loaded kept(image);
        for (const std::string& sheet : sheets) {
            std::vector<char> again, fresh;
            // The kept label has encoded every earlier sheet, while once is freshly loaded for
            // each sheet; their jobs must be equal.
            ASSERT_EQ(Encode(kept.parser, 1, sheet.c_str(), again), kSheetOk);
            Loaded once(image);
            ASSERT_EQ(Encode(once.parser, 1, sheet.c_str(), fresh), kSheetOk);
            EXPECT_EQ(again, fresh) << language << " " << sheet;
        }
    }
    gfx::KeepGlyphCoverage(true);
}

// A picture is drawn at its element's size: one of more than 64 times the element's
// pixels (and beyond the floor every element gets) is refused before it is decoded.
TEST(EncodeLoop, PictureBudgetFollowsTheElementSize) {
    struct Case {
        // At 254 dpi ten stored units make a dot, so 500 x 250 is a 50 x 25 dot element.
        int32_t width, height; // 0.01 mm at 254 dpi: 10 per dot
        int pictureSide;
        bool printed;
    } cases[] = {
        {500, 250, 40, true},      // 50 x 25 dots, a picture within the floor
        {500, 250, 2048, true},    // at the floor
        {500, 250, 2049, false},   // past the floor and 64 times the element
        {4000, 3000, 2770, true},  // 400 x 300 dots: 64 times is 7.68 million pixels
        {4000, 3000, 2772, false},
    };
    for (const Case& c : cases) {
        LabelImageBuilder b(Page(1, 1));
        // The picture of one row stays within the floor in every case, so it is always decoded.
        b.Record(6, labeltest::ImageRecord(0, 0, c.width, c.height, 0, "", PngOfSize(c.pictureSide, 1)));
        b.Record(6, labeltest::ImageRecord(0, 0, c.width, c.height, 0, "", PngOfSize(c.pictureSide, c.pictureSide)));
        Loaded label(b.Build());
        const auto& wide = static_cast<const KImage&>(*label.parser.Elements()[0]);
        const auto& square = static_cast<const KImage&>(*label.parser.Elements()[1]);
        EXPECT_NE(wide.DecodeCurrentPicture(), nullptr) << c.pictureSide;
        EXPECT_EQ(square.DecodeCurrentPicture() != nullptr, c.printed) << c.pictureSide;
    }
}

TEST(EncodeLoop, TemplatesFillFromTheirValue) {
    LabelImageBuilder b(Page(1, 1));
    // Spaces inside the braces, as in { 1 }, still name placeholder 1.
    b.Record(7, TemplateTextRecord(100, 200, "No {0} Qty { 1 }", "line"));
    b.Record(9, Code2DRecord(300, 400, "ID:{0}", "id", true));
    Loaded label(b.Build());
    // The text's value is a string holding a JSON array whose items fill the placeholders in
    // order. The code's value is a plain string, which fills {0}.
    EXPECT_EQ(EncodeToText(label.parser, 0, R"({"line": "[\"A01\", \"5\"]", "id": "77"})"),
              "Begin ZPLII\nText 15,27 'No A01 Qty 5'\nCode2D 35,47 'ID:77'\nEnd\n");
    // With no values, placeholders fill with nothing while the text around them stays.
    EXPECT_EQ(EncodeToText(label.parser, 1, "{}"), "Begin ZPLII\nText 15,27 'No  Qty '\nCode2D 35,47 'ID:'\nEnd\n");
}

// A template filled beyond the longest text a label takes refuses the whole sheet: no
// bytes, whichever cell holds it; a filled text of exactly that length prints.
TEST(EncodeLoop, TemplatesFilledBeyondTheBoundRefuseTheSheet) {
    std::string manyPlaceholders;
    // 20,000 placeholders filled with a 40-character value give 20,000 x 44 = 880,000 characters,
    // far beyond the bound, even though the value itself is short.
    for (int i = 0; i < 20000; ++i) manyPlaceholders += "{0} ";
    auto value = [](size_t length) { return R"({"v": ")" + std::string(length, 'x') + R"("})"; };
    // The template wraps its value in two brackets, so a value of kMaxFilledLength - 2 fills to
    // exactly the bound and one more character passes it.
    const std::string fits = value(kMaxFilledLength - 2), tooLong = value(kMaxFilledLength - 1);
    struct Case {
        const char* name;
        bool code2D; // the template is a two-dimensional code's, else a text's
        std::string stored;
        int columns;
        std::string data;
        int result;
    };
    const Case cases[] = {
        {"text at the bound", false, "[{0}]", 1, fits, kSheetOk},
        {"text past the bound", false, "[{0}]", 1, tooLong, kSheetTextTooLong},
        {"code at the bound", true, "[{0}]", 1, fits, kSheetOk},
        {"code past the bound", true, "[{0}]", 1, tooLong, kSheetTextTooLong},
        {"thousands of placeholders", false, manyPlaceholders, 1, R"({"v": ")" + std::string(40, 'v') + R"("})",
         kSheetTextTooLong},
        {"second cell of three", false, "[{0}]", 3, "[{\"v\": \"a\"}, " + tooLong + ", {\"v\": \"c\"}]",
         kSheetTextTooLong},
    };
    for (const Case& c : cases) {
        LabelImageBuilder b(Page(c.columns, 1));
        b.Record(1, labeltest::LineRecord(100, 200, 1100, 200, 30));
        if (c.code2D)
            b.Record(9, Code2DRecord(300, 400, c.stored, "v", true));
        else
            b.Record(7, TemplateTextRecord(100, 200, c.stored, "v"));
        Loaded label(b.Build());
        // A known error text shows that a sheet that prints leaves it alone and a refused one
        // replaces it.
        label.parser.SetErrorText(L"before");
        std::vector<char> out = {'o', 'l', 'd'};
        const int result = Encode(label.parser, 1, c.data.c_str(), out,
                                  [](const KPaper&) { return std::make_unique<RecordingEncoder>(); });
        EXPECT_EQ(result, c.result) << c.name;
        const std::string job(out.begin(), out.end());
        if (c.result == kSheetOk) {
            // At the bound, the filled text appears whole in the job, brackets and all.
            EXPECT_NE(job.find("'[" + std::string(kMaxFilledLength - 2, 'x') + "]'"), std::string::npos) << c.name;
            EXPECT_EQ(label.parser.ErrorText(), L"before") << c.name;
        } else {
            EXPECT_EQ(job, "old") << c.name;
            EXPECT_EQ(label.parser.ErrorText(), L"格式串填充后的文本超过" + std::to_wstring(kMaxFilledLength) + L"个字符")
                << c.name;
        }
    }
}

// A value bound to a text longer than the longest text a label takes refuses the sheet with
// the bound's code and message, found in the data's text before it is read into values:
// only the values the binding would read count (the last member of a name, on a label
// cell, of a visible text-like element).
TEST(EncodeLoop, ValuesBeyondTheBoundRefuseTheSheet) {
    const size_t n = kMaxFilledLength;
    auto x = [](size_t length) { return std::string(length, 'x'); };
    // Each JSON escape is a single character once read, so the bound counts read characters, not
    // bytes of data.
    auto escaped = [](size_t characters) {
        std::string text;
        for (size_t i = 0; i < characters; ++i) text += "\\u4e2d";
        return text;
    };
    struct Case {
        const char* name;
        int columns;
        std::string data;
        int result;
    };
    // Duplicate names are decided by the last member. Only top-level members bound to a visible
    // text-like element, in a record that has a cell, count toward the bound. Data refused for its
    // shape or syntax reports that failure instead of the length.
    const Case cases[] = {
        {"at the bound", 1, R"({"v": ")" + x(n) + R"("})", kSheetOk},
        {"one past", 1, R"({"v": ")" + x(n + 1) + R"("})", kSheetTextTooLong},
        {"a million past", 1, R"({"v": ")" + x(1000000) + R"("})", kSheetTextTooLong},
        {"escapes at the bound", 1, R"({"v": ")" + escaped(n) + R"("})", kSheetOk},
        {"escapes one past", 1, R"({"v": ")" + escaped(n + 1) + R"("})", kSheetTextTooLong},
        {"a later member of the name counts", 1, R"({"v": ")" + x(n + 1) + R"(", "v": "short"})", kSheetOk},
        {"the later member is too long", 1, R"({"v": "short", "v": ")" + x(n + 1) + R"("})", kSheetTextTooLong},
        {"deeper, under another member", 1, R"({"w": {"v": ")" + x(n + 1) + R"("}})", kSheetOk},
        {"a picture's and an unbound field's value", 1,
         R"({"pic": ")" + std::string(n + 1, 'A') + R"(", "other": ")" + x(n + 1) + R"("})", kSheetOk},
        {"a hidden element's field", 1, R"({"hidden": ")" + x(n + 1) + R"("})", kSheetOk},
        {"second cell", 2, R"([{"v": "a"}, {"v": ")" + x(n + 1) + R"("}])", kSheetTextTooLong},
        {"a record past the sheet's cells", 2, R"([{"v": "a"}, {"v": "b"}, {"v": ")" + x(n + 1) + R"("}])",
         kSheetOk},
        {"one cell takes no array", 1, R"([{"v": ")" + x(n + 1) + R"("}])", kSheetBadShape},
        {"not JSON", 1, R"({"v": ")" + x(n + 1) + R"(")", kSheetBadJson},
        {"text after the value", 1, R"({"v": ")" + x(n + 1) + R"("} x)", kSheetBadJson},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelImageBuilder b(Page(c.columns, 1));
        b.Record(1, labeltest::LineRecord(100, 200, 1100, 200, 30));
        b.Record(7, labeltest::TextRecord(100, 300, 2000, 400, 0, 300, "stored", "v"));
        // The record's u8(0, 0) hides this text, so a long value bound to it does not count.
        b.Record(7, labeltest::TextRecord(100, 800, 2000, 400, 0, 300, "hidden", "hidden").u8(0, 0));
        // A picture's value is not text, so a long value bound to it does not refuse the sheet.
        b.Record(6, labeltest::ImageRecord(300, 1400, 500, 500, 0, "pic", {'p', 'n', 'g'}));
        Loaded label(b.Build());
        label.parser.SetErrorText(L"before");
        std::vector<char> out = {'o', 'l', 'd'};
        const int result = Encode(label.parser, 1, c.data.c_str(), out,
                                  [](const KPaper&) { return std::make_unique<RecordingEncoder>(); });
        EXPECT_EQ(result, c.result);
        if (result == kSheetTextTooLong) {
            EXPECT_EQ(std::string(out.begin(), out.end()), "old");
            EXPECT_EQ(label.parser.ErrorText(), L"格式串填充后的文本超过65536个字符");
        }
    }
    // What prints at the bound is the value whole.
    LabelImageBuilder b(Page(1, 1));
    b.Record(7, labeltest::TextRecord(100, 300, 2000, 400, 0, 300, "stored", "v"));
    Loaded label(b.Build());
    // A value exactly at the bound prints whole, with no truncation; the text at 100,300 is logged
    // at 15,37.
    EXPECT_EQ(EncodeToText(label.parser, 1, (R"({"v": ")" + x(n) + R"("})").c_str()),
              "Begin ZPLII\nText 15,37 '" + x(n) + "'\nEnd\n");
}

TEST(EncodeLoop, LanguageChoosesTheEncoder) {
    struct Case {
        const wchar_t* language;
        PrinterLanguage expected;
    };
    // Matching ignores case but nothing else: a trailing space, or PPL without a letter, falls
    // back to ZPL like any other text.
    const Case cases[] = {
        {L"PPLA", PrinterLanguage::PPLA}, {L"ppla", PrinterLanguage::PPLA}, {L"PplB", PrinterLanguage::PPLB},
        {L"ZPLII", PrinterLanguage::ZPL}, {L"ZPL", PrinterLanguage::ZPL},   {L"", PrinterLanguage::ZPL},
        {L"PPLA ", PrinterLanguage::ZPL}, {L"PPL", PrinterLanguage::ZPL},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageOfPaper(c.language), c.expected) << WideToUtf8(c.language);
}

} // namespace
} // namespace korvex
