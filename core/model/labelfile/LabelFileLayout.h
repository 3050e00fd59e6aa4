#pragma once
// The byte layout of a label document image (the ".qzf" file, the clipboard payload and
// what the print engine loads): header offsets, record types, record layouts and sizes.
// Every multi-byte number is little-endian; lengths are 0.01 mm unless a name says dots.
// The reader and the writer both take their offsets from here and nowhere else.

#include <cstddef>
#include <cstdint>

namespace korvex::labelfile {

constexpr char kMagic[3] = {'Q', 'Z', 'F'};
constexpr int32_t kCurrentVersion = 6;

constexpr size_t kHeaderSize = 208;
constexpr size_t kIndexEntrySize = 8;     // {int32 record offset, int32 record type}
constexpr size_t kNameFieldSize = 50;     // UTF-8, at most 49 bytes and a NUL
constexpr size_t kNameFieldMaxBytes = 49;
constexpr size_t kLogFontSize = 92;

// Values outside these ranges cannot come from a working design: a dpi of 0 would be
// divided by, and the two-dimensional module factors are whole dots from 1 to 100.
constexpr int32_t kMinDpi = 1;
constexpr int32_t kMaxDpi = 10000;
constexpr int32_t kMinModuleFactor = 1;
constexpr int32_t kMaxModuleFactor = 100;

// Labels a sheet carries across and down, as the paper wizard and the property pane take
// them. A stored count outside the range is read as the nearest end of it: files written
// before it was enforced stay usable, and a sheet never asks for millions of records.
constexpr int32_t kMinSheetCount = 1;
constexpr int32_t kMaxSheetCount = 100;

namespace header {
constexpr size_t kMagic = 0;
constexpr size_t kTotalLength = 4;
constexpr size_t kVersion = 8;
constexpr size_t kMarginLeft = 12;
constexpr size_t kMarginTop = 16;
constexpr size_t kMarginRight = 20;
constexpr size_t kMarginBottom = 24;
constexpr size_t kWidth = 28;
constexpr size_t kHeight = 32;
constexpr size_t kRows = 36;
constexpr size_t kColumns = 40;
constexpr size_t kRowSpacing = 44;
constexpr size_t kColumnSpacing = 48;
constexpr size_t kDpi = 52;
constexpr size_t kBackgroundColour = 56;
constexpr size_t kCornerRadius = 60; // before the texture, unlike the page set-up's order
constexpr size_t kTexture = 64;
constexpr size_t kHorizontalOffset = 68; // int16
constexpr size_t kVerticalOffset = 70;   // int16
constexpr size_t kLabelGuid = 72;        // name field
constexpr size_t kLanguage = 122;        // name field
constexpr size_t kRecordCount = 172;
constexpr size_t kDataSourceLength = 176; // JSON text + its NUL; 0 = no block
} // namespace header

// Record types of the element index; they differ from the designer's element type codes
// and from the print engine's kinds.
enum class RecordType : int32_t {
    Line = 1,
    Ellipse = 2,
    Rectangle = 3,
    Diamond = 4,
    Table = 5,
    Image = 6,
    Text = 7,
    Barcode = 8,
    Barcode2D = 9,
    Path = 10,
};

// Byte 0 of every record is the print flag.
constexpr size_t kPrintFlag = 0;

namespace line {
constexpr size_t kSize = 56;
constexpr size_t kX = 4;
constexpr size_t kY = 8;
constexpr size_t kX2 = 12;
constexpr size_t kY2 = 16;
constexpr size_t kThickness = 24;
constexpr size_t kColour = 28;
constexpr size_t kLineStyle = 32;
} // namespace line

// Ellipse and diamond share one layout.
namespace shape {
constexpr size_t kSize = 60;
constexpr size_t kX = 4;
constexpr size_t kY = 8;
constexpr size_t kWidth = 12;
constexpr size_t kHeight = 16;
constexpr size_t kAngle = 20;
constexpr size_t kThickness = 24;
constexpr size_t kBorderColour = 28;
constexpr size_t kFillColour = 32;
constexpr size_t kLineStyle = 36;
} // namespace shape

namespace rectangle {
constexpr size_t kSize = 60;
constexpr size_t kX = 4;
constexpr size_t kY = 8;
constexpr size_t kWidth = 12;
constexpr size_t kHeight = 16;
constexpr size_t kThickness = 20;
constexpr size_t kCornerRadius = 24;
constexpr size_t kBorderColour = 28;
constexpr size_t kFillColour = 32;
constexpr size_t kLineStyle = 36;
constexpr size_t kAngle = 40; // not at 20 as in the ellipse
} // namespace rectangle

// 60 bytes, then rows x int32 row heights, columns x int32 column widths and
// rows x columns cells row by row.
namespace table {
constexpr size_t kSize = 60;
constexpr size_t kX = 4;
constexpr size_t kY = 8;
constexpr size_t kAngle = 12;
constexpr size_t kRows = 16;
constexpr size_t kColumns = 20;
constexpr size_t kThickness = 24;
constexpr size_t kColour = 28;
constexpr size_t kFillColour = 32;
constexpr size_t kLineStyle = 36;
constexpr size_t kLengthSize = 4;
constexpr size_t kCellSize = 12; // int32 row span, int32 column span, byte merged, 3 spare
constexpr size_t kCellRowSpan = 0;
constexpr size_t kCellColSpan = 4;
constexpr size_t kCellMerged = 8;
constexpr size_t kCellSpare = 9;
} // namespace table

// 100 bytes, then the PNG bytes of the picture.
namespace image {
constexpr size_t kSize = 100;
constexpr size_t kX = 4;
constexpr size_t kY = 8;
constexpr size_t kWidth = 12;
constexpr size_t kHeight = 16;
constexpr size_t kAngle = 20;
constexpr size_t kPictureCount = 24;
constexpr size_t kDataField = 28;
constexpr size_t kDataFieldSize = 72; // the name takes at most 49 bytes of it
} // namespace image

// 212 bytes, then the UTF-8 content with its NUL.
namespace text {
constexpr size_t kSize = 212;
constexpr size_t kTemplateFlag = 1;
constexpr size_t kInvert = 2;
constexpr size_t kAutoSize = 3;
constexpr size_t kSingleLine = 4;
constexpr size_t kX = 8;
constexpr size_t kY = 12;
constexpr size_t kWidth = 16;
constexpr size_t kHeight = 20;
constexpr size_t kAngle = 24;
constexpr size_t kFontColour = 28;
constexpr size_t kBackColour = 32;
constexpr size_t kHAlign = 36;
constexpr size_t kVAlign = 40;
constexpr size_t kFont = 44;
constexpr size_t kDataField = 136;
constexpr size_t kContentCount = 188;
constexpr size_t kAreaInvert = 192;
} // namespace text

// 260 bytes, then the UTF-8 content with its NUL.
namespace barcode {
constexpr size_t kSize = 260;
constexpr size_t kSpareOption = 1; // carried unchanged, never interpreted
constexpr size_t kShowText = 2;
constexpr size_t kTextAbove = 3;
constexpr size_t kAutoCheckDigit = 4;
constexpr size_t kIncludeCheckDigit = 5;
constexpr size_t kPrintAsGraphic = 6;
constexpr size_t kCustomFont = 7;
constexpr size_t kX = 8;
constexpr size_t kY = 12;
constexpr size_t kWidth = 16;
constexpr size_t kHeight = 20;
constexpr size_t kNarrowWidth = 24; // printer dots
constexpr size_t kBarHeight = 28;
constexpr size_t kAngle = 32;
constexpr size_t kTextAlign = 36;
constexpr size_t kRatio = 40; // IEEE single
constexpr size_t kFont = 44;
constexpr size_t kSymbology = 136;
constexpr size_t kDataField = 186;
constexpr size_t kContentCount = 236;
} // namespace barcode

// 172 bytes, then the UTF-8 text with its NUL, then the logo as PNG bytes.
namespace barcode2d {
constexpr size_t kSize = 172;
constexpr size_t kTemplateFlag = 1;
constexpr size_t kPrintAsGraphic = 2;
constexpr size_t kAutoExtent = 3;
constexpr size_t kX = 4;
constexpr size_t kY = 8;
constexpr size_t kWidth = 12;
constexpr size_t kHeight = 16;
constexpr size_t kAngle = 20;
constexpr size_t kXFactor = 24; // printer dots per module
constexpr size_t kYFactor = 28;
constexpr size_t kLevel = 32;
constexpr size_t kVersion = 36;
constexpr size_t kMask = 40;
constexpr size_t kSymbology = 44;
constexpr size_t kDataField = 94;
constexpr size_t kTextCount = 144;
constexpr size_t kLogoCount = 148;
} // namespace barcode2d

// 56 bytes, then point count x 12-byte points {type byte, 3 spare, float x, float y}.
namespace path {
constexpr size_t kSize = 56;
constexpr size_t kX = 4;
constexpr size_t kY = 8;
constexpr size_t kWidth = 12;
constexpr size_t kHeight = 16;
constexpr size_t kAngle = 20;
constexpr size_t kFillColour = 24;
constexpr size_t kBackColour = 28;
constexpr size_t kPointCount = 32;
constexpr size_t kPointSize = 12;
constexpr size_t kPointType = 0;
constexpr size_t kPointSpare = 1;
constexpr size_t kPointX = 4;
constexpr size_t kPointY = 8;
} // namespace path

// Point type bytes of an icon path: the low three bits give the kind, the high bits flags.
namespace pointtype {
constexpr uint8_t kStart = 0;
constexpr uint8_t kLine = 1;
constexpr uint8_t kBezier = 3;
constexpr uint8_t kKindMask = 0x07;
constexpr uint8_t kDashMode = 0x10;
constexpr uint8_t kMarker = 0x20;
constexpr uint8_t kCloseSubpath = 0x80;
} // namespace pointtype

// LOGFONTW as stored: five int32, eight bytes, 32 UTF-16 units of face name.
namespace logfont {
constexpr size_t kHeight = 0;
constexpr size_t kWidth = 4;
constexpr size_t kEscapement = 8;
constexpr size_t kOrientation = 12;
constexpr size_t kWeight = 16;
constexpr size_t kItalic = 20;
constexpr size_t kUnderline = 21;
constexpr size_t kStrikeOut = 22;
constexpr size_t kCharSet = 23;
constexpr size_t kOutPrecision = 24;
constexpr size_t kClipPrecision = 25;
constexpr size_t kQuality = 26;
constexpr size_t kPitchAndFamily = 27;
constexpr size_t kFaceName = 28;
} // namespace logfont

} // namespace korvex::labelfile
