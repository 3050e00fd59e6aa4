#pragma once
// A picture. The label keeps its PNG bytes; a print call may show bound picture bytes
// in their place for that call. The stored picture and the bound picture last shown are
// kept decoded, so record after record showing them decodes each once per loaded label.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/print/model/KBoxShape.h"

namespace gfx {
class Bitmap;
}

namespace korvex {

class KImage : public KBoxShape {
public:
    KImage() : KBoxShape(KindOf(kTypeImage).print) {}

    // Points the current picture at the stored one (empty when the label has none).
    void UseStoredPicture() { currentPicture = storedPicture; }

    // A bitmap of the current picture for the caller to keep or consume; null when there
    // is none, it cannot be decoded, or it has more pixels than PictureBudget allows.
    std::unique_ptr<gfx::Bitmap> DecodeCurrentPicture() const;

    // The most pixels a picture of this element may have. It is only ever drawn at the
    // element's size, so more than 8 times that size each way is refused; small
    // elements still take pictures of up to kPictureFloorPixels.
    int64_t PictureBudget() const;

    // How many times a picture was decoded for this element (not taken from the cache).
    int PictureDecodes() const { return decodes_; }

    static constexpr int64_t kPictureBudgetFactor = 64;
    static constexpr int64_t kPictureFloorPixels = int64_t(2048) * 2048;

    std::wstring dataField;
    std::vector<uint8_t> storedPicture;    // the PNG bytes of the label
    std::span<const uint8_t> currentPicture; // what the next encode or draw uses; not owned

private:
    // Kept behind a shared pointer made where it is complete, so that a label read without
    // the graphics layer needs none of it.
    struct DecodedPictures;
    mutable std::shared_ptr<DecodedPictures> decoded_;
    mutable int decodes_ = 0;
};

} // namespace korvex
