#include "core/model/elements/Table.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/drawing/Colours.h"
#include "core/drawing/Pens.h"
#include "core/model/elements/DrawFrame.h"
#include "core/model/elements/TableResize.h"
#include "base/Rounding.h"
#include "base/Saturating.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"

namespace korvex {
namespace {

// A size change never takes a row or column below 0.
void AddClamped(int32_t& size, int delta) {
    const int64_t changed = static_cast<int64_t>(size) + delta;
    size = static_cast<int32_t>(std::clamp<int64_t>(changed, 0, INT_MAX));
}

bool MovesLeft(int kind) { return kind == 0 || kind == 6 || kind == 7; }
bool MovesTop(int kind) { return kind == 0 || kind == 1 || kind == 2; }
bool MovesRight(int kind) { return kind == 2 || kind == 3 || kind == 4; }
bool MovesBottom(int kind) { return kind == 4 || kind == 5 || kind == 6; }

} // namespace

DTable::DTable(DPaper* owner) : DElement(owner, kTypeTable) {}

DTable::DTable(DPaper* owner, const POINT* at, int rowCount, int columnCount, int columnWidth, int rowHeight,
               int penThickness, int gridColour, int fill, int style)
    : DElement(owner, kTypeTable),
      thickness(penThickness),
      colour(gridColour),
      fillColour(fill),
      lineStyle(style) {
    x = at->x;
    y = at->y;
    SetGrid(rowCount, columnCount, columnWidth, rowHeight);
}

DTable::DTable(const DTable& source, int32_t newId) : DTable(source) { id = newId; }

void DTable::SetGrid(int rowCount, int columnCount, int columnWidth, int rowHeight) {
    rows = rowCount;
    columns = columnCount;
    rowHeights.assign(std::max(rowCount, 0), rowHeight);
    columnWidths.assign(std::max(columnCount, 0), columnWidth);
    cells.clear();
    if (rowCount > 0 && columnCount > 0) cells.assign(rowCount, std::vector<TableCell>(columnCount));
}

bool DTable::HasRows() const { return rows > 0 && rowHeights.size() == static_cast<size_t>(rows); }

bool DTable::HasColumns() const { return columns > 0 && columnWidths.size() == static_cast<size_t>(columns); }

bool DTable::HasCells() const {
    if (!HasRows() || !HasColumns() || cells.size() != static_cast<size_t>(rows)) return false;
    return std::all_of(cells.begin(), cells.end(),
                       [&](const std::vector<TableCell>& row) { return row.size() == static_cast<size_t>(columns); });
}

void DTable::BeginResize(const RECT*) {
    CaptureTableSizes(rowHeights.data(), static_cast<int>(rowHeights.size()), columnWidths.data(),
                      static_cast<int>(columnWidths.size()));
}

int DTable::GetTotalWidth() const { return ClampedTotal(columnWidths); }

int DTable::GetTotalHeight() const { return ClampedTotal(rowHeights); }

void DTable::GetBounds(RECT* out) const { *out = BoxBounds(x, y, GetTotalWidth(), GetTotalHeight()); }

void DTable::SetBounds(const RECT* bounds) {
    x = bounds->left;
    y = bounds->top;
}

bool DTable::HitTestHandle(const POINT* point, DHitInfo* hit, float zoom, bool begin) {
    if (HitTestBoxHandles(point, hit, zoom, begin)) return true;
    return HitTestBorders(point, hit, zoom, begin);
}

// The inner borders, two screen pixels plus the pen width either side; the lowest row
// border and then the rightmost column border win.
bool DTable::HitTestBorders(const POINT* point, DHitInfo* hit, float zoom, bool begin) {
    float tolerance = 0;
    if (!paper || !HandleTolerance(2.0f, zoom, paper->dpi, &tolerance)) return false;
    tolerance += static_cast<float>(thickness);
    RECT b;
    GetBounds(&b);
    const FloatPoint p = Unrotate(point);
    if (HasRows() && rows > 1 && b.left <= p.x && p.x <= b.right) {
        int64_t border = b.bottom;
        for (int i = rows - 1; i >= 1; --i) {
            border -= rowHeights[i];
            if (std::abs(p.y - static_cast<float>(border)) <= tolerance) {
                hit->Set(kHandleRowBorder, 0, i, &b, this, begin);
                return true;
            }
        }
    }
    if (HasColumns() && columns > 1 && b.top <= p.y && p.y <= b.bottom) {
        int64_t border = b.right;
        for (int j = columns - 1; j >= 1; --j) {
            border -= columnWidths[j];
            if (std::abs(p.x - static_cast<float>(border)) <= tolerance) {
                hit->Set(kHandleColumnBorder, j, 0, &b, this, begin);
                return true;
            }
        }
    }
    return false;
}

// With Shift: the box follows the total drag and every row and column shares the new
// size in the proportions captured when the drag began.
void DTable::ScaleByHandle(int kind, int totalDx, int totalDy, RECT& r) {
    if (MovesLeft(kind)) r.left = std::min(r.left + totalDx, r.right - 1);
    if (MovesTop(kind)) r.top = std::min(r.top + totalDy, r.bottom - 1);
    if (MovesRight(kind)) r.right = std::max(r.right + totalDx, r.left + 1);
    if (MovesBottom(kind)) r.bottom = std::max(r.bottom + totalDy, r.top + 1);
    if (MovesLeft(kind) || MovesRight(kind))
        DistributeColumnWidths(r.right - r.left, columnWidths.data(), static_cast<int>(columnWidths.size()));
    if (MovesTop(kind) || MovesBottom(kind))
        DistributeRowHeights(r.bottom - r.top, rowHeights.data(), static_cast<int>(rowHeights.size()));
}

// Without Shift: each step changes only the outer row or column on the dragged side; the
// opposite side stays put.
void DTable::ChangeOuterByHandle(int kind, int stepDx, int stepDy, RECT& r) {
    if (HasColumns()) {
        if (MovesLeft(kind)) AddClamped(columnWidths.front(), -stepDx);
        if (MovesRight(kind)) AddClamped(columnWidths.back(), stepDx);
    }
    if (HasRows()) {
        if (MovesTop(kind)) AddClamped(rowHeights.front(), -stepDy);
        if (MovesBottom(kind)) AddClamped(rowHeights.back(), stepDy);
    }
    if (MovesLeft(kind)) r.left = r.right - GetTotalWidth();
    if (MovesTop(kind)) r.top = r.bottom - GetTotalHeight();
}

void DTable::MoveRowBorder(int border, int stepDy, bool grow) {
    if (!HasRows() || border < 1 || border >= rows) return;
    int32_t& above = rowHeights[border - 1];
    int32_t& below = rowHeights[border];
    if (grow) {
        AddClamped(above, stepDy);
        return;
    }
    const int64_t sum = static_cast<int64_t>(above) + below;
    if (sum <= 0) return;
    below = static_cast<int32_t>(std::min<int64_t>(sum, std::max<int64_t>(0, static_cast<int64_t>(below) - stepDy)));
    above = static_cast<int32_t>(sum - below);
}

void DTable::MoveColumnBorder(int border, int stepDx, bool grow) {
    if (!HasColumns() || border < 1 || border >= columns) return;
    int32_t& left = columnWidths[border - 1];
    int32_t& right = columnWidths[border];
    if (grow) {
        AddClamped(left, stepDx);
        return;
    }
    const int64_t sum = static_cast<int64_t>(left) + right;
    if (sum <= 0) return;
    right = static_cast<int32_t>(std::min<int64_t>(sum, std::max<int64_t>(0, static_cast<int64_t>(right) - stepDx)));
    left = static_cast<int32_t>(sum - right);
}

void DTable::DragHandle(int kind, int index, int subIndex, int stepDx, int stepDy, int totalDx, int totalDy,
                        bool constrain, const RECT* startBounds) {
    const POINT step = UnrotateOffset(stepDx, stepDy);
    const POINT total = UnrotateOffset(totalDx, totalDy);
    RECT r = *startBounds;
    if (kind >= kHandleTopLeft && kind <= kHandleLeft) {
        if (constrain)
            ScaleByHandle(kind, total.x, total.y, r);
        else
            ChangeOuterByHandle(kind, step.x, step.y, r);
    } else if (kind == kHandleRowBorder) {
        MoveRowBorder(subIndex, step.y, constrain);
    } else if (kind == kHandleColumnBorder) {
        MoveColumnBorder(index, step.x, constrain);
    } else {
        return;
    }
    r = KeepRotatedAnchor(r, *startBounds);
    SetBounds(&r);
}

namespace {

// The screen length of the sizes from first on, at most count of them and never past the
// end: a span read from a file may reach beyond the grid.
int ScaledSpan(const std::vector<int32_t>& sizes, int first, int count, float scale) {
    int total = 0;
    const int end = std::min<int64_t>(static_cast<int64_t>(first) + std::max(count, 0), static_cast<int64_t>(sizes.size()));
    for (int k = first; k < end; ++k) total += RoundToInt(static_cast<float>(sizes[k]) * scale);
    return total;
}

} // namespace

// Every visible cell draws its own bottom and right edges at its spanned size; the outer
// top and left edges are drawn once.
void DTable::DrawCells(gfx::Graphics* graphics, const gfx::Pen& pen, int left, int top, float scale) const {
    if (!HasCells()) return;
    int rowY = top;
    for (int r = 0; r < rows; ++r) {
        int cellX = left;
        for (int c = 0; c < columns; ++c) {
            const TableCell& cell = cells[r][c];
            if (!cell.merged) {
                const int cw = ScaledSpan(columnWidths, c, cell.colSpan, scale);
                const int ch = ScaledSpan(rowHeights, r, cell.rowSpan, scale);
                graphics->DrawLine(&pen, cellX, rowY + ch, cellX + cw, rowY + ch);
                graphics->DrawLine(&pen, cellX + cw, rowY, cellX + cw, rowY + ch);
            }
            cellX += RoundToInt(static_cast<float>(columnWidths[c]) * scale);
        }
        rowY += RoundToInt(static_cast<float>(rowHeights[r]) * scale);
    }
}

void DTable::Draw(gfx::Graphics* graphics, bool selected, float scale) {
    const DrawFrame frame(graphics, x, y, GetTotalWidth(), GetTotalHeight(), angle, scale);
    if (fillColour >= 0) {
        const gfx::SolidBrush fill(OpaqueColour(fillColour));
        graphics->FillRectangle(&fill, frame.X, frame.Y, frame.W, frame.H);
    }
    const gfx::Pen pen = StylePen(OpaqueColour(colour), static_cast<float>(RoundToInt(thickness * scale)), lineStyle);
    graphics->DrawLine(&pen, frame.X, frame.Y, frame.X + frame.W, frame.Y);
    graphics->DrawLine(&pen, frame.X, frame.Y, frame.X, frame.Y + frame.H);
    DrawCells(graphics, pen, frame.X, frame.Y, scale);
    frame.DrawSelection(selected);
}

} // namespace korvex
