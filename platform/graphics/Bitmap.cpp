#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/graphics/ImageCodecs.h"
#include "platform/graphics/PixelFrame.h"

namespace gfx {

const Clsid FrameDimensionPage{{0x86, 0xDC, 0x62, 0x74, 0x80, 0x61, 0x7E, 0x4C, 0x8E, 0x3F, 0xEE, 0x73, 0x33, 0xA7, 0xA4, 0x83}};
const Clsid FrameDimensionTime{{0x6F, 0xAA, 0xD5, 0x6A, 0x46, 0x14, 0x65, 0x4C, 0xB7, 0x4B, 0xD1, 0x15, 0xB0, 0xC8, 0x3B, 0x4A}};

Bitmap::Bitmap() = default;

Bitmap::Bitmap(int width, int height, PixelFormat format) {
    Status status = Ok;
    auto frame = PixelFrame::Create(width, height, format, &status);
    if (!frame) {
        valid_ = status;
        Fail(status);
        return;
    }
    frames_.push_back(std::move(frame));
}

Bitmap::~Bitmap() = default;

std::unique_ptr<Bitmap> BitmapAccess::Make(std::vector<std::unique_ptr<PixelFrame>> frames, float dpiX, float dpiY,
                                           ImageFormat format) {
    std::unique_ptr<Bitmap> bitmap(new Bitmap());
    bitmap->frames_ = std::move(frames);
    // Resolutions read from files are trusted only within sane bounds.
    bool sane = dpiX >= 1 && dpiX <= 100000 && dpiY >= 1 && dpiY <= 100000;
    bitmap->dpiX_ = sane ? dpiX : 96.0f;
    bitmap->dpiY_ = sane ? dpiY : 96.0f;
    bitmap->rawFormat_ = format;
    return bitmap;
}

std::unique_ptr<Bitmap> BitmapAccess::Invalid(Status status) {
    std::unique_ptr<Bitmap> bitmap(new Bitmap());
    bitmap->valid_ = status;
    bitmap->lastStatus_ = status;
    return bitmap;
}

std::unique_ptr<Bitmap> Bitmap::FromMemory(const void* data, size_t size) { return FromMemory(data, size, kMaxPixels); }

std::unique_ptr<Bitmap> Bitmap::FromMemory(const void* data, size_t size, int64_t maxPixels) {
    if (data == nullptr || size == 0) return BitmapAccess::Invalid(InvalidParameter);
    DecodedImage image;
    image.pixelLimit = std::min(maxPixels, kMaxPixels);
    Status status = DecodeImage(static_cast<const uint8_t*>(data), size, image);
    if (status != Ok) return BitmapAccess::Invalid(status);
    return BitmapAccess::Make(std::move(image.frames), image.dpiX, image.dpiY, image.format);
}

Status Bitmap::Fail(Status status) const {
    if (status != Ok) lastStatus_ = status;
    return status;
}

Status Bitmap::GetLastStatus() const {
    Status status = lastStatus_;
    lastStatus_ = Ok;
    return status;
}

PixelFrame* Bitmap::Active() const { return frames_.empty() ? nullptr : frames_[active_].get(); }

int Bitmap::GetWidth() const { return frames_.empty() ? 0 : Active()->width; }
int Bitmap::GetHeight() const { return frames_.empty() ? 0 : Active()->height; }
PixelFormat Bitmap::GetPixelFormat() const { return frames_.empty() ? PixelFormatUndefined : Active()->format; }

Status Bitmap::SetResolution(float dpiX, float dpiY) {
    if (!(dpiX > 0) || !(dpiY > 0) || !std::isfinite(dpiX) || !std::isfinite(dpiY)) return Fail(InvalidParameter);
    dpiX_ = dpiX;
    dpiY_ = dpiY;
    return Ok;
}

std::unique_ptr<Bitmap> Bitmap::Clone() const {
    if (frames_.empty()) return BitmapAccess::Invalid(valid_ == Ok ? InvalidParameter : valid_);
    std::vector<std::unique_ptr<PixelFrame>> frames;
    try {
        for (const auto& frame : frames_) frames.push_back(std::make_unique<PixelFrame>(*frame));
    } catch (const std::bad_alloc&) {
        return BitmapAccess::Invalid(OutOfMemory);
    }
    auto copy = BitmapAccess::Make(std::move(frames), dpiX_, dpiY_, rawFormat_);
    copy->active_ = active_;
    return copy;
}

std::unique_ptr<Bitmap> Bitmap::Clone(const Rect& rect, PixelFormat format) const {
    PixelFrame* frame = Active();
    if (frame == nullptr || locked_ || rect.Width <= 0 || rect.Height <= 0 || rect.X < 0 || rect.Y < 0 ||
        rect.X > frame->width - rect.Width || rect.Y > frame->height - rect.Height) {
        Fail(InvalidParameter);
        return nullptr;
    }
    Status status = Ok;
    auto target = PixelFrame::Create(rect.Width, rect.Height, format, &status);
    if (!target) {
        Fail(status);
        return nullptr;
    }
    int stride = StrideFor(rect.Width, format);
    std::vector<uint8_t> rows(size_t(stride) * rect.Height);
    ReadRows(*frame, rect, format, rows.data(), stride);
    WriteRows(*target, Rect(0, 0, rect.Width, rect.Height), format, rows.data(), stride);
    std::vector<std::unique_ptr<PixelFrame>> frames;
    frames.push_back(std::move(target));
    return BitmapAccess::Make(std::move(frames), dpiX_, dpiY_, ImageFormat::MemoryBmp);
}

Status Bitmap::GetPixel(int x, int y, Color* color) const {
    PixelFrame* frame = Active();
    if (color == nullptr || frame == nullptr) return Fail(InvalidParameter);
    if (locked_) return Fail(WrongState);
    if (x < 0 || y < 0 || x >= frame->width || y >= frame->height) return Fail(InvalidParameter);
    frame->SyncPixels();
    *color = Color(frame->Get(x, y));
    return Ok;
}

Status Bitmap::SetPixel(int x, int y, const Color& color) {
    PixelFrame* frame = Active();
    if (frame == nullptr) return Fail(InvalidParameter);
    if (locked_) return Fail(WrongState);
    if (frame->Indexed()) return Fail(InvalidParameter);
    if (x < 0 || y < 0 || x >= frame->width || y >= frame->height) return Fail(InvalidParameter);
    frame->SyncPixels();
    frame->Set(x, y, color.GetValue());
    frame->PixelsWritten();
    return Ok;
}

Status Bitmap::LockBits(const Rect* rect, unsigned flags, PixelFormat format, BitmapData* data) {
    PixelFrame* frame = Active();
    if (frame == nullptr || data == nullptr) return Fail(InvalidParameter);
    if (locked_) return Fail(WrongState);
    if ((flags & (ImageLockModeRead | ImageLockModeWrite)) == 0) return Fail(InvalidParameter);
    if (flags & ImageLockModeUserInputBuf) return Fail(NotImplemented);
    if (GetPixelFormatSize(format) == 0) return Fail(InvalidParameter);
    Rect area = rect != nullptr ? *rect : Rect(0, 0, frame->width, frame->height);
    if (area.Width <= 0 || area.Height <= 0 || area.X < 0 || area.Y < 0 || area.X > frame->width - area.Width ||
        area.Y > frame->height - area.Height)
        return Fail(InvalidParameter);
    int stride = StrideFor(area.Width, format);
    try {
        lockBuffer_.assign(size_t(stride) * area.Height, 0);
    } catch (const std::bad_alloc&) {
        return Fail(OutOfMemory);
    }
    if (flags & ImageLockModeRead) ReadRows(*frame, area, format, lockBuffer_.data(), stride);
    locked_ = true;
    lockRect_ = area;
    lockFlags_ = flags;
    lockFormat_ = format;
    *data = BitmapData{area.Width, area.Height, stride, format, lockBuffer_.data(), nullptr};
    return Ok;
}

Status Bitmap::UnlockBits(BitmapData* data) {
    if (data == nullptr || !locked_ || data->Scan0 != lockBuffer_.data()) return Fail(WrongState);
    if (lockFlags_ & ImageLockModeWrite) WriteRows(*Active(), lockRect_, lockFormat_, lockBuffer_.data(), data->Stride);
    locked_ = false;
    lockBuffer_.clear();
    lockBuffer_.shrink_to_fit();
    return Ok;
}

unsigned Bitmap::GetFrameCount(const Clsid* dimension) const { return static_cast<unsigned>(frames_.size()); }

Status Bitmap::SelectActiveFrame(const Clsid* dimension, unsigned index) {
    if (locked_) return Fail(WrongState);
    if (index >= frames_.size()) return Fail(InvalidParameter);
    active_ = index;
    return Ok;
}

Status Bitmap::Save(std::vector<uint8_t>& out, const Clsid& encoder) const {
    for (const ImageCodecInfo& codec : GetImageEncoders())
        if (codec.clsid == encoder) return SavePng(out);
    return Fail(InvalidParameter);
}

Status Bitmap::SavePng(std::vector<uint8_t>& out) const {
    PixelFrame* frame = Active();
    if (frame == nullptr) return Fail(InvalidParameter);
    if (locked_) return Fail(WrongState);
    frame->SyncPixels();
    std::vector<uint8_t> bytes;
    if (Status s = EncodePng(*frame, dpiX_, dpiY_, bytes); s != Ok) return Fail(s);
    out = std::move(bytes);
    return Ok;
}

} // namespace gfx
