#pragma once
// A table: a grid of rows and columns with merged cells. Its angle is not used.

#include <cstdint>
#include <vector>

#include "core/model/labelfile/LabelRecords.h"
#include "core/print/model/KElement.h"

namespace korvex {

// A cell as the label image stores it: spans, merged flag and the spare bytes.
using KTableCell = labelfile::TableCellRecord;

class KTable : public KElement {
public:
    KTable() : KElement(KindOf(kTypeTable).print) {}

    // {x, y, x + sum of column widths, y + sum of row heights} in dots.
    void GetDeviceBounds(RECT& out) const override;
    // The same in 0.1 mm.
    void GetBounds(RECT& out) const override;
    void Offset(int dx, int dy) override;

    int xTenths = 0;
    int yTenths = 0;
    int thicknessTenths = 0;
    std::vector<int> rowHeightsTenths;
    std::vector<int> columnWidthsTenths;
    int xDots = 0;
    int yDots = 0;
    int rows = 0;
    int columns = 0;
    int thicknessDots = 0;
    int32_t borderColour = 0;
    int32_t fillColour = -1;
    int lineStyle = 0;
    std::vector<int> rowHeightsDots;
    std::vector<int> columnWidthsDots;
    std::vector<std::vector<KTableCell>> cells; // rows x columns
};

} // namespace korvex
