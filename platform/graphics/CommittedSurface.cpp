#include "platform/graphics/CommittedSurface.h"

#include <sys/mman.h>

namespace gfx {

namespace {

const cairo_user_data_key_t kMemoryKey{};

void Release(void* memory) { delete static_cast<PixelMemory*>(memory); }

} // namespace

PixelMemory::PixelMemory(size_t bytes, bool commit) : size_(bytes) {
    if (bytes == 0) return;
    // Anonymous memory comes cleared; populated, every page is in place before the first
    // byte is written.
    void* address =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | (commit ? MAP_POPULATE : 0), -1, 0);
    if (address != MAP_FAILED) data_ = static_cast<unsigned char*>(address);
}

PixelMemory::~PixelMemory() {
    if (data_ != nullptr) munmap(data_, size_);
}

cairo_surface_t* CreateCommittedSurface(cairo_format_t format, int width, int height) {
    const int stride = cairo_format_stride_for_width(format, width);
    if (width <= 0 || height <= 0 || stride <= 0) return cairo_image_surface_create(format, width, height);
    auto* memory = new PixelMemory(size_t(stride) * size_t(height), true);
    if (memory->Data() == nullptr) {
        delete memory;
        return cairo_image_surface_create(format, width, height);
    }
    cairo_surface_t* surface = cairo_image_surface_create_for_data(memory->Data(), format, width, height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &kMemoryKey, memory, Release) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        delete memory;
        return cairo_image_surface_create(format, width, height);
    }
    return surface;
}

} // namespace gfx
