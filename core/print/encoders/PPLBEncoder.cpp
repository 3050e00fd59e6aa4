#include "core/print/encoders/PPLBEncoder.h"

#include <string>

#include "base/Rounding.h"
#include "base/Saturating.h"
#include "core/print/encoders/PplFieldData.h"
#include "core/print/encoders/PplGeometry.h"
#include "core/print/encoders/PplSymbologyTables.h"
#include "core/print/model/KPaper.h"
#include "core/print/model/KTable.h"
#include "core/print/model/SheetLayout.h"

namespace korvex {
namespace {

std::string Number(int value) { return std::to_string(value); }

std::string Field(int value) {
    std::string field = std::to_string(value);
    field += ',';
    return field;
}

void Append(std::vector<char>& buffer, std::string_view text) { buffer.insert(buffer.end(), text.begin(), text.end()); }

// Pieces one after another; a command is never glued together in a temporary string first.
void Append(std::vector<char>& buffer, std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) Append(buffer, piece);
}

} // namespace

PPLBEncoder::PPLBEncoder() : lf_(0x0A), cr_(0x0D), esc_(0x1B) {}

void PPLBEncoder::AppendLine(std::vector<char>& buffer, std::initializer_list<std::string_view> pieces) {
    Append(buffer, pieces);
    buffer.push_back(cr_);
    buffer.push_back(lf_);
}

void PPLBEncoder::Begin(const KPaper& paper) {
    KeepSheetSize(paper);
    graphicCount_ = 0;
    setup_.clear();
    graphics_.clear();
    commands_.clear();

    const std::string_view esc(&esc_, 1);
    AppendLine(setup_, {"I", Field(8), "E"});
    AppendLine(setup_, {"ZN"});
    AppendLine(setup_, {"q", Number(SheetWidthDots(paper))});
    AppendLine(setup_, {"O"});
    AppendLine(setup_, {"JF"});
    AppendLine(setup_, {esc, "KIZZQ", Number(0)});
    AppendLine(setup_, {esc, "KI9+", Number(0), ".", Number(0)});
    AppendLine(setup_, {"ZT"});
    // The label grid's length; the vertical margins go to the printer as the gap.
    const int length = SheetSpan(paper.rows, paper.labelHeightDots, paper.rowGapDots, 0, 0);
    AppendLine(setup_, {"Q", Field(length), Number(SaturatingAdd(paper.marginTopDots, paper.marginBottomDots))});
    AppendLine(setup_, {esc, "Arg", esc, esc, "label ", Number(400), " ", Number(31)});
    AppendLine(setup_, {esc, esc, "exit"});

    AppendLine(graphics_, {"D", Number(8)});
    AppendLine(graphics_, {"GK*"});
}

void PPLBEncoder::End() { AppendLine(commands_, {"P", Number(1)}); }

void PPLBEncoder::GetBytes(std::vector<char>& out) {
    out.clear();
    out.reserve(setup_.size() + 3 + graphics_.size() + commands_.size());
    out.insert(out.end(), setup_.begin(), setup_.end());
    Append(out, "N");
    out.push_back(cr_);
    out.push_back(lf_);
    out.insert(out.end(), graphics_.begin(), graphics_.end());
    out.insert(out.end(), commands_.begin(), commands_.end());
}

void PPLBEncoder::LineCommand(int x, int y, int horizontal, int vertical) {
    AppendLine(commands_, {"LO", Field(x), Field(y), Field(horizontal), Number(vertical)});
}

void PPLBEncoder::PlaceGraphic(const std::optional<PplGraphic>& graphic) {
    if (!graphic) return;
    ++graphicCount_;
    std::string name = "\"IMG";
    name += Number(graphicCount_);
    name += '"';
    Append(graphics_, {"GM", name, Number(int(graphic->pcx.size()))});
    graphics_.push_back(lf_);
    graphics_.insert(graphics_.end(), graphic->pcx.begin(), graphic->pcx.end());
    AppendLine(commands_, {"GG", Field(graphic->topLeft.X), Field(graphic->topLeft.Y), name});
}

void PPLBEncoder::EncodeLine(const KLine& line) {
    const auto bar = LineBar(SheetX(line.x1Dots), SheetY(line.y1Dots), SheetX(line.x2Dots), SheetY(line.y2Dots),
                             line.thicknessDots);
    if (bar) {
        LineCommand(bar->left, bar->top, bar->width, bar->height);
        return;
    }
    PlaceGraphic(SlantedLineGraphic(line, Cell(), SheetSize()));
}

void PPLBEncoder::EncodeBox(const KBox& box) {
    // The box command draws a solid, square-cornered, unfilled outline only.
    const bool native = box.cornerRadiusDots <= 0 && box.angle % 360 == 0 && box.lineStyle == 0 && box.fillColour < 0;
    if (!native) {
        PlaceGraphic(BoxGraphic(box, Cell(), SheetSize()));
        return;
    }
    const Bar outer =
        OutlineBox(SheetX(box.xDots), SheetY(box.yDots), box.widthDots, box.heightDots, box.thicknessDots);
    AppendLine(commands_, {"X", Field(outer.left), Field(outer.top), Field(box.thicknessDots),
                           Field(outer.left + outer.width), Number(outer.top + outer.height)});
}

void PPLBEncoder::EncodeTable(const KTable& table) {
    for (const Bar& bar : TableGridBars(SheetX(table.xDots), SheetY(table.yDots), table.thicknessDots,
                                        table.rowHeightsDots, table.columnWidthsDots, table.cells)) {
        LineCommand(bar.left, bar.top, bar.width, bar.height);
    }
}

bool PPLBEncoder::NativeBarcode(const KBarcode& barcode) {
    if (barcode.printAsGraphic != 0 || HasControlCharacters(barcode.text)) return false;
    const auto turns = QuarterTurns(barcode.angle);
    const std::string_view code = PplbSymbologyCode(barcode.symbology, barcode.checkDigit != 0);
    if (!turns || code.empty()) return false;
    const auto wide = WideBarDots(barcode.symbology, barcode.moduleWidthDots, barcode.ratio);
    if (!wide) return false;
    // The printer turns a barcode clockwise about its start point, as the designer turns
    // the element about its top-left corner, so that corner is the start point at any angle.
    AppendLine(commands_, {"B", Field(SheetX(barcode.xDots)), Field(SheetY(barcode.yDots)), Field(*turns), code, ",",
                           Field(barcode.moduleWidthDots), Field(*wide), Field(barcode.barHeightDots),
                           barcode.showText != 0 ? "B," : "N,", PplbQuoted(barcode.text)});
    return true;
}

void PPLBEncoder::EncodeBarcode(const KBarcode& barcode) {
    if (!NativeBarcode(barcode)) PlaceGraphic(SymbolGraphic(barcode, Cell()));
}

bool PPLBEncoder::NativeQRCode(const KBarcode2D& barcode) {
    if (barcode.printAsGraphic != 0 || barcode.angle % 360 != 0 || barcode.symbology != L"QR Code") return false;
    if (HasControlCharacters(barcode.text)) return false;
    AppendLine(commands_, {"b", Field(SheetX(barcode.xDots)), Field(SheetY(barcode.yDots)), "Q,", "m", Field(1), "s",
                           Field(barcode.moduleWidthDots), "eM,", "iA,", PplbQuoted(barcode.text)});
    return true;
}

void PPLBEncoder::EncodeBarcode2D(const KBarcode2D& barcode) {
    if (!NativeQRCode(barcode)) PlaceGraphic(SymbolGraphic(barcode, Cell()));
}

} // namespace korvex
