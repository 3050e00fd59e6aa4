#pragma once
// The live preview of the barcode dialogs: a symbol from the engine scaled to fit a
// fixed-size area, keeping its aspect ratio, and drawn aliased in black on the dialog
// grey.

#include <cstdint>
#include <memory>
#include <optional>

#include "base/WinTypes.h"

namespace gfx {
class Bitmap;
class GraphicsPath;
} // namespace gfx

namespace dialogs {

// The preview areas of the two symbology dialogs, in pixels; fixed, so the preview never
// depends on a window size read before the window is laid out.
inline constexpr korvex::SIZE kBarcodePreviewArea{320, 140};
inline constexpr korvex::SIZE kBarcode2DPreviewArea{200, 200};

constexpr uint32_t kPreviewBackColour = 0xFFD4D0C8;
constexpr uint32_t kPreviewForeColour = 0xFF000000;

// The scale that makes the symbol fill the area on one side, and the picture size it
// gives (each side rounded half away from zero).
struct PreviewFit {
    double scale = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PreviewFit&, const PreviewFit&) = default;
};

// None for an empty symbol or area.
std::optional<PreviewFit> FitPreview(korvex::SIZE symbol, korvex::SIZE area);

// A bar height in 0.01 mm as printer dots at dpi, in single precision, rounded half away
// from zero.
int32_t BarHeightDots(int32_t barHeight, int32_t dpi);

// The symbol path scaled by the fit into a bitmap of the fitted size: cleared to the
// preview grey, the path filled black without anti-aliasing. Null when nothing fits or
// the bitmap cannot be made.
std::unique_ptr<gfx::Bitmap> DrawPreviewBitmap(const gfx::GraphicsPath& path, korvex::SIZE symbol, korvex::SIZE area);

} // namespace dialogs
