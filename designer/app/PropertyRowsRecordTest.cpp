// The pane's rows of every element type and of the page, field by field, against a
// record taken before the rows came from the property tables.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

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

// Encodes a value with a prefix letter for its alternative, so a change of type shows up even when
// the text matches: floats print through FormatMillimetres with two decimals, fonts as face and
// lfHeight, and an empty value as "-".
std::string Value(const RowValue& value) {
    if (const auto* f = std::get_if<float>(&value)) return "f" + korvex::WideToUtf8(FormatMillimetres(*f));
    if (const auto* i = std::get_if<int32_t>(&value)) return "i" + std::to_string(*i);
    if (const auto* s = std::get_if<std::wstring>(&value)) return "s" + korvex::WideToUtf8(*s);
    if (const auto* font = std::get_if<LOGFONTW>(&value))
        return "font " + korvex::WideToUtf8(korvex::GetFaceName(*font)) + " " + std::to_string(font->lfHeight);
    return "-";
}

// %g keeps six significant digits, which is why large limits appear in the record in exponent
// form.
std::string Limit(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// Writes one line per row: the name, "k" with the kind's enumerator number, the value, "d" with
// data, "ro" when read-only, and the description in brackets; children follow, indented two more
// spaces. Kind numbers follow the RowKind order, so k0 is kFloat, k4 kColour and k7 kGroup.
void Dump(const std::vector<PropertyRow>& rows, const std::string& indent, std::string& out) {
    for (const PropertyRow& row : rows) {
        out += indent + korvex::WideToUtf8(row.name) + " k" + std::to_string(static_cast<int>(row.kind)) + " " +
               Value(row.value) + " d" + std::to_string(row.data) + (row.readOnly ? " ro" : "") + " [" +
               korvex::WideToUtf8(row.description) + "]";
        // The range part appears only for rules other than kNone; "(" marks an exclusive low limit
        // and "[" an inclusive one, and the rule prints as its number.
        if (row.rangeRule != RangeRule::kNone)
            out += " r" + std::to_string(static_cast<int>(row.rangeRule)) + (row.lowExclusive ? " (" : " [") +
                   Limit(row.low) + "," + Limit(row.high) + "]";
        // Options are written in list order, each after "|", so a reordered list also fails the
        // comparison.
        for (const auto& option : row.options) out += " |" + korvex::WideToUtf8(option);
        // Colour rows with an automatic button add its label and colour, such as "auto 默认=0".
        if (!row.autoLabel.empty())
            out += " auto " + korvex::WideToUtf8(row.autoLabel) + "=" + std::to_string(row.autoColour);
        if (!row.fileExtension.empty())
            out += " file " + korvex::WideToUtf8(row.fileExtension) + " " + korvex::WideToUtf8(row.fileFilter);
        out += "\n";
        Dump(row.children, indent + "  ", out);
    }
}

// Starts at the top level with no indent.
std::string Dump(const std::vector<PropertyRow>& rows) {
    std::string out;
    Dump(rows, "", out);
    return out;
}

// Distinct values in every field a row shows, so that no getter can stand in for another.
void Fill(korvex::DElement& e) {
    using namespace korvex;
    // The first cast that succeeds picks the branch, so the order of these tests decides which
    // fields an element gets; the two 文本 blocks in the record show the same filled values.
    if (auto* line = dynamic_cast<DLine*>(&e)) {
        // Each value is distinct in the dump: x2 801 shows as "X2 k0 f8.01" and colour 0x112233 as
        // i1122867, so a getter reading the wrong field prints a wrong number.
        line->x2 = 801, line->y2 = 802, line->thickness = 803, line->colour = 0x112233;
    } else if (auto* image = dynamic_cast<DImage*>(&e)) {
        image->width = 901, image->height = 902, image->dataField = L"pic";
    } else if (auto* text = dynamic_cast<DLabel*>(&e)) {
        text->width = 1001, text->height = 1002, text->content = L"abc", text->dataField = L"f";
        text->fontColour = 0x445566, text->backColour = 0x778899;
    } else if (auto* table = dynamic_cast<DTable*>(&e)) {
        table->columns = 3, table->rows = 5, table->thickness = 1103, table->colour = 0x102030;
    } else if (auto* code = dynamic_cast<DBarcode2D*>(&e)) {
        code->symbology = L"QR Code", code->dataField = L"q", code->text = L"hello", code->xFactor = 4;
        code->yFactor = 6;
    } else if (auto* barcode = dynamic_cast<DBarcode*>(&e)) {
        barcode->symbology = L"Code 128", barcode->dataField = L"b", barcode->content = L"123";
        barcode->narrowWidth = 3, barcode->barHeight = 1204;
    } else if (auto* icon = dynamic_cast<DPath*>(&e)) {
        icon->width = 1301, icon->height = 1302, icon->fillColour = 0x010203, icon->backColour = 0x040506;
    } else if (auto* box = dynamic_cast<DBox*>(&e)) {
        box->width = 1401, box->height = 1402, box->thickness = 1403, box->borderColour = 0x0A0B0C;
        box->fillColour = 0x0D0E0F, box->cornerRadius = 1404;
    } else if (auto* ellipse = dynamic_cast<DEllipse*>(&e)) {
        ellipse->width = 1501, ellipse->height = 1502, ellipse->thickness = 1503, ellipse->borderColour = 0x1A1B1C;
        ellipse->fillColour = 0x1D1E1F;
    } else if (auto* diamond = dynamic_cast<DDiamond*>(&e)) {
        diamond->width = 1601, diamond->height = 1602, diamond->thickness = 1603, diamond->borderColour = 0x2A2B2C;
        diamond->fillColour = 0x2D2E2F;
    }
}

// The expected dump: the page block, then one block per element after a "--" line, every line
// ending in a newline. The rows delimiter lets the text keep its quotes, brackets and parentheses
// unescaped. For example, "宽度 k0 f65.00" comes from width 6500 and its "(0," shows an exclusive
// low limit.
constexpr const char* kRecorded = R"rows(元素 k2 s纸张 d0 ro [选中元素类型]
DPI k1 i300 d0 [指定打印机的DPI] r1 [50,10000]
语言 k3 sPPLA d0 [其中之一: “ZPLII”、“PPLA”或“PPLB”] |ZPLII |PPLA |PPLB
背景颜色 k4 i65280 d0 [指定纸张的背景颜色] auto 默认=16777215
底纹 k3 s布纹 d0 [其中之一: “无”、“箱纹”、“布纹”或“墙纹”] |无 |箱纹 |布纹 |墙纹
尺寸 k7 - d0 ro []
  宽度 k0 f65.00 d0 [纸张的宽度（毫米）] r1 (0,2.14748e+07]
  高度 k0 f30.01 d0 [纸张的高度（毫米）] r1 (0,2.14748e+07]
布局 k7 - d0 ro []
  列数 k1 i2 d0 [纸张的列数] r1 [1,100]
  行数 k1 i3 d0 [纸张的行数] r1 [1,100]
间距 k7 - d0 ro []
  列间距 k0 f0.11 d0 [纸张的列间距（毫米）] r1 [-2.14748e+07,2.14748e+07]
  行间距 k0 f0.12 d0 [纸张的行间距（毫米）] r1 [-2.14748e+07,2.14748e+07]
边距 k7 - d0 ro []
  左边距 k0 f0.21 d0 [纸张的左边距（毫米）] r1 [-2.14748e+07,2.14748e+07]
  右边距 k0 f0.22 d0 [纸张的右边距（毫米）] r1 [-2.14748e+07,2.14748e+07]
  上边距 k0 f0.23 d0 [纸张的上边距（毫米）] r1 [-2.14748e+07,2.14748e+07]
  下边距 k0 f0.24 d0 [纸张的下边距（毫米）] r1 [-2.14748e+07,2.14748e+07]
--
编号 k1 i1 d0 ro [选中元素编号]
类型 k2 s直线 d0 ro [选中元素类型]
厚度 k0 f8.03 d1 [直线的厚度] r1 [-2.14748e+07,2.14748e+07]
颜色 k4 i1122867 d1 [直线的颜色] auto 默认=0
位置 k7 - d0 ro []
  X1 k0 f1.23 d1 [直线起点相对于纸张左边的偏移量] r1 [-2.14748e+07,2.14748e+07]
  Y1 k0 f45.67 d1 [直线起点相对于纸张上边的偏移量] r1 [-2.14748e+07,2.14748e+07]
  X2 k0 f8.01 d1 [直线终点相对于纸张左边的偏移量] r1 [-2.14748e+07,2.14748e+07]
  Y2 k0 f8.02 d1 [直线终点相对于纸张上边的偏移量] r1 [-2.14748e+07,2.14748e+07]
--
编号 k1 i2 d0 ro [选中元素编号]
类型 k2 s图片 d0 ro [选中元素类型]
数据件 k2 spic d2 [数据件的名称]
图标 k6 s d2 [选择本地图标] file .bmp 图标文件(*.bmp;*.jpg;*.jpeg;*.png;*.gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.BMP;*.JPG;*.JPEG;*.PNG;*.GIF|所有文件(*.*)|*
位置 k7 - d0 ro []
  X k0 f1.24 d2 [图片左上角相对于纸张左边的偏移量] r1 [-2.14748e+07,2.14748e+07]
  Y k0 f45.67 d2 [图片左上角相对于纸张上边的偏移量] r1 [-2.14748e+07,2.14748e+07]
大小 k7 - d0 ro []
  宽度 k0 f9.01 d2 [图片的宽度] r1 [-2.14748e+07,2.14748e+07]
  高度 k0 f9.02 d2 [图片的高度] r1 [-2.14748e+07,2.14748e+07]
--
编号 k1 i3 d0 ro [选中元素编号]
类型 k2 s文本 d0 ro [选中元素类型]
数据件 k2 sf d3 [数据件的名称]
内容 k2 sabc d3 [文本的内容]
字体 k5 font 宋体 -9 d3 [文本的字体]
颜色 k7 - d0 ro []
  字体颜色 k4 i4478310 d3 [文本的字体颜色] auto 默认=0
  背景颜色 k4 i7833753 d3 [文本的背景颜色] auto 无=-1
位置 k7 - d0 ro []
  X k0 f1.25 d3 [文本左上角相对于纸张左边的偏移量] r1 [-2.14748e+07,2.14748e+07]
  Y k0 f45.67 d3 [文本左上角相对于纸张上边的偏移量] r1 [-2.14748e+07,2.14748e+07]
大小 k7 - d0 ro []
  宽度 k0 f10.01 d3 [文本的宽度] r1 [-2.14748e+07,2.14748e+07]
  高度 k0 f10.02 d3 [文本的高度] r1 [-2.14748e+07,2.14748e+07]
--
编号 k1 i4 d0 ro [选中元素编号]
类型 k2 s文本 d0 ro [选中元素类型]
数据件 k2 sf d4 [数据件的名称]
内容 k2 sabc d4 [文本的内容]
字体 k5 font 宋体 -9 d4 [文本的字体]
颜色 k7 - d0 ro []
  字体颜色 k4 i4478310 d4 [文本的字体颜色] auto 默认=0
  背景颜色 k4 i7833753 d4 [文本的背景颜色] auto 无=-1
位置 k7 - d0 ro []
  X k0 f1.26 d4 [文本左上角相对于纸张左边的偏移量] r1 [-2.14748e+07,2.14748e+07]
  Y k0 f45.67 d4 [文本左上角相对于纸张上边的偏移量] r1 [-2.14748e+07,2.14748e+07]
大小 k7 - d0 ro []
  宽度 k0 f10.01 d4 [文本的宽度] r1 [-2.14748e+07,2.14748e+07]
  高度 k0 f10.02 d4 [文本的高度] r1 [-2.14748e+07,2.14748e+07]
--
编号 k1 i5 d0 ro [选中元素编号]
类型 k2 s椭圆 d0 ro [选中元素类型]
厚度 k0 f15.03 d5 [椭圆的边框厚度] r1 [-2.14748e+07,2.14748e+07]
颜色 k7 - d0 ro []
  边框颜色 k4 i1710876 d5 [椭圆的边框颜色] auto 默认=0
  填充颜色 k4 i1908255 d5 [椭圆的填充颜色] auto 无=-1
位置 k7 - d0 ro []
  X k0 f1.27 d5 [椭圆左上角相对于纸张左边的偏移量] r1 [-2.14748e+07,2.14748e+07]
  Y k0 f45.67 d5 [椭圆左上角相对于纸张上边的偏移量] r1 [-2.14748e+07,2.14748e+07]
大小 k7 - d0 ro []
  宽度 k0 f15.01 d5 [椭圆的宽度] r1 [-2.14748e+07,2.14748e+07]
  高度 k0 f15.02 d5 [椭圆的高度] r1 [-2.14748e+07,2.14748e+07]
--
编号 k1 i6 d0 ro [选中元素编号]
类型 k2 s矩形 d0 ro [选中元素类型]
厚度 k0 f14.03 d6 [矩形的边框厚度] r1 [-2.14748e+07,2.14748e+07]
圆角 k0 f14.04 d6 [矩形的圆角半径] r1 [-2.14748e+07,2.14748e+07]
颜色 k7 - d0 ro []
  边框颜色 k4 i658188 d6 [矩形的边框颜色] auto 默认=0
  填充颜色 k4 i855567 d6 [矩形的填充颜色] auto 无=-1
位置 k7 - d0 ro []
  X k0 f1.28 d6 [矩形左上角相对于纸张左边的偏移量] r1 [-2.14748e+07,2.14748e+07]
  Y k0 f45.67 d6 [矩形左上角相对于纸张上边的偏移量] r1 [-2.14748e+07,2.14748e+07]
大小 k7 - d0 ro []
  宽度 k0 f14.01 d6 [矩形的宽度] r1 [-2.14748e+07,2.14748e+07]
  高度 k0 f14.02 d6 [矩形的高度] r1 [-2.14748e+07,2.14748e+07]
--
编号 k1 i7 d0 ro [选中元素编号]
类型 k2 s表格 d0 ro [选中元素类型]
列数 k1 i3 d7 ro [表格的列数]
行数 k1 i5 d7 ro [表格的行数]
厚度 k0 f11.03 d7 [表格的边框厚度] r1 [-2.14748e+07,2.14748e+07]
颜色 k4 i1056816 d7 [表格的边框颜色] auto 默认=0
位置 k7 - d0 ro []
  X k0 f1.29 d7 [表格左上角相对于纸张左边的偏移量] r1 [-2.14748e+07,2.14748e+07]
  Y k0 f45.67 d7 [表格左上角相对于纸张上边的偏移量] r1 [-2.14748e+07,2.14748e+07]
--
编号 k1 i8 d0 ro [选中元素编号]
类型 k2 s二维码 d0 ro [选中元素类型]
码字 k2 sQR Code d8 ro [二维码的类型]
数据件 k2 sq d8 [数据件的名称]
文字 k2 shello d8 [二维码的文字]
放大因子 k1 i4 d8 [二维码的放大因子] r2 [1,100]
位置 k7 - d0 ro []
  X k0 f1.30 d8 [二维码左上角相对于纸张左边的偏移量] r1 [-2.14748e+07,2.14748e+07]
  Y k0 f45.67 d8 [二维码左上角相对于纸张上边的偏移量] r1 [-2.14748e+07,2.14748e+07]
--
编号 k1 i9 d0 ro [选中元素编号]
类型 k2 s一维码 d0 ro [选中元素类型]
码字 k2 sCode 128 d9 ro [一维码的类型]
数据件 k2 sb d9 [数据件的名称]
文字 k2 s123 d9 [一维码的文字]
窄条宽度 k1 i3 d9 [一维码的窄条宽度] r2 [1,100]
符号高度 k0 f12.04 d9 [一维码的符号高度] r1 [-2.14748e+07,2.14748e+07]
字体 k5 font Arial -12 d9 [文本的字体]
位置 k7 - d0 ro []
  X k0 f1.31 d9 [一维码左上角相对于纸张左边的偏移量] r1 [-2.14748e+07,2.14748e+07]
  Y k0 f45.67 d9 [一维码左上角相对于纸张上边的偏移量] r1 [-2.14748e+07,2.14748e+07]
--
编号 k1 i10 d0 ro [选中元素编号]
类型 k2 s菱形 d0 ro [选中元素类型]
厚度 k0 f16.03 d10 [菱形的边框厚度] r1 [-2.14748e+07,2.14748e+07]
颜色 k7 - d0 ro []
  边框颜色 k4 i2763564 d10 [菱形的边框颜色] auto 默认=0
  填充颜色 k4 i2960943 d10 [菱形的填充颜色] auto 无=-1
位置 k7 - d0 ro []
  X k0 f1.32 d10 [菱形左上角相对于纸张左边的偏移量] r1 [-2.14748e+07,2.14748e+07]
  Y k0 f45.67 d10 [菱形左上角相对于纸张上边的偏移量] r1 [-2.14748e+07,2.14748e+07]
大小 k7 - d0 ro []
  宽度 k0 f16.01 d10 [菱形的宽度] r1 [-2.14748e+07,2.14748e+07]
  高度 k0 f16.02 d10 [菱形的高度] r1 [-2.14748e+07,2.14748e+07]
--
编号 k1 i11 d0 ro [选中元素编号]
类型 k2 s图标 d0 ro [选中元素类型]
颜色 k7 - d0 ro []
  填充颜色 k4 i66051 d11 [图标的填充颜色] auto 默认=0
  背景颜色 k4 i263430 d11 [图标的背景颜色] auto 无=-1
位置 k7 - d0 ro []
  X k0 f1.33 d11 [图标左上角相对于纸张左边的偏移量] r1 [-2.14748e+07,2.14748e+07]
  Y k0 f45.67 d11 [图标左上角相对于纸张上边的偏移量] r1 [-2.14748e+07,2.14748e+07]
大小 k7 - d0 ro []
  宽度 k0 f13.01 d11 [图标的宽度] r1 [-2.14748e+07,2.14748e+07]
  高度 k0 f13.02 d11 [图标的高度] r1 [-2.14748e+07,2.14748e+07]
)rows";

// Builds a page with a distinct value in each shown field and dumps its rows, then fills each
// element from EveryElementType and appends its dump, comparing the whole text in one check.
TEST(PropertyRowsRecord, EveryTypeAndThePageGiveTheRecordedRows) {
    korvex::DPaper paper;
    // 6500 and 3001 show as f65.00 and f30.01, so the record also checks the two-decimal format.
    paper.width = 6500;
    paper.height = 3001;
    paper.columns = 2;
    // Texture 2 shows as the third option, 布纹.
    paper.texture = 2;
    paper.language = L"PPLA";
    // 0x00FF00 shows as i65280 in the background colour row, and dpi 300 as i300.
    paper.dpi = 300, paper.rows = 3, paper.backgroundColour = 0x00FF00;
    paper.columnSpacing = 11, paper.rowSpacing = 12;
    paper.marginLeft = 21, paper.marginRight = 22, paper.marginTop = 23, paper.marginBottom = 24;
    // The page is dumped first so its block heads the record, before any element block.
    const auto made = modeltest::EveryElementType(paper);
    std::string all = Dump(BuildPaperRows(paper));
    for (size_t i = 0; i < made.size(); ++i) {
        auto& e = *made[i];
        // Ids run from 1 in list order, so each block's 编号 line and d values give its position.
        e.id = static_cast<int32_t>(i + 1);
        // x grows by one per element so the X rows differ, from 1.23 for the first block to 1.33
        // for the eleventh; y 4567 shows as 45.67 in every block.
        e.x = 123 + static_cast<int32_t>(i);
        e.y = 4567;
        // Fill runs after the common fields are set and touches only type-specific ones.
        Fill(e);
        all += "--\n" + Dump(BuildElementRows(e));
    }
    // On a mismatch the message prints the whole produced text, so it can be compared with the
    // record line by line.
    EXPECT_EQ(all, kRecorded) << all;
}

} // namespace
} // namespace app
