#include "core/print/model/KImage.h"

#include <algorithm>

#include "platform/graphics/Bitmap.h"

namespace korvex {
namespace {

bool Usable(const gfx::Bitmap* bitmap) {
    return bitmap != nullptr && bitmap->GetLastStatus() == gfx::Ok && bitmap->GetWidth() > 0 && bitmap->GetHeight() > 0;
}

} // namespace

// The stored picture and the bound picture last shown, each decoded once.
struct KImage::DecodedPictures {
    struct Slot {
        bool done = false;
        std::vector<uint8_t> bytes;
        std::unique_ptr<gfx::Bitmap> bitmap; // null when the bytes did not decode
    };
    Slot stored;
    Slot bound;
};

int64_t KImage::PictureBudget() const {
    const int64_t area = int64_t(std::max(widthDots, 0)) * std::max(heightDots, 0);
    return std::max(kPictureFloorPixels, std::min(area, gfx::Bitmap::kMaxPixels) * kPictureBudgetFactor);
}

std::unique_ptr<gfx::Bitmap> KImage::DecodeCurrentPicture() const {
    if (currentPicture.empty()) return nullptr;
    if (!decoded_) decoded_ = std::make_shared<DecodedPictures>();
    const bool isStored = currentPicture.data() == storedPicture.data() && currentPicture.size() == storedPicture.size();
    DecodedPictures::Slot& slot = isStored ? decoded_->stored : decoded_->bound;
    if (!slot.done || !std::ranges::equal(currentPicture, slot.bytes)) {
        slot.bytes.assign(currentPicture.begin(), currentPicture.end());
        slot.bitmap = gfx::Bitmap::FromMemory(currentPicture.data(), currentPicture.size(), PictureBudget());
        if (!Usable(slot.bitmap.get())) slot.bitmap.reset();
        slot.done = true;
        ++decodes_;
    }
    if (!slot.bitmap) return nullptr;
    std::unique_ptr<gfx::Bitmap> copy = slot.bitmap->Clone();
    return Usable(copy.get()) ? std::move(copy) : nullptr;
}

} // namespace korvex
