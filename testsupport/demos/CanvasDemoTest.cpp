// The canvas demo without a display: the sample label opens on the canvas at the fit
// zoom, and a file that is no label leaves an empty page and says why.

#include "testsupport/demos/CanvasDemo.h"

#include <gtest/gtest.h>

#include <set>

#include "base/TextConvert.h"
#include "core/model/elements/Element.h"
#include "testsupport/TempDir.h"

namespace uidemo {
namespace {

const std::wstring kSample = korvex::Utf8ToWide(ZVK_SAMPLE_LABEL);

TEST(CanvasDemo, SampleLabelOpensAtTheFitZoom) {
    CanvasDemo demo(nullptr);
    ASSERT_TRUE(demo.Open(kSample)) << demo.error();
    demo.manager().SetSize(1200, 800);
    const korvex::UICanvas& c = demo.canvas();
    EXPECT_TRUE(c.visible);
    EXPECT_EQ(c.GetDesign().Paper().width, 10000);
    EXPECT_EQ(c.GetDesign().Paper().height, 6000);
    EXPECT_EQ(demo.path(), kSample);
    EXPECT_EQ(c.GetDesign().UndoIndex(), 0);
    EXPECT_EQ(c.GetDesign().SavedIndex(), 0);
    std::set<int> types;
    for (const auto& [id, e] : c.GetDesign().Elements()) types.insert(e->type);
    const std::set<int> expected = {korvex::kTypeSingleLineText, korvex::kTypeMultiLineText, korvex::kTypeBarcode,
                                    korvex::kTypeBarcode2D,      korvex::kTypeBox,           korvex::kTypeEllipse,
                                    korvex::kTypeLine,           korvex::kTypeTable};
    EXPECT_EQ(types, expected);
    EXPECT_EQ(c.Zoom(), c.FitZoom());
    EXPECT_TRUE(korvex::IsRectEmpty(c.HorizontalThumb()));
}

TEST(CanvasDemo, WrittenSampleReadsBackAndANonLabelShowsAnEmptyPage) {
    testsupport::TempDir dir;
    const std::wstring written = (dir / "sample.qzf").wstring();
    ASSERT_TRUE(WriteSampleLabel(written));
    CanvasDemo demo(nullptr);
    ASSERT_TRUE(demo.Open(written)) << demo.error();
    EXPECT_EQ(demo.canvas().GetDesign().Elements().size(), 9u);

    const auto junk = dir / "junk.qzf";
    testsupport::WriteFile(junk, "not a label");
    EXPECT_FALSE(demo.Open(junk.wstring()));
    EXPECT_EQ(demo.error(), "not a label file this program reads");
    EXPECT_TRUE(demo.canvas().GetDesign().Elements().empty());
    EXPECT_TRUE(demo.canvas().visible);
    EXPECT_FALSE(demo.Open((dir / "missing.qzf").wstring()));
    EXPECT_EQ(demo.error(), "cannot read the file");
}

// The demo's tools draw by dragging and then go back to selecting; the window is told of
// each change so its title can follow.
TEST(CanvasDemo, ToolDrawsARectangleAndGoesBackToSelecting) {
    CanvasDemo demo(nullptr);
    ASSERT_TRUE(demo.Open(kSample)) << demo.error();
    demo.manager().SetSize(1200, 800);
    int told = 0;
    demo.onChange = [&] { ++told; };
    EXPECT_FALSE(demo.SetTool(42));
    ASSERT_TRUE(demo.SetTool(korvex::kTypeBox));
    EXPECT_STREQ(demo.ToolCaption(), "矩形");
    EXPECT_EQ(told, 1);

    // From 20 pixels inside the page corner, 60 x 40 pixels.
    const korvex::UICanvas& c = demo.canvas();
    const korvex::POINT from{c.ViewRect().left + c.PageRect().left + 20, c.ViewRect().top + c.PageRect().top + 20};
    demo.manager().OnMouseDown(from);
    demo.manager().OnMouseMove({from.x + 60, from.y + 40});
    demo.manager().OnMouseUp({from.x + 60, from.y + 40});
    ASSERT_EQ(c.GetDesign().Elements().size(), 10u);
    const korvex::DElement& drawn = *c.GetDesign().Elements().rbegin()->second;
    EXPECT_EQ(drawn.type, korvex::kTypeBox);
    EXPECT_EQ(c.GetDesign().Selection().size(), 1u);
    EXPECT_EQ(c.Tool(), korvex::kTypeSelect);
    EXPECT_STREQ(demo.ToolCaption(), "选择");
    EXPECT_GE(told, 3) << "tool, snapshot and selection";
    EXPECT_EQ(CanvasTools().size(), 11u);
}

} // namespace
} // namespace uidemo
