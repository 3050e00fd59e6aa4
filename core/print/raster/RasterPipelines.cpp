#include "core/print/raster/RasterPipelines.h"

#include "core/print/raster/ElementRasterizers.h"
#include "core/print/raster/InkMonochrome.h"
#include "core/print/raster/PcxWriter.h"
#include "core/print/raster/ZplGraphic.h"
#include "platform/graphics/InkCanvas.h"

namespace korvex {
namespace {

// Unturned text, the common case, is drawn on an ink canvas and reduced from there. The
// canvas and the one-bit rows are kept per thread from one label to the next: fresh ones
// for every text would take their memory from the system and hand it back each time.
struct TextScratch {
    gfx::InkCanvas canvas;
    MonoImage mono;
    MonoImage turned;
};

// Beyond this the memory is handed back after the text (a label-sized text keeps it).
constexpr size_t kKeptTextBytes = size_t(1) << 22;

TextScratch& Scratch() {
    thread_local TextScratch scratch;
    return scratch;
}

void ReleaseLargeScratch(TextScratch& scratch) {
    if (scratch.canvas.Capacity() > kKeptTextBytes) scratch.canvas.Release();
    if (scratch.mono.bits.capacity() > kKeptTextBytes / 8) scratch.mono.bits = std::vector<uint8_t>();
    if (scratch.turned.bits.capacity() > kKeptTextBytes / 8) scratch.turned.bits = std::vector<uint8_t>();
}

// The one-bit rows of the part of the text the window holds, in the scratch; false when
// there is nothing to print.
bool MonoText(const TextDrawing& drawing, const RasterWindow& window, bool negative, bool darkBitsSet,
              TextScratch& scratch) {
    return drawing.Ink(window, scratch.canvas) && InkToMonochrome(scratch.canvas, negative, darkBitsSet, scratch.mono);
}

// The whole text turned by a quarter turn, as the turn of its drawing reduces: drawn and
// reduced unturned (the turn moves every dot onto one dot), then its bits turned. The
// offset is where the turned image's top-left corner lies from the unturned one's.
const MonoImage* QuarterTurnedText(const TextDrawing& drawing, int angle, bool negative, bool darkBitsSet,
                                   TextScratch& scratch, gfx::Point* offset) {
    if (!MonoText(drawing, WholeDrawing(drawing.Width(), drawing.Height()), negative, darkBitsSet, scratch) ||
        !TurnMonochrome(scratch.mono, angle, scratch.turned))
        return nullptr;
    if (offset != nullptr) {
        const gfx::Rect turned = TurnedBounds(drawing.Width(), drawing.Height(), angle);
        *offset = gfx::Point(turned.X, turned.Y);
    }
    return &scratch.turned;
}

// The drawing with every colour channel inverted; null when its rows cannot be reached.
BitmapPtr NegativeOf(BitmapPtr drawing) {
    if (!drawing) return nullptr;
    gfx::BitmapData data;
    if (drawing->LockBits(nullptr, gfx::ImageLockModeRead | gfx::ImageLockModeWrite, gfx::PixelFormat24bppRGB, &data) !=
        gfx::Ok)
        return nullptr;
    for (int y = 0; y < data.Height; ++y) {
        auto* row = static_cast<uint8_t*>(data.Scan0) + size_t(y) * size_t(data.Stride);
        for (int i = 0; i < 3 * data.Width; ++i) row[i] = uint8_t(255 - row[i]);
    }
    return drawing->UnlockBits(&data) == gfx::Ok ? std::move(drawing) : nullptr;
}

// Turns the drawing when the angle asks for it; the offset is written only then.
BitmapPtr Turn(BitmapPtr bitmap, int angle, gfx::Point* offset) {
    if (!bitmap || angle == 0) return bitmap;
    gfx::Point turned;
    bitmap = RotateBitmap(std::move(bitmap), angle, &turned);
    if (bitmap && offset != nullptr) *offset = turned;
    return bitmap;
}

bool ToZpl(BitmapPtr drawing, int angle, const std::string& name, std::string& out, gfx::Point* offset) {
    BitmapPtr mono = ToMonochrome(Turn(std::move(drawing), angle, offset), true);
    return mono && ZplDownloadGraphic(std::move(mono), name, out);
}

bool ToPcx(BitmapPtr drawing, int angle, bool darkBitsSet, std::vector<uint8_t>& out, gfx::Point* offset,
           gfx::Size* size) {
    BitmapPtr mono = ToMonochrome(Turn(std::move(drawing), angle, offset), darkBitsSet);
    if (!mono) return false;
    const gfx::Size final(mono->GetWidth(), mono->GetHeight());
    if (!WritePcx(std::move(mono), out)) return false;
    if (size != nullptr) *size = final;
    return true;
}

} // namespace

bool ZplBoxGraphic(const std::string& name, int width, int height, int angle, int cornerRadius, int thickness,
                   int dashStyle, int32_t fillColour, std::string& out, gfx::Point* offset) {
    if (width <= 0) return false;
    return ToZpl(RasterizeBox(width, height, cornerRadius, thickness, dashStyle, fillColour), angle, name, out, offset);
}

bool ZplEllipseGraphic(const std::string& name, int width, int height, int angle, int thickness, int dashStyle,
                       int32_t fillColour, std::string& out, gfx::Point* offset) {
    if (width <= 0) return false;
    return ToZpl(RasterizeEllipse(width, height, thickness, dashStyle, fillColour), angle, name, out, offset);
}

bool ZplBitmapGraphic(BitmapPtr bitmap, int angle, const std::string& name, std::string& out, gfx::Point* offset) {
    if (!bitmap) return false;
    return ToZpl(std::move(bitmap), angle, name, out, offset);
}

namespace {

// The text's drawing and the part of it to make: all of it unless, turned, it is larger
// than the sheet.
struct PlannedText {
    TextDrawing drawing;
    bool cut = false;
    TurnedWindow window; // when cut
};

bool PlanText(const std::wstring& text, const LOGFONTW& font, int width, int height, int angle,
              const TextBoxStyle& style, const SheetSpot& spot, PlannedText& planned) {
    if (!planned.drawing.Plan(text, font, width, height, style)) return false;
    const int w = planned.drawing.Width(), h = planned.drawing.Height();
    planned.cut = LargerThanSheet(w, h, angle, spot.sheet.Width, spot.sheet.Height);
    if (!planned.cut) return true;
    planned.window = TurnedWindowOnSheet(spot.topLeft.X, spot.topLeft.Y, w, h, angle, spot.sheet.Width,
                                         spot.sheet.Height);
    return !planned.window.part.Empty();
}

// Where the part made lies relative to the element's position.
void PartOffset(const TurnedWindow& window, gfx::Point* offset) {
    if (offset != nullptr) *offset = window.offset + gfx::Point(window.part.x, window.part.y);
}

// The whole text turned: its colours swapped first when inverted.
BitmapPtr WholeTurnedText(const TextDrawing& drawing, bool invert) {
    BitmapPtr bitmap = drawing.Draw(WholeDrawing(drawing.Width(), drawing.Height()), false);
    return invert ? NegativeOf(std::move(bitmap)) : std::move(bitmap);
}

} // namespace

bool ZplTextGraphic(const std::wstring& text, const LOGFONTW& font, int width, int height, int angle,
                    const TextBoxStyle& style, const SheetSpot& spot, const std::string& name, std::string& out,
                    gfx::Point* offset) {
    PlannedText planned;
    if (!PlanText(text, font, width, height, angle, style, spot, planned)) return false;
    const TextDrawing& drawing = planned.drawing;
    if (planned.cut && angle != 0) {
        if (!ToZpl(drawing.Draw(planned.window, style.invert), 0, name, out, nullptr)) return false;
        PartOffset(planned.window, offset);
        return true;
    }
    if (angle != 0 && IsQuarterTurn(angle)) {
        TextScratch& scratch = Scratch();
        const MonoImage* turned = QuarterTurnedText(drawing, angle, style.invert, true, scratch, offset);
        const bool written =
            turned && ZplDownloadRows(name, turned->width, turned->height, turned->stride, turned->bits.data(), out);
        ReleaseLargeScratch(scratch);
        return written;
    }
    if (angle != 0) return ToZpl(WholeTurnedText(drawing, style.invert), angle, name, out, offset);
    const RasterWindow window = planned.cut ? planned.window.part : WholeDrawing(drawing.Width(), drawing.Height());
    TextScratch& scratch = Scratch();
    const bool written = MonoText(drawing, window, style.invert, true, scratch) &&
                         ZplDownloadRows(name, scratch.mono.width, scratch.mono.height, scratch.mono.stride,
                                         scratch.mono.bits.data(), out);
    ReleaseLargeScratch(scratch);
    if (written && planned.cut) PartOffset(planned.window, offset);
    return written;
}

bool PcxFromText(const std::wstring& text, const LOGFONTW& font, int width, int height, int angle,
                 const TextBoxStyle& style, const SheetSpot& spot, std::vector<uint8_t>& out, gfx::Point* offset,
                 gfx::Size* size) {
    PlannedText planned;
    if (!PlanText(text, font, width, height, angle, style, spot, planned)) return false;
    const TextDrawing& drawing = planned.drawing;
    // Inverted text prints the drawing's light pixels; turned, its colours are swapped
    // before the turn so the corners the turn adds stay blank instead of printing black.
    if (planned.cut && angle != 0) {
        if (!ToPcx(drawing.Draw(planned.window, style.invert), 0, false, out, nullptr, size)) return false;
        PartOffset(planned.window, offset);
        return true;
    }
    if (angle != 0 && IsQuarterTurn(angle)) {
        TextScratch& scratch = Scratch();
        const MonoImage* turned = QuarterTurnedText(drawing, angle, style.invert, false, scratch, offset);
        const bool written =
            turned && WritePcxRows(turned->width, turned->height, turned->stride, turned->bits.data(), out);
        if (written && size != nullptr) *size = gfx::Size(turned->width, turned->height);
        ReleaseLargeScratch(scratch);
        return written;
    }
    if (angle != 0) return ToPcx(WholeTurnedText(drawing, style.invert), angle, false, out, offset, size);
    const RasterWindow window = planned.cut ? planned.window.part : WholeDrawing(drawing.Width(), drawing.Height());
    TextScratch& scratch = Scratch();
    const MonoImage& mono = scratch.mono;
    const bool written = MonoText(drawing, window, false, style.invert, scratch) &&
                         WritePcxRows(mono.width, mono.height, mono.stride, mono.bits.data(), out);
    if (written && size != nullptr) *size = gfx::Size(mono.width, mono.height);
    ReleaseLargeScratch(scratch);
    if (written && planned.cut) PartOffset(planned.window, offset);
    return written;
}

bool PcxFromPolyline(int width, int height, int angle, int thickness, int32_t fillColour, int dashStyle,
                     const gfx::PointF* points, int count, std::vector<uint8_t>& out, gfx::Point* offset,
                     gfx::Size* size) {
    return ToPcx(RasterizeLine(width, height, thickness, fillColour, dashStyle, points, count), angle, false, out,
                 offset, size);
}

bool PcxFromPath(int width, int height, int angle, const std::vector<labelfile::PathPointRecord>& points,
                 std::vector<uint8_t>& out, gfx::Point* offset, gfx::Size* size) {
    return ToPcx(RasterizePath(width, height, points), angle, false, out, offset, size);
}

bool PcxFromEllipse(int width, int height, int angle, int thickness, int dashStyle, int32_t fillColour,
                    std::vector<uint8_t>& out, gfx::Point* offset, gfx::Size* size) {
    if (width <= 0) return false;
    return ToPcx(RasterizeEllipse(width, height, thickness, dashStyle, fillColour), angle, false, out, offset, size);
}

bool PcxFromBitmap(BitmapPtr bitmap, int angle, std::vector<uint8_t>& out, gfx::Point* offset, gfx::Size* size) {
    if (!bitmap) return false;
    return ToPcx(std::move(bitmap), angle, false, out, offset, size);
}

} // namespace korvex
