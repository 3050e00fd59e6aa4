#pragma once
// Element to printer graphic in one call: draw, turn by the element's angle, reduce to one
// bit per pixel and serialise. ZPL II graphics use 1 bits for printed dots, PCX images 0
// bits. offset receives where the turned graphic's top-left corner lies relative to the
// element's position (left alone when the angle is 0); size receives the final width and
// height. Each returns false, with nothing appended, when there is nothing to print.

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/labelfile/LabelRecords.h"
#include "core/print/raster/BitmapSteps.h"
#include "core/print/raster/TextRasterizer.h"
#include "platform/graphics/Geometry.h"

namespace korvex {

bool ZplBoxGraphic(const std::string& name, int width, int height, int angle, int cornerRadius, int thickness,
                   int dashStyle, int32_t fillColour, std::string& out, gfx::Point* offset);
bool ZplEllipseGraphic(const std::string& name, int width, int height, int angle, int thickness, int dashStyle,
                       int32_t fillColour, std::string& out, gfx::Point* offset);
bool ZplBitmapGraphic(BitmapPtr bitmap, int angle, const std::string& name, std::string& out, gfx::Point* offset);
// Where an element's top-left corner lies on the sheet it prints on, and the sheet's size
// in dots. A text whose drawing, turned, is wider or taller than the sheet is drawn only
// where it lands on the sheet, its threshold taken over that part; offset then receives
// where that part lies relative to the element's position, at any angle, and nothing is
// appended when none of it lands on the sheet.
struct SheetSpot {
    gfx::Point topLeft;
    gfx::Size sheet{INT_MAX, INT_MAX}; // by default nothing is cut
};

// Text: inverted text prints the drawing's light pixels; its colours are swapped before
// the turn, so the corners a turn adds stay blank instead of printing black.
bool ZplTextGraphic(const std::wstring& text, const LOGFONTW& font, int width, int height, int angle,
                    const TextBoxStyle& style, const SheetSpot& spot, const std::string& name, std::string& out,
                    gfx::Point* offset);

// Text: inverted text is reduced with the opposite polarity, so its box prints black (turned,
// its colours are swapped before the turn instead, as for ZPL II).
bool PcxFromText(const std::wstring& text, const LOGFONTW& font, int width, int height, int angle,
                 const TextBoxStyle& style, const SheetSpot& spot, std::vector<uint8_t>& out, gfx::Point* offset,
                 gfx::Size* size = nullptr);
bool PcxFromPolyline(int width, int height, int angle, int thickness, int32_t fillColour, int dashStyle,
                     const gfx::PointF* points, int count, std::vector<uint8_t>& out, gfx::Point* offset,
                     gfx::Size* size = nullptr);
bool PcxFromPath(int width, int height, int angle, const std::vector<labelfile::PathPointRecord>& points,
                 std::vector<uint8_t>& out, gfx::Point* offset, gfx::Size* size = nullptr);
bool PcxFromEllipse(int width, int height, int angle, int thickness, int dashStyle, int32_t fillColour,
                    std::vector<uint8_t>& out, gfx::Point* offset, gfx::Size* size = nullptr);
bool PcxFromBitmap(BitmapPtr bitmap, int angle, std::vector<uint8_t>& out, gfx::Point* offset,
                   gfx::Size* size = nullptr);

} // namespace korvex
