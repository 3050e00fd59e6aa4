#pragma once
// The frame of a label document image (the ".qzf" file, the clipboard payload and what
// the print engine loads): magic, version, header and index sizes, record types and the
// limits of stored values. Every multi-byte number is little-endian; lengths are 0.01 mm
// unless a name says dots. The fields of the header and of each record are laid out in
// LabelRecordLayouts.h.

#include <cstddef>
#include <cstdint>

#include "core/model/elements/ElementKinds.h"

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

// Header fields that are read or written apart from the header's field table: the magic,
// length and version that classify an image, the identity that a copy replaces and the
// block length that the add-in reads the names by.
namespace header {
constexpr size_t kMagic = 0;
constexpr size_t kTotalLength = 4;
constexpr size_t kVersion = 8;
constexpr size_t kLabelGuid = 72;        // name field
constexpr size_t kDataSourceLength = 176; // JSON text + its NUL; 0 = no block
} // namespace header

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

} // namespace korvex::labelfile
