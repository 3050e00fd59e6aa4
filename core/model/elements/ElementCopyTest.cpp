// Copies share the pictures and icon outlines of their source and keep them alive: a copy
// whose source was deleted still draws them.

#include "core/model/elements/ElementCopy.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/Path.h"
#include "core/model/elements/testing/DrawnDesign.h"
#include "core/model/elements/testing/ElementCompare.h"
#include "core/model/elements/testing/SampleDesign.h"
#include "platform/graphics/GraphicsPath.h"

using namespace korvex;
using modeltest::detail::SamePixels;

namespace {

// Each element is the only holder of its picture or outline.
std::unique_ptr<DElement> NewPicture(DPaper& page) {
    auto image = std::make_unique<DImage>(&page);
    image->x = 200, image->y = 300, image->width = 1300, image->height = 700, image->angle = 90;
    image->bitmap = modeltest::GradientPicture(13, 7, gfx::PixelFormat32bppARGB);
    return image;
}

std::unique_ptr<DElement> NewIcon(DPaper& page) {
    auto outline = std::make_shared<gfx::GraphicsPath>();
    const gfx::PointF corners[] = {{0, 0}, {20, 5}, {8, 30}};
    outline->AddPolygon(corners, 3);
    outline->AddEllipse(4.0f, 6.0f, 5.0f, 5.0f);
    auto icon = std::make_unique<DPath>(&page);
    icon->x = 150, icon->y = 250, icon->width = 1500, icon->height = 1200, icon->fillColour = 0x3366CC;
    icon->path = std::move(outline);
    return icon;
}

std::unique_ptr<DElement> NewLogoCode(DPaper& page) {
    auto code = std::make_unique<DBarcode2D>(&page);
    code->x = 100, code->y = 100;
    code->SetParameters(L"logo", L"QR Code", 8, 8, 0, -1, 3, true);
    code->logo = modeltest::GradientPicture(9, 11, gfx::PixelFormat24bppRGB);
    return code;
}

struct PictureKind {
    const char* name;
    std::unique_ptr<DElement> (*make)(DPaper&);
    const void* (*held)(const DElement&); // the shared picture or outline
    void (*drop)(DElement&);
};

const PictureKind kKinds[] = {
    {"picture", NewPicture, [](const DElement& e) -> const void* { return static_cast<const DImage&>(e).bitmap.get(); },
     [](DElement& e) { static_cast<DImage&>(e).bitmap.reset(); }},
    {"icon", NewIcon, [](const DElement& e) -> const void* { return static_cast<const DPath&>(e).path.get(); },
     [](DElement& e) { static_cast<DPath&>(e).path.reset(); }},
    {"logo", NewLogoCode, [](const DElement& e) -> const void* { return static_cast<const DBarcode2D&>(e).logo.get(); },
     [](DElement& e) { static_cast<DBarcode2D&>(e).logo.reset(); }},
};

} // namespace

// Duplicating, pasting and undo all copy; deleting the source afterwards must leave the
// copies drawing exactly what the source drew.
TEST(ElementCopy, CopiesDrawTheSharedPictureAfterTheSourceIsDeleted) {
    for (const PictureKind& kind : kKinds) {
        DPaper page;
        page.dpi = 300;
        std::unique_ptr<DElement> source = kind.make(page);
        const auto expected = modeltest::DrawnElement(*source);
        std::unique_ptr<DElement> duplicate = CopyElementWithId(*source, page.NewId());
        std::unique_ptr<DElement> snapshot = CopyElementKeepingId(*source);
        ASSERT_TRUE(duplicate && snapshot) << kind.name;
        ASSERT_NE(kind.held(*source), nullptr) << kind.name;
        EXPECT_EQ(kind.held(*duplicate), kind.held(*source)) << kind.name;
        EXPECT_EQ(kind.held(*snapshot), kind.held(*source)) << kind.name;
        EXPECT_EQ(duplicate->id, page.nextId) << kind.name;
        EXPECT_EQ(snapshot->id, source->id) << kind.name;

        source.reset();
        EXPECT_TRUE(SamePixels(modeltest::DrawnElement(*duplicate).get(), expected.get())) << kind.name;
        EXPECT_TRUE(SamePixels(modeltest::DrawnElement(*snapshot).get(), expected.get())) << kind.name;

        // Dropping the picture from one copy leaves the other drawing it, and shows that the
        // drawings compared above hold the picture at all.
        kind.drop(*duplicate);
        EXPECT_FALSE(SamePixels(modeltest::DrawnElement(*duplicate).get(), expected.get())) << kind.name;
        EXPECT_TRUE(SamePixels(modeltest::DrawnElement(*snapshot).get(), expected.get())) << kind.name;
    }
}
