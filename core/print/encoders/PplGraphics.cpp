/*
 * Turns elements that the PPL languages cannot draw natively into placed PCX images. Each figure,
 * text or picture function finds the element's sheet origin and passes Kept a key of its drawing
 * inputs plus that origin and the sheet size. On a miss, Kept runs a lambda that rasterises and
 * encodes the element, then stores the result in the element's memo. Figures draw through DrawPart
 * callbacks, so VisiblePartOf can choose between the whole figure and only the window that lands
 * on the sheet, whatever the kind of figure. Barcode symbols skip the memo and go straight through
 * FromDrawing.
 */
#include "core/print/encoders/PplGraphics.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <cstdlib>
#include <functional>

#include "base/Angles.h"
#include "base/Rounding.h"
#include "core/print/model/GraphicMemo.h"
#include "core/print/raster/ElementRasterizers.h"
#include "core/print/raster/RasterPipelines.h"
#include "core/print/raster/TextRasterizer.h"

namespace korvex {
namespace {

// The rotation offset stays (0, 0) when the pipelines do not turn the image.
PplGraphic Placed(std::vector<uint8_t> pcx, gfx::Point origin, gfx::Point offset, gfx::Size size) {
    // The result's topLeft is origin plus offset, so callers pass the unturned corner and whatever
    // offset PcxFromBitmap reported.
    return PplGraphic{std::move(pcx), origin + offset, size};
}

// The element's top-left corner on the sheet.
gfx::Point Origin(const KBoxShape& element, const CellOrigin& cell) {
    return {cell.SheetX(element.xDots), cell.SheetY(element.yDots)};
}

// A drawing turned by the angle, reduced with printed dots as 0 bits and written as PCX.
std::optional<PplGraphic> FromDrawing(BitmapPtr drawing, const KBoxShape& element, const CellOrigin& cell) {
    std::vector<uint8_t> pcx;
    gfx::Point offset;
    gfx::Size size;
    // Any failure to build the PCX gives nothing rather than an empty image.
    if (!PcxFromBitmap(std::move(drawing), element.angle, pcx, &offset, &size)) return std::nullopt;
    return Placed(std::move(pcx), Origin(element, cell), offset, size);
}

using DrawPart = std::function<BitmapPtr(const TurnedWindow& window)>;

// The part of a drawing of width x height, turned by angle about its top-left corner at
// topLeft on the sheet, that lands on the sheet, drawn turned.
std::optional<PplGraphic> TurnedPartOf(const DrawPart& draw, int width, int height, int angle, gfx::Point topLeft,
                                       gfx::Size sheet) {
    const TurnedWindow window = TurnedWindowOnSheet(topLeft.X, topLeft.Y, width, height, ReduceAngleNonNegative(angle),
                                                    sheet.Width, sheet.Height);
    // The window is computed on the reduced angle; an empty part means the turned figure misses
    // the sheet altogether.
    if (window.part.Empty()) return std::nullopt;
    std::vector<uint8_t> pcx;
    gfx::Size size;
    // The callback's bitmap is already turned, so the angle passed here is 0 and no rotation
    // offset is asked for.
    if (!PcxFromBitmap(draw(window), 0, pcx, nullptr, &size)) return std::nullopt;
    // The image lands at the corner, moved by the window's offset plus the part's position within
    // the window.
    return Placed(std::move(pcx), topLeft, window.offset + gfx::Point(window.part.x, window.part.y), size);
}

// A figure of width x height turned by angle about its top-left corner at topLeft on the
// sheet, made only where it lands on the sheet when DrawOnlyVisiblePart says so or, turned
// by another angle than a quarter turn, it is LargerThanSheet; else whole.
std::optional<PplGraphic> VisiblePartOf(const DrawPart& draw, int width, int height, int angle, gfx::Point topLeft,
                                        gfx::Size sheet) {
    // The reduced turn decides the case, while the raw angle still goes to PcxFromBitmap.
    const int turn = ReduceAngleNonNegative(angle);
    std::vector<uint8_t> pcx;
    gfx::Point offset;
    gfx::Size size;
    // The visible-part rule is tried first, then large figures turned by other angles, then the
    // whole figure. E.g. an unturned 100 x 50 ellipse at x -30 on a 400 x 300 sheet comes out 70 x
    // 50 at (0, 20).
    if (DrawOnlyVisiblePart(width, height, turn, sheet.Width, sheet.Height)) {
        const TurnedPart part = VisibleTurnedPart(topLeft.X, topLeft.Y, width, height, turn, sheet.Width, sheet.Height);
        if (part.source.Empty()) return std::nullopt;
        // A part that is the whole figure falls through to the whole drawing below, which keeps
        // its rotation offset.
        if (!part.source.IsWhole(width, height)) {
            if (!PcxFromBitmap(draw(part.source), angle, pcx, nullptr, &size)) return std::nullopt;
            // The part goes at the sheet spot VisibleTurnedPart gives, with no further offset.
            return Placed(std::move(pcx), gfx::Point(part.sheetX, part.sheetY), gfx::Point(), size);
        }
    } else if (!IsQuarterTurn(turn) && LargerThanSheet(width, height, turn, sheet.Width, sheet.Height)) {
        return TurnedPartOf(draw, width, height, angle, topLeft, sheet);
    }
    // E.g. in the tests, a 100 x 50 ellipse turned 30 degrees at (-30, 20) comes out 112 x 93 at
    // (-55, 20).
    if (!PcxFromBitmap(draw(WholeDrawing(width, height)), angle, pcx, &offset, &size)) return std::nullopt;
    return Placed(std::move(pcx), topLeft, offset, size);
}

using MakePcx = std::function<std::optional<PplGraphic>()>;

// The element's image as kept under the key, or made by make and kept. The key holds the
// element's place (origin) and the sheet's size besides the inputs of the drawing.
std::optional<PplGraphic> Kept(const KElement& element, std::initializer_list<int64_t> inputs, std::wstring_view text,
                               std::span<const uint8_t> bytes, gfx::Point origin, gfx::Size sheet,
                               const MakePcx& make) {
    // The key's numbers are origin x and y, sheet width and height, then the inputs. Inputs beyond
    // the 24 slots are left out of the key.
    std::array<int64_t, 24> numbers{};
    size_t n = 0;
    for (const int64_t v : {int64_t(origin.X), int64_t(origin.Y), int64_t(sheet.Width), int64_t(sheet.Height)})
        numbers[n++] = v;
    for (const int64_t v : inputs) {
        if (n == numbers.size()) break;
        numbers[n++] = v;
    }
    const GraphicMemo::Key key{'P', std::span<const int64_t>(numbers.data(), n), text, bytes};
    GraphicMemo& memo = element.Memo();
    // A hit rebuilds the graphic from the stored bytes, size and offset, the offset being relative
    // to origin.
    if (const KeptGraphic* kept = memo.Find(key)) {
        return PplGraphic{kept->bytes, origin + gfx::Point(kept->offsetX, kept->offsetY),
                          gfx::Size(kept->width, kept->height)};
    }
    std::optional<PplGraphic> made = make();
    // A failed make is not kept, so the element is tried again on the next call.
    if (!made) return made;
    KeptGraphic kept;
    kept.bytes = made->pcx;
    // Offsets are stored relative to origin, matching the rebuild on a hit.
    kept.offsetX = made->topLeft.X - origin.X;
    kept.offsetY = made->topLeft.Y - origin.Y;
    kept.width = made->size.Width;
    kept.height = made->size.Height;
    memo.Keep(key, std::move(kept));
    return made;
}

std::span<const uint8_t> BytesOf(const LOGFONTW& font) {
    // The font's raw bytes go into the key, so a change to any of the font's fields makes a new
    // key.
    return {reinterpret_cast<const uint8_t*>(&font), sizeof font};
}

} // namespace

std::optional<PplGraphic> SlantedLineGraphic(const KLine& line, const CellOrigin& cell, gfx::Size sheet) {
    const int x1 = cell.SheetX(line.x1Dots), y1 = cell.SheetY(line.y1Dots);
    const int x2 = cell.SheetX(line.x2Dots), y2 = cell.SheetY(line.y2Dots);
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    // The line is drawn inside its bounding box. E.g. ends (10,50) and (40,20) give left 10, top
    // 20, a 30 x 30 box and ends (0,30) and (30,0).
    const gfx::PointF ends[2] = {gfx::PointF(float(x1 - left), float(y1 - top)),
                                 gfx::PointF(float(x2 - left), float(y2 - top))};
    const int width = std::abs(x1 - x2), height = std::abs(y1 - y2);
    // The key holds the sheet ends themselves, so moving the line makes a new key.
    return Kept(line, {kKindLine, x1, y1, x2, y2, line.thicknessDots, line.lineStyle}, {}, {}, {left, top}, sheet, [&] {
        return VisiblePartOf(
            [&](const TurnedWindow& window) {
                // Angle 0 is passed below, so the figure is not turned; the slant comes from the
                // ends alone.
                return RasterizeLine(width, height, line.thicknessDots, -1, line.lineStyle, ends, 2, window);
            },
            width, height, 0, {left, top}, sheet);
    });
}

std::optional<PplGraphic> BoxGraphic(const KBox& box, const CellOrigin& cell, gfx::Size sheet) {
    // A box 0 or fewer dots wide gives nothing before the memo is touched.
    if (box.widthDots <= 0) return std::nullopt;
    return Kept(box,
                {kKindBox, box.widthDots, box.heightDots, box.angle, box.cornerRadiusDots, box.thicknessDots,
                 box.lineStyle, box.fillColour},
                {}, {}, Origin(box, cell), sheet, [&] {
                    return VisiblePartOf(
                        [&](const TurnedWindow& window) {
                            return RasterizeBox(box.widthDots, box.heightDots, box.cornerRadiusDots,
                                                box.thicknessDots, box.lineStyle, box.fillColour, window);
                        },
                        box.widthDots, box.heightDots, box.angle, Origin(box, cell), sheet);
                });
}

std::optional<PplGraphic> EllipseGraphic(const KEllipse& ellipse, const CellOrigin& cell, gfx::Size sheet) {
    return Kept(ellipse,
                {kKindEllipse, ellipse.widthDots, ellipse.heightDots, ellipse.angle, ellipse.thicknessDots,
                 ellipse.lineStyle, ellipse.fillColour},
                {}, {}, Origin(ellipse, cell), sheet, [&] {
                    return VisiblePartOf(
                        [&](const TurnedWindow& window) {
                            return RasterizeEllipse(ellipse.widthDots, ellipse.heightDots, ellipse.thicknessDots,
                                                    ellipse.lineStyle, ellipse.fillColour, window);
                        },
                        ellipse.widthDots, ellipse.heightDots, ellipse.angle, Origin(ellipse, cell), sheet);
                });
}

std::optional<PplGraphic> DiamondGraphic(const KDiamond& diamond, const CellOrigin& cell, gfx::Size sheet) {
    const int w = diamond.widthDots;
    const int h = diamond.heightDots;
    // Half sizes are rounded to whole dots. E.g. 10 x 6 gives corners (0,3), (5,0), (10,3), (5,6)
    // and back to (0,3), closing the outline.
    const float hw = float(RoundToInt(float(w) / 2.0f));
    const float hh = float(RoundToInt(float(h) / 2.0f));
    const gfx::PointF corners[5] = {gfx::PointF(0, hh), gfx::PointF(hw, 0), gfx::PointF(float(w), hh),
                                    gfx::PointF(hw, float(h)), gfx::PointF(0, hh)};
    return Kept(diamond,
                {kKindDiamond, w, h, diamond.angle, diamond.thicknessDots, diamond.fillColour, diamond.lineStyle},
                {}, {}, Origin(diamond, cell), sheet, [&] {
                    return VisiblePartOf(
                        [&](const TurnedWindow& window) {
                            return RasterizeLine(w, h, diamond.thicknessDots, diamond.fillColour, diamond.lineStyle,
                                                 corners, 5, window);
                        },
                        w, h, diamond.angle, Origin(diamond, cell), sheet);
                });
}

std::optional<PplGraphic> TextGraphic(const KLabel& label, const CellOrigin& cell, gfx::Size sheet) {
    // Besides size and angle, the key holds the style flags, the text and the font's bytes.
    const TextBoxStyle style = TextBoxStyleOf(label);
    return Kept(label,
                {kKindText, label.widthDots, label.heightDots, label.angle, style.hAlign, style.vAlign,
                 style.autoSize, style.singleLine, style.invert, style.areaInvert},
                label.text, BytesOf(label.font), Origin(label, cell), sheet, [&]() -> std::optional<PplGraphic> {
                    std::vector<uint8_t> pcx;
                    gfx::Point offset;
                    gfx::Size size;
                    // Unlike the figures, text does not go through VisiblePartOf; PcxFromText is
                    // handed the origin and sheet size instead.
                    const SheetSpot spot{Origin(label, cell), sheet};
                    if (!PcxFromText(label.text, label.font, label.widthDots, label.heightDots, label.angle, style,
                                     spot, pcx, &offset, &size)) {
                        return std::nullopt;
                    }
                    return Placed(std::move(pcx), Origin(label, cell), offset, size);
                });
}

std::optional<PplGraphic> PictureGraphic(const KImage& image, const CellOrigin& cell, gfx::Size sheet) {
    // An element with no picture gives nothing. The picture's stored bytes join the key, so a new
    // picture makes a new key.
    if (image.currentPicture.empty()) return std::nullopt;
    return Kept(image, {kKindImage, image.widthDots, image.heightDots, image.angle}, {}, image.currentPicture,
                Origin(image, cell), sheet, [&]() -> std::optional<PplGraphic> {
                    BitmapPtr picture = image.DecodeCurrentPicture();
                    // A picture that does not decode gives nothing and is not kept.
                    if (!picture) return std::nullopt;
                    // Unlike VisiblePartOf, this test applies at any angle, quarter turns
                    // included. A picture that is larger than the sheet once turned is scaled
                    // inside the callback, window by window; otherwise it is resized to the
                    // element and turned whole.
                    if (LargerThanSheet(image.widthDots, image.heightDots, ReduceAngleNonNegative(image.angle),
                                        sheet.Width, sheet.Height)) {
                        return TurnedPartOf(
                            [&](const TurnedWindow& window) {
                                return RasterizePicture(*picture, image.widthDots, image.heightDots, window);
                            },
                            image.widthDots, image.heightDots, image.angle, Origin(image, cell), sheet);
                    }
                    return FromDrawing(ResizeBitmap(std::move(picture), image.widthDots, image.heightDots), image,
                                       cell);
                });
}

std::optional<PplGraphic> PathGraphic(const KPath& path, const CellOrigin& cell, gfx::Size sheet) {
    // The points' raw bytes stand for the path's shape in the key.
    const std::span<const uint8_t> points(reinterpret_cast<const uint8_t*>(path.points.data()),
                                          path.points.size() * sizeof(KPathPoint));
    return Kept(path, {kKindPath, path.widthDots, path.heightDots, path.angle}, {}, points, Origin(path, cell), sheet,
                [&] {
                    return VisiblePartOf(
                        [&](const TurnedWindow& window) {
                            return RasterizePath(path.widthDots, path.heightDots, path.points, window);
                        },
                        path.widthDots, path.heightDots, path.angle, Origin(path, cell), sheet);
                });
}

std::optional<PplGraphic> SymbolGraphic(const KBarcode& barcode, const CellOrigin& cell) {
    // Symbols are neither kept in the memo nor cut to the sheet: the engine's bitmap is turned and
    // placed whole.
    return FromDrawing(barcode.CreateSymbolBitmap(), barcode, cell);
}

std::optional<PplGraphic> SymbolGraphic(const KBarcode2D& barcode, const CellOrigin& cell) {
    return FromDrawing(barcode.CreateSymbolBitmap(), barcode, cell);
}

} // namespace korvex
