// Label images read into the designer's elements. The shared reader checks and decodes
// the whole image first; the designer's own limits are checked next; only then is the
// page set and the first element made, so an image is taken whole or not at all.

#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Path.h"
#include "core/model/elements/Table.h"
#include "core/model/labelfile/DesignLimits.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/labelfile/LabelImageReader.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsPath.h"

namespace korvex {
namespace {

using namespace labelfile;

void TakePage(const LabelHeader& h, DPaper& page) {
    page.marginLeft = h.marginLeft;
    page.marginTop = h.marginTop;
    page.marginRight = h.marginRight;
    page.marginBottom = h.marginBottom;
    page.width = h.width;
    page.height = h.height;
    page.rows = h.rows;
    page.columns = h.columns;
    page.rowSpacing = h.rowSpacing;
    page.columnSpacing = h.columnSpacing;
    page.dpi = h.dpi;
    page.backgroundColour = h.backgroundColour;
    page.texture = h.texture;
    page.cornerRadius = h.cornerRadius;
    page.horizontalOffset = h.horizontalOffset;
    page.verticalOffset = h.verticalOffset;
    page.labelGuid = h.labelGuid;
    page.language = h.language;
}

// A picture from its stored PNG bytes; null when there are none or they do not decode.
SharedPicture TakePicture(const std::vector<uint8_t>& png) {
    if (png.empty()) return nullptr;
    std::unique_ptr<gfx::Bitmap> bitmap = gfx::Bitmap::FromMemory(png.data(), png.size());
    if (!bitmap || bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0) return nullptr;
    return bitmap;
}

// An outline from its stored points; null when they make no path or there are none.
SharedOutline TakePath(const std::vector<PathPointRecord>& stored) {
    std::vector<gfx::PointF> points;
    std::vector<uint8_t> types;
    points.reserve(stored.size());
    types.reserve(stored.size());
    for (const PathPointRecord& p : stored) {
        points.push_back({p.x, p.y});
        types.push_back(p.type);
    }
    auto path = std::make_unique<gfx::GraphicsPath>(points.data(), types.data(), static_cast<int>(points.size()),
                                                    gfx::FillModeAlternate);
    if (path->GetLastStatus() != gfx::Ok || path->GetPointCount() == 0) return nullptr;
    return path;
}

class ElementBuilder {
public:
    explicit ElementBuilder(DPaper& page) : page_(page) {}
    ElementBuilder(const ElementBuilder&) = delete;
    ElementBuilder& operator=(const ElementBuilder&) = delete;

    std::unique_ptr<DElement> operator()(const LineRecord& r) const {
        auto e = std::make_unique<DLine>(&page_);
        e->printable = r.printable;
        e->x = r.x, e->y = r.y, e->x2 = r.x2, e->y2 = r.y2;
        e->thickness = r.thickness, e->colour = r.colour, e->lineStyle = r.lineStyle;
        return e;
    }
    std::unique_ptr<DElement> operator()(const EllipseRecord& r) const { return Shape<DEllipse>(r); }
    std::unique_ptr<DElement> operator()(const DiamondRecord& r) const { return Shape<DDiamond>(r); }

    std::unique_ptr<DElement> operator()(const RectangleRecord& r) const {
        auto e = std::make_unique<DBox>(&page_);
        e->printable = r.printable;
        e->x = r.x, e->y = r.y, e->width = r.width, e->height = r.height, e->angle = r.angle;
        e->thickness = r.thickness, e->cornerRadius = r.cornerRadius, e->borderColour = r.borderColour;
        e->fillColour = r.fillColour, e->lineStyle = r.lineStyle;
        return e;
    }

    std::unique_ptr<DElement> operator()(const TableRecord& r) const {
        auto e = std::make_unique<DTable>(&page_);
        e->printable = r.printable;
        e->x = r.x, e->y = r.y, e->angle = r.angle, e->rows = r.rows, e->columns = r.columns;
        e->thickness = r.thickness, e->colour = r.colour, e->fillColour = r.fillColour, e->lineStyle = r.lineStyle;
        e->rowHeights = r.rowHeights;
        e->columnWidths = r.columnWidths;
        e->cells.clear();
        if (r.rows > 0 && r.columns > 0) {
            e->cells.assign(size_t(r.rows), std::vector<TableCell>(size_t(r.columns)));
            for (int32_t row = 0; row < r.rows; ++row) {
                for (int32_t column = 0; column < r.columns; ++column) {
                    const TableCellRecord& c = r.Cell(row, column);
                    e->cells[size_t(row)][size_t(column)] = {c.rowSpan, c.colSpan, c.merged};
                }
            }
        }
        return e;
    }

    std::unique_ptr<DElement> operator()(const ImageRecord& r) const {
        auto e = std::make_unique<DImage>(&page_);
        e->printable = r.printable;
        e->x = r.x, e->y = r.y, e->angle = r.angle;
        e->dataField = r.dataField;
        e->bitmap = Picture(r.picture);
        e->width = r.width, e->height = r.height;
        return e;
    }

    std::unique_ptr<DElement> operator()(const TextRecord& r) const {
        std::unique_ptr<DLabel> e;
        if (r.singleLine != 0) e = std::make_unique<DLabelSingleline>(&page_);
        else e = std::make_unique<DLabelMultiline>(&page_);
        e->printable = r.printable;
        e->templateFlag = r.templateFlag, e->invert = r.invert, e->autoSize = r.autoSize, e->areaInvert = r.areaInvert;
        e->x = r.x, e->y = r.y, e->width = r.width, e->height = r.height;
        e->dataField = r.dataField;
        if (r.contentCount > 0) e->content = e->templateText = r.content;
        e->font = r.font;
        e->fontColour = r.fontColour, e->backColour = r.backColour, e->hAlign = r.hAlign, e->vAlign = r.vAlign;
        e->angle = r.angle;
        e->Layout(false);
        return e;
    }

    // The stored width and height are not read: the symbol gives them. A barcode without
    // content is kept, without a symbol, so that it is not lost from the design.
    std::unique_ptr<DElement> operator()(const BarcodeRecord& r) const {
        auto e = std::make_unique<DBarcode>(&page_);
        e->barcodePrintable = r.printable;
        e->reserved = r.spareOption;
        e->showText = r.showText, e->textAbove = r.textAbove;
        e->autoCheckDigit = r.autoCheckDigit, e->includeCheckDigit = r.includeCheckDigit;
        e->printAsGraphic = r.printAsGraphic, e->customFont = r.customFont;
        e->x = r.x, e->y = r.y;
        e->narrowWidth = r.narrowWidth, e->barHeight = r.barHeight, e->angle = r.angle, e->textAlign = r.textAlign;
        e->ratio = r.ratio;
        e->font = r.font;
        e->symbology = r.symbology;
        e->dataField = r.dataField;
        e->content = e->templateText = r.content;
        e->Encode();
        return e;
    }

    // A two-dimensional code without text is kept too, without a symbol.
    std::unique_ptr<DElement> operator()(const Barcode2DRecord& r) const {
        auto e = std::make_unique<DBarcode2D>(&page_);
        e->printable = r.printable;
        e->templateFlag = r.templateFlag, e->printAsGraphic = r.printAsGraphic, e->autoExtent = r.autoExtent;
        e->x = r.x, e->y = r.y;
        e->xFactor = r.xFactor, e->yFactor = r.yFactor;
        e->angle = r.angle, e->level = r.level, e->version = r.version, e->mask = r.mask;
        e->dataField = r.dataField;
        e->symbology = r.symbology;
        e->templateText = r.text;
        e->SetText(e->templateText.c_str());
        e->logo = Picture(r.logo);
        return e;
    }

    // An icon whose points do not make a path, or that has none, is kept with its box.
    std::unique_ptr<DElement> operator()(const PathRecord& r) const {
        auto e = std::make_unique<DPath>(&page_);
        e->printable = r.printable;
        e->angle = r.angle, e->x = r.x, e->y = r.y;
        e->fillColour = r.fillColour, e->backColour = r.backColour;
        e->width = r.width, e->height = r.height;
        if (r.pointsValid) e->path = TakePath(r.points);
        return e;
    }

private:
    // Equal stored bytes decode to equal pixels, so a picture a label repeats is decoded
    // once and shared, as an element's copies share theirs. The keys view the records'
    // bytes, which outlive the builder.
    SharedPicture Picture(const std::vector<uint8_t>& png) const {
        if (png.empty()) return nullptr;
        const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
        auto [at, added] = pictures_.try_emplace(bytes);
        if (added) at->second = TakePicture(png);
        return at->second;
    }

    template <class T>
    std::unique_ptr<DElement> Shape(const ShapeRecord& r) const {
        auto e = std::make_unique<T>(&page_);
        e->printable = r.printable;
        e->x = r.x, e->y = r.y, e->width = r.width, e->height = r.height, e->angle = r.angle;
        e->thickness = r.thickness, e->borderColour = r.borderColour, e->fillColour = r.fillColour;
        e->lineStyle = r.lineStyle;
        return e;
    }

    DPaper& page_;
    mutable std::unordered_map<std::string_view, SharedPicture> pictures_;
};

LoadResult ResultOf(ImageCheck check) {
    switch (check) {
    case ImageCheck::Ok: return LoadResult::Loaded;
    case ImageCheck::OldVersion: return LoadResult::OldVersion;
    case ImageCheck::NewerVersion: return LoadResult::NewerVersion;
    case ImageCheck::Damaged: break;
    }
    return LoadResult::Damaged;
}

bool WithinDesignLimits(const LabelDocument& document) {
    for (const LabelRecord& record : document.records) {
        if (!labelfile::WithinDesignLimits(record)) return false;
    }
    return true;
}

} // namespace

LoadResult LoadLabelImage(std::span<const uint8_t> image, DPaper& page, ElementMap& elements, bool loadPaper) {
    LabelDocument document;
    const ImageCheck check = ReadLabelImage(image, document);
    if (check != ImageCheck::Ok) return ResultOf(check);
    if (!WithinDesignLimits(document)) return LoadResult::Damaged;

    // The page first, so elements that depend on the resolution are built for the label's.
    if (loadPaper) TakePage(document.header, page);
    const ElementBuilder build(page);
    for (const LabelRecord& record : document.records) {
        std::unique_ptr<DElement> element = std::visit(build, record);
        const int32_t id = element->id;
        elements.emplace(id, std::move(element));
    }
    return LoadResult::Loaded;
}

int LoadLabelDocument(std::span<const uint8_t> image, DPaper& page, ElementMap& elements, bool loadPaper) {
    switch (LoadLabelImage(image, page, elements, loadPaper)) {
    case LoadResult::Loaded: return 1;
    case LoadResult::Damaged: ShowLabelMessage(kLabelDamagedMessage); return 0;
    case LoadResult::OldVersion:
    case LoadResult::NewerVersion: ShowLabelMessage(kLabelVersionMessage); return 0;
    }
    return 0;
}

} // namespace korvex
