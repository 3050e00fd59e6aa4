#pragma once
// Elements that PPLA and PPLB cannot draw with their own commands, turned into PCX
// images for a graphic download. Every image has one pixel per printer dot, so it prints
// at the element's size whatever the language's unit; it is turned by the element's angle
// about the element's top-left corner, as the designer turns it, and placed in the label
// cell whose top-left corner on the sheet is cell.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/print/encoders/BaseEncoder.h"
#include "core/print/model/KBarcode.h"
#include "core/print/model/KBarcode2D.h"
#include "core/print/model/KFigure.h"
#include "core/print/model/KImage.h"
#include "core/print/model/KLabel.h"
#include "core/print/model/KLine.h"
#include "core/print/model/KPath.h"
#include "core/print/model/SheetLayout.h"
#include "core/print/raster/BitmapSteps.h"
#include "platform/graphics/Geometry.h"

namespace korvex {

struct PplGraphic {
    std::vector<uint8_t> pcx; // a whole PCX file; printed dots are 0 bits
    gfx::Point topLeft;       // where the image's top-left corner lands, in dots on the sheet
    gfx::Size size;           // the image's size in dots
};

// Each gives nothing when there is nothing to print (a zero size, a picture that does
// not decode, a symbol the engine refuses). Figures that are not turned, and those turned
// by a quarter turn that are larger than the sheet, are made only where they land on a
// sheet of the given size in dots, and nothing when none of them does; so are texts,
// pictures and figures turned by other angles that, turned, are wider or taller than the
// sheet. Those are drawn turned, their threshold taken over the part made.
std::optional<PplGraphic> SlantedLineGraphic(const KLine& line, const CellOrigin& cell, gfx::Size sheet);
std::optional<PplGraphic> BoxGraphic(const KBox& box, const CellOrigin& cell, gfx::Size sheet);
std::optional<PplGraphic> EllipseGraphic(const KEllipse& ellipse, const CellOrigin& cell, gfx::Size sheet);
std::optional<PplGraphic> DiamondGraphic(const KDiamond& diamond, const CellOrigin& cell, gfx::Size sheet);
std::optional<PplGraphic> TextGraphic(const KLabel& label, const CellOrigin& cell, gfx::Size sheet);
std::optional<PplGraphic> PictureGraphic(const KImage& image, const CellOrigin& cell, gfx::Size sheet);
std::optional<PplGraphic> PathGraphic(const KPath& path, const CellOrigin& cell, gfx::Size sheet);
std::optional<PplGraphic> SymbolGraphic(const KBarcode& barcode, const CellOrigin& cell);
std::optional<PplGraphic> SymbolGraphic(const KBarcode2D& barcode, const CellOrigin& cell);

// What PPLA and PPLB share: the elements neither language draws with its own commands go
// out as graphics, which each language places its own way.
class PplEncoder : public BaseEncoder {
public:
    void EncodeEllipse(const KEllipse& ellipse) override { PlaceGraphic(EllipseGraphic(ellipse, Cell(), SheetSize())); }
    void EncodeText(const KLabel& label) override { PlaceGraphic(TextGraphic(label, Cell(), SheetSize())); }
    void EncodeImage(const KImage& image) override { PlaceGraphic(PictureGraphic(image, Cell(), SheetSize())); }
    void EncodeDiamond(const KDiamond& diamond) override { PlaceGraphic(DiamondGraphic(diamond, Cell(), SheetSize())); }
    void EncodePath(const KPath& path) override { PlaceGraphic(PathGraphic(path, Cell(), SheetSize())); }

protected:
    // Sends the image to the printer and prints it at its place; nothing for none.
    virtual void PlaceGraphic(const std::optional<PplGraphic>& graphic) = 0;
};

} // namespace korvex
