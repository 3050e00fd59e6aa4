/*
 * Places thumbnail cells on a grid: the constructor fixes cell size, column count and centring
 * offset once, and each query maps an item index to a cell by division and remainder, or a point
 * back to an index. An empty rectangle from Cell marks an index outside 0..count-1, which Tile,
 * Caption and ScrollToShow test for.
 */
#include "designer/library/ThumbnailLayout.h"

#include <algorithm>

namespace library {

ThumbnailLayout::ThumbnailLayout(int clientWidth, int itemCount, int tileSize, int captionHeight)
    : count_(std::max(itemCount, 0)), tileSize_(std::max(tileSize, 1)), captionHeight_(std::max(captionHeight, 0)),
      cellWidth_(tileSize_ + 2 * kMargin), cellHeight_(tileSize_ + captionHeight_ + 2 * kMargin) {
    // A 230 wide pane with 72 wide cells gets 3 columns and 14 left over, so left_ is 7.
    columns_ = std::max(1, clientWidth / cellWidth_);
    // What is left over is shared out on both sides.
    left_ = std::max(0, (clientWidth - columns_ * cellWidth_) / 2);
}

int ThumbnailLayout::Rows() const { return (count_ + columns_ - 1) / columns_; }

TileRect ThumbnailLayout::Cell(int index) const {
    if (index < 0 || index >= count_) return {};
    return {left_ + index % columns_ * cellWidth_, index / columns_ * cellHeight_, cellWidth_, cellHeight_};
}

TileRect ThumbnailLayout::Tile(int index) const {
    const TileRect cell = Cell(index);
    // Real cells are at least 13 wide because tileSize_ is at least 1, so width 0 can only mean a
    // bad index.
    if (cell.width == 0) return {};
    return {cell.x + kMargin, cell.y + kMargin, tileSize_, tileSize_};
}

TileRect ThumbnailLayout::Caption(int index) const {
    const TileRect cell = Cell(index);
    if (cell.width == 0) return {};
    return {cell.x + 1, cell.y + kMargin + tileSize_, cellWidth_ - 2, captionHeight_};
}

int ThumbnailLayout::ItemAt(int x, int y) const {
    if (x < left_ || y < 0) return -1;
    const int column = (x - left_) / cellWidth_;
    if (column >= columns_) return -1;
    const int index = y / cellHeight_ * columns_ + column;
    return index < count_ ? index : -1;
}

int ThumbnailLayout::Step(int index, int dx, int dy) const {
    if (count_ == 0) return -1;
    if (index < 0 || index >= count_) return 0;
    const int row = std::clamp(index / columns_ + dy, 0, Rows() - 1);
    const int column = std::clamp(index % columns_ + dx, 0, columns_ - 1);
    // Clamping can land past the short last row: with 7 items in 3 columns, item 5 moved down
    // gives 8, which is capped to 6.
    return std::min(row * columns_ + column, count_ - 1);
}

int ThumbnailLayout::ScrollToShow(int index, int top, int viewHeight, int step) const {
    const TileRect cell = Cell(index);
    if (cell.height == 0 || step <= 0) return top;
    // Rounded down, the upper edge shows; rounded up, the lower one.
    const int showingUpperEdge = cell.y / step * step;
    if (cell.y < top) return showingUpperEdge;
    const int lower = cell.y + cell.height - viewHeight;
    if (lower <= top) return top;
    // Rounds the bottom-aligned position up, but never past the upper edge: a 90 tall cell at 270
    // in a 50 tall view with step 10 gives min(310, 270).
    return std::min((lower + step - 1) / step * step, showingUpperEdge);
}

} // namespace library
