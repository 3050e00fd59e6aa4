#pragma once
// Print-side elements for the encoder tests, built from a few named numbers. Geometry is
// in printer dots, and the builders write the same numbers into the 0.1 mm fields: exact
// at 254 dpi, where a dot is 0.1 mm. Encoders that work in dots never read those fields;
// a test at another dpi sets the 0.1 mm fields it needs itself. Elements cannot be copied,
// so the builders fill one in place or hand it out by pointer.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/print/model/KBarcode.h"
#include "core/print/model/KBarcode2D.h"
#include "core/print/model/KFigure.h"
#include "core/print/model/KLine.h"
#include "core/print/model/KTable.h"

namespace printtest {

inline void Place(korvex::KBoxShape& shape, int x, int y, int width, int height, int angle = 0) {
    shape.xDots = shape.xTenths = x;
    shape.yDots = shape.yTenths = y;
    shape.widthDots = shape.widthTenths = width;
    shape.heightDots = shape.heightTenths = height;
    shape.angle = angle;
}

struct LineSpec {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int thickness = 0;
    int style = 0;
};

inline void Build(korvex::KLine& line, const LineSpec& spec) {
    line.x1Dots = line.x1Tenths = spec.x1;
    line.y1Dots = line.y1Tenths = spec.y1;
    line.x2Dots = line.x2Tenths = spec.x2;
    line.y2Dots = line.y2Tenths = spec.y2;
    line.thicknessDots = line.thicknessTenths = spec.thickness;
    line.lineStyle = spec.style;
}

inline std::unique_ptr<korvex::KLine> Line(const LineSpec& spec) {
    auto line = std::make_unique<korvex::KLine>();
    Build(*line, spec);
    return line;
}

// Rectangles, ellipses and diamonds; the corner radius is for rectangles only.
struct FigureSpec {
    int x = 0, y = 0, width = 0, height = 0;
    int thickness = 0;
    int32_t fill = -1; // not filled
    int style = 0;
    int angle = 0;
    int cornerRadius = 0;
};

inline void Build(korvex::KFigure& figure, const FigureSpec& spec) {
    Place(figure, spec.x, spec.y, spec.width, spec.height, spec.angle);
    figure.thicknessDots = figure.thicknessTenths = spec.thickness;
    figure.fillColour = spec.fill;
    figure.lineStyle = spec.style;
}

inline void Build(korvex::KBox& box, const FigureSpec& spec) {
    Build(static_cast<korvex::KFigure&>(box), spec);
    box.cornerRadiusDots = box.cornerRadiusTenths = spec.cornerRadius;
}

struct BarcodeSpec {
    const wchar_t* symbology = L"Code 128";
    const wchar_t* text = L"AB12";
    int x = 0, y = 0, width = 0, height = 0;
    int module = 2; // the narrow bar in dots
    int barHeight = 0;
    int angle = 0;
    bool showText = true;
    float ratio = 0.0f; // wide to narrow; 0 leaves the element's own
};

inline std::unique_ptr<korvex::KBarcode> Barcode(const BarcodeSpec& spec) {
    auto barcode = std::make_unique<korvex::KBarcode>();
    Place(*barcode, spec.x, spec.y, spec.width, spec.height, spec.angle);
    barcode->symbology = spec.symbology;
    barcode->text = spec.text;
    barcode->moduleWidthDots = spec.module;
    barcode->barHeightDots = barcode->barHeightTenths = spec.barHeight;
    barcode->showText = spec.showText ? 1 : 0;
    barcode->ratio = spec.ratio;
    return barcode;
}

// A square two-dimensional symbol of size x size dots, module x module dots a module.
struct Barcode2DSpec {
    const wchar_t* symbology = L"QR Code";
    const wchar_t* text = L"ABC";
    int x = 0, y = 0, size = 0;
    int module = 4;
    int level = 0;
    int angle = 0;
};

inline std::unique_ptr<korvex::KBarcode2D> Barcode2D(const Barcode2DSpec& spec) {
    auto code = std::make_unique<korvex::KBarcode2D>();
    Place(*code, spec.x, spec.y, spec.size, spec.size, spec.angle);
    code->symbology = spec.symbology;
    code->text = spec.text;
    code->moduleWidthDots = code->moduleHeightDots = spec.module;
    code->level = spec.level;
    return code;
}

// A grid of plain cells.
struct TableSpec {
    int x = 0, y = 0;
    int thickness = 0;
    std::vector<int> rowHeights;
    std::vector<int> columnWidths;
};

inline void Build(korvex::KTable& table, const TableSpec& spec) {
    table.xDots = table.xTenths = spec.x;
    table.yDots = table.yTenths = spec.y;
    table.thicknessDots = table.thicknessTenths = spec.thickness;
    table.rowHeightsDots = table.rowHeightsTenths = spec.rowHeights;
    table.columnWidthsDots = table.columnWidthsTenths = spec.columnWidths;
    table.rows = int(spec.rowHeights.size());
    table.columns = int(spec.columnWidths.size());
    table.cells.assign(spec.rowHeights.size(), std::vector<korvex::KTableCell>(spec.columnWidths.size()));
}

} // namespace printtest
