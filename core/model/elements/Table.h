#pragma once
// A grid of rows and columns drawn with one pen. Every row has its own height and every
// column its own width; the table's size is their sum, so it is resized through its
// handles and inner borders, never through its bounds.

#include <vector>

#include "core/model/elements/Element.h"

namespace korvex {

// A cell with a span above 1 covers the cells to its right and below, which are marked
// merged and draw nothing.
struct TableCell {
    int32_t rowSpan = 1;
    int32_t colSpan = 1;
    uint8_t merged = 0;
    friend bool operator==(const TableCell&, const TableCell&) = default;
};

class DTable : public DElement {
public:
    FormatFields Format() override { return {&colour, &fillColour, &thickness, &lineStyle}; }
    explicit DTable(DPaper* paper);
    DTable(DPaper* paper, const POINT* at, int rows, int columns, int columnWidth, int rowHeight, int thickness,
           int colour, int fillColour, int lineStyle);
    DTable(const DTable& source) = default;
    DTable(const DTable& source, int32_t newId);

    void BeginResize(const RECT* startBounds) override;
    void GetBounds(RECT* out) const override;
    // Moves the table; its size stays.
    void SetBounds(const RECT* bounds) override;
    bool HitTestHandle(const POINT* point, DHitInfo* hit, float zoom, bool begin) override;
    void DragHandle(int kind, int index, int subIndex, int stepDx, int stepDy, int totalDx, int totalDy,
                    bool constrain, const RECT* startBounds) override;
    void Draw(gfx::Graphics* graphics, bool selected, float scale) override;

    int GetTotalWidth() const;
    int GetTotalHeight() const;

    // Replaces the grid: every row rowHeight high, every column columnWidth wide, every cell
    // unspanned. A count of 0 or less leaves its arrays empty.
    void SetGrid(int rows, int columns, int columnWidth, int rowHeight);

    int32_t rows = 0;
    int32_t columns = 0;
    int32_t thickness = 20;
    int32_t colour = 0;
    int32_t fillColour = -1;
    int32_t lineStyle = 0;
    // rows entries, columns entries, and rows lists of columns cells; whoever changes the
    // counts keeps the arrays the same size.
    std::vector<int32_t> rowHeights;
    std::vector<int32_t> columnWidths;
    std::vector<std::vector<TableCell>> cells;

private:
    bool HasRows() const;
    bool HasColumns() const;
    bool HasCells() const;
    bool HitTestBorders(const POINT* point, DHitInfo* hit, float zoom, bool begin);
    void ScaleByHandle(int kind, int totalDx, int totalDy, RECT& r);
    void ChangeOuterByHandle(int kind, int stepDx, int stepDy, RECT& r);
    void MoveRowBorder(int border, int stepDy, bool grow);
    void MoveColumnBorder(int border, int stepDx, bool grow);
    void DrawCells(gfx::Graphics* graphics, const gfx::Pen& pen, int left, int top, float scale) const;
};

} // namespace korvex
