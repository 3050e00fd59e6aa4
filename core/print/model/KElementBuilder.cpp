#include "core/print/model/KElementBuilder.h"

#include <type_traits>

#include "base/Angles.h"
#include "core/print/model/KBarcode.h"
#include "core/print/model/KBarcode2D.h"
#include "core/print/model/KFigure.h"
#include "core/print/model/KImage.h"
#include "core/print/model/KLabel.h"
#include "core/print/model/KLine.h"
#include "core/print/model/KPath.h"
#include "core/print/model/KTable.h"
#include "core/print/model/PrintUnits.h"

namespace korvex {
namespace {

using namespace labelfile;

template <class Record>
void FillBox(KBoxShape& element, const Record& r, int dpi) {
    element.visible = r.printable;
    element.xTenths = ToTenths(r.x);
    element.yTenths = ToTenths(r.y);
    element.widthTenths = ToTenths(r.width);
    element.heightTenths = ToTenths(r.height);
    element.xDots = ToDots(r.x, dpi);
    element.yDots = ToDots(r.y, dpi);
    element.widthDots = ToDots(r.width, dpi);
    element.heightDots = ToDots(r.height, dpi);
    element.angle = ReduceAngle(r.angle); // a negative stored angle stays negative
}

template <class Record>
void FillFigure(KFigure& element, const Record& r, int dpi) {
    FillBox(element, r, dpi);
    element.thicknessTenths = ToTenths(r.thickness);
    element.thicknessDots = ToDots(r.thickness, dpi);
    element.borderColour = r.borderColour;
    element.fillColour = r.fillColour;
    element.lineStyle = r.lineStyle;
}

std::unique_ptr<KElement> Build(const LineRecord& r, int dpi) {
    auto line = std::make_unique<KLine>();
    line->visible = r.printable;
    line->x1Tenths = ToTenths(r.x);
    line->y1Tenths = ToTenths(r.y);
    line->x2Tenths = ToTenths(r.x2);
    line->y2Tenths = ToTenths(r.y2);
    line->thicknessTenths = ToTenths(r.thickness);
    line->x1Dots = ToDots(r.x, dpi);
    line->y1Dots = ToDots(r.y, dpi);
    line->x2Dots = ToDots(r.x2, dpi);
    line->y2Dots = ToDots(r.y2, dpi);
    line->thicknessDots = ToDots(r.thickness, dpi);
    line->colour = r.colour;
    line->lineStyle = r.lineStyle;
    return line;
}

std::unique_ptr<KElement> Build(const EllipseRecord& r, int dpi) {
    auto ellipse = std::make_unique<KEllipse>();
    FillFigure(*ellipse, r, dpi);
    return ellipse;
}

std::unique_ptr<KElement> Build(const DiamondRecord& r, int dpi) {
    auto diamond = std::make_unique<KDiamond>();
    FillFigure(*diamond, r, dpi);
    return diamond;
}

std::unique_ptr<KElement> Build(const RectangleRecord& r, int dpi) {
    auto box = std::make_unique<KBox>();
    FillFigure(*box, r, dpi);
    box->cornerRadiusTenths = ToTenths(r.cornerRadius);
    box->cornerRadiusDots = ToDots(r.cornerRadius, dpi);
    return box;
}

void ConvertLengths(const std::vector<int32_t>& stored, int dpi, std::vector<int>& tenths, std::vector<int>& dots) {
    tenths.clear();
    dots.clear();
    for (int32_t length : stored) {
        tenths.push_back(ToTenths(length));
        dots.push_back(ToDots(length, dpi));
    }
}

std::unique_ptr<KElement> Build(const TableRecord& r, int dpi) {
    auto table = std::make_unique<KTable>();
    table->visible = r.printable;
    table->xTenths = ToTenths(r.x);
    table->yTenths = ToTenths(r.y);
    table->thicknessTenths = ToTenths(r.thickness);
    table->xDots = ToDots(r.x, dpi);
    table->yDots = ToDots(r.y, dpi);
    table->rows = r.rows;
    table->columns = r.columns;
    table->thicknessDots = ToDots(r.thickness, dpi);
    table->borderColour = r.colour;
    table->fillColour = r.fillColour;
    table->lineStyle = r.lineStyle;
    ConvertLengths(r.rowHeights, dpi, table->rowHeightsTenths, table->rowHeightsDots);
    ConvertLengths(r.columnWidths, dpi, table->columnWidthsTenths, table->columnWidthsDots);
    table->cells.resize(size_t(r.rows));
    for (int32_t row = 0; row < r.rows; ++row) {
        const auto first = r.cells.begin() + long(row) * r.columns;
        table->cells[size_t(row)].assign(first, first + r.columns);
    }
    return table;
}

std::unique_ptr<KElement> Build(const ImageRecord& r, int dpi) {
    auto image = std::make_unique<KImage>();
    FillBox(*image, r, dpi);
    image->dataField = r.dataField;
    image->storedPicture = r.picture;
    image->UseStoredPicture();
    return image;
}

std::unique_ptr<KElement> Build(const TextRecord& r, int dpi) {
    auto label = std::make_unique<KLabel>();
    FillBox(*label, r, dpi);
    label->fontHeightTenths = ToTenths(r.font.lfHeight);
    label->templateFlag = r.templateFlag;
    label->invert = r.invert;
    label->autoSize = r.autoSize;
    label->singleLine = r.singleLine;
    label->areaInvert = r.areaInvert;
    label->hAlign = r.hAlign;
    label->vAlign = r.vAlign;
    label->fontColour = r.fontColour;
    label->backColour = r.backColour;
    label->font = r.font;
    label->font.lfHeight = ToDots(r.font.lfHeight, dpi);
    label->dataField = r.dataField;
    label->text = r.content;
    label->storedText = r.content;
    return label;
}

std::unique_ptr<KElement> Build(const BarcodeRecord& r, int dpi) {
    auto code = std::make_unique<KBarcode>();
    FillBox(*code, r, dpi);
    code->moduleWidthTenths = ToTenths(r.narrowWidth);
    code->barHeightTenths = ToTenths(r.barHeight);
    code->moduleWidthDots = r.narrowWidth;
    code->barHeightDots = ToDots(r.barHeight, dpi);
    code->textAlign = r.textAlign;
    code->ratio = r.ratio;
    code->showText = r.showText;
    code->textAbove = r.textAbove;
    code->checkDigit = r.autoCheckDigit;
    code->printAsGraphic = r.printAsGraphic;
    code->customFont = r.customFont;
    code->font = r.font;
    code->dataField = r.dataField;
    code->text = r.content;
    code->symbology = r.symbology;
    code->storedText = r.content;
    return code;
}

std::unique_ptr<KElement> Build(const Barcode2DRecord& r, int dpi) {
    auto code = std::make_unique<KBarcode2D>();
    FillBox(*code, r, dpi);
    code->moduleWidthTenths = ToTenths(r.xFactor);
    code->moduleHeightTenths = ToTenths(r.yFactor);
    code->templateFlag = r.templateFlag;
    code->printAsGraphic = r.printAsGraphic;
    code->autoExtent = r.autoExtent;
    code->moduleWidthDots = r.xFactor;
    code->moduleHeightDots = r.yFactor;
    code->level = r.level;
    code->version = r.version;
    code->mask = r.mask;
    code->dataField = r.dataField;
    code->text = r.text;
    code->symbology = r.symbology;
    code->storedText = r.text;
    return code;
}

std::unique_ptr<KElement> Build(const PathRecord& r, int dpi) {
    if (r.pointCount < 1 || !r.pointsValid) return nullptr;
    auto path = std::make_unique<KPath>();
    FillBox(*path, r, dpi);
    path->fillColour = r.fillColour;
    path->backColour = r.backColour;
    path->points = r.points;
    return path;
}

} // namespace

void FillPaper(const LabelHeader& h, KPaper& paper) {
    const int dpi = h.dpi;
    paper.marginLeftTenths = ToTenths(h.marginLeft);
    paper.marginTopTenths = ToTenths(h.marginTop);
    paper.marginRightTenths = ToTenths(h.marginRight);
    paper.marginBottomTenths = ToTenths(h.marginBottom);
    paper.labelWidthTenths = ToTenths(h.width);
    paper.labelHeightTenths = ToTenths(h.height);
    paper.rowGapTenths = ToTenths(h.rowSpacing);
    paper.columnGapTenths = ToTenths(h.columnSpacing);
    paper.marginLeftDots = ToDots(h.marginLeft, dpi);
    paper.marginTopDots = ToDots(h.marginTop, dpi);
    paper.marginRightDots = ToDots(h.marginRight, dpi);
    paper.marginBottomDots = ToDots(h.marginBottom, dpi);
    paper.labelWidthDots = ToDots(h.width, dpi);
    paper.labelHeightDots = ToDots(h.height, dpi);
    paper.dpi = dpi;
    paper.rows = h.rows;
    paper.columns = h.columns;
    paper.rowGapDots = ToDots(h.rowSpacing, dpi);
    paper.columnGapDots = ToDots(h.columnSpacing, dpi);
    paper.language = h.language;
}

std::unique_ptr<KElement> BuildElement(const LabelRecord& record, int dpi) {
    return std::visit([dpi](const auto& r) { return Build(r, dpi); }, record);
}

} // namespace korvex
