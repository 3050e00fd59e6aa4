// The property pane's rows built from the model, and the checks of typed values.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <memory>

#include "base/TextConvert.h"
#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Path.h"
#include "core/model/elements/Table.h"
#include "core/model/elements/testing/EveryElementType.h"
#include "designer/app/PropertyRows.h"

namespace app {
namespace {

// Collects the names of the top-level rows in order; the rows inside a group stay out, so a group
// counts once under its own name.
std::vector<std::wstring> Names(const std::vector<PropertyRow>& rows) {
    std::vector<std::wstring> names;
    for (const auto& row : rows) names.push_back(row.name);
    return names;
}

// Renders a row's value the way the pane shows it: a float through FormatMillimetres, an int as
// decimal, text as it stands, and "?" for any other kind the value holds.
std::wstring Shown(const PropertyRow& row) {
    if (const auto* f = std::get_if<float>(&row.value)) return FormatMillimetres(*f);
    if (const auto* i = std::get_if<int32_t>(&row.value)) return std::to_wstring(*i);
    if (const auto* s = std::get_if<std::wstring>(&row.value)) return *s;
    return L"?";
}

// FindRow also reaches rows nested in groups, because the page's 宽度 row is found although the top
// level lists only 尺寸. A missing name throws, so the test fails without reading through a null
// pointer.
const PropertyRow& Row(const std::vector<PropertyRow>& rows, const std::wstring& name) {
    const PropertyRow* row = FindRow(rows, name);
    if (row == nullptr) throw std::runtime_error("no row");
    return *row;
}

// The page has nine top-level rows, and the sizes and margins sit inside groups.
TEST(PropertyRows, PageRowsShowTheModelInMillimetresAndOptionTexts) {
    korvex::DPaper paper;
    paper.width = 6500;
    paper.height = 3001;
    paper.marginLeft = 0;
    paper.dpi = 300;
    paper.language = L"PPLB";
    const auto rows = BuildPaperRows(paper);
    EXPECT_EQ(Names(rows), (std::vector<std::wstring>{L"元素", L"DPI", L"语言", L"背景颜色", L"底纹", L"尺寸", L"布局",
                                                      L"间距", L"边距"}));
    // Lengths are stored in hundredths of a millimetre and shown with two decimals, so 6500
    // becomes 65.00 and 3001 becomes 30.01.
    EXPECT_EQ(Shown(Row(rows, L"宽度")), L"65.00");
    EXPECT_EQ(Shown(Row(rows, L"高度")), L"30.01");
    EXPECT_EQ(Shown(Row(rows, L"左边距")), L"0.00");
    EXPECT_EQ(Shown(Row(rows, L"DPI")), L"300");
    EXPECT_EQ(Row(rows, L"语言").options, (std::vector<std::wstring>{L"ZPLII", L"PPLA", L"PPLB"}));
    EXPECT_EQ(Shown(Row(rows, L"语言")), L"PPLB");
    EXPECT_TRUE(Row(rows, L"元素").readOnly);
    EXPECT_EQ(Row(rows, L"背景颜色").autoLabel, L"默认");
    EXPECT_EQ(Row(rows, L"背景颜色").autoColour, 0xFFFFFF);
    // Index 8 is 边距, the last top-level row. Its children are the four margins.
    EXPECT_EQ(Names(rows[8].children),
              (std::vector<std::wstring>{L"左边距", L"右边距", L"上边距", L"下边距"}));
    // Page rows carry data 0. Element rows carry the element's id instead.
    for (const auto& row : rows) EXPECT_EQ(row.data, 0) << korvex::WideToUtf8(row.name);
}

TEST(PropertyRows, PatternIndexOutsideTheListShowsTheNearestOption) {
    const struct {
        int pattern;
        const wchar_t* shown;
    } cases[] = {{-1, L"无"}, {0, L"无"}, {1, L"箱纹"}, {2, L"布纹"}, {3, L"墙纹"}, {7, L"墙纹"}};
    // The stored index is clamped into the option list: -1 shows the first option and 7 shows the
    // last.
    for (const auto& c : cases) {
        korvex::DPaper paper;
        paper.texture = c.pattern;
        EXPECT_EQ(Shown(Row(BuildPaperRows(paper), L"底纹")), c.shown) << c.pattern;
    }
}

TEST(PropertyRows, ElementListNamesThePageThenEachElementById) {
    korvex::DPaper paper;
    korvex::ElementMap elements;
    // Even with no elements, the list starts with the page entry, whose id is 0.
    EXPECT_EQ(BuildElementList(elements), (std::vector<ElementListEntry>{{L"纸张", 0}}));
    auto line = std::make_unique<korvex::DLine>(&paper);
    line->id = 3;
    auto box = std::make_unique<korvex::DBox>(&paper);
    box->id = 1;
    elements[3] = std::move(line);
    elements[1] = std::move(box);
    const auto entries = BuildElementList(elements);
    // Entries follow id order, not insertion order: the box with id 1 comes before the line with
    // id 3, even though the line was inserted first.
    EXPECT_EQ(entries, (std::vector<ElementListEntry>{{L"纸张", 0}, {L"矩形 1", 1}, {L"直线 3", 3}}));
    EXPECT_EQ(ElementListIndex(entries, 3), 2);
    EXPECT_EQ(ElementListIndex(entries, 0), 0);
    // An id that is not in the list maps to position 0, the page entry.
    EXPECT_EQ(ElementListIndex(entries, 99), 0);
}

TEST(PropertyRows, EveryElementTypeGetsItsRowsInOrder) {
    korvex::DPaper paper;
    const auto made = modeltest::EveryElementType(paper);
    using V = std::vector<std::wstring>;
    const V shape{L"编号", L"类型", L"厚度", L"颜色", L"位置", L"大小"};
    const V text{L"编号", L"类型", L"数据件", L"内容", L"字体", L"颜色", L"位置", L"大小"};
    const struct {
        const wchar_t* type;
        V names;
    } expected[] = {
        {L"直线", {L"编号", L"类型", L"厚度", L"颜色", L"位置"}},
        {L"图片", {L"编号", L"类型", L"数据件", L"图标", L"位置", L"大小"}},
        {L"文本", text},
        {L"文本", text},
        {L"椭圆", shape},
        {L"矩形", {L"编号", L"类型", L"厚度", L"圆角", L"颜色", L"位置", L"大小"}},
        {L"表格", {L"编号", L"类型", L"列数", L"行数", L"厚度", L"颜色", L"位置"}},
        {L"二维码", {L"编号", L"类型", L"码字", L"数据件", L"文字", L"放大因子", L"位置"}},
        {L"一维码", {L"编号", L"类型", L"码字", L"数据件", L"文字", L"窄条宽度", L"符号高度", L"字体", L"位置"}},
        {L"菱形", shape},
        {L"图标", {L"编号", L"类型", L"颜色", L"位置", L"大小"}},
    };
    // The expected table must list the types in the order EveryElementType returns them. Ids are
    // given as 1, 2, … so each row can be checked against the position.
    for (size_t i = 0; i < made.size(); ++i) {
        made[i]->id = static_cast<int32_t>(i + 1);
        const auto rows = BuildElementRows(*made[i]);
        SCOPED_TRACE(korvex::WideToUtf8(expected[i].type));
        EXPECT_EQ(Names(rows), expected[i].names);
        EXPECT_EQ(Shown(Row(rows, L"类型")), expected[i].type);
        EXPECT_EQ(Shown(Row(rows, L"编号")), std::to_wstring(i + 1));
        EXPECT_TRUE(Row(rows, L"编号").readOnly);
        EXPECT_TRUE(Row(rows, L"类型").readOnly);
        EXPECT_EQ(Row(rows, L"编号").data, 0);
        // Every editable row carries the element's id; groups carry 0.
        for (const auto& row : rows) {
            // A group row is a heading only, so its own data stays 0 while each row inside it
            // carries the id.
            if (row.kind == RowKind::kGroup) {
                EXPECT_EQ(row.data, 0);
                for (const auto& inner : row.children) EXPECT_EQ(inner.data, made[i]->id);
            } else if (row.name != L"编号" && row.name != L"类型") {
                EXPECT_EQ(row.data, made[i]->id) << korvex::WideToUtf8(row.name);
            }
        }
    }
}

TEST(PropertyRows, ReadOnlyRowsAndRangesByType) {
    korvex::DPaper paper;
    korvex::DTable table(&paper);
    table.rows = 3;
    table.columns = 4;
    const auto tableRows = BuildElementRows(table);
    EXPECT_TRUE(Row(tableRows, L"列数").readOnly);
    EXPECT_TRUE(Row(tableRows, L"行数").readOnly);
    EXPECT_EQ(Shown(Row(tableRows, L"列数")), L"4");

    korvex::DBarcode barcode(&paper);
    barcode.symbology = L"Code 128";
    const auto barcodeRows = BuildElementRows(barcode);
    EXPECT_TRUE(Row(barcodeRows, L"码字").readOnly);
    EXPECT_EQ(Shown(Row(barcodeRows, L"码字")), L"Code 128");
    // A one-dimensional barcode has no size group, and a 2D code has no width row either.
    EXPECT_EQ(FindRow(barcodeRows, L"大小"), nullptr);
    EXPECT_EQ(FindRow(BuildElementRows(korvex::DBarcode2D(&paper)), L"宽度"), nullptr);

    const auto pageRows = BuildPaperRows(paper);
    EXPECT_EQ(Row(pageRows, L"DPI").low, 50);
    EXPECT_EQ(Row(pageRows, L"DPI").high, 10000);
    // The page rows carry 列数 and 行数 with a range of 1 to 100.
    EXPECT_EQ(Row(pageRows, L"列数").low, 1);
    EXPECT_EQ(Row(pageRows, L"行数").high, 100);
}

TEST(PropertyRows, LineShowsBothEndsAndColourButtonsFollowTheRow) {
    korvex::DPaper paper;
    korvex::DLine line(&paper);
    line.x = 1000;
    line.y = 2000;
    line.x2 = 3000;
    line.y2 = 2000;
    const auto rows = BuildElementRows(line);
    // The line's start and end are shown as two separate coordinate pairs: 1000 and 3000 become
    // 10.00 and 30.00.
    EXPECT_EQ(Shown(Row(rows, L"X1")), L"10.00");
    EXPECT_EQ(Shown(Row(rows, L"Y1")), L"20.00");
    EXPECT_EQ(Shown(Row(rows, L"X2")), L"30.00");
    EXPECT_EQ(Shown(Row(rows, L"Y2")), L"20.00");
    EXPECT_EQ(Row(rows, L"颜色").autoLabel, L"默认");

    korvex::DEllipse ellipse(&paper);
    const auto ellipseRows = BuildElementRows(ellipse);
    EXPECT_EQ(Row(ellipseRows, L"边框颜色").autoLabel, L"默认");
    // The automatic colour depends on the row. A border's automatic colour is 0, a fill's is -1
    // ("无"), and the page background's is 0xFFFFFF.
    EXPECT_EQ(Row(ellipseRows, L"边框颜色").autoColour, 0);
    EXPECT_EQ(Row(ellipseRows, L"填充颜色").autoLabel, L"无");
    EXPECT_EQ(Row(ellipseRows, L"填充颜色").autoColour, -1);
    EXPECT_EQ(Row(ellipseRows, L"宽度").description, L"椭圆的宽度");

    korvex::DImage image(&paper);
    const auto imageRows = BuildElementRows(image);
    const auto& file = Row(imageRows, L"图标");
    EXPECT_EQ(file.kind, RowKind::kFile);
    // Bitmaps are the file row's default extension, but its filter also accepts PNG and JPEG in
    // either letter case.
    EXPECT_EQ(file.fileExtension, L".bmp");
    for (const wchar_t* pattern : {L"*.png", L"*.PNG", L"*.jpeg", L"*.JPEG"})
        EXPECT_NE(file.fileFilter.find(pattern), std::wstring::npos) << korvex::WideToUtf8(pattern);
}

TEST(PropertyRows, FontRowShowsPointsForStoredHundredthsOfAMillimetre) {
    const struct {
        int32_t stored;
        int32_t shown;
    } cases[] = {{318, -9}, {2540, -72}, {353, -10}, {0, 0}, {-12, -12}};
    // Stored heights in hundredths of a millimetre become negative point sizes, following the
    // LOGFONT convention. For example, 318 is 3.18 mm, and 3.18 / 25.4 × 72 ≈ 9.01, which gives
    // -9. Likewise 2540 gives -72. Zero stays 0, and an already negative -12 is kept as it is.
    for (const auto& c : cases) {
        LOGFONTW font;
        font.lfHeight = c.stored;
        font.lfWeight = 700;
        font.lfItalic = 1;
        korvex::SetFaceName(font, L"宋体");
        const LOGFONTW shown = FontForRow(font);
        // Only the height is converted. Weight, italic and face name pass through unchanged.
        EXPECT_EQ(shown.lfHeight, c.shown) << c.stored;
        EXPECT_EQ(shown.lfWeight, 700);
        EXPECT_EQ(shown.lfItalic, 1);
        EXPECT_EQ(korvex::GetFaceName(shown), L"宋体");
    }
    korvex::DPaper paper;
    korvex::DLabelSingleline text(&paper);
    text.font.lfHeight = 318;
    const auto textRows = BuildElementRows(text);
    const auto& row = Row(textRows, L"字体");
    // The element's font row carries the same converted height.
    EXPECT_EQ(std::get<LOGFONTW>(row.value).lfHeight, -9);
}

TEST(PropertyRows, MillimetresFormatAndParseIndependentlyOfTheLocale) {
    // The process locale is saved so it can be restored after the test. A decimal-comma locale is
    // tried where the machine has one, so formatting and parsing must still use a dot.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    // A locale with a decimal comma, when the machine has one.
    const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(FormatMillimetres(65.0f), L"65.00");
    EXPECT_EQ(FormatMillimetres(0.29f), L"0.29");
    EXPECT_EQ(FormatMillimetres(-1.5f), L"-1.50");
    EXPECT_EQ(ParseMillimetres(L" 65.01 "), 65.01f);
    EXPECT_EQ(ParseMillimetres(L"+3"), 3.0f);
    // Anything other than an optionally signed plain decimal is refused, including a comma, a
    // unit, infinity, NaN and exponent notation.
    for (const wchar_t* bad : {L"", L"abc", L"1,5", L"1.5mm", L"inf", L"nan", L"1e3"})
        EXPECT_FALSE(ParseMillimetres(bad).has_value()) << korvex::WideToUtf8(bad);
    std::setlocale(LC_ALL, saved.c_str());
    if (!comma) GTEST_LOG_(INFO) << "no decimal-comma locale on this machine";
}

TEST(PropertyRows, EveryTypedHundredthKeepsItsValueThroughTheRow) {
    // What the canvas does with the float: hundredths rounded half away from zero.
    for (int n = 0; n <= 20000; ++n) {
        // Builds the text with a two-digit fraction: n = 5 gives "0.05" and n = 12345 gives
        // "123.45".
        const std::wstring typed = std::to_wstring(n / 100) + L"." + (n % 100 < 10 ? L"0" : L"") +
                                   std::to_wstring(n % 100);
        const auto value = ParseMillimetres(typed);
        ASSERT_TRUE(value.has_value()) << n;
        // Each parsed value must round back to the same hundredth, and the float formed from n/100
        // must format to the same text.
        ASSERT_EQ(std::lround(static_cast<double>(*value) * 100.0), n) << korvex::WideToUtf8(typed);
        ASSERT_EQ(FormatMillimetres(static_cast<float>(n / 100.0)), typed) << n;
    }
}

TEST(PropertyRows, TypedValuesOutsideARowsRangeAreRefusedOrClamped) {
    korvex::DPaper paper;
    const auto page = BuildPaperRows(paper);
    korvex::DBarcode barcode(&paper);
    const auto codeRows = BuildElementRows(barcode);
    korvex::DBarcode2D code(&paper);
    const auto code2DRows = BuildElementRows(code);
    // Each case names a row, the typed value, whether it is accepted, and the value left after the
    // check. Some rows refuse out-of-range input, while others clamp it.
    const struct {
        const PropertyRow& row;
        RowValue typed;
        bool accepted;
        RowValue applied;
    } cases[] = {
        {Row(page, L"DPI"), int32_t{0}, false, {}},
        {Row(page, L"DPI"), int32_t{49}, false, {}},
        {Row(page, L"DPI"), int32_t{50}, true, int32_t{50}},
        {Row(page, L"DPI"), int32_t{10000}, true, int32_t{10000}},
        {Row(page, L"DPI"), int32_t{10001}, false, {}},
        {Row(page, L"列数"), int32_t{0}, false, {}},
        {Row(page, L"行数"), int32_t{101}, false, {}},
        {Row(page, L"行数"), int32_t{100}, true, int32_t{100}},
        {Row(page, L"宽度"), 0.0f, false, {}},
        {Row(page, L"高度"), -1.0f, false, {}},
        {Row(page, L"高度"), 0.01f, true, 0.01f},
        {Row(page, L"左边距"), 0.0f, true, 0.0f},
        {Row(page, L"左边距"), 3e7f, false, {}},
        {Row(page, L"语言"), std::wstring(L"EPL"), false, {}},
        {Row(page, L"语言"), std::wstring(L"PPLA"), true, std::wstring(L"PPLA")},
        {Row(page, L"元素"), std::wstring(L"x"), false, {}},
        {Row(codeRows, L"窄条宽度"), int32_t{0}, true, int32_t{1}},
        {Row(codeRows, L"窄条宽度"), int32_t{150}, true, int32_t{100}},
        {Row(codeRows, L"窄条宽度"), int32_t{7}, true, int32_t{7}},
        {Row(code2DRows, L"放大因子"), int32_t{-5}, true, int32_t{1}},
    };
    // The value is copied first because CheckRowValue may replace it with the clamped value.
    for (const auto& c : cases) {
        RowValue value = c.typed;
        std::wstring message;
        const bool accepted = CheckRowValue(c.row, value, message);
        SCOPED_TRACE(korvex::WideToUtf8(c.row.name));
        EXPECT_EQ(accepted, c.accepted);
        if (accepted) {
            // Clamping shows here: a narrow-bar width of 0 becomes 1 and 150 becomes 100, and a
            // magnification of -5 becomes 1.
            EXPECT_EQ(value, c.applied);
        }
        // A message is written exactly when the value is refused.
        EXPECT_EQ(message.empty(), accepted) << korvex::WideToUtf8(message);
    }
}

TEST(PropertyRows, ColourTextsRoundTripAndUnknownTextIsRefused) {
    korvex::DPaper paper;
    korvex::DBox box(&paper);
    const auto rows = BuildElementRows(box);
    const PropertyRow& border = Row(rows, L"边框颜色");
    const PropertyRow& fill = Row(rows, L"填充颜色");
    const auto pageRows = BuildPaperRows(paper);
    const PropertyRow& page = Row(pageRows, L"背景颜色");
    const struct {
        const PropertyRow& row;
        int32_t colour;
        const wchar_t* text;
    } cases[] = {
        {border, 0, L"默认"},   {border, 0x0000FF, L"#FF0000"}, {border, 0x563412, L"#123456"},
        {fill, -1, L"无"},      {fill, 0, L"#000000"},          {page, 0xFFFFFF, L"默认"},
        {page, 0, L"#000000"},
    };
    for (const auto& c : cases) {
        // Colours are stored with red in the low byte, so 0x0000FF is written as #FF0000 and
        // 0x563412 as #123456. A row's automatic colour is written as its autoLabel.
        EXPECT_EQ(ColourText(c.row, c.colour), c.text) << c.colour;
        EXPECT_EQ(ParseColourText(c.row, c.text), c.colour) << korvex::WideToUtf8(c.text);
    }
    // Lowercase hex digits are accepted too.
    EXPECT_EQ(ParseColourText(border, L"#abcdef"), 0xEFCDAB);
    // Empty text, names, and anything other than # followed by exactly six hex digits are refused.
    for (const wchar_t* bad : {L"", L"red", L"#12345", L"#1234567", L"#GG0000"})
        EXPECT_FALSE(ParseColourText(border, bad).has_value()) << korvex::WideToUtf8(bad);
}

TEST(PropertyRows, FontChoiceKeepsTheRowsOtherFields) {
    LOGFONTW font;
    font.lfHeight = -9;
    font.lfCharSet = 134;
    font.lfQuality = 5;
    korvex::SetFaceName(font, L"Arial");
    const FontChoice shown = FontChoiceOf(font);
    // The negative height -9 is shown as size 9.
    EXPECT_EQ(shown, (FontChoice{L"Arial", 9, 400, false, false}));
    // ApplyFontChoice writes the size back as a negative height and leaves charset and quality
    // untouched.
    const LOGFONTW chosen = ApplyFontChoice(font, {L"宋体", 14, 700, true, true});
    EXPECT_EQ(chosen.lfHeight, -14);
    EXPECT_EQ(chosen.lfWeight, 700);
    EXPECT_EQ(chosen.lfItalic, 1);
    EXPECT_EQ(chosen.lfUnderline, 1);
    EXPECT_EQ(chosen.lfCharSet, 134);
    EXPECT_EQ(chosen.lfQuality, 5);
    EXPECT_EQ(korvex::GetFaceName(chosen), L"宋体");
}

// Names measured at 10 pixels a character; a deep indent so each level shows.
TEST(PropertyRows, NameColumnHoldsTheWidestNameAtItsLevel) {
    // The measure is 10 per character, so a row name's width is 10 times its length.
    const auto measure = [](const std::wstring& text) { return 10 * static_cast<int>(text.size()); };
    const NameColumnLayout layout{7, 100, 3};
    const auto row = [](const wchar_t* name, RowKind kind, std::vector<PropertyRow> children = {}) {
        PropertyRow r;
        r.name = name;
        r.kind = kind;
        r.children = std::move(children);
        return r;
    };
    const struct {
        const char* what;
        std::vector<PropertyRow> rows;
        int width;
    } cases[] = {
        {"top rows", {row(L"编号", RowKind::kInt), row(L"数据件", RowKind::kText)}, 7 + 3 + 30},
        {"a shorter name one level down",
         {row(L"数据件", RowKind::kText), row(L"位置", RowKind::kGroup, {row(L"X1", RowKind::kFloat)})},
         7 + 100 + 3 + 20},
        // Collapsed or not, a font row's parts are its sub-rows: "字体名称" is the widest.
        {"a font row's parts", {row(L"字体", RowKind::kFont)}, 7 + 100 + 3 + 40},
        {"a font row in a group", {row(L"颜色", RowKind::kGroup, {row(L"字体", RowKind::kFont)})}, 7 + 200 + 3 + 40},
        {"no rows", {}, 0},
    };
    // The width comes out as 7, plus 100 per nesting level, plus 3, plus the widest name at that
    // level. The maximum is taken over all levels, and no rows gives 0.
    for (const auto& c : cases) EXPECT_EQ(NameColumnWidth(c.rows, measure, layout), c.width) << c.what;
}

// The pane sized for every page shows each page's names whole.
TEST(PropertyRows, EveryPagesRowsHoldTheNamesOfEachPage) {
    // A rough measure: 7 for an ASCII character and 13 for any other.
    const auto measure = [](const std::wstring& text) {
        int width = 0;
        for (wchar_t c : text) width += c < 0x80 ? 7 : 13;
        return width;
    };
    const NameColumnLayout layout{12, 10, 10};
    // The column is sized once from EveryPagesRows, so every page, every element's rows, and their
    // alphabetic form must fit within it.
    const int every = NameColumnWidth(EveryPagesRows(), measure, layout);
    korvex::DPaper paper;
    EXPECT_LE(NameColumnWidth(BuildPaperRows(paper), measure, layout), every);
    for (const auto& element : modeltest::EveryElementType(paper)) {
        const auto rows = BuildElementRows(*element);
        EXPECT_LE(NameColumnWidth(rows, measure, layout), every) << element->type;
        EXPECT_LE(NameColumnWidth(AlphabeticRows(rows), measure, layout), every) << element->type;
    }
    // These names come from the page, the line, the box and both barcodes, so each must appear
    // among the combined rows.
    for (const wchar_t* name : {L"DPI", L"背景颜色", L"左边距", L"X1", L"圆角", L"窄条宽度", L"放大因子"})
        EXPECT_NE(FindRow(EveryPagesRows(), name), nullptr) << korvex::WideToUtf8(name);
}

TEST(PropertyRows, FontRowShowsTheNearestListedWeight) {
    const struct {
        int stored;
        int shown;
    } cases[] = {{0, 400},   {-5, 400},  {1, 100},   {149, 100}, {150, 200},
                 {400, 400}, {651, 700}, {700, 700}, {1000, 900}};
    // Zero or negative weights show as 400. At 150, halfway between 100 and 200, the higher weight
    // is shown, and anything above the top maps to 900.
    for (const auto& c : cases) EXPECT_EQ(NearestListedWeight(c.stored), c.shown) << c.stored;
    // Each listed weight maps to itself.
    for (const FontPartChoice& weight : FontRowParts().weights)
        EXPECT_EQ(NearestListedWeight(weight.value), weight.value) << korvex::WideToUtf8(weight.text);
}

TEST(PropertyRows, AlphabeticOrderFlattensTheGroups) {
    korvex::DPaper paper;
    korvex::DLine line(&paper);
    const auto flat = AlphabeticRows(BuildElementRows(line));
    // Groups disappear and their children join the top level, sorted by character code, so the
    // ASCII names come before the CJK ones.
    EXPECT_EQ(Names(flat), (std::vector<std::wstring>{L"X1", L"X2", L"Y1", L"Y2", L"厚度", L"类型", L"编号", L"颜色"}));
}

} // namespace
} // namespace app
