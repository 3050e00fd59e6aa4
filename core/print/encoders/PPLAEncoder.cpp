/*
 * Turns bound label elements into a PPLA job held in three buffers that GetBytes joins in order.
 * setup_ takes the printer set-up commands and every image download, settings_ takes the
 * label-block settings, and records_ takes one record per drawn element plus the closing lines.
 * Begin must come first, since it empties all three and keeps the sheet size and dpi that every
 * conversion needs. End appends the closing lines once per run, before GetBytes. Lines, boxes,
 * tables, barcodes and QR Codes get native records where the language can express them; everything
 * else goes through PlaceGraphic as a downloaded PCX image.
 */
#include "core/print/encoders/PPLAEncoder.h"

#include <cstdio>
#include <string>

#include "base/Rounding.h"
#include "base/TextConvert.h"
#include "core/print/encoders/PplFieldData.h"
#include "core/print/encoders/PplSymbologyTables.h"
#include "core/print/model/KPaper.h"
#include "core/print/model/KTable.h"
#include "core/print/model/SheetLayout.h"

namespace korvex {
namespace {

// The largest narrow or wide bar the one-character field can carry ("O" = 24 dots) and
// the largest QR Code module ("P" = 25 dots).
constexpr int kLargestBarDigit = 24;
constexpr int kLargestModuleDigit = 25;

// printf-style zero padding; a negative value keeps its sign within the width and a
// longer value keeps all its digits.
std::string Padded(int value, int width) {
    char buffer[20];
    // With width 4, 300 gives "0300" and -5 gives "-005"; 20 bytes hold any int with its sign, so
    // nothing is cut.
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

std::string P4(int value) { return Padded(value, 4); }

void Append(std::vector<char>& buffer, std::string_view text) { buffer.insert(buffer.end(), text.begin(), text.end()); }

// Pieces one after another; a line is never glued together in a temporary string first.
void Append(std::vector<char>& buffer, std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) Append(buffer, piece);
}

// "1" to "4" for 0, 90, 180 and 270 degrees clockwise.
char RotationDigit(int turns) { return char('1' + turns); }

} // namespace

// SOH starts only the "D" line written in GetBytes; STX starts every other command, and each line
// ends in CR LF.
PPLAEncoder::PPLAEncoder() : soh_(0x01), stx_(0x02), lf_(0x0A), cr_(0x0D), esc_(0x1B) {}

void PPLAEncoder::AppendLine(std::vector<char>& buffer, std::initializer_list<std::string_view> pieces) {
    Append(buffer, pieces);
    buffer.push_back(cr_);
    buffer.push_back(lf_);
}

void PPLAEncoder::AppendControl(std::vector<char>& buffer, char control, std::initializer_list<std::string_view> pieces) {
    buffer.push_back(control);
    AppendLine(buffer, pieces);
}

// Rounded half away from zero: at 203 dpi, 40 dots give 40 × 254 / 203 = 50.05, so 50, and 120
// dots give 150. A dpi of zero or less returns the dots unchanged instead of dividing by it.
int PPLAEncoder::Tenths(int dots) const {
    if (dpi_ <= 0) return dots;
    return static_cast<int>(RoundHalfAway(double(dots) * 254.0 / double(dpi_)));
}

void PPLAEncoder::Begin(const KPaper& paper) {
    // Everything resets here, so a second Begin starts a fresh run: graphics are cut to this
    // sheet, image names restart at IMG1 and all three buffers empty.
    KeepSheetSize(paper);
    graphicCount_ = 0;
    sheetWidth_ = SheetWidthTenths(paper);
    sheetHeight_ = SheetHeightTenths(paper);
    dpi_ = paper.dpi;
    setup_.clear();
    settings_.clear();
    records_.clear();

    AppendControl(setup_, stx_, {"m"});
    AppendControl(setup_, stx_, {"KI70"});
    AppendControl(setup_, stx_, {"V", std::to_string(0)});
    // A zero height or width leaves its command out instead of sending a zero size.
    if (sheetHeight_ > 0) AppendControl(setup_, stx_, {"M", P4(sheetHeight_)});
    if (sheetWidth_ > 0) AppendControl(setup_, stx_, {"KW", P4(sheetWidth_)});
    AppendControl(setup_, stx_, {"xAG*"});
    AppendControl(setup_, stx_, {"qB"});

    AppendLine(settings_, {"H", Padded(8, 2)});
}

void PPLAEncoder::End() {
    // End only appends, so a second call repeats these lines; "D11" goes into settings_, which
    // GetBytes writes before every element record however many came earlier.
    AppendLine(settings_, {"D", std::to_string(1), std::to_string(1)});
    AppendLine(records_, {"^", Padded(1, 2)});
    AppendLine(records_, {"Q", P4(1)});
    AppendLine(records_, {"E"});
}

void PPLAEncoder::GetBytes(std::vector<char>& out) {
    // The buffers are only read, so repeated calls give the same bytes. The downloads in setup_
    // land before the SOH "D" and STX "L" lines, outside the label block; the reserve counts those
    // two 4-byte lines.
    out.clear();
    out.reserve(setup_.size() + 8 + settings_.size() + records_.size());
    out.insert(out.end(), setup_.begin(), setup_.end());
    AppendControl(out, soh_, {"D"});
    AppendControl(out, stx_, {"L"});
    out.insert(out.end(), settings_.begin(), settings_.end());
    out.insert(out.end(), records_.begin(), records_.end());
}

void PPLAEncoder::LineRecord(const Bar& bar) {
    AppendLine(records_, {"A2"});
    // The row is that of the bar's lower edge: a 3-thick horizontal line at y 50 spans 49 to 52,
    // so on a 300-high sheet the row is 300 - 52 = 248.
    AppendLine(records_, {"1X11000", P4(Row(bar.top + bar.height)), P4(bar.left), "l", P4(bar.width), P4(bar.height)});
    AppendLine(records_, {"A1"});
}

void PPLAEncoder::PlaceGraphic(const std::optional<PplGraphic>& graphic) {
    if (!graphic) return;
    ++graphicCount_;
    std::string name = "IMG";
    name += std::to_string(graphicCount_);
    // The image data follows the CR directly; the printer reads its length from the PCX.
    setup_.push_back(stx_);
    Append(setup_, {"IAP", name});
    setup_.push_back(cr_);
    setup_.insert(setup_.end(), graphic->pcx.begin(), graphic->pcx.end());

    // Placed by its lower edge like a bar: an image at (5, 7) dots and 20 high, at 254 dpi, gives
    // row 300 - 27 = 273 and column 5.
    const int bottom = Tenths(graphic->topLeft.Y + graphic->size.Height);
    AppendLine(records_, {"1Y11000", P4(Row(bottom)), P4(Tenths(graphic->topLeft.X)), name});
}

void PPLAEncoder::EncodeLine(const KLine& line) {
    const int x1 = SheetX(line.x1Dots), y1 = SheetY(line.y1Dots), x2 = SheetX(line.x2Dots), y2 = SheetY(line.y2Dots);
    // Exactly one axis must match; a zero-length line matches both and goes to the graphic path,
    // as does any straight line LineBar declines.
    const bool straight = (x1 == x2) != (y1 == y2);
    const auto bar =
        straight ? LineBar(Tenths(x1), Tenths(y1), Tenths(x2), Tenths(y2), line.thicknessTenths) : std::nullopt;
    if (bar) {
        LineRecord(*bar);
        return;
    }
    PlaceGraphic(SlantedLineGraphic(line, Cell(), SheetSize()));
}

void PPLAEncoder::EncodeBox(const KBox& box) {
    // The box record draws a solid, square-cornered, unfilled outline only.
    const bool native =
        box.cornerRadiusTenths <= 0 && box.angle % 360 == 0 && box.lineStyle == 0 && box.fillColour < 0;
    if (!native) {
        PlaceGraphic(BoxGraphic(box, Cell(), SheetSize()));
        return;
    }
    // The outline is centred on the box edge: a 100 × 50 box at (10, 20) with thickness 3 becomes
    // 103 × 53 at (9, 19), whose lower edge 72 gives row 228.
    const Bar outer = OutlineBox(Tenths(SheetX(box.xDots)), Tenths(SheetY(box.yDots)), box.widthTenths,
                                 box.heightTenths, box.thicknessTenths);
    AppendLine(records_, {"1X11000", P4(Row(outer.top + outer.height)), P4(outer.left), "b", P4(outer.width),
                          P4(outer.height), P4(box.thicknessTenths), P4(box.thicknessTenths)});
    AppendLine(records_, {"A1"});
}

void PPLAEncoder::EncodeTable(const KTable& table) {
    // Tables have no grid record of their own; each ruled line becomes its own bar record.
    const int x = Tenths(SheetX(table.xDots)), y = Tenths(SheetY(table.yDots));
    for (const Bar& bar : TableGridBarsFromBelow(x, y, table.thicknessTenths, table.rowHeightsTenths,
                                                 table.columnWidthsTenths, table.cells)) {
        LineRecord(bar);
    }
}

std::pair<int, int> PPLAEncoder::TurnedReference(int left, int top, int height, int turns) const {
    // The printer turns a record clockwise about its reference corner; the designer turns
    // the element about its top-left corner. The two agree when the reference corner is
    // where the designer's turn carries the element's lower-left corner.
    static constexpr int kAcross[4] = {0, -1, 0, 1};
    static constexpr int kDown[4] = {1, 0, -1, 0};
    // turns must be 0 to 3. For left 115, top 100, height 50 on a 300-high sheet: 0 turns gives
    // column 115, row 150; 1 gives 65, 200; 2 gives 115, 250; 3 gives 165, 200.
    const int x = left + height * kAcross[turns];
    const int y = top + height * kDown[turns];
    return {x, Row(y)};
}

bool PPLAEncoder::NativeBarcode(const KBarcode& barcode) {
    // Any failed check returns false and the caller draws the symbol as an image, so control
    // characters in the data are never sent inside a record.
    if (barcode.printAsGraphic != 0 || HasControlCharacters(barcode.text)) return false;
    const auto turns = QuarterTurns(barcode.angle);
    const char letter = PplaCodeLetter(barcode.symbology, barcode.checkDigit != 0);
    if (!turns || letter == 0) return false;
    // Bar widths are printer dots in every unit mode.
    const auto narrow = CountDigit(barcode.moduleWidthDots, kLargestBarDigit);
    const auto wideDots = WideBarDots(barcode.symbology, barcode.moduleWidthDots, barcode.ratio);
    const auto wide = wideDots ? CountDigit(*wideDots, kLargestBarDigit) : std::nullopt;
    if (!narrow || !wide) return false;
    // Showing the text moves the letter down by 0x20, so the Code 128 letter 'e' becomes 'E'.
    const char shownLetter = barcode.showText != 0 ? char(letter - 0x20) : letter;
    const auto [column, row] =
        TurnedReference(Tenths(SheetX(barcode.xDots)), Tenths(SheetY(barcode.yDots)), barcode.heightTenths,
                        *turns);
    // Rotation, symbology letter, wide and narrow bar digits; then a three-digit bar height, row,
    // column and the text as UTF-8.
    const char head[] = {RotationDigit(*turns), shownLetter, *wide, *narrow};
    AppendLine(records_, {std::string_view(head, sizeof head), Padded(barcode.barHeightTenths, 3), P4(row), P4(column),
                          WideToUtf8(barcode.text)});
    return true;
}

void PPLAEncoder::EncodeBarcode(const KBarcode& barcode) {
    if (!NativeBarcode(barcode)) PlaceGraphic(SymbolGraphic(barcode, Cell()));
}

bool PPLAEncoder::NativeQRCode(const KBarcode2D& barcode) {
    if (barcode.printAsGraphic != 0 || barcode.symbology != L"QR Code" || HasControlCharacters(barcode.text)) {
        return false;
    }
    const auto turns = QuarterTurns(barcode.angle);
    // The module size is printer dots in every unit mode; 0 is no size at all.
    const int module = barcode.moduleWidthDots;
    // The module needs one digit, written twice, and also goes out as three digits: 4 dots gives
    // "44" and "004", 12 gives "CC" and "012".
    const auto digit = module >= 1 ? CountDigit(module, kLargestModuleDigit) : std::nullopt;
    if (!turns || !digit) return false;
    const auto [column, row] =
        TurnedReference(Tenths(SheetX(barcode.xDots)), Tenths(SheetY(barcode.yDots)), barcode.heightTenths,
                        *turns);
    const char rotation = RotationDigit(*turns);
    const char digits[] = {*digit, *digit};
    AppendLine(records_, {std::string_view(&rotation, 1), "W1d", std::string_view(digits, sizeof digits), Padded(module, 3),
                          P4(row), P4(column), WideToUtf8(barcode.text)});
    return true;
}

void PPLAEncoder::EncodeBarcode2D(const KBarcode2D& barcode) {
    if (!NativeQRCode(barcode)) PlaceGraphic(SymbolGraphic(barcode, Cell()));
}

} // namespace korvex
