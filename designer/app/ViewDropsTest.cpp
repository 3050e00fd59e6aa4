/*
 * Tests the drop functions against a canvas that only records calls. One test checks the top-left
 * corners that centring produces. The other checks that a null, undecodable or empty input is
 * refused without any call reaching the canvas.
 */
#include "designer/app/ViewDrops.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

// Stands in for the canvas: records each insertion.
struct Insertion {
    bool picture;
    int x, y, w, h;
    friend bool operator==(const Insertion&, const Insertion&) = default;
};

// Each override checks that it received an object, records its kind and rectangle, and returns
// true, so a drop's result here is the drop function's own decision.
class RecordingCanvas : public CanvasInsertions {
public:
    bool InsertImageAt(std::unique_ptr<gfx::Bitmap> picture, int x, int y, int w, int h) override {
        EXPECT_NE(picture, nullptr);
        inserted.push_back({true, x, y, w, h});
        return true;
    }
    bool InsertIconAt(std::unique_ptr<gfx::GraphicsPath> outline, int x, int y, int w, int h) override {
        EXPECT_NE(outline, nullptr);
        inserted.push_back({false, x, y, w, h});
        return true;
    }
    std::vector<Insertion> inserted;
};

TEST(ViewDrops, CentredOnTheDropPoint) {
    RecordingCanvas canvas;
    EXPECT_TRUE(DropUserImage(canvas, std::make_unique<gfx::Bitmap>(80, 40), 200, 150));
    EXPECT_TRUE(DropUserImage(canvas, std::make_unique<gfx::Bitmap>(31, 9), 10, 10));
    auto outline = std::make_unique<gfx::GraphicsPath>();
    outline->AddRectangle(gfx::RectF(0, 0, 60, 30));
    EXPECT_TRUE(DropGlyph(canvas, std::move(outline), 100, 100));
    // 80x40 at (200, 150) gives (160, 130); 31x9 at (10, 10) gives (10 - 15, 10 - 4) = (-5, 6);
    // the 60x30 rectangle at (100, 100) gives (70, 85).
    EXPECT_EQ(canvas.inserted, (std::vector<Insertion>{{true, 160, 130, 80, 40}, {true, -5, 6, 31, 9},
                                                       {false, 70, 85, 60, 30}}));
}

TEST(ViewDrops, NothingToInsertInsertsNothing) {
    RecordingCanvas canvas;
    EXPECT_FALSE(DropUserImage(canvas, nullptr, 1, 1));
    const char junk[] = "not a picture";
    // Whether FromMemory yields null or a bitmap whose status is not Ok, DropUserImage refuses it.
    EXPECT_FALSE(DropUserImage(canvas, gfx::Bitmap::FromMemory(junk, sizeof junk), 1, 1));
    EXPECT_FALSE(DropGlyph(canvas, nullptr, 1, 1));
    // A path with no points is refused even though it is not null.
    EXPECT_FALSE(DropGlyph(canvas, std::make_unique<gfx::GraphicsPath>(), 1, 1));
    EXPECT_TRUE(canvas.inserted.empty());
}

} // namespace
} // namespace app
