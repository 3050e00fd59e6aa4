/*
 * Finds image bytes in the program's resource table by type and id and decodes them with the
 * platform graphics library. The result is a plain bitmap, or a CTIFBitmap for multi-frame
 * pictures. Every lookup goes through FindResource, and a missing entry gives null.
 * LoadImageResource hands back whatever bitmap the decoder made, while CTIFBitmap gives null when
 * the decoder's status is not Ok. A CTIFBitmap owns its bitmap; SelectFrame picks the page that a
 * later Draw uses.
 */
#include "core/model/resources/ImageResources.h"

#include "core/model/resources/ResourceTable.h"
#include "platform/graphics/Graphics.h"

namespace korvex {

bool GetPngEncoderClsid(gfx::Clsid* out) {
    if (out == nullptr) return false;
    // Takes the first encoder with that MIME type; when none matches, *out is left as it was.
    for (const gfx::ImageCodecInfo& codec : gfx::GetImageEncoders()) {
        if (codec.mimeType == L"image/png") {
            *out = codec.clsid;
            return true;
        }
    }
    return false;
}

std::unique_ptr<gfx::Bitmap> LoadImageResource(const char* type, uint32_t id) {
    // A null type is looked up as the empty type name.
    const ResourceEntry* entry = FindResource(type == nullptr ? "" : type, id);
    if (entry == nullptr) return nullptr;
    return gfx::Bitmap::FromMemory(entry->data, entry->size);
}

std::unique_ptr<gfx::Bitmap> LoadPngResource(uint32_t id) { return LoadImageResource("png", id); }

std::unique_ptr<CTIFBitmap> CTIFBitmap::FromMemory(const void* bytes, int size) {
    if (bytes == nullptr || size <= 0) return nullptr;
    auto bitmap = gfx::Bitmap::FromMemory(bytes, static_cast<size_t>(size));
    // A decode failure gives null here, unlike LoadImageResource, which returns the failed bitmap.
    if (bitmap->GetLastStatus() != gfx::Ok) return nullptr;
    return std::unique_ptr<CTIFBitmap>(new CTIFBitmap(std::move(bitmap)));
}

// The plain overload reads type "TIF"; the other overload takes a type such as "TIF2X".
std::unique_ptr<CTIFBitmap> CTIFBitmap::FromResource(uint32_t id) { return FromResource("TIF", id); }

std::unique_ptr<CTIFBitmap> CTIFBitmap::FromResource(const char* type, uint32_t id) {
    const ResourceEntry* entry = FindResource(type == nullptr ? "" : type, id);
    if (entry == nullptr) return nullptr;
    return FromMemory(entry->data, static_cast<int>(entry->size));
}

CTIFBitmap::~CTIFBitmap() = default;

bool CTIFBitmap::SelectFrame(int index) {
    // A negative index reaches the bitmap as a page it does not have, so the refusal is
    // kept as its last status like any other.
    return bitmap_->SelectActiveFrame(&gfx::FrameDimensionPage, static_cast<unsigned>(index)) == gfx::Ok;
}

bool CTIFBitmap::Draw(gfx::Graphics* graphics, const gfx::Rect& destination) {
    if (graphics == nullptr) return false;
    return graphics->DrawImage(bitmap_.get(), destination) == gfx::Ok;
}

bool CTIFBitmap::Draw(gfx::Graphics* graphics, const gfx::Rect& destination, int sourceWidth, int sourceHeight) {
    if (graphics == nullptr) return false;
    // The source rectangle starts at the page's top-left corner and is measured in pixels,
    // whatever the graphics' own unit.
    return graphics->DrawImage(bitmap_.get(), destination, 0, 0, sourceWidth, sourceHeight, gfx::UnitPixel) == gfx::Ok;
}

} // namespace korvex
