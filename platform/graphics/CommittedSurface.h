#pragma once
// Pixel memory the system hands over whole when it is made, cleared, instead of a page at
// a time as it is first touched. For large surfaces that paints soon mostly write (a
// window's back buffer, the surfaces drawings are recorded on): a fault for every page
// costs more than committing them all at once, on a virtual machine many times more.
// Platform code only.

#include <cairo.h>

#include <cstddef>

namespace gfx {

// A cleared image surface of the format and size, as cairo_image_surface_create makes it;
// made by Cairo itself when the memory cannot be had at once. Destroyed with
// cairo_surface_destroy.
cairo_surface_t* CreateCommittedSurface(cairo_format_t format, int width, int height);

// Cleared memory of bytes, every page handed over at once when commit is set (else each as
// it is first touched), returned to the system with the object.
class PixelMemory {
public:
    PixelMemory(size_t bytes, bool commit);
    ~PixelMemory();
    PixelMemory(const PixelMemory&) = delete;
    PixelMemory& operator=(const PixelMemory&) = delete;

    // Null when the memory could not be had.
    unsigned char* Data() const { return data_; }
    size_t Size() const { return data_ != nullptr ? size_ : 0; }

private:
    unsigned char* data_ = nullptr;
    size_t size_ = 0;
};

} // namespace gfx
