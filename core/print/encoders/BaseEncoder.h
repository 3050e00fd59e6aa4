#pragma once
// The interface through which the encode loop turns one sheet of bound label elements
// into the bytes of one printer language. One encoder serves one encode run: Begin with
// the paper; for each label cell SetCellOrigin, then one element operation per visible
// element; End, then GetBytes. Element positions are relative to the cell: the encoder
// places them on the sheet itself. Encoders read the elements and never change them.

#include <climits>
#include <vector>

#include "core/print/model/SheetLayout.h"
#include "platform/graphics/Geometry.h"

namespace korvex {

class KPaper;
class KLine;
class KBox;
class KEllipse;
class KLabel;
class KImage;
class KTable;
class KBarcode;
class KBarcode2D;
class KDiamond;
class KPath;

class BaseEncoder {
public:
    BaseEncoder() = default;
    virtual ~BaseEncoder();
    BaseEncoder(const BaseEncoder&) = delete;
    BaseEncoder& operator=(const BaseEncoder&) = delete;

    virtual void Begin(const KPaper& paper) = 0;
    virtual void End() = 0;
    virtual void EncodeLine(const KLine& line) = 0;
    virtual void EncodeBox(const KBox& box) = 0;
    virtual void EncodeEllipse(const KEllipse& ellipse) = 0;
    virtual void EncodeText(const KLabel& label) = 0;
    virtual void EncodeImage(const KImage& image) = 0;
    virtual void EncodeTable(const KTable& table) = 0;
    virtual void EncodeBarcode(const KBarcode& barcode) = 0;
    virtual void EncodeBarcode2D(const KBarcode2D& barcode) = 0;
    virtual void EncodeDiamond(const KDiamond& diamond) = 0;
    virtual void EncodePath(const KPath& path) = 0;
    // Replaces the contents of out with the finished bytes; the encoder keeps its own.
    virtual void GetBytes(std::vector<char>& out) = 0;

    // The top-left corner of the cell whose elements come next, in dots on the sheet;
    // (0, 0) until set.
    void SetCellOrigin(CellOrigin origin) { cell_ = origin; }

protected:
    const CellOrigin& Cell() const { return cell_; }
    // An element's dot position on the sheet.
    int SheetX(int xDots) const { return cell_.SheetX(xDots); }
    int SheetY(int yDots) const { return cell_.SheetY(yDots); }
    // The sheet's size in dots, which Begin keeps: elements drawn as graphics are made only
    // where they land on it. Until then nothing is cut.
    void KeepSheetSize(const KPaper& paper);
    gfx::Size SheetSize() const { return sheet_; }

private:
    CellOrigin cell_;
    gfx::Size sheet_{INT_MAX, INT_MAX};
};

} // namespace korvex
