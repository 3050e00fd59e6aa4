#include "core/print/driver/ElementPainter.h"

#include <algorithm>
#include <numeric>

#include "core/drawing/Colours.h"
#include "core/drawing/Pens.h"
#include "core/print/driver/PainterParts.h"
#include "core/print/model/KBarcode.h"
#include "core/print/model/KBarcode2D.h"
#include "core/print/model/KFigure.h"
#include "core/print/model/KImage.h"
#include "core/print/model/KLabel.h"
#include "core/print/model/KLine.h"
#include "core/print/model/KPath.h"
#include "core/print/model/KTable.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/GraphicsPath.h"

namespace korvex {

gfx::Pen LinePen(int32_t colour, int thickness, int lineStyle) {
    return StylePen(OpaqueColour(colour), float(std::max(thickness, 0)), lineStyle);
}

RotationAbout::RotationAbout(gfx::Graphics& graphics, int angle, float cx, float cy) : graphics_(graphics) {
    if (angle == 0) return;
    state_ = graphics_.Save();
    graphics_.TranslateTransform(cx, cy);
    graphics_.RotateTransform(float(angle));
    graphics_.TranslateTransform(-cx, -cy);
    turned_ = true;
}

RotationAbout::~RotationAbout() {
    if (turned_) graphics_.Restore(state_);
}

namespace {

void DrawLine(const KLine& line, gfx::Graphics& graphics) {
    const gfx::Pen pen = LinePen(line.colour, line.thicknessDots, line.lineStyle);
    graphics.DrawLine(&pen, line.x1Dots, line.y1Dots, line.x2Dots, line.y2Dots);
}

// Fills the figure when it has a fill colour, then strokes its outline.
void FillAndStroke(const KFigure& figure, const gfx::GraphicsPath& path, gfx::Graphics& graphics) {
    RotationAbout turn(graphics, figure.angle, float(figure.xDots), float(figure.yDots));
    if (figure.fillColour != -1) {
        const gfx::SolidBrush fill(OpaqueColour(figure.fillColour));
        graphics.FillPath(&fill, &path);
    }
    const gfx::Pen pen = LinePen(figure.borderColour, figure.thicknessDots, figure.lineStyle);
    graphics.DrawPath(&pen, &path);
}

void DrawEllipse(const KEllipse& ellipse, gfx::Graphics& graphics) {
    gfx::GraphicsPath path;
    path.AddEllipse(gfx::Rect(ellipse.xDots, ellipse.yDots, ellipse.widthDots, ellipse.heightDots));
    FillAndStroke(ellipse, path, graphics);
}

// A rectangle whose corners are quarter arcs of radius R; the plain box when R is 0.
void DrawBox(const KBox& box, gfx::Graphics& graphics) {
    const int x = box.xDots, y = box.yDots, w = box.widthDots, h = box.heightDots;
    const int d = 2 * std::max(box.cornerRadiusDots, 0);
    gfx::GraphicsPath path;
    if (d == 0) {
        path.AddRectangle(gfx::Rect(x, y, w, h));
    } else {
        path.AddArc(x, y, d, d, 180.0f, 90.0f);
        path.AddArc(x + w - d, y, d, d, 270.0f, 90.0f);
        path.AddArc(x + w - d, y + h - d, d, d, 0.0f, 90.0f);
        path.AddArc(x, y + h - d, d, d, 90.0f, 90.0f);
        path.CloseFigure();
    }
    FillAndStroke(box, path, graphics);
}

void DrawDiamond(const KDiamond& diamond, gfx::Graphics& graphics) {
    const int x = diamond.xDots, y = diamond.yDots, w = diamond.widthDots, h = diamond.heightDots;
    const gfx::Point corners[] = {{x, y + h / 2}, {x + w / 2, y}, {x + w, y + h / 2}, {x + w / 2, y + h}};
    gfx::GraphicsPath path;
    path.AddPolygon(corners, 4);
    FillAndStroke(diamond, path, graphics);
}

// Sum of sizes[first .. first + span - 1], the span kept inside the table.
int SpanLength(const std::vector<int>& sizes, int first, int span) {
    const int last = std::clamp(first + std::max(span, 0), first, int(sizes.size()));
    return std::accumulate(sizes.begin() + first, sizes.begin() + last, 0);
}

// The top and left edges of the table, then the bottom and right edge of every cell that
// a spanning cell does not cover.
void DrawTable(const KTable& table, gfx::Graphics& graphics) {
    const std::vector<int>& heights = table.rowHeightsDots;
    const std::vector<int>& widths = table.columnWidthsDots;
    const gfx::Pen pen = LinePen(table.borderColour, table.thicknessDots, table.lineStyle);
    const int x = table.xDots, y = table.yDots;
    graphics.DrawLine(&pen, x, y, x + SpanLength(widths, 0, int(widths.size())), y);
    graphics.DrawLine(&pen, x, y, x, y + SpanLength(heights, 0, int(heights.size())));
    const int rows = std::min<int>(int(heights.size()), int(table.cells.size()));
    int top = y;
    for (int i = 0; i < rows; ++i) {
        const std::vector<KTableCell>& row = table.cells[size_t(i)];
        int left = x;
        for (int j = 0; j < std::min<int>(int(widths.size()), int(row.size())); ++j) {
            const KTableCell& cell = row[size_t(j)];
            if (cell.merged == 0) {
                const int w = SpanLength(widths, j, cell.colSpan);
                const int h = SpanLength(heights, i, cell.rowSpan);
                graphics.DrawLine(&pen, left, top + h, left + w, top + h);
                graphics.DrawLine(&pen, left + w, top, left + w, top + h);
            }
            left += widths[size_t(j)];
        }
        top += heights[size_t(i)];
    }
}

} // namespace

void DrawElement(const KElement& element, gfx::Graphics& graphics) {
    switch (element.GetKind()) {
    case kKindLine: DrawLine(static_cast<const KLine&>(element), graphics); break;
    case kKindImage: DrawPicture(static_cast<const KImage&>(element), graphics); break;
    case kKindText: DrawText(static_cast<const KLabel&>(element), graphics); break;
    case kKindEllipse: DrawEllipse(static_cast<const KEllipse&>(element), graphics); break;
    case kKindBox: DrawBox(static_cast<const KBox&>(element), graphics); break;
    case kKindTable: DrawTable(static_cast<const KTable&>(element), graphics); break;
    case kKindBarcode: DrawSymbol(static_cast<const KBarcode&>(element), graphics); break;
    case kKindBarcode2D: DrawSymbol(static_cast<const KBarcode2D&>(element), graphics); break;
    case kKindDiamond: DrawDiamond(static_cast<const KDiamond&>(element), graphics); break;
    case kKindPath: DrawIcon(static_cast<const KPath&>(element), graphics); break;
    case kKindPaper: break;
    }
}

} // namespace korvex
