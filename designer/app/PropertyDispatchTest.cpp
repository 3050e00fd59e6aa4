// Edited property rows reaching the canvas: names, value kinds and ids against a recorder,
// then the four rows the pane applies itself and the refusals against a real canvas.

#include <gtest/gtest.h>

#include <memory>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "designer/app/NewLabelPaper.h"
#include "designer/app/PropertyDispatch.h"
#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/testing/QuietServices.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphics.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace app {
namespace {

// One write seen by the recorder. text holds only a text value, a font's face name or a picture
// path, and stays empty for numbers.
struct Call {
    int id;
    std::wstring name;
    std::string kind; // "float", "int", "text", "font", "picture"
    std::wstring text;
    friend bool operator==(const Call&, const Call&) = default;
};

// Records every write and answers each with answer, so a test can make the target report that
// nothing changed.
class RecordingTarget : public PropertyTarget {
public:
    bool SetElementProperty(int id, const wchar_t* name, const korvex::PropertyValue* value) override {
        // Maps the variant's alternative index to a kind: 0 is float, 1 is int and any other is
        // text. Fonts and pictures never come through here, as they have their own writes.
        std::string kind = value->index() == 0 ? "float" : value->index() == 1 ? "int" : "text";
        std::wstring text;
        if (const auto* s = std::get_if<std::wstring>(value)) text = *s;
        calls.push_back({id, name, kind, text});
        return answer;
    }
    bool SetElementFont(int id, const wchar_t* name, const LOGFONTW* font) override {
        calls.push_back({id, name, "font", korvex::GetFaceName(*font)});
        return answer;
    }
    bool SetElementPicture(int id, const std::wstring& path, std::wstring& message) override {
        // The picture write gets no name, so the picture row's name is recorded for it. That keeps
        // the expected Call in the table uniform.
        calls.push_back({id, L"图标", "picture", path});
        // A failing load must fill message; ApplyEdit passes it on to the pane as a refusal.
        if (!answer) message = L"bad picture";
        return answer;
    }
    std::vector<Call> calls;
    bool answer = true;
};

// Throws rather than returning null, so a row name missing from the built rows fails the test
// instead of dereferencing nothing.
const PropertyRow& Row(const std::vector<PropertyRow>& rows, const std::wstring& name) {
    const PropertyRow* row = FindRow(rows, name);
    if (row == nullptr) throw std::runtime_error("no row " + korvex::WideToUtf8(name));
    return *row;
}

// The canvas name may differ from the shown one: the 2D code's 放大因子 is written as X方向放大因子, and the
// barcode's 文字 as 内容. Page edits go to id 0.
TEST(PropertyDispatch, EachRowReachesTheCanvasUnderItsNameWithItsValueKind) {
    korvex::DPaper paper;
    const auto page = BuildPaperRows(paper);
    korvex::DBarcode2D code(&paper);
    code.id = 4;
    const auto codeRows = BuildElementRows(code);
    korvex::DBarcode barcode(&paper);
    barcode.id = 5;
    const auto barcodeRows = BuildElementRows(barcode);
    korvex::DLabelSingleline text(&paper);
    text.id = 6;
    const auto textRows = BuildElementRows(text);
    korvex::DImage image(&paper);
    image.id = 7;
    const auto imageRows = BuildElementRows(image);
    LOGFONTW font;
    korvex::SetFaceName(font, L"宋体");
    font.lfHeight = -12;

    // Rows are held by reference into the vectors built above, so those vectors must outlive the
    // table.
    const struct {
        int type;
        const PropertyRow& row;
        RowValue value;
        Call expected;
    } cases[] = {
        {0, Row(page, L"宽度"), 65.01f, {0, L"宽度", "float", L""}},
        {0, Row(page, L"DPI"), int32_t{300}, {0, L"DPI", "int", L""}},
        {0, Row(page, L"底纹"), std::wstring(L"布纹"), {0, L"底纹", "text", L"布纹"}},
        {0, Row(page, L"背景颜色"), int32_t{-1}, {0, L"背景颜色", "int", L""}},
        {8, Row(codeRows, L"放大因子"), int32_t{3}, {4, L"X方向放大因子", "int", L""}},
        {8, Row(codeRows, L"文字"), std::wstring(L"abc"), {4, L"文字", "text", L"abc"}},
        {9, Row(barcodeRows, L"文字"), std::wstring(L"123"), {5, L"内容", "text", L"123"}},
        {9, Row(barcodeRows, L"窄条宽度"), int32_t{150}, {5, L"窄条宽度", "int", L""}},
        {9, Row(barcodeRows, L"字体"), font, {5, L"字体", "font", L"宋体"}},
        {3, Row(textRows, L"字体"), font, {6, L"字体", "font", L"宋体"}},
        {3, Row(textRows, L"X"), 1.5f, {6, L"X", "float", L""}},
        {2, Row(imageRows, L"图标"), std::wstring(L"/tmp/a.png"), {7, L"图标", "picture", L"/tmp/a.png"}},
    };
    for (const auto& c : cases) {
        // A fresh recorder per case means the single expected call belongs to this edit alone.
        RecordingTarget target;
        const EditResult result = ApplyEdit(target, c.type, c.row, c.value);
        SCOPED_TRACE(korvex::WideToUtf8(c.row.name));
        EXPECT_EQ(result.status, EditResult::kChanged);
        ASSERT_EQ(target.calls.size(), 1u);
        EXPECT_EQ(target.calls[0], c.expected);
    }
}

// Out-of-range numbers (DPI 0, width 0, height -2, columns 0, rows 101) and texts not among a
// row's options are refused by ApplyEdit's own check. The target is never called, and a message is
// always given.
TEST(PropertyDispatch, RefusedValuesNeverReachTheCanvas) {
    korvex::DPaper paper;
    const auto page = BuildPaperRows(paper);
    const struct {
        const wchar_t* row;
        RowValue value;
    } cases[] = {{L"DPI", int32_t{0}},     {L"宽度", 0.0f},   {L"高度", -2.0f},
                 {L"列数", int32_t{0}},    {L"行数", int32_t{101}}, {L"元素", std::wstring(L"x")},
                 {L"语言", std::wstring(L"")}};
    for (const auto& c : cases) {
        RecordingTarget target;
        const EditResult result = ApplyEdit(target, 0, Row(page, c.row), c.value);
        EXPECT_EQ(result.status, EditResult::kRefused) << korvex::WideToUtf8(c.row);
        EXPECT_FALSE(result.message.empty());
        EXPECT_TRUE(target.calls.empty());
    }
}

// With answer false, every write reports that nothing changed. ApplyEdit's status then depends on
// the row and on whether the value differs from the shown one.
TEST(PropertyDispatch, UnchangedAndRefusedAnswersOfTheCanvas) {
    korvex::DPaper paper;
    korvex::DBarcode barcode(&paper);
    barcode.id = 2;
    barcode.content = L"123";
    const auto rows = BuildElementRows(barcode);
    RecordingTarget target;
    target.answer = false;
    // The same content: nothing to say.
    EXPECT_EQ(ApplyEdit(target, 9, Row(rows, L"文字"), std::wstring(L"123")).status, EditResult::kUnchanged);
    // Other content the canvas did not take: the symbology refused it.
    const EditResult refused = ApplyEdit(target, 9, Row(rows, L"文字"), std::wstring(L"ÄÖ"));
    EXPECT_EQ(refused.status, EditResult::kRefused);
    EXPECT_EQ(refused.message, kBarcodeContentRefused);
    // Other rows the canvas does not change stay quiet.
    EXPECT_EQ(ApplyEdit(target, 9, Row(rows, L"数据件"), std::wstring(L"a")).status, EditResult::kUnchanged);
    // A picture the target cannot load brings its message.
    korvex::DImage image(&paper);
    // The recorder's own message, not a fixed text, reaches the result.
    const EditResult picture = ApplyEdit(target, 2, Row(BuildElementRows(image), L"图标"), std::wstring(L"/x"));
    EXPECT_EQ(picture.status, EditResult::kRefused);
    EXPECT_EQ(picture.message, L"bad picture");
    // An empty path (dialog cancelled) writes nothing.
    target.calls.clear();
    EXPECT_EQ(ApplyEdit(target, 2, Row(BuildElementRows(image), L"图标"), std::wstring()).status,
              EditResult::kUnchanged);
    EXPECT_TRUE(target.calls.empty());
}

// A label document's real canvas.
using testing::QuietServices;

// Each test gets a new label document on the default paper, in a temporary directory. Members are
// built in declaration order, so dir precedes paths and services precedes doc, which uses both.
class RealCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        doc = std::make_unique<CZVKLocalDoc>(services, paths);
        doc->NewLabel(DefaultNewLabelPaper(), L"t");
    }
    korvex::UIBaseCanvas& Canvas() { return doc->Canvas(); }
    size_t HistorySize() { return Canvas().GetDesign().History().size(); }
    // Whether the canvas' own property write is in this build.
    bool CanvasWritesProperties() {
        const int before = Canvas().GetDesign().Paper().dpi;
        const korvex::PropertyValue value(int32_t{before == 300 ? 600 : 300});
        if (!Canvas().SetElementProperty(0, L"DPI", &value)) return false;
        const korvex::PropertyValue back(int32_t{before});
        Canvas().SetElementProperty(0, L"DPI", &back);
        return true;
    }
    template <class T>
    T& Add() {
        // The element is built on the design's element page. The reference is taken before the
        // move empties the unique_ptr, and it then points into the element owned by the canvas.
        auto element = std::make_unique<T>(Canvas().GetDesign().ElementPage());
        T& ref = *element;
        Canvas().AddElement(std::move(element));
        return ref;
    }

    testsupport::TempDir dir;
    korvex::ProgramPaths paths{dir / "data", dir / "assets"};
    QuietServices services;
    std::unique_ptr<CZVKLocalDoc> doc;
};

// Both zero values are refused before reaching the canvas, so neither the paper nor the undo
// history moves.
TEST_F(RealCanvas, DpiTypedZeroLeavesTheModelAlone) {
    CanvasPropertyTarget target(Canvas());
    const int dpi = Canvas().GetDesign().Paper().dpi;
    const size_t steps = HistorySize();
    const auto rows = CurrentRows(Canvas(), 0);
    EXPECT_EQ(ApplyEdit(target, 0, Row(rows, L"DPI"), int32_t{0}).status, EditResult::kRefused);
    EXPECT_EQ(ApplyEdit(target, 0, Row(rows, L"宽度"), 0.0f).status, EditResult::kRefused);
    EXPECT_EQ(Canvas().GetDesign().Paper().dpi, dpi);
    EXPECT_EQ(HistorySize(), steps);
    // The rows read back show the model.
    EXPECT_EQ(std::get<int32_t>(Row(CurrentRows(Canvas(), 0), L"DPI").value), dpi);
}

// Coordinates are stored in 0.01 mm, so x = 1234 shows as 12.34. Setting it directly records no
// step, and typing the same 12.34 must be reported unchanged without a step.
TEST_F(RealCanvas, EveryTypedHundredthIsStoredExactlyAndEqualValuesRecordNoStep) {
    if (!CanvasWritesProperties()) GTEST_SKIP() << "the canvas' property write is not in this build";
    CanvasPropertyTarget target(Canvas());
    auto& line = Add<korvex::DLine>();
    line.x = 1234;
    const size_t steps = HistorySize();
    EXPECT_EQ(ApplyEdit(target, korvex::kTypeLine, Row(CurrentRows(Canvas(), line.id), L"X1"), 12.34f).status,
              EditResult::kUnchanged);
    EXPECT_EQ(HistorySize(), steps);
    // Every value from 0.00 to 200.00 is typed as text, e.g. n = 1205 gives "12.05" and n = 7
    // gives "0.07". It is parsed and applied, and the stored x must equal n exactly, so no
    // rounding lands a hundredth off. The rows are rebuilt each pass, so each edit compares
    // against the current value.
    for (int n = 0; n <= 20000; ++n) {
        const auto rows = CurrentRows(Canvas(), line.id);
        const auto typed = ParseMillimetres(std::to_wstring(n / 100) + L"." + (n % 100 < 10 ? L"0" : L"") +
                                            std::to_wstring(n % 100));
        ApplyEdit(target, korvex::kTypeLine, Row(rows, L"X1"), *typed);
        ASSERT_EQ(line.x, n);
    }
}

TEST_F(RealCanvas, MagnificationAndBarcodeTextWriteBack) {
    if (!CanvasWritesProperties()) GTEST_SKIP() << "the canvas' property write is not in this build";
    CanvasPropertyTarget target(Canvas());
    auto& code = Add<korvex::DBarcode2D>();
    ASSERT_TRUE(code.SetParameters(L"abc", L"QR Code", 2, 2, 0, -1, 1, true));
    // One magnification row sets both directions of the 2D code.
    EXPECT_EQ(ApplyEdit(target, 8, Row(CurrentRows(Canvas(), code.id), L"放大因子"), int32_t{5}).status,
              EditResult::kChanged);
    EXPECT_EQ(code.xFactor, 5);
    EXPECT_EQ(code.yFactor, 5);

    auto& barcode = Add<korvex::DBarcode>();
    ASSERT_TRUE(barcode.SetParameters(L"12345", L"Code 128", 2, 1000, 1, 2.0f, false, true, false, false, false,
                                      &barcode.font));
    const size_t steps = HistorySize();
    EXPECT_EQ(ApplyEdit(target, 9, Row(CurrentRows(Canvas(), barcode.id), L"文字"), std::wstring(L"HELLO-42")).status,
              EditResult::kChanged);
    EXPECT_EQ(barcode.content, L"HELLO-42");
    // A content write is exactly one undo step.
    EXPECT_EQ(HistorySize(), steps + 1);

    // The element drawn on white carries the new content, read by another decoder.
    barcode.x = 500;
    barcode.y = 500;
    gfx::Bitmap picture(900, 600, gfx::PixelFormat24bppRGB);
    {
        gfx::Graphics graphics(&picture);
        graphics.Clear(gfx::Color(255, 255, 255, 255));
        // One pixel per printer dot.
        barcode.Draw(&graphics, false, static_cast<float>(Canvas().GetDesign().Paper().dpi) / 2540.0f);
    }
    std::vector<uint8_t> png;
    ASSERT_EQ(picture.SavePng(png), gfx::Ok);
    const auto file = dir / "barcode.png";
    testsupport::WriteFile(file, std::string(png.begin(), png.end()));
    // An external reader decodes the saved PNG; its output must contain the new content.
    const auto read = testsupport::RunProgram({"ZXingReader", "-format", "Code128", file.string()});
    EXPECT_NE(read.out.find("HELLO-42"), std::string::npos) << read.out << read.err;

    // Content the symbology refuses: the pane is told, the element keeps its content.
    const EditResult refused =
        ApplyEdit(target, 9, Row(CurrentRows(Canvas(), barcode.id), L"文字"), std::wstring(L"\u4E2D\u6587"));
    EXPECT_EQ(refused.status, EditResult::kRefused);
    EXPECT_EQ(barcode.content, L"HELLO-42");
}

// No skip here: the barcode font is applied by CanvasPropertyTarget itself, not by the canvas'
// property write.
TEST_F(RealCanvas, BarcodeFontIsOneUndoStepAndKeepsItsFace) {
    CanvasPropertyTarget target(Canvas());
    auto& barcode = Add<korvex::DBarcode>();
    ASSERT_TRUE(barcode.SetParameters(L"12345", L"Code 128", 2, 1000, 1, 2.0f, false, true, false, false, false,
                                      &barcode.font));
    LOGFONTW font = std::get<LOGFONTW>(Row(CurrentRows(Canvas(), barcode.id), L"字体").value);
    korvex::SetFaceName(font, L"宋体");
    font.lfHeight = -12;
    font.lfWeight = 700;
    const size_t steps = HistorySize();
    const auto rows = CurrentRows(Canvas(), barcode.id);
    EXPECT_EQ(ApplyEdit(target, 9, Row(rows, L"字体"), font).status, EditResult::kChanged);
    EXPECT_EQ(korvex::GetFaceName(barcode.font), L"宋体");
    // A point is 1/72 inch and an inch is 2540 units, so 12 pt gives 12 × 2540 / 72 ≈ 423.3,
    // stored as 423.
    EXPECT_EQ(barcode.font.lfHeight, 423); // 12 points in 0.01 mm
    EXPECT_EQ(barcode.font.lfWeight, 700);
    EXPECT_EQ(barcode.customFont, 1);
    EXPECT_EQ(HistorySize(), steps + 1);
    // The same font again changes nothing.
    EXPECT_EQ(ApplyEdit(target, 9, Row(CurrentRows(Canvas(), barcode.id), L"字体"), font).status,
              EditResult::kUnchanged);
    EXPECT_EQ(HistorySize(), steps + 1);
    // The row shows the font back in points.
    EXPECT_EQ(std::get<LOGFONTW>(Row(CurrentRows(Canvas(), barcode.id), L"字体").value).lfHeight, -12);
    // A size no stored height holds changes nothing.
    font.lfHeight = INT32_MIN;
    // INT32_MIN converts to no storable height. The check allows unchanged or refused, but the
    // font and history must stay as they were.
    EXPECT_NE(ApplyEdit(target, 9, Row(CurrentRows(Canvas(), barcode.id), L"字体"), font).status, EditResult::kChanged);
    EXPECT_EQ(barcode.font.lfHeight, 423);
    EXPECT_EQ(HistorySize(), steps + 1);
}

TEST_F(RealCanvas, ChosenPictureLoadsIntoTheImageAndBadFilesChangeNothing) {
    CanvasPropertyTarget target(Canvas());
    auto& image = Add<korvex::DImage>();
    const auto png = dir / "dot.png";
    // A 7 x 5 red PNG written by another encoder.
    const auto made = testsupport::RunProgram(
        {"python3", "-c",
         "import struct,sys,zlib\n"
         "def chunk(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d))\n"
         "raw=b''.join(b'\\0'+b'\\xff\\0\\0'*7 for _ in range(5))\n"
         "open(sys.argv[1],'wb').write(b'\\x89PNG\\r\\n\\x1a\\n'+chunk(b'IHDR',struct.pack('>IIBBBBB',7,5,8,2,0,0,0))"
         "+chunk(b'IDAT',zlib.compress(raw))+chunk(b'IEND',b''))",
         png.string()});
    ASSERT_TRUE(made.Succeeded()) << made.Describe();
    // The file starts with the PNG signature but holds nothing decodable.
    testsupport::WriteFile(dir / "broken.png", "\x89PNG not really");
    const size_t steps = HistorySize();
    const auto rows = CurrentRows(Canvas(), image.id);
    // A corrupt file, a missing file and a directory must each be refused with the same message.
    for (const std::filesystem::path& bad : {dir / "broken.png", dir / "missing.png", dir.path()}) {
        const EditResult result = ApplyEdit(target, 2, Row(rows, L"图标"), korvex::PathToWide(bad));
        EXPECT_EQ(result.status, EditResult::kRefused) << bad;
        EXPECT_EQ(result.message, kPictureUnreadable);
    }
    // Failed loads leave the image without a bitmap and add no undo step.
    EXPECT_EQ(image.bitmap, nullptr);
    EXPECT_EQ(HistorySize(), steps);

    // The rows read before the failures still serve, as the image's id has not changed.
    EXPECT_EQ(ApplyEdit(target, 2, Row(rows, L"图标"), korvex::PathToWide(png)).status, EditResult::kChanged);
    ASSERT_NE(image.bitmap, nullptr);
    EXPECT_EQ(image.bitmap->GetWidth(), 7);
    EXPECT_EQ(image.bitmap->GetHeight(), 5);
    EXPECT_EQ(HistorySize(), steps + 1);
}

} // namespace
} // namespace app
