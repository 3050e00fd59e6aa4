// libFuzzer entry: label images of any shape loaded into a design the way the designer
// loads them, then drawn, hit-tested and saved again. Whatever loads must save, and what
// it saves must load again.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/model/labelfile/LabelDocument.h"
#include "fuzz/common/FuzzSupport.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Pen.h"

namespace {

using namespace korvex;

struct Design {
    DPaper page;
    ElementMap elements;

    LoadResult Load(std::span<const uint8_t> image) { return LoadLabelImage(image, page, elements, true); }
};

// What the canvas does with every element of an opened design.
void UseElements(Design& design) {
    gfx::Bitmap canvas(48, 48, gfx::PixelFormat32bppARGB);
    gfx::Graphics graphics(&canvas);
    gfx::Pen pen(gfx::Color(255, 0, 0, 0));
    gfx::SolidBrush brush(gfx::Color(255, 0, 255, 0));
    const float scale = design.page.dpi / 2540.0f * 0.05f;
    for (auto& [id, element] : design.elements) {
        element->Draw(&graphics, true, scale);
        element->DrawHandles(&graphics, &pen, &brush, scale);
        RECT bounds;
        element->GetRotatedBounds(&bounds);
        const POINT point{element->x, element->y};
        element->HitTest(&point, scale);
        DHitInfo hit;
        element->HitTestHandle(&point, &hit, 1.0f, false);
    }
}

void Exercise(const uint8_t* data, size_t size) {
    Design design;
    if (design.Load(std::span<const uint8_t>(data, size)) != LoadResult::Loaded) return;
    UseElements(design);
    std::vector<uint8_t> saved;
    if (!SaveLabelDocument(design.page, design.elements, saved)) std::abort();
    Design again;
    if (again.Load(saved) != LoadResult::Loaded || again.elements.size() != design.elements.size()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzztest::WithStoredLengthMadeRight(data, size, Exercise);
    return 0;
}
