#pragma once
// ZPL II: the whole sheet as one label format. Lines, unrotated plain rectangles and
// ellipses, table grids, one-dimensional barcodes at right angles and QR Code are sent as
// the printer's own commands; everything else as a one-bit graphic downloaded under the
// name "TEMP.GRF" and recalled at once.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/print/encoders/BaseEncoder.h"
#include "core/print/encoders/ZplCommand.h"
#include "core/print/model/GraphicMemo.h"
#include "core/print/raster/BitmapSteps.h"
#include "core/print/raster/RasterWindow.h"

namespace korvex {

struct ZplBarcodeCommand;
class KElement;

class ZPLEncoder : public BaseEncoder {
public:
    ZPLEncoder() = default;

    void Begin(const KPaper& paper) override;
    void End() override;
    void EncodeLine(const KLine& line) override;
    void EncodeBox(const KBox& box) override;
    void EncodeEllipse(const KEllipse& ellipse) override;
    void EncodeText(const KLabel& label) override;
    void EncodeImage(const KImage& image) override;
    void EncodeTable(const KTable& table) override;
    void EncodeBarcode(const KBarcode& barcode) override;
    void EncodeBarcode2D(const KBarcode2D& barcode) override;
    void EncodeDiamond(const KDiamond& diamond) override;
    void EncodePath(const KPath& path) override;
    void GetBytes(std::vector<char>& out) override;

private:
    // Appends the command and its CR LF.
    void AppendLine(std::string_view command);
    void AppendCommand(std::string_view templ, std::initializer_list<ZplArg> args);
    // A graphic ready to send: its download text and where its recall puts it.
    struct GraphicOut {
        std::string download;
        int64_t x = 0;
        int64_t y = 0;
    };
    using MakeGraphic = std::function<bool(GraphicOut& out)>;

    // Appends a download followed at once by its recall at (x, y); recallTemplate takes
    // x, y and the graphic name.
    void PlaceGraphic(std::string_view download, int64_t x, int64_t y, std::string_view recallTemplate);
    // The element's graphic as kept under the key (which holds the place (x, y) and the
    // sheet's size), or made by make and kept; placed either way.
    void SendKept(const KElement& element, std::span<const int64_t> numbers, std::wstring_view text,
                  std::span<const uint8_t> bytes, int x, int y, std::string_view recallTemplate,
                  const MakeGraphic& make);
    // A drawing in dots (consumed) turned by the angle, reduced and placed with its top-left
    // corner at the element's (x, y) plus the turn's offset.
    bool MakeDrawing(BitmapPtr drawing, int angle, int x, int y, GraphicOut& out) const;
    // A figure of width x height turned by angle (0-359) about its top-left corner at
    // (x, y) on the sheet, made and sent only where it lands on the sheet when
    // DrawOnlyVisiblePart says so or, turned by another angle than a quarter turn, it is
    // LargerThanSheet; else whole.
    using DrawPart = std::function<BitmapPtr(const TurnedWindow& window)>;
    bool MakeVisiblePart(const DrawPart& draw, int width, int height, int angle, int x, int y, GraphicOut& out) const;
    // The part of such a drawing that lands on the sheet, drawn turned.
    bool MakeTurnedPart(const DrawPart& draw, int width, int height, int angle, int x, int y, GraphicOut& out) const;
    // A barcode symbol (consumed), turned and sent.
    void SendSymbol(BitmapPtr symbol, int angle, int x, int y);
    // A figure of the element, kept under the numbers it is drawn from.
    void SendFigure(const KElement& element, std::initializer_list<int64_t> inputs, const DrawPart& draw, int width,
                    int height, int angle, int x, int y, std::span<const uint8_t> bytes = {});
    void EncodeNativeBarcode(const KBarcode& barcode, int angle, const ZplBarcodeCommand& command);

    std::vector<char> buffer_;
};

} // namespace korvex
