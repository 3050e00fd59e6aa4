#pragma once
// Test support: elements drawn on a white picture through the Cairo backend, for tests
// that compare what two designs show pixel by pixel. Drawing reads the pixels of every
// picture and the points of every outline an element holds, so under the address
// sanitizer an element left holding a freed one stops the test.

#include <memory>

#include "core/model/elements/Element.h"
#include "core/model/elements/ElementMap.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphics.h"

namespace modeltest {

struct Canvas {
    int width = 200;
    int height = 200;
    float scale = 0.1f; // pixels per 0.01 mm
};

template <class DrawAll>
std::unique_ptr<gfx::Bitmap> DrawnOnWhite(const Canvas& canvas, DrawAll drawAll) {
    auto picture = std::make_unique<gfx::Bitmap>(canvas.width, canvas.height, gfx::PixelFormat32bppARGB);
    gfx::Graphics graphics(picture.get());
    graphics.Clear(gfx::Color(255, 255, 255, 255));
    drawAll(graphics);
    return picture;
}

inline std::unique_ptr<gfx::Bitmap> DrawnElement(korvex::DElement& element, Canvas canvas = {}) {
    return DrawnOnWhite(canvas, [&](gfx::Graphics& g) { element.Draw(&g, false, canvas.scale); });
}

inline std::unique_ptr<gfx::Bitmap> DrawnElements(const korvex::ElementMap& elements, Canvas canvas = {}) {
    return DrawnOnWhite(canvas, [&](gfx::Graphics& g) {
        for (const auto& [id, element] : elements) element->Draw(&g, false, canvas.scale);
    });
}

} // namespace modeltest
