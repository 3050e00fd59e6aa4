#pragma once
// Where the icon panes put their thumbnails: in rows as wide as the pane, as many columns as
// fit (one at the least), the columns centred; the rows scroll vertically. Coordinates are
// the content's, before scrolling.

namespace library {

struct TileRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    friend bool operator==(const TileRect&, const TileRect&) = default;
};

class ThumbnailLayout {
public:
    // A cell holds a tile tileSize square with the caption below it, captionHeight tall, and
    // a margin all round.
    ThumbnailLayout(int clientWidth, int itemCount, int tileSize, int captionHeight);

    int Columns() const { return columns_; }
    int Rows() const;
    int ContentHeight() const { return Rows() * cellHeight_; }
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }

    // The whole cell, the tile within it and the caption below the tile.
    TileRect Cell(int index) const;
    TileRect Tile(int index) const;
    TileRect Caption(int index) const;
    // The item whose cell holds the point; -1 for none.
    int ItemAt(int x, int y) const;
    // The item a key moves to from index: dx columns and dy rows away, kept on the grid;
    // -1 when there are no items.
    int Step(int index, int dx, int dy) const;
    // The scroll position, a multiple of step, that shows the item's cell from top, the
    // position now, in a view viewHeight tall: top itself when the cell shows whole, else
    // the nearest position that shows it (its upper edge when the view is shorter).
    int ScrollToShow(int index, int top, int viewHeight, int step) const;

    static constexpr int kMargin = 6;

private:
    int count_;
    int tileSize_;
    int captionHeight_;
    int cellWidth_;
    int cellHeight_;
    int columns_;
    int left_;
};

} // namespace library
