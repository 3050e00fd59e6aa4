// The canvas demo without a display: the sample label opens on the canvas at the fit
// zoom, and a file that is no label leaves an empty page and says why.

#include "designer/uidemo/CanvasDemo.h"

#include <gtest/gtest.h>

#include <set>

#include "base/TextConvert.h"
#include "core/model/elements/Element.h"
#include "testsupport/TempDir.h"

namespace uidemo {
namespace {

// The sample's path comes from a macro as UTF-8 and is widened for Open.
const std::wstring kSample = korvex::Utf8ToWide(ZVK_SAMPLE_LABEL);

TEST(CanvasDemo, SampleLabelOpensAtTheFitZoom) {
    CanvasDemo demo(nullptr);
    ASSERT_TRUE(demo.Open(kSample)) << demo.error();
    // The manager gets a 1200 x 800 size before the zoom is checked against fitZoom.
    demo.manager().SetSize(1200, 800);
    const korvex::UICanvas& c = demo.canvas();
    EXPECT_TRUE(c.visible);
    // Paper sizes are in hundredths of a millimetre: 10000 x 6000 for the 100 x 60 mm page.
    EXPECT_EQ(c.paper.width, 10000);
    EXPECT_EQ(c.paper.height, 6000);
    EXPECT_EQ(c.filePath, kSample);
    // A freshly opened file has no undo history and counts as saved.
    EXPECT_EQ(c.undoIndex, 0);
    EXPECT_EQ(c.savedIndex, 0);
    std::set<int> types;
    // Only the set of element types is compared, not how many elements of each type there are.
    for (const auto& [id, e] : c.elements) types.insert(e->type);
    const std::set<int> expected = {korvex::kTypeSingleLineText, korvex::kTypeMultiLineText, korvex::kTypeBarcode,
                                    korvex::kTypeBarcode2D,      korvex::kTypeBox,           korvex::kTypeEllipse,
                                    korvex::kTypeLine,           korvex::kTypeTable};
    EXPECT_EQ(types, expected);
    EXPECT_EQ(c.zoom, c.fitZoom);
    // The horizontal thumb rectangle is empty at the fit zoom.
    EXPECT_TRUE(korvex::IsRectEmpty(c.hThumbRect));
}

TEST(CanvasDemo, WrittenSampleReadsBackAndANonLabelShowsAnEmptyPage) {
    testsupport::TempDir dir;
    const std::wstring written = (dir / "sample.qzf").wstring();
    ASSERT_TRUE(WriteSampleLabel(written));
    CanvasDemo demo(nullptr);
    ASSERT_TRUE(demo.Open(written)) << demo.error();
    // The written sample holds nine elements across the eight types that the first test expects.
    EXPECT_EQ(demo.canvas().elements.size(), 9u);

    const auto junk = dir / "junk.qzf";
    testsupport::WriteFile(junk, "not a label");
    // The same demo is reused: a failed Open replaces the loaded label with an empty page that is
    // still visible.
    EXPECT_FALSE(demo.Open(junk.wstring()));
    EXPECT_EQ(demo.error(), "not a label file this program reads");
    EXPECT_TRUE(demo.canvas().elements.empty());
    EXPECT_TRUE(demo.canvas().visible);
    // A missing file gives a different reason from a file that is not a label.
    EXPECT_FALSE(demo.Open((dir / "missing.qzf").wstring()));
    EXPECT_EQ(demo.error(), "cannot read the file");
}

} // namespace
} // namespace uidemo
