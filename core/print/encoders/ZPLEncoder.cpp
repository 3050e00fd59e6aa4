#include "core/print/encoders/ZPLEncoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/Angles.h"
#include "base/Rounding.h"
#include "base/TextConvert.h"
#include "core/print/encoders/ZplBarcodeTable.h"
#include "core/print/model/KBarcode.h"
#include "core/print/model/KBarcode2D.h"
#include "core/print/model/GraphicMemo.h"
#include "core/print/model/KFigure.h"
#include "core/print/model/KImage.h"
#include "core/print/model/KLabel.h"
#include "core/print/model/KLine.h"
#include "core/print/model/KPaper.h"
#include "core/print/model/KPath.h"
#include "core/print/model/KTable.h"
#include "core/print/model/SheetLayout.h"
#include "core/print/raster/ElementRasterizers.h"
#include "core/print/raster/RasterPipelines.h"
#include "core/print/raster/TextRasterizer.h"

namespace korvex {
namespace {

constexpr char kGraphicName[] = "TEMP.GRF";
constexpr std::string_view kRecall = "^FO%d,%d^BY1,,10^XGR:%s,1,1^FS";
constexpr std::string_view kTextRecall = "^FO%d,%d^XGR:%s,1,1^FS";
constexpr std::string_view kBox = "^FO%d,%d^GB%d,%d,%d^FS";

// ^BY and ^BQ take module sizes of 1 to 10 dots; larger symbols go out as graphics.
constexpr int kMaxModuleDots = 10;
// ^BQ sets the symbol this many dots below its field origin. A symbol nearer the top edge
// than that gets the origin 0, the highest the printer takes.
constexpr int kQrTopGap = 10;

int64_t HalfThickness(int thickness) { return thickness / 2; }

// ^GB rounds corners by a degree of 0 (square) to 8, the radius being degree / 8 of half
// the shorter side; the label keeps a radius in dots.
int64_t RoundingDegree(int64_t radius, int64_t width, int64_t height) {
    const int64_t shorter = std::min(width, height);
    if (radius <= 0 || shorter <= 0) return 0;
    const int64_t degree = (radius * 16 + shorter / 2) / shorter;
    return std::clamp<int64_t>(degree, 0, 8);
}

std::string_view Orientation(int angle) {
    switch (angle) {
    case 90: return "R";
    case 180: return "I";
    case 270: return "B";
    default: return "N";
    }
}

char QrLevelLetter(int level) {
    static constexpr std::array<char, 4> kLetters{'L', 'M', 'Q', 'H'};
    // The printer itself reads an unknown level as M.
    if (level < 0 || level >= static_cast<int>(kLetters.size())) return 'M';
    return kLetters[static_cast<size_t>(level)];
}

// A literal ">" in ^BC data is written ">0" (the code value of ">" in subsets A and B);
// alone it would start an invocation code.
std::string EscapeInvocationCodes(const std::string& data) {
    std::string out;
    out.reserve(data.size());
    for (const char c : data) {
        out.push_back(c);
        if (c == '>') out.push_back('0');
    }
    return out;
}

// The field origin that puts a symbol turned clockwise by angle about its top-left
// corner (x, y) where the designer draws it: the printer places the turned field's
// bounding box at the origin.
void TurnedOrigin(int angle, int64_t x, int64_t y, int64_t width, int64_t height, int64_t& fx, int64_t& fy) {
    fx = x;
    fy = y;
    if (angle == 90) fx = x - height;
    if (angle == 180) fx = x - width, fy = y - height;
    if (angle == 270) fy = y - width;
}

} // namespace

void ZPLEncoder::AppendLine(std::string_view command) {
    buffer_.insert(buffer_.end(), command.begin(), command.end());
    buffer_.push_back('\r');
    buffer_.push_back('\n');
}

void ZPLEncoder::AppendCommand(std::string_view templ, std::initializer_list<ZplArg> args) {
    std::string command;
    if (FormatZpl(templ, args, command)) AppendLine(command);
}

void ZPLEncoder::Begin(const KPaper& paper) {
    // A UTF-8 byte-order mark and the byte 0x10 open every job.
    KeepSheetSize(paper);
    static constexpr char kStart[] = {'\xEF', '\xBB', '\xBF', '\x10'};
    buffer_.assign(std::begin(kStart), std::end(kStart));

    AppendLine("CT~~CD,~CC^~CT~");
    AppendCommand("^XA~TA000~JSN^LT0^MNW^MTD^PON^PMN^LH%d,%d^JMA^PR2,2~SD15^JUS^LRN^CI0^XZ", {int64_t(0), int64_t(0)});
    AppendLine("^XA");
    AppendLine("^MMT");
    AppendCommand("^PW%d", {int64_t(SheetWidthDots(paper))});
    AppendCommand("^LL%04d", {int64_t(SheetHeightDots(paper))});
    AppendLine("^LS0");
}

void ZPLEncoder::End() { AppendLine("^PQ1,0,1,Y^XZ"); }

void ZPLEncoder::GetBytes(std::vector<char>& out) { out = buffer_; }

void ZPLEncoder::PlaceGraphic(std::string_view download, int64_t x, int64_t y, std::string_view recallTemplate) {
    std::string recall;
    if (!FormatZpl(recallTemplate, {x, y, std::string_view(kGraphicName)}, recall)) return;
    buffer_.insert(buffer_.end(), download.begin(), download.end());
    AppendLine(recall);
}

void ZPLEncoder::SendKept(const KElement& element, std::span<const int64_t> numbers, std::wstring_view text,
                          std::span<const uint8_t> bytes, int x, int y, std::string_view recallTemplate,
                          const MakeGraphic& make) {
    const GraphicMemo::Key key{'Z', numbers, text, bytes};
    GraphicMemo& memo = element.Memo();
    if (const KeptGraphic* kept = memo.Find(key)) {
        const std::string_view download(reinterpret_cast<const char*>(kept->bytes.data()), kept->bytes.size());
        PlaceGraphic(download, int64_t(x) + kept->offsetX, int64_t(y) + kept->offsetY, recallTemplate);
        return;
    }
    GraphicOut out;
    if (!make(out)) return;
    PlaceGraphic(out.download, out.x, out.y, recallTemplate);
    const int64_t dx = out.x - x, dy = out.y - y;
    if (dx < INT32_MIN || dx > INT32_MAX || dy < INT32_MIN || dy > INT32_MAX) return;
    KeptGraphic kept;
    kept.bytes.assign(out.download.begin(), out.download.end());
    kept.offsetX = int(dx);
    kept.offsetY = int(dy);
    memo.Keep(key, std::move(kept));
}

bool ZPLEncoder::MakeDrawing(BitmapPtr drawing, int angle, int x, int y, GraphicOut& out) const {
    gfx::Point offset;
    if (!ZplBitmapGraphic(std::move(drawing), angle, kGraphicName, out.download, &offset)) return false;
    out.x = int64_t(x) + offset.X;
    out.y = int64_t(y) + offset.Y;
    return true;
}

bool ZPLEncoder::MakeVisiblePart(const DrawPart& draw, int width, int height, int angle, int x, int y,
                                 GraphicOut& out) const {
    const gfx::Size sheet = SheetSize();
    if (!DrawOnlyVisiblePart(width, height, angle, sheet.Width, sheet.Height)) {
        // Quarter turns no larger than the sheet go whole, as they always have.
        if (!IsQuarterTurn(angle) && LargerThanSheet(width, height, angle, sheet.Width, sheet.Height))
            return MakeTurnedPart(draw, width, height, angle, x, y, out);
        return MakeDrawing(draw(WholeDrawing(width, height)), angle, x, y, out);
    }
    const TurnedPart part = VisibleTurnedPart(x, y, width, height, angle, sheet.Width, sheet.Height);
    if (part.source.Empty()) return false;
    if (part.source.IsWhole(width, height)) return MakeDrawing(draw(part.source), angle, x, y, out);
    if (!ZplBitmapGraphic(draw(part.source), angle, kGraphicName, out.download, nullptr)) return false;
    out.x = part.sheetX;
    out.y = part.sheetY;
    return true;
}

bool ZPLEncoder::MakeTurnedPart(const DrawPart& draw, int width, int height, int angle, int x, int y,
                                GraphicOut& out) const {
    const gfx::Size sheet = SheetSize();
    const TurnedWindow window = TurnedWindowOnSheet(x, y, width, height, angle, sheet.Width, sheet.Height);
    if (window.part.Empty()) return false;
    if (!ZplBitmapGraphic(draw(window), 0, kGraphicName, out.download, nullptr)) return false;
    out.x = int64_t(x) + window.offset.X + window.part.x;
    out.y = int64_t(y) + window.offset.Y + window.part.y;
    return true;
}

void ZPLEncoder::SendFigure(const KElement& element, std::initializer_list<int64_t> inputs, const DrawPart& draw,
                            int width, int height, int angle, int x, int y, std::span<const uint8_t> bytes) {
    const gfx::Size sheet = SheetSize();
    std::array<int64_t, 24> numbers{};
    size_t n = 0;
    for (const int64_t v : {int64_t(width), int64_t(height), int64_t(angle), int64_t(x), int64_t(y),
                            int64_t(sheet.Width), int64_t(sheet.Height)})
        numbers[n++] = v;
    for (const int64_t v : inputs) {
        if (n == numbers.size()) break;
        numbers[n++] = v;
    }
    SendKept(element, std::span<const int64_t>(numbers.data(), n), {}, bytes, x, y, kRecall,
             [&](GraphicOut& out) { return MakeVisiblePart(draw, width, height, angle, x, y, out); });
}

void ZPLEncoder::SendSymbol(BitmapPtr symbol, int angle, int x, int y) {
    GraphicOut out;
    if (MakeDrawing(std::move(symbol), angle, x, y, out)) PlaceGraphic(out.download, out.x, out.y, kRecall);
}

void ZPLEncoder::EncodeLine(const KLine& line) {
    const int sheetX1 = SheetX(line.x1Dots), sheetY1 = SheetY(line.y1Dots);
    const int sheetX2 = SheetX(line.x2Dots), sheetY2 = SheetY(line.y2Dots);
    const int64_t x1 = sheetX1, y1 = sheetY1, x2 = sheetX2, y2 = sheetY2;
    const int64_t t = line.thicknessDots;
    // ^GB draws its thickness right of and below the origin; the designer centres the pen
    // on the line, so the origin moves back by half the thickness.
    if (x1 == x2 && y1 != y2) {
        AppendCommand(kBox, {x1 - HalfThickness(line.thicknessDots), std::min(y1, y2), int64_t(0), std::abs(y2 - y1), t});
        return;
    }
    if (y1 == y2 && x1 != x2) {
        AppendCommand(kBox, {std::min(x1, x2), y1 - HalfThickness(line.thicknessDots), std::abs(x2 - x1), int64_t(0), t});
        return;
    }
    const int left = std::min(sheetX1, sheetX2);
    const int top = std::min(sheetY1, sheetY2);
    const int64_t width = std::abs(x2 - x1), height = std::abs(y2 - y1);
    if (width <= 0 || height <= 0 || width > gfx::Bitmap::kMaxSide || height > gfx::Bitmap::kMaxSide) return;
    const gfx::PointF ends[2] = {gfx::PointF(float(x1 - left), float(y1 - top)),
                                 gfx::PointF(float(x2 - left), float(y2 - top))};
    SendFigure(
        line, {kKindLine, x1, y1, x2, y2, line.thicknessDots, line.lineStyle},
        [&](const TurnedWindow& window) {
            return RasterizeLine(int(width), int(height), line.thicknessDots, -1, line.lineStyle, ends, 2, window);
        },
        int(width), int(height), 0, left, top);
}

void ZPLEncoder::EncodeBox(const KBox& box) {
    const int angle = ReduceAngleNonNegative(box.angle);
    if (box.lineStyle == 0 && box.fillColour < 0 && angle == 0) {
        const int64_t t = box.thicknessDots, half = HalfThickness(box.thicknessDots);
        const int64_t w = int64_t(box.widthDots) + t, h = int64_t(box.heightDots) + t;
        AppendCommand("^FO%d,%d^GB%d,%d,%d,,%d^FS", {SheetX(box.xDots) - half, SheetY(box.yDots) - half, w, h, t,
                                                     RoundingDegree(box.cornerRadiusDots, w, h)});
        return;
    }
    if (box.widthDots <= 0) return;
    SendFigure(
        box, {kKindBox, box.cornerRadiusDots, box.thicknessDots, box.lineStyle, box.fillColour},
        [&](const TurnedWindow& window) {
            return RasterizeBox(box.widthDots, box.heightDots, box.cornerRadiusDots, box.thicknessDots, box.lineStyle,
                                box.fillColour, window);
        },
        box.widthDots, box.heightDots, angle, SheetX(box.xDots), SheetY(box.yDots));
}

void ZPLEncoder::EncodeEllipse(const KEllipse& ellipse) {
    const int angle = ReduceAngleNonNegative(ellipse.angle);
    if (ellipse.lineStyle == 0 && ellipse.fillColour < 0 && angle == 0) {
        const int64_t t = ellipse.thicknessDots, half = HalfThickness(ellipse.thicknessDots);
        AppendCommand("^FO%d,%d^GE%d,%d,%d,B^FS", {SheetX(ellipse.xDots) - half, SheetY(ellipse.yDots) - half,
                                                   int64_t(ellipse.widthDots) + t, int64_t(ellipse.heightDots) + t, t});
        return;
    }
    if (ellipse.widthDots <= 0) return;
    SendFigure(
        ellipse, {kKindEllipse, ellipse.thicknessDots, ellipse.lineStyle, ellipse.fillColour},
        [&](const TurnedWindow& window) {
            return RasterizeEllipse(ellipse.widthDots, ellipse.heightDots, ellipse.thicknessDots, ellipse.lineStyle,
                                    ellipse.fillColour, window);
        },
        ellipse.widthDots, ellipse.heightDots, angle, SheetX(ellipse.xDots), SheetY(ellipse.yDots));
}

void ZPLEncoder::EncodeDiamond(const KDiamond& diamond) {
    const float w = float(diamond.widthDots), h = float(diamond.heightDots);
    const float hw = float(RoundToInt(w / 2.0f)), hh = float(RoundToInt(h / 2.0f));
    const gfx::PointF outline[5] = {{0, hh}, {hw, 0}, {w, hh}, {hw, h}, {0, hh}};
    SendFigure(
        diamond, {kKindDiamond, diamond.thicknessDots, diamond.fillColour, diamond.lineStyle},
        [&](const TurnedWindow& window) {
            return RasterizeLine(diamond.widthDots, diamond.heightDots, diamond.thicknessDots, diamond.fillColour,
                                 diamond.lineStyle, outline, 5, window);
        },
        diamond.widthDots, diamond.heightDots, ReduceAngleNonNegative(diamond.angle), SheetX(diamond.xDots),
        SheetY(diamond.yDots));
}

void ZPLEncoder::EncodePath(const KPath& path) {
    const std::span<const uint8_t> points(reinterpret_cast<const uint8_t*>(path.points.data()),
                                          path.points.size() * sizeof(KPathPoint));
    SendFigure(
        path, {kKindPath},
        [&](const TurnedWindow& window) { return RasterizePath(path.widthDots, path.heightDots, path.points, window); },
        path.widthDots, path.heightDots, ReduceAngleNonNegative(path.angle), SheetX(path.xDots), SheetY(path.yDots),
        points);
}

void ZPLEncoder::EncodeText(const KLabel& label) {
    const TextBoxStyle style = TextBoxStyleOf(label);
    const int angle = ReduceAngleNonNegative(label.angle);
    const int x = SheetX(label.xDots), y = SheetY(label.yDots);
    const gfx::Size sheet = SheetSize();
    const int64_t numbers[] = {kKindText, label.widthDots, label.heightDots, angle, x, y, sheet.Width, sheet.Height,
                               style.hAlign, style.vAlign, style.autoSize, style.singleLine, style.invert,
                               style.areaInvert};
    const std::span<const uint8_t> font(reinterpret_cast<const uint8_t*>(&label.font), sizeof label.font);
    SendKept(label, numbers, label.text, font, x, y, kTextRecall, [&](GraphicOut& out) {
        gfx::Point offset;
        const SheetSpot spot{gfx::Point(x, y), sheet};
        if (!ZplTextGraphic(label.text, label.font, label.widthDots, label.heightDots, angle, style, spot,
                            kGraphicName, out.download, &offset))
            return false;
        out.x = int64_t(x) + offset.X;
        out.y = int64_t(y) + offset.Y;
        return true;
    });
}

void ZPLEncoder::EncodeImage(const KImage& image) {
    if (image.currentPicture.empty()) return;
    const int angle = ReduceAngleNonNegative(image.angle);
    const int x = SheetX(image.xDots), y = SheetY(image.yDots);
    const gfx::Size sheet = SheetSize();
    const int64_t numbers[] = {kKindImage, image.widthDots, image.heightDots, angle, x, y, sheet.Width, sheet.Height};
    SendKept(image, numbers, {}, image.currentPicture, x, y, kRecall, [&](GraphicOut& out) {
        BitmapPtr picture = image.DecodeCurrentPicture();
        if (!picture) return false;
        if (LargerThanSheet(image.widthDots, image.heightDots, angle, sheet.Width, sheet.Height)) {
            return MakeTurnedPart(
                [&](const TurnedWindow& window) {
                    return RasterizePicture(*picture, image.widthDots, image.heightDots, window);
                },
                image.widthDots, image.heightDots, angle, x, y, out);
        }
        return MakeDrawing(ResizeBitmap(std::move(picture), image.widthDots, image.heightDots), angle, x, y, out);
    });
}

void ZPLEncoder::EncodeTable(const KTable& table) {
    const size_t rows = std::min<size_t>(std::max(table.rows, 0), std::min(table.rowHeightsDots.size(), table.cells.size()));
    const size_t columns = std::min<size_t>(std::max(table.columns, 0), table.columnWidthsDots.size());
    const int64_t t = table.thicknessDots;
    // The grid lines are centred on the table's lines, as the designer draws them.
    const int64_t x = int64_t(SheetX(table.xDots)) - HalfThickness(table.thicknessDots);
    const int64_t y = int64_t(SheetY(table.yDots)) - HalfThickness(table.thicknessDots);
    int64_t totalWidth = 0, totalHeight = 0;
    for (size_t c = 0; c < columns; ++c) totalWidth += table.columnWidthsDots[c];
    for (size_t r = 0; r < rows; ++r) totalHeight += table.rowHeightsDots[r];
    AppendCommand(kBox, {x, y, totalWidth, int64_t(0), t});
    AppendCommand(kBox, {x, y, int64_t(0), totalHeight, t});

    int64_t rowTop = y;
    for (size_t r = 0; r < rows; ++r) {
        int64_t cellLeft = x;
        for (size_t c = 0; c < columns; ++c) {
            const KTableCell* cell = c < table.cells[r].size() ? &table.cells[r][c] : nullptr;
            if (cell == nullptr || cell->merged == 0) {
                // A span reaching past the last row or column is cut at the table's edge.
                const size_t colSpan = cell ? size_t(std::max(cell->colSpan, 1)) : 1;
                const size_t rowSpan = cell ? size_t(std::max(cell->rowSpan, 1)) : 1;
                int64_t cw = 0, ch = 0;
                for (size_t k = c; k < std::min(columns, c + colSpan); ++k) cw += table.columnWidthsDots[k];
                for (size_t k = r; k < std::min(rows, r + rowSpan); ++k) ch += table.rowHeightsDots[k];
                AppendCommand(kBox, {cellLeft, rowTop + ch, cw + t, int64_t(0), t});
                AppendCommand(kBox, {cellLeft + cw, rowTop, int64_t(0), ch + t, t});
            }
            cellLeft += table.columnWidthsDots[c];
        }
        rowTop += table.rowHeightsDots[r];
    }
}

void ZPLEncoder::EncodeBarcode(const KBarcode& barcode) {
    const int angle = ReduceAngleNonNegative(barcode.angle);
    const ZplBarcodeCommand* command = FindZplBarcodeCommand(barcode.symbology);
    const bool native = barcode.printAsGraphic == 0 && angle % 90 == 0 && command != nullptr &&
                        barcode.moduleWidthDots >= 1 && barcode.moduleWidthDots <= kMaxModuleDots;
    if (native) {
        EncodeNativeBarcode(barcode, angle, *command);
        return;
    }
    // Symbologies the printer has no command for are drawn here and sent as a graphic.
    SendSymbol(barcode.CreateSymbolBitmap(), angle, SheetX(barcode.xDots), SheetY(barcode.yDots));
}

void ZPLEncoder::EncodeNativeBarcode(const KBarcode& barcode, int angle, const ZplBarcodeCommand& command) {
    int64_t x = 0, y = 0;
    TurnedOrigin(angle, SheetX(barcode.xDots), SheetY(barcode.yDots), barcode.widthDots, barcode.heightDots, x, y);
    std::string utf8 = WideToUtf8(barcode.text);
    if (command.invocationCodes) utf8 = EscapeInvocationCodes(utf8);
    std::string data;
    const bool escaped = EscapeFieldData(utf8, data);
    const std::string_view check = barcode.checkDigit ? "Y" : "N";
    const std::string_view shown = barcode.showText ? "Y" : "N";

    std::vector<ZplArg> args;
    for (const char field : command.fields) {
        switch (field) {
        case 'x': args.emplace_back(x); break;
        case 'y': args.emplace_back(y); break;
        case 'M': args.emplace_back(int64_t(barcode.moduleWidthDots)); break;
        case 'O': args.emplace_back(Orientation(angle)); break;
        case 'A': args.emplace_back(check); break;
        case 'H': args.emplace_back(int64_t(barcode.barHeightDots)); break;
        case 'T': args.emplace_back(shown); break;
        case 'E': args.emplace_back(std::string_view()); break;
        case 'D': args.emplace_back(std::string_view(data)); break;
        default: return;
        }
    }
    std::string text;
    if (!FormatZpl(command.templ, args, text)) return;
    if (escaped) InsertFieldHex(text);
    AppendLine(text);
}

void ZPLEncoder::EncodeBarcode2D(const KBarcode2D& barcode) {
    const int angle = ReduceAngleNonNegative(barcode.angle);
    const bool native = barcode.printAsGraphic == 0 && angle == 0 && barcode.symbology == L"QR Code" &&
                        barcode.moduleWidthDots >= 1 && barcode.moduleWidthDots <= kMaxModuleDots;
    if (!native) {
        // PDF 417, turned symbols and module sizes ^BQ cannot take print as a graphic.
        SendSymbol(barcode.CreateSymbolBitmap(), angle, SheetX(barcode.xDots), SheetY(barcode.yDots));
        return;
    }
    std::string data;
    const bool escaped = EscapeFieldData(WideToUtf8(barcode.text), data);
    const char level = QrLevelLetter(barcode.level);
    std::string command;
    if (!FormatZpl("^FO%d,%d^BQN,2,%d,%c^FD%cA,%s^FS",
                   {int64_t(SheetX(barcode.xDots)), std::max<int64_t>(int64_t(SheetY(barcode.yDots)) - kQrTopGap, 0),
                    int64_t(barcode.moduleWidthDots), level,
                    level, std::string_view(data)},
                   command))
        return;
    if (escaped) InsertFieldHex(command);
    AppendLine(command);
}

} // namespace korvex
