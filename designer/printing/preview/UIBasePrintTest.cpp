// The sheet list without a display: layout and scrolling over a table of views, and pages
// drawn off-screen whose bound barcodes an independent decoder reads back cell by cell.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/Rounding.h"
#include "core/model/elements/Barcode.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/print/binding/FillTemplate.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/ui/UIManager.h"
#include "core/ui/testing/UITestSupport.h"
#include "designer/printing/preview/PrintSheets.h"
#include "designer/printing/preview/UIBasePrint.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphics.h"

using namespace korvex;

namespace {

::testing::Environment* const kNoDisplay = ::testing::AddGlobalTestEnvironment(new uitest::NoDisplay);

// A page of rows × columns labels of w × h (0.01 mm), each with a Code 128 barcode bound to
// "code" whose stored text is "A0".
std::vector<char> LabelImage(int rows, int columns, int w, int h) {
    // The sheet size follows from these numbers: columns × w plus (columns − 1) × 200 spacing plus
    // 200 of margins. For example, 1 × 1 labels of 4800 × 2800 give 5000 × 3000, and 2 × 3 labels
    // of 4000 × 2000 give 12600 × 4400, the sizes the cases below scale by.
    DPaper paper;
    paper.width = w;
    paper.height = h;
    paper.rows = rows;
    paper.columns = columns;
    paper.rowSpacing = paper.columnSpacing = 200;
    paper.marginLeft = paper.marginTop = paper.marginRight = paper.marginBottom = 100;
    paper.backgroundColour = 0xFFFFFF;
    ElementMap elements;
    // A label of zero width or height gets no barcode, so its document is saved with no elements
    // at all.
    if (w > 0 && h > 0) {
        auto barcode = std::make_unique<DBarcode>(&paper);
        barcode->x = 200;
        barcode->y = 200;
        // EXPECT rather than ASSERT, so a failed set-up is recorded while the helper still returns
        // an image.
        EXPECT_TRUE(barcode->SetParameters(L"A0", L"Code 128", 2, 1000, 1, 2.0f, false, false, false, false, false,
                                           nullptr));
        // The stored text is what the preview shows for a missing value when useDefault is on.
        barcode->templateText = L"A0";
        barcode->SetDataField(L"code");
        // The id is read before the move, since the unique_ptr is empty afterwards.
        const int32_t id = barcode->id;
        elements[id] = std::move(barcode);
    }
    std::vector<uint8_t> bytes;
    // A return of 1 is the success value here; the bytes are then copied into chars, the type Load
    // takes.
    EXPECT_EQ(SaveLabelDocument(paper, elements, bytes), 1);
    return {bytes.begin(), bytes.end()};
}

struct Rig {
    // The list gets the manager's address in its constructor. This relies on manager being
    // declared before list, so it is constructed first and destroyed last.
    Rig(int w, int h) : list(&manager) {
        manager.root = &list;
        manager.SetSize(w, h);
    }
    // ASSERT inside a helper leaves only the helper on failure. The calling case goes on, with its
    // own checks reporting the consequences.
    void Load(const std::vector<char>& image) { ASSERT_EQ(list.Load(image.data(), static_cast<int>(image.size())), 0); }
    void Data(const std::string& json) {
        // The records are split into sheets of rows × columns. Layout must follow the new rows so
        // that page count, pitch and scrolling match them.
        SheetSplit split = SplitPrintData(json, list.paper.rows, list.paper.columns);
        ASSERT_TRUE(split.ok);
        list.rows = std::move(split.sheets);
        list.Layout();
    }
    UIManager manager;
    UIBasePrint list;
};

std::string Decode(const gfx::Bitmap& bitmap, int left, int top, int w, int h) {
    // The width is widened to size_t before the multiplication so that the product cannot overflow
    // int.
    std::vector<uint8_t> grey(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            gfx::Color c;
            bitmap.GetPixel(left + x, top + y, &c);
            grey[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>((c.GetR() + c.GetG() + c.GetB()) / 3);
        }
    }
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code128);
    const auto result = ZXing::ReadBarcode({grey.data(), w, h, ZXing::ImageFormat::Lum}, hints);
    return result.isValid() ? result.text() : "<none>";
}

uint32_t Rgb(const gfx::Bitmap& bitmap, int x, int y) {
    gfx::Color c;
    bitmap.GetPixel(x, y, &c);
    // The low 24 bits are kept, the colour compared with 0xC0C0C0 below.
    return c.GetValue() & 0xFFFFFF;
}

// Whether some pixel of the area is clearly of one hue: red (0), green (1) or blue (2)
// well above the other two channels (outlines are smoothed into the white face).
bool HasHue(const gfx::Bitmap& bitmap, RECT area, int channel) {
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            gfx::Color c;
            bitmap.GetPixel(x, y, &c);
            const int v[3] = {c.GetR(), c.GetG(), c.GetB()};
            // The other two channels are (channel + 1) % 3 and (channel + 2) % 3. For example, for
            // red, (200, 120, 120) counts while (200, 150, 150) does not.
            if (v[channel] > 90 && v[channel] - v[(channel + 1) % 3] > 60 && v[channel] - v[(channel + 2) % 3] > 60)
                return true;
        }
    }
    return false;
}

} // namespace

// A 300 × 200 view over pages 174 px high. One copy fits without scrolling, and three copies (522
// px) need a thumb.
TEST(UIBasePrint, LayoutScrollsOnlyWhenTheListIsTallerThanTheView) {
    Rig rig(300, 200);
    rig.Load(LabelImage(1, 1, 4800, 2800)); // sheet 5000 × 3000
    rig.Data(R"([{"code":"1"}])");
    UIBasePrint& l = rig.list;
    EXPECT_EQ(l.contentWidth, 283);
    EXPECT_EQ(l.pagePitch, 162 + 12); // (283 - 13) × 3000 / 5000, then the frame
    EXPECT_TRUE(IsRectEmpty(l.thumb));
    // With nothing to scroll, the wheel is reported as not handled.
    EXPECT_FALSE(l.OnMouseWheel(0, -120, nullptr));

    l.copies = 3; // 522 px of pages in a 200-px view
    l.Layout();
    // The thumb is 200 × 166 / 522 = 63 px on a 166-px track, starting at 17.
    EXPECT_EQ(l.thumb.top, 17);
    EXPECT_EQ(l.thumb.bottom - l.thumb.top, 200 * 166 / 522);
    EXPECT_EQ(l.GetFirstVisiblePage(), 0);
    EXPECT_EQ(l.GetLastVisiblePage(), 1);
    // 0xFF88 is −120 as a 16-bit word, so the delta has to be read as signed for this to scroll
    // down.
    EXPECT_TRUE(l.OnMouseWheel(0, static_cast<int>(0xFF88), nullptr)); // towards the user
    EXPECT_EQ(l.thumb.top, 27);
    // The thumb moved 10 px of its 166 − 63 = 103 px of travel. The list therefore moves 10 × (522
    // − 200) / 103 = 31 px up.
    EXPECT_EQ(l.listRect.top, -(10 * (522 - 200) / (166 - 63)));
    // One hundred turns are more than the travel, so both thumb and list come to rest at their
    // ends.
    for (int i = 0; i < 100; ++i) l.OnMouseWheel(0, 0xFF88, nullptr);
    EXPECT_EQ(l.thumb.bottom, l.track.bottom);
    EXPECT_EQ(l.listRect.bottom, 200);
    EXPECT_EQ(l.GetLastVisiblePage(), 2);
    // A positive delta moves the thumb 10 px back from the end.
    EXPECT_TRUE(l.OnMouseWheel(0, 120, nullptr)); // away from the user
    EXPECT_EQ(l.thumb.bottom, l.track.bottom - 10);

    // Back to one copy, Layout drops the thumb and resets the offset left by the wheel.
    l.copies = 1;
    l.Layout();
    EXPECT_TRUE(IsRectEmpty(l.thumb));
    EXPECT_EQ(l.listRect.top, 0);
    EXPECT_FALSE(l.OnMouseWheel(0, 0xFF88, nullptr));
}

TEST(UIBasePrint, SmallViewsAndEmptyLabelsNeitherDivideByZeroNorScroll) {
    const struct {
        const char* what;
        int viewHeight;
        int labelWidth, labelHeight;
    } cases[] = {
        {"view lower than two arrows and a thumb", 40, 4800, 2800},
        {"view lower than the arrows", 20, 4800, 2800},
        {"label of no width", 300, 0, 2800},
        {"label of no height", 300, 4800, 0},
    };
    // Each case drags, turns the wheel and paints a whole view. It passes if nothing divides by
    // zero and a view with no room does not move.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig(300, c.viewHeight);
        rig.Load(LabelImage(1, 1, c.labelWidth, c.labelHeight));
        rig.Data(R"([{"code":"1"},{"code":"2"},{"code":"3"},{"code":"4"}])");
        UIBasePrint& l = rig.list;
        const RECT before = l.listRect;
        // A thumb drag and wheel turns: the list stays where it is when there is no room.
        POINT press{l.thumb.left + 1, l.thumb.top + 1};
        POINT move{press.x, press.y + 50};
        l.OnMouseDown(&press);
        l.OnMouseMove(&move);
        l.OnMouseUp(&move);
        l.OnMouseWheel(0, 0xFF88, nullptr);
        // The position is checked only where the track leaves at most 16 px. Elsewhere the input
        // only has to be handled without a fault.
        if (l.track.bottom - l.track.top <= 16) {
            EXPECT_EQ(l.listRect.top, before.top);
        }
        // The bitmap is at least 1 px high; the painted client rect keeps the case's own height.
        gfx::Bitmap window(300, std::max(c.viewHeight, 1));
        gfx::Graphics g(&window);
        const RECT client{0, 0, 300, c.viewHeight};
        rig.manager.Paint(g, client, client);
    }
}

TEST(UIBasePrint, ThumbnailCellsShowTheirOwnRecords) {
    Rig rig(1417, 600);
    rig.Load(LabelImage(2, 3, 4000, 2000));
    // Record 2 holds text Code 128 cannot encode: its cell shows no barcode, not record 1's.
    rig.Data(R"([{"code":"R1"},{"code":"中文"},{"code":"R3"},{"code":"R4"},{"code":"R5"},{"code":"R6"},)"
             R"({"code":"R7"}])");
    UIBasePrint& l = rig.list;
    l.copies = 2;
    l.Layout();
    // Seven records at six per sheet make 2 sheets, and two copies each make 4 pages.
    ASSERT_EQ(l.PageCount(), 4);
    const int aw = l.contentWidth - l.frameWidth;
    // The scale in px per 0.01 mm fits the 12600 × 4400 sheet inside the frame, taking the smaller
    // ratio so the shape is kept.
    const double s = std::min(double(aw) / 12600.0, double(l.pagePitch - l.frameHeight) / 4400.0);
    const int lw = static_cast<int>(4000 * s), lh = static_cast<int>(2000 * s);
    // Each cell starts 100 in from the sheet's edge, and cells repeat every 4000 + 200 across and
    // every 2000 + 200 down. The sheet lies 7 px in and 3 px down inside its frame.
    auto cellLeft = [&](int column) { return 7 + static_cast<int>(RoundHalfAway((4200.0 * column + 100) * s)); };
    auto cellTop = [&](int row) { return 3 + static_cast<int>(RoundHalfAway((2200.0 * row + 100) * s)); };
    // Each page is drawn alone into a bitmap of one pitch, at the origin, so the cell positions
    // above hold for any page.
    auto drawPage = [&](int page) {
        auto bitmap = std::make_unique<gfx::Bitmap>(l.contentWidth, l.pagePitch);
        gfx::Graphics g(bitmap.get());
        l.DrawSheetPage(&g, {0, 0, l.contentWidth, l.pagePitch}, page);
        return bitmap;
    };

    const auto page0 = drawPage(0);
    // Cell n lies in column n % 3 and row n / 3.
    const std::string expected[6] = {"R1", "<none>", "R3", "R4", "R5", "R6"};
    for (int cell = 0; cell < 6; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(Decode(*page0, cellLeft(cell % 3), cellTop(cell / 3), lw, lh), expected[cell]);
    }
    // The grey of the sheet between the cells.
    EXPECT_EQ(Rgb(*page0, 7 + static_cast<int>(4200 * s), cellTop(0) + lh / 2), 0xC0C0C0u);

    // Page 4 of 4 is sheet 2's second copy: one record, the other cells empty or, with the
    // stored texts shown for missing values, the stored barcode.
    for (bool useDefault : {false, true}) {
        SCOPED_TRACE(useDefault);
        l.useDefault = useDefault;
        const auto last = drawPage(3);
        EXPECT_EQ(Decode(*last, cellLeft(0), cellTop(0), lw, lh), "R7");
        // Row 1, column 2 is the sixth cell, and sheet 2 has only one record, so this cell has no
        // value.
        EXPECT_EQ(Decode(*last, cellLeft(2), cellTop(1), lw, lh), useDefault ? "A0" : "<none>");
    }

    // Statuses: red outline for a failure, green for a printed page, none otherwise.
    const RECT statusArea{7 + 15, 3 + 15, 7 + 120, 3 + 40};
    l.SetPageStatus(1, kPageFailed, L"端口错误");
    l.SetPageStatus(2, kPagePrinted, nullptr);
    // Page 99 lies past the 4 pages.
    l.SetPageStatus(99, kPagePrinted, nullptr); // out of range: ignored
    const auto failed = drawPage(1);
    const auto printed = drawPage(2);
    const auto plain = drawPage(0);
    EXPECT_TRUE(HasHue(*failed, statusArea, 0));
    EXPECT_FALSE(HasHue(*failed, statusArea, 1));
    EXPECT_TRUE(HasHue(*printed, statusArea, 1));
    EXPECT_FALSE(HasHue(*printed, statusArea, 0));
    EXPECT_FALSE(HasHue(*plain, statusArea, 0));
    EXPECT_FALSE(HasHue(*plain, statusArea, 1));
}

// A text bound to a value longer than the longest text a label takes, and a template filled
// beyond it, show their start, as far as that length (the print refuses both). Both draw.
TEST(UIBasePrint, ThumbnailsOfLongTextsShowTheirStart) {
    DPaper paper;
    paper.width = 6000;
    paper.height = 3000;
    paper.backgroundColour = 0xFFFFFF;
    ElementMap elements;
    auto plain = std::make_unique<DLabelSingleline>(&paper);
    plain->x = plain->y = 100;
    plain->width = 5800;
    plain->height = 800;
    plain->SetDataField(L"long");
    auto filled = std::make_unique<DLabelMultiline>(&paper);
    filled->x = 100;
    filled->y = 1000;
    filled->width = 5800;
    filled->height = 1900;
    filled->templateFlag = 1;
    // The template is 20000 placeholders, and content starts as the template text itself.
    for (int i = 0; i < 20000; ++i) filled->templateText += L"{0} ";
    filled->content = filled->templateText;
    filled->SetDataField(L"many");
    const int32_t plainId = plain->id, filledId = filled->id;
    elements[plainId] = std::move(plain);
    elements[filledId] = std::move(filled);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(SaveLabelDocument(paper, elements, bytes), 1);

    Rig rig(600, 400);
    rig.Load({bytes.begin(), bytes.end()});
    UIBasePrint& l = rig.list;
    auto darkPixels = [&] {
        gfx::Bitmap bitmap(l.contentWidth, l.pagePitch);
        gfx::Graphics g(&bitmap);
        l.DrawSheetPage(&g, {0, 0, l.contentWidth, l.pagePitch}, 0);
        int dark = 0;
        for (int y = 0; y < l.pagePitch; ++y) {
            for (int x = 0; x < l.contentWidth; ++x) dark += (Rgb(bitmap, x, y) & 0xFF) < 100;
        }
        return dark;
    };
    rig.Data(R"([{"long": "", "many": ""}])");
    // The pixels dark with empty values are the baseline that the long values must exceed.
    const int withoutText = darkPixels();
    const std::string value(100000, 'W');
    // With the 41-character value each placeholder is filled, so the first 47 characters are the
    // value, its space and "forty" from the next copy.
    rig.Data(R"([{"long": ")" + value + R"(", "many": "forty characters, forty characters, forty"}])");
    ASSERT_EQ(l.PageCount(), 1);
    // At least 100 more dark pixels show that both texts drew.
    EXPECT_GT(darkPixels(), withoutText + 100);
    // l.elements holds the elements as the last drawn page filled them. dynamic_cast on a
    // reference throws if one is not a DLabel.
    const auto& shownPlain = dynamic_cast<const DLabel&>(*l.elements.at(plainId));
    const auto& shownFilled = dynamic_cast<const DLabel&>(*l.elements.at(filledId));
    EXPECT_EQ(shownPlain.content, std::wstring(kMaxFilledLength, L'W'));
    ASSERT_EQ(shownFilled.content.size(), kMaxFilledLength);
    EXPECT_EQ(shownFilled.content.substr(0, 47), L"forty characters, forty characters, forty forty");
}

TEST(UIBasePrint, FieldNamesInIdOrderAndAFailedLoad) {
    Rig rig(300, 200);
    rig.Load(LabelImage(1, 1, 4800, 2800));
    std::vector<std::wstring> names;
    rig.list.CollectFieldNames(names);
    EXPECT_EQ(names, std::vector<std::wstring>{L"code"});
    // 64 bytes that are not a label document; the load must fail with −1 and leave nothing loaded.
    const std::vector<char> garbage(64, 'x');
    EXPECT_EQ(rig.list.Load(garbage.data(), static_cast<int>(garbage.size())), -1);
    EXPECT_FALSE(rig.list.loaded);
    EXPECT_TRUE(rig.list.elements.empty());
}

// A page whose status changed is repainted where it is in view; a page out of view costs
// no repaint, and a long range is clipped to the view.
TEST(UIBasePrint, StatusChangesRepaintOnlyThePagesInView) {
    // The fake window records each rectangle it is asked to repaint and counts full invalidations
    // separately.
    uitest::FakeHostWindow window;
    UIManager manager(&window);
    UIBasePrint list(&manager);
    manager.root = &list;
    manager.SetSize(800, 600);
    const std::vector<char> image = LabelImage(1, 1, 4000, 2000);
    ASSERT_EQ(list.Load(image.data(), static_cast<int>(image.size())), 0);
    std::string data = "[";
    // One record per 1 × 1 sheet gives 1000 pages, far more than an 800 × 600 view shows.
    for (int i = 0; i < 1000; ++i) data += std::string(i ? "," : "") + "{\"code\":\"A" + std::to_string(i) + "\"}";
    list.rows = SplitPrintData(data + "]", 1, 1).sheets;
    list.Layout();
    const int first = list.GetFirstVisiblePage();
    const int last = list.GetLastVisiblePage();
    ASSERT_EQ(first, 0);
    ASSERT_GT(last, 0);
    ASSERT_LT(last, 10);

    window.invalidated.clear();
    window.invalidateAllCount = 0;
    // Pages past the last one in view produce no repaint at all.
    list.InvalidatePages(last + 1, 999);
    EXPECT_TRUE(window.invalidated.empty());
    list.InvalidatePages(1, 1);
    ASSERT_EQ(window.invalidated.size(), 1u);
    // Page 1 spans one pitch from pagePitch, cut at the view's 600 px.
    EXPECT_EQ(window.invalidated[0].top, list.pagePitch);
    EXPECT_EQ(window.invalidated[0].bottom, std::min(2 * list.pagePitch, 600));
    EXPECT_EQ(window.invalidated[0].right - window.invalidated[0].left, list.contentWidth);
    // The whole range becomes one rectangle clipped to the view, not a full-window invalidation.
    list.InvalidatePages(0, 999);
    ASSERT_EQ(window.invalidated.size(), 2u);
    EXPECT_EQ(window.invalidated[1].top, 0);
    EXPECT_EQ(window.invalidated[1].bottom, 600);
    EXPECT_EQ(window.invalidateAllCount, 0);
}
