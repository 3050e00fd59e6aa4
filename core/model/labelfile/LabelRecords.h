#pragma once
// The decoded contents of a label document image: the header and one plain record per
// element record, with the stored values unchanged (lengths in 0.01 mm, angles as stored,
// colours as COLORREF values, red in the low byte). Texts are decoded from UTF-8; pictures are the PNG
// bytes as stored. What each side makes of a record (designer element, print element)
// is up to that side.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "base/WinTypes.h"

namespace korvex::labelfile {

struct LabelHeader {
    int32_t totalLength = 0;
    int32_t version = 0;
    int32_t marginLeft = 0;
    int32_t marginTop = 0;
    int32_t marginRight = 0;
    int32_t marginBottom = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rows = 0;
    int32_t columns = 0;
    int32_t rowSpacing = 0;
    int32_t columnSpacing = 0;
    int32_t dpi = 0;
    int32_t backgroundColour = 0;
    int32_t cornerRadius = 0;
    int32_t texture = 0;
    int16_t horizontalOffset = 0;
    int16_t verticalOffset = 0;
    std::wstring labelGuid;
    std::wstring language;
    int32_t recordCount = 0;
    int32_t dataSourceLength = 0; // as stored; only a positive value places a block
};

struct LineRecord {
    uint8_t printable = 1;
    int32_t x = 0;
    int32_t y = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int32_t thickness = 0;
    int32_t colour = 0;
    int32_t lineStyle = 0;
};

// Ellipse and diamond records share this layout.
struct ShapeRecord {
    uint8_t printable = 1;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t angle = 0;
    int32_t thickness = 0;
    int32_t borderColour = 0;
    int32_t fillColour = 0;
    int32_t lineStyle = 0;
};
struct EllipseRecord : ShapeRecord {};
struct DiamondRecord : ShapeRecord {};

struct RectangleRecord {
    uint8_t printable = 1;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t thickness = 0;
    int32_t cornerRadius = 0;
    int32_t borderColour = 0;
    int32_t fillColour = 0;
    int32_t lineStyle = 0;
    int32_t angle = 0;
};

// A table cell exactly as stored, spare bytes included.
struct TableCellRecord {
    int32_t rowSpan = 1;
    int32_t colSpan = 1;
    uint8_t merged = 0;
    uint8_t spare[3] = {};
};

struct TableRecord {
    uint8_t printable = 1;
    int32_t x = 0;
    int32_t y = 0;
    int32_t angle = 0;
    int32_t rows = 0;    // never negative once read
    int32_t columns = 0; // never negative once read
    int32_t thickness = 0;
    int32_t colour = 0;
    int32_t fillColour = 0;
    int32_t lineStyle = 0;
    std::vector<int32_t> rowHeights;   // rows entries
    std::vector<int32_t> columnWidths; // columns entries
    std::vector<TableCellRecord> cells; // rows x columns, row by row
    const TableCellRecord& Cell(int32_t row, int32_t column) const { return cells[size_t(row) * size_t(columns) + size_t(column)]; }
};

struct ImageRecord {
    uint8_t printable = 1;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t angle = 0;
    int32_t pictureCount = 0; // as stored
    std::wstring dataField;
    std::vector<uint8_t> picture; // PNG bytes as stored; empty when the count is below 1
};

struct TextRecord {
    uint8_t printable = 1;
    uint8_t templateFlag = 0;
    uint8_t invert = 0;
    uint8_t autoSize = 0;
    uint8_t singleLine = 0;
    uint8_t areaInvert = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t angle = 0;
    int32_t fontColour = 0;
    int32_t backColour = 0;
    int32_t hAlign = 0;
    int32_t vAlign = 0;
    LOGFONTW font;
    std::wstring dataField;
    int32_t contentCount = 0; // as stored, the NUL included
    std::wstring content;     // up to the first NUL; empty when the count is below 1
};

struct BarcodeRecord {
    uint8_t printable = 1; // the barcode's own print flag
    uint8_t spareOption = 0;
    uint8_t showText = 0;
    uint8_t textAbove = 0;
    uint8_t autoCheckDigit = 0;
    uint8_t includeCheckDigit = 0;
    uint8_t printAsGraphic = 0;
    uint8_t customFont = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t narrowWidth = 0; // printer dots
    int32_t barHeight = 0;
    int32_t angle = 0;
    int32_t textAlign = 0;
    float ratio = 0.0f;
    LOGFONTW font;
    std::wstring symbology;
    std::wstring dataField;
    int32_t contentCount = 0;
    std::wstring content;
};

struct Barcode2DRecord {
    uint8_t printable = 1;
    uint8_t templateFlag = 0;
    uint8_t printAsGraphic = 0;
    uint8_t autoExtent = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t angle = 0;
    int32_t xFactor = 1; // printer dots per module, 1 to 100 once read
    int32_t yFactor = 1;
    int32_t level = 0;
    int32_t version = 0;
    int32_t mask = 0;
    std::wstring symbology;
    std::wstring dataField;
    int32_t textCount = 0;
    int32_t logoCount = 0; // as stored
    std::wstring text;
    std::vector<uint8_t> logo; // PNG bytes as stored; empty when the count is below 1
};

// One icon path point as stored: the point type byte, three spare bytes, x and y in the
// icon's own coordinates.
struct PathPointRecord {
    uint8_t type = 0;
    uint8_t spare[3] = {};
    float x = 0.0f;
    float y = 0.0f;
};

struct PathRecord {
    uint8_t printable = 1;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t angle = 0;
    int32_t fillColour = 0;
    int32_t backColour = 0;
    int32_t pointCount = 0; // as stored; no points are read when it is below 1
    std::vector<PathPointRecord> points;
    bool pointsValid = false; // a well-formed figure sequence with finite coordinates
};

using LabelRecord = std::variant<LineRecord, EllipseRecord, RectangleRecord, DiamondRecord, TableRecord, ImageRecord,
                                 TextRecord, BarcodeRecord, Barcode2DRecord, PathRecord>;

} // namespace korvex::labelfile
