#include "core/print/driver/RenderToDC.h"

#include <json/value.h>

#include <algorithm>
#include <memory>

#include "core/print/binding/ElementBinding.h"
#include "core/print/binding/PrintData.h"
#include "core/print/binding/SheetData.h"
#include "core/print/model/SheetLayout.h"
#include "core/print/driver/DriverResults.h"
#include "core/print/driver/ElementPainter.h"
#include "core/print/model/QZFParser.h"
#include "core/print/raster/BitmapSteps.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphics.h"
#include "platform/printing/PageDevice.h"

namespace korvex {

namespace {

BitmapPtr WhiteBitmap(int width, int height, int dpi) {
    BitmapPtr bitmap = MakeBitmap(width, height, gfx::PixelFormat24bppRGB);
    if (!bitmap) return nullptr;
    if (dpi > 0) bitmap->SetResolution(float(dpi), float(dpi));
    if (gfx::Graphics(bitmap.get()).Clear(gfx::Color(255, 255, 255)) != gfx::Ok) return nullptr;
    return bitmap;
}

// Draws every label cell of the sheet with its record bound, in cell order. kSheetOk, or
// kRenderNoBitmap, or kSheetTextTooLong when a value or a filled template was longer than
// the longest text a label takes (the rest of the sheet is left undrawn).
int DrawCells(QZFParser& parser, const Json::Value& root, bool useDefaults, gfx::Bitmap& sheet) {
    const KPaper& paper = parser.Paper();
    BitmapPtr label = WhiteBitmap(paper.labelWidthDots, paper.labelHeightDots, paper.dpi);
    if (!label) return kRenderNoBitmap;
    gfx::Graphics labelGraphics(label.get());
    labelGraphics.SetSmoothingMode(gfx::SmoothingModeHighQuality);
    gfx::Graphics sheetGraphics(&sheet);
    CellBinder binder(useDefaults);
    const int cells = SheetCellCount(paper);
    for (int cell = 0; cell < cells; ++cell) {
        labelGraphics.Clear(gfx::Color(255, 255, 255));
        const Json::Value* record = CellRecord(root, unsigned(cell));
        for (const std::unique_ptr<KElement>& element : parser.Elements()) {
            if (element->visible == 0) continue;
            if (binder.Bind(*element, record)) DrawElement(*element, labelGraphics);
            binder.Release(*element);
            if (binder.Refused()) return kSheetTextTooLong;
        }
        const CellOrigin origin = CellPosition(paper, cell);
        sheetGraphics.DrawImage(label.get(), origin.x, origin.y, label->GetWidth(), label->GetHeight());
    }
    return kSheetOk;
}

// The sheet on the page: at one bitmap pixel per device pixel from the printable area's
// corner, or scaled to fill the printable area and centred in it.
void DrawSheetOnPage(const gfx::Bitmap& sheet, printing::PageDevice& device, bool fitToPage) {
    gfx::Graphics* page = device.Page();
    if (page == nullptr) return;
    page->SetPageUnit(gfx::UnitPixel);
    page->SetSmoothingMode(gfx::SmoothingModeHighQuality);
    // A label printer's dots stay sharp: each device pixel takes the nearest sheet pixel.
    page->SetInterpolationMode(gfx::InterpolationModeNearestNeighbor);
    const int width = sheet.GetWidth(), height = sheet.GetHeight();
    if (!fitToPage) {
        page->DrawImage(&sheet, 0, 0, width, height);
        return;
    }
    const double horz = device.PrintableWidth(), vert = device.PrintableHeight();
    const double scale = std::min(horz / width, vert / height);
    const int drawnWidth = int(width * scale), drawnHeight = int(height * scale);
    page->DrawImage(&sheet, int((horz - drawnWidth) * 0.5), int((vert - drawnHeight) * 0.5), drawnWidth, drawnHeight);
}

} // namespace

int RenderToDC(QZFParser& parser, int useDefaults, const char* printData, printing::PageDevice& device, int fitToPage,
               int singleColour) {
    Json::Value root;
    if (const int result = ReadSheetData(parser, printData, root); result != kSheetOk) return result;
    const KPaper& paper = parser.Paper();
    BitmapPtr sheet = WhiteBitmap(SheetWidthDots(paper), SheetHeightDots(paper), paper.dpi);
    const int drawn = sheet ? DrawCells(parser, root, useDefaults != 0, *sheet) : kRenderNoBitmap;
    if (drawn == kSheetTextTooLong) {
        parser.SetErrorText(binding_message::kFilledTextTooLong);
        return kSheetTextTooLong;
    }
    if (drawn != kSheetOk) {
        parser.SetErrorText(driver_message::kNoBitmap);
        return kRenderNoBitmap;
    }
    if (singleColour) {
        sheet = ToMonochrome(std::move(sheet), false);
        if (!sheet) {
            parser.SetErrorText(driver_message::kNoMonochrome);
            return kRenderNoMonochrome;
        }
    }
    DrawSheetOnPage(*sheet, device, fitToPage != 0);
    return kSheetOk;
}

} // namespace korvex
