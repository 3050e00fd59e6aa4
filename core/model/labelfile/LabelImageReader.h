#pragma once
// Bounds-checked reading of a label document image. Every offset, count and length is
// checked against the image in 64-bit arithmetic before a byte is read, fixed text fields
// are read up to their NUL and never past the field, and the whole image is decoded and
// checked before any caller builds an element from it, so a damaged or hostile image
// fails as a whole and never half-loads. Each record owns its bytes: records never share
// bytes with each other, the index or the header, so reading costs at most the image.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/model/labelfile/LabelFileLayout.h"
#include "core/model/labelfile/LabelRecords.h"

namespace korvex::labelfile {

enum class ImageCheck {
    Ok,           // current version, read
    Damaged,      // wrong magic, stored length, an index, record or value that does not fit, or shared record bytes
    OldVersion,   // version below the current one
    NewerVersion, // written by a later program; nothing is read
};

struct LabelDocument {
    LabelHeader header;
    std::vector<LabelRecord> records; // in index order; records of unknown type are left out
};

// Magic, stored total length against the image size, and version, from the first 12 bytes.
ImageCheck CheckLabelImage(std::span<const uint8_t> image);

// The 208-byte header of an image of any version, without checking it; false when the
// image is shorter than a header.
bool ReadLabelHeader(std::span<const uint8_t> image, LabelHeader& out);

// The whole image: header, index and every record. Anything but Ok leaves out empty. The
// sheet's rows and columns come back within kMinSheetCount to kMaxSheetCount.
ImageCheck ReadLabelImage(std::span<const uint8_t> image, LabelDocument& out);

// Whether the points form figures a path can be built from: each figure begins with a
// start point, Bezier points come in threes, only known type bits are set and every
// coordinate is finite. An empty list is not a path.
bool ValidPathPoints(const std::vector<PathPointRecord>& points);

// Whether the bytes begin with the PNG file signature.
bool HasPngSignature(std::span<const uint8_t> bytes);

} // namespace korvex::labelfile
