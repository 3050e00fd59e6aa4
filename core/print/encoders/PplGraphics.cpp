#include "core/print/encoders/PplGraphics.h"

#include <algorithm>
#include <cstdlib>

#include "base/Rounding.h"
#include "core/print/raster/ElementRasterizers.h"
#include "core/print/raster/RasterPipelines.h"
#include "core/print/raster/TextRasterizer.h"

namespace korvex {
namespace {

// The rotation offset stays (0, 0) when the pipelines do not turn the image.
PplGraphic Placed(std::vector<uint8_t> pcx, gfx::Point origin, gfx::Point offset, gfx::Size size) {
    return PplGraphic{std::move(pcx), origin + offset, size};
}

gfx::Point Origin(const KBoxShape& element) { return {element.xDots, element.yDots}; }

// A drawing turned by the angle, reduced with printed dots as 0 bits and written as PCX.
std::optional<PplGraphic> FromDrawing(BitmapPtr drawing, const KBoxShape& element) {
    std::vector<uint8_t> pcx;
    gfx::Point offset;
    gfx::Size size;
    if (!PcxFromBitmap(std::move(drawing), element.angle, pcx, &offset, &size)) return std::nullopt;
    return Placed(std::move(pcx), Origin(element), offset, size);
}

} // namespace

std::optional<PplGraphic> SlantedLineGraphic(const KLine& line) {
    const int left = std::min(line.x1Dots, line.x2Dots);
    const int top = std::min(line.y1Dots, line.y2Dots);
    const gfx::PointF ends[2] = {gfx::PointF(float(line.x1Dots - left), float(line.y1Dots - top)),
                                 gfx::PointF(float(line.x2Dots - left), float(line.y2Dots - top))};
    std::vector<uint8_t> pcx;
    gfx::Point offset;
    gfx::Size size;
    if (!PcxFromPolyline(std::abs(line.x1Dots - line.x2Dots), std::abs(line.y1Dots - line.y2Dots), 0,
                         line.thicknessDots, -1, line.lineStyle, ends, 2, pcx, &offset, &size)) {
        return std::nullopt;
    }
    return Placed(std::move(pcx), {left, top}, offset, size);
}

std::optional<PplGraphic> BoxGraphic(const KBox& box) {
    if (box.widthDots <= 0) return std::nullopt;
    return FromDrawing(RasterizeBox(box.widthDots, box.heightDots, box.cornerRadiusDots, box.thicknessDots,
                                    box.lineStyle, box.fillColour),
                       box);
}

std::optional<PplGraphic> EllipseGraphic(const KEllipse& ellipse) {
    std::vector<uint8_t> pcx;
    gfx::Point offset;
    gfx::Size size;
    if (!PcxFromEllipse(ellipse.widthDots, ellipse.heightDots, ellipse.angle, ellipse.thicknessDots,
                        ellipse.lineStyle, ellipse.fillColour, pcx, &offset, &size)) {
        return std::nullopt;
    }
    return Placed(std::move(pcx), Origin(ellipse), offset, size);
}

std::optional<PplGraphic> DiamondGraphic(const KDiamond& diamond) {
    const int w = diamond.widthDots;
    const int h = diamond.heightDots;
    const float hw = float(RoundToInt(float(w) / 2.0f));
    const float hh = float(RoundToInt(float(h) / 2.0f));
    const gfx::PointF corners[5] = {gfx::PointF(0, hh), gfx::PointF(hw, 0), gfx::PointF(float(w), hh),
                                    gfx::PointF(hw, float(h)), gfx::PointF(0, hh)};
    std::vector<uint8_t> pcx;
    gfx::Point offset;
    gfx::Size size;
    if (!PcxFromPolyline(w, h, diamond.angle, diamond.thicknessDots, diamond.fillColour, diamond.lineStyle, corners,
                         5, pcx, &offset, &size)) {
        return std::nullopt;
    }
    return Placed(std::move(pcx), Origin(diamond), offset, size);
}

std::optional<PplGraphic> TextGraphic(const KLabel& label) {
    TextBoxStyle style;
    style.hAlign = label.hAlign;
    style.vAlign = label.vAlign;
    style.autoSize = label.autoSize != 0;
    style.singleLine = label.singleLine != 0;
    style.invert = label.invert != 0;
    style.areaInvert = label.areaInvert != 0;
    std::vector<uint8_t> pcx;
    gfx::Point offset;
    gfx::Size size;
    if (!PcxFromText(label.text, label.font, label.widthDots, label.heightDots, label.angle, style, pcx, &offset,
                     &size)) {
        return std::nullopt;
    }
    return Placed(std::move(pcx), Origin(label), offset, size);
}

std::optional<PplGraphic> PictureGraphic(const KImage& image) {
    if (image.currentPicture.empty()) return std::nullopt;
    BitmapPtr picture = BitmapFromMemory(image.currentPicture.data(), image.currentPicture.size());
    return FromDrawing(ResizeBitmap(std::move(picture), image.widthDots, image.heightDots), image);
}

std::optional<PplGraphic> PathGraphic(const KPath& path) {
    std::vector<uint8_t> pcx;
    gfx::Point offset;
    gfx::Size size;
    if (!PcxFromPath(path.widthDots, path.heightDots, path.angle, path.points, pcx, &offset, &size)) {
        return std::nullopt;
    }
    return Placed(std::move(pcx), Origin(path), offset, size);
}

std::optional<PplGraphic> SymbolGraphic(const KBarcode& barcode) {
    return FromDrawing(barcode.CreateSymbolBitmap(), barcode);
}

std::optional<PplGraphic> SymbolGraphic(const KBarcode2D& barcode) {
    return FromDrawing(barcode.CreateSymbolBitmap(), barcode);
}

} // namespace korvex
