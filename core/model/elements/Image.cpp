/*
 * Holds a picture element as a box that a shared bitmap is stretched into. Draw places the box
 * with a DrawFrame, draws the whole bitmap into the frame's rectangle and then the selection
 * frame. With no bitmap, only the selection frame is drawn.
 */
#include "core/model/elements/Image.h"

#include "core/model/elements/DrawFrame.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphics.h"

namespace korvex {

DImage::DImage(DPaper* owner) : DElement(owner, kTypeImage) {}

// Width and height keep their default of 0, so the box starts empty at the point.
DImage::DImage(DPaper* owner, const POINT* at) : DElement(owner, kTypeImage) {
    x = at->x;
    y = at->y;
}

DImage::DImage(const DImage& source, int32_t newId) : DImage(source) { id = newId; }

DImage::~DImage() = default;

void DImage::GetBounds(RECT* out) const { *out = BoxBounds(x, y, width, height); }

void DImage::SetBounds(const RECT* bounds) { TakeBoxBounds(bounds, x, y, width, height); }

bool DImage::SetDataField(const wchar_t* name) {
    if (name == nullptr || dataField == name) return false;
    dataField = name;
    return true;
}

void DImage::Draw(gfx::Graphics* graphics, bool selected, float scale) {
    const DrawFrame frame(graphics, x, y, width, height, angle, scale);
    if (bitmap) {
        const gfx::Rect destination(frame.X, frame.Y, frame.W, frame.H);
        graphics->DrawImage(bitmap.get(), destination, 0, 0, static_cast<int>(bitmap->GetWidth()),
                            static_cast<int>(bitmap->GetHeight()), gfx::UnitPixel);
    }
    frame.DrawSelection(selected);
}

} // namespace korvex
