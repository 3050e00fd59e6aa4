/*
 * Fits a symbol into a preview area and turns bar heights into printer dots. DrawPreviewBitmap
 * takes its bitmap size and its scale transform from the same FitPreview result, so the filled
 * path lands exactly on the fitted picture.
 */
#include "designer/dialogs/BarcodePreview.h"

#include <algorithm>
#include <new>

#include "base/Rounding.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"

namespace dialogs {

std::optional<PreviewFit> FitPreview(korvex::SIZE symbol, korvex::SIZE area) {
    if (symbol.cx <= 0 || symbol.cy <= 0 || area.cx <= 0 || area.cy <= 0) return std::nullopt;
    PreviewFit fit;
    // The smaller ratio keeps the aspect ratio: a 160x40 symbol in a 320x140 area gives ratios 2
    // and 3.5, so scale 2 and a 320x80 picture.
    fit.scale = std::min(double(area.cx) / symbol.cx, double(area.cy) / symbol.cy);
    fit.width = int(korvex::RoundHalfAway(symbol.cx * fit.scale));
    fit.height = int(korvex::RoundHalfAway(symbol.cy * fit.scale));
    // A tiny symbol in a tiny area can round a side down to zero pixels.
    if (fit.width <= 0 || fit.height <= 0) return std::nullopt;
    return fit;
}

int32_t BarHeightDots(int32_t barHeight, int32_t dpi) {
    // An inch is 2540 hundredths of a millimetre: 1000 (10 mm) at 203 dpi gives 79.92, so 80 dots.
    return korvex::RoundToInt(float(barHeight) * float(dpi) / 2540.0f);
}

std::unique_ptr<gfx::Bitmap> DrawPreviewBitmap(const gfx::GraphicsPath& path, korvex::SIZE symbol, korvex::SIZE area) {
    const std::optional<PreviewFit> fit = FitPreview(symbol, area);
    if (!fit) return nullptr;
    std::unique_ptr<gfx::Bitmap> bitmap;
    try {
        bitmap = std::make_unique<gfx::Bitmap>(fit->width, fit->height, gfx::PixelFormat24bppRGB);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // A bitmap with a bad status or a width other than the fitted one counts as not made.
    if (bitmap->GetLastStatus() != gfx::Ok || bitmap->GetWidth() != fit->width) return nullptr;
    gfx::Graphics graphics(bitmap.get());
    graphics.Clear(gfx::Color(kPreviewBackColour));
    graphics.ScaleTransform(float(fit->scale), float(fit->scale));
    const gfx::SolidBrush black{gfx::Color(kPreviewForeColour)};
    if (graphics.FillPath(&black, &path) != gfx::Ok) return nullptr;
    return bitmap;
}

} // namespace dialogs
