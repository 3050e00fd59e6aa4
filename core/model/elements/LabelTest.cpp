#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "base/TextConvert.h"
#include "base/ThreadOwner.h"

using namespace korvex;

namespace {

// A face the tests' font configuration provides.
LOGFONTW TestFont(int32_t height) {
    LOGFONTW font = DLabel::DefaultFont();
    font.lfHeight = height;
    SetFaceName(font, L"Arial");
    return font;
}

template <typename Label>
std::unique_ptr<Label> MakeLabel(DPaper* paper, const wchar_t* text, int32_t fontHeight = 500) {
    auto label = std::make_unique<Label>(paper);
    label->font = TestFont(fontHeight);
    label->content = text;
    return label;
}

} // namespace

TEST(Label, NewTextElements) {
    DPaper paper;
    DLabelSingleline single(&paper);
    DLabelMultiline multi(&paper);
    EXPECT_EQ(single.type, kTypeSingleLineText);
    EXPECT_EQ(multi.type, kTypeMultiLineText);
    EXPECT_STREQ(single.GetTypeName(), L"文本");
    EXPECT_STREQ(multi.GetTypeName(), L"文本");
    EXPECT_TRUE(single.IsSingleLine());
    EXPECT_FALSE(multi.IsSingleLine());
    EXPECT_EQ(single.id, 1);
    EXPECT_EQ(multi.id, 2);
    RECT r;
    single.GetBounds(&r);
    EXPECT_EQ(r, (RECT{0, 0, 0, 0}));
    EXPECT_EQ(single.font.lfHeight, 318);
    EXPECT_EQ(single.font.lfWeight, 400);
    EXPECT_EQ(GetFaceName(single.font), L"宋体");
    EXPECT_EQ(single.backColour, -1);
    EXPECT_EQ(single.fontColour, 0);
    EXPECT_EQ(single.hAlign, 0);
    EXPECT_EQ(single.printable, 1);
}

TEST(Label, EmptySingleLineMeasuresOneLetter) {
    DPaper paper;
    auto label = MakeLabel<DLabelSingleline>(&paper, L"");
    label->Layout(true);
    EXPECT_GT(label->width, 0);
    EXPECT_LT(label->width, 500); // one narrow letter at a 500 line height
    EXPECT_EQ(label->height, 500);
    EXPECT_EQ(label->measuredHeight, 500);
    EXPECT_EQ(label->measuredWidth, label->width);
}

TEST(LabelDeathTest, MeasuringFromASecondThreadStops) {
    if (!kThreadOwnerChecked) GTEST_SKIP() << "thread checks are compiled out";
    DPaper paper;
    auto owned = MakeLabel<DLabelSingleline>(&paper, L"interface");
    owned->Layout(true); // this thread measures first and owns the surface
    auto other = MakeLabel<DLabelMultiline>(&paper, L"worker");
    EXPECT_DEATH(std::thread([&other] { other->Layout(true); }).join(),
                 "The text measuring surface is used from a thread other than the one that owns it");
    other->Layout(true);
    EXPECT_GT(other->measuredWidth, 0);
}

TEST(Label, AutoSizeFollowsTheText) {
    DPaper paper;
    auto label = MakeLabel<DLabelSingleline>(&paper, L"");
    label->autoSize = 1;
    EXPECT_TRUE(label->SetContent(L"Label"));
    const int32_t shortWidth = label->width;
    EXPECT_GT(shortWidth, 0);
    EXPECT_EQ(label->height, 500);
    EXPECT_TRUE(label->SetContent(L"Label Label Label"));
    EXPECT_GT(label->width, 2 * shortWidth);
    EXPECT_EQ(label->textOffsetX, 0);
    EXPECT_EQ(label->textOffsetY, 0);

    // The same text lays nothing out again; null changes nothing.
    label->width = 7;
    EXPECT_FALSE(label->SetContent(L"Label Label Label"));
    EXPECT_FALSE(label->SetContent(nullptr));
    EXPECT_EQ(label->width, 7);
    EXPECT_EQ(label->content, L"Label Label Label");
}

// The font height is the line spacing: n wrapped lines measure n line heights.
TEST(Label, MultiLineWrapsAtTheFontsLineSpacing) {
    DPaper paper;
    auto label = MakeLabel<DLabelMultiline>(&paper, L"one two three four", 400);
    label->width = 100000;
    label->height = 10000;
    label->Layout(true);
    const int32_t oneLine = label->measuredHeight;
    EXPECT_NEAR(oneLine, 400, 1);
    const int32_t fullWidth = label->measuredWidth;

    label->width = fullWidth * 6 / 10; // room for about half of it
    label->height = 10000;             // the measure stays within the box
    label->Layout(true);
    EXPECT_NEAR(label->measuredHeight, 800, 1);
    EXPECT_EQ(label->height, label->measuredHeight);
    EXPECT_LE(label->measuredWidth, fullWidth * 6 / 10);

    label->SetContent(L"one\ntwo\nthree");
    label->autoSize = 1;
    label->Layout(true);
    EXPECT_NEAR(label->measuredHeight, 1200, 1);
    EXPECT_EQ(label->height, label->measuredHeight);
    EXPECT_EQ(label->width, label->measuredWidth);
}

// Wrapping inside the box: Chinese text breaks between ideographs, Latin text at spaces;
// every line adds one line height (the stored font height) to the measure.
TEST(Label, MultiLineWrapsBetweenIdeographsAndAtSpaces) {
    struct Case {
        const wchar_t* face;
        const wchar_t* text;
        float boxFraction; // of the unwrapped measured width
        int lines;
    } cases[] = {
        {L"\u5B8B\u4F53", L"\u4E2D\u6587\u6807\u7B7E\u6253\u5370\u6D4B\u8BD5", 1.0f, 1},
        {L"\u5B8B\u4F53", L"\u4E2D\u6587\u6807\u7B7E\u6253\u5370\u6D4B\u8BD5", 0.55f, 2},
        {L"\u5B8B\u4F53", L"\u4E2D\u6587\u6807\u7B7E\u6253\u5370\u6D4B\u8BD5", 0.3f, 4},
        {L"Arial", L"\u4E2D\u6587\u6807\u7B7E\u6253\u5370\u6D4B\u8BD5", 0.55f, 2},
        {L"Arial", L"aaaa bbbb cccc dddd", 0.55f, 2},
        {L"Arial", L"aaaa bbbb\ncccc dddd", 1.0f, 2},
    };
    for (const Case& c : cases) {
        DPaper paper;
        auto label = MakeLabel<DLabelMultiline>(&paper, c.text, 400);
        SetFaceName(label->font, c.face);
        label->width = 1000000;
        label->height = 100000;
        label->Layout(false);
        const int32_t unwrapped = label->measuredWidth;
        label->width = static_cast<int32_t>(unwrapped * c.boxFraction) + 1;
        label->Layout(true);
        const std::string what = WideToUtf8(c.text) + " at " + std::to_string(c.boxFraction);
        EXPECT_NEAR(label->measuredHeight, 400 * c.lines, 1) << what;
        EXPECT_EQ(label->height, label->measuredHeight) << what;
        EXPECT_LE(label->measuredWidth, label->width) << what;
    }
}

TEST(Label, WithoutResizeTheMeasureStaysInTheBox) {
    DPaper paper;
    auto label = MakeLabel<DLabelMultiline>(&paper, L"one two three four five six", 400);
    label->width = 600;
    label->height = 500;
    label->Layout(false);
    EXPECT_EQ(label->width, 600);
    EXPECT_EQ(label->height, 500);
    EXPECT_LE(label->measuredWidth, 600);
    EXPECT_LE(label->measuredHeight, 500); // several lines, cut to the box
    EXPECT_GE(label->measuredHeight, 400);

    auto single = MakeLabel<DLabelSingleline>(&paper, L"a rather long single line of text", 400);
    single->width = 300;
    single->height = 400;
    single->Layout(false);
    EXPECT_EQ(single->measuredWidth, 300);
    EXPECT_EQ(single->measuredHeight, 400);
    EXPECT_EQ(single->width, 300);
}

TEST(Label, AlignmentPlacesTheText) {
    DPaper paper;
    auto probe = MakeLabel<DLabelSingleline>(&paper, L"Centre");
    probe->Layout(true);
    const int32_t textWidth = probe->measuredWidth;

    struct Case {
        int32_t hAlign;
        int32_t expectedX; // -1: at the far side
    } cases[] = {{0, 0}, {1, (5000 - textWidth) / 2}, {2, 5000 - textWidth}, {5, 0}, {-1, 0}};
    for (const Case& c : cases) {
        auto label = MakeLabel<DLabelSingleline>(&paper, L"Centre");
        label->width = 5000;
        label->height = 500;
        label->hAlign = c.hAlign;
        label->Layout(false);
        EXPECT_NEAR(label->textOffsetX, c.expectedX, 2) << c.hAlign;
        EXPECT_EQ(label->textOffsetY, 0);
    }

    struct VCase {
        int32_t vAlign;
        int32_t expectedY;
    } vcases[] = {{0, 0}, {1, (3000 - 500) / 2}, {2, 3000 - 500}, {7, 0}};
    for (const VCase& c : vcases) {
        auto label = MakeLabel<DLabelMultiline>(&paper, L"Middle");
        label->width = 5000;
        label->height = 3000;
        label->vAlign = c.vAlign;
        label->Layout(false);
        EXPECT_NEAR(label->textOffsetY, c.expectedY, 2) << c.vAlign;
    }
}

TEST(Label, SingleLineHeightIsTheFontSize) {
    DPaper paper;
    auto label = MakeLabel<DLabelSingleline>(&paper, L"Size");
    label->Layout(true);
    EXPECT_TRUE(label->SetHeight(150));
    EXPECT_EQ(label->height, 200);
    EXPECT_EQ(label->font.lfHeight, 200);
    EXPECT_FALSE(label->SetHeight(200));
    EXPECT_FALSE(label->SetHeight(20));

    // Dragging an auto-sized text taller sets its font height and takes the measured width.
    label->autoSize = 1;
    const RECT taller{100, 200, 99999, 800};
    label->SetBounds(&taller);
    EXPECT_EQ(label->x, 100);
    EXPECT_EQ(label->y, 200);
    EXPECT_EQ(label->height, 600);
    EXPECT_EQ(label->font.lfHeight, 600);
    EXPECT_EQ(label->width, label->measuredWidth);
    EXPECT_LT(label->width, 99999 - 100);
}

TEST(Label, SingleLineBoundsWithoutAutoSize) {
    DPaper paper;
    auto label = MakeLabel<DLabelSingleline>(&paper, L"Right");
    label->width = 3000;
    label->height = 500;
    label->hAlign = 0;
    label->Layout(false);
    const RECT wider{0, 0, 6000, 500};
    label->SetBounds(&wider);
    EXPECT_EQ(label->width, 6000);
    EXPECT_EQ(label->textOffsetX, 0);

    label->hAlign = 2;
    label->Layout(false);
    const int32_t before = label->textOffsetX;
    const RECT narrower{0, 0, 4000, 500};
    label->SetBounds(&narrower); // right-aligned: the text moves with the edge
    EXPECT_NEAR(label->textOffsetX, before - 2000, 1);

    const RECT taller{0, 0, 4000, 900};
    label->SetBounds(&taller);
    EXPECT_EQ(label->font.lfHeight, 900);
    EXPECT_EQ(label->measuredHeight, 900);
}

TEST(Label, MultiLineBoundsAndHeight) {
    DPaper paper;
    auto label = MakeLabel<DLabelMultiline>(&paper, L"some words to wrap around", 400);
    label->autoSize = 1;
    label->Layout(true);
    const RECT before{label->x, label->y, label->x + label->width, label->y + label->height};
    const RECT elsewhere{500, 600, 900, 700};
    label->SetBounds(&elsewhere);
    RECT r;
    label->GetBounds(&r);
    EXPECT_EQ(r, before);
    const int32_t height = label->height;
    EXPECT_TRUE(label->SetHeight(5000));
    EXPECT_EQ(label->height, height);

    label->autoSize = 0;
    EXPECT_TRUE(label->SetHeight(5000));
    EXPECT_EQ(label->height, 5000);
    EXPECT_FALSE(label->SetHeight(5000));
    EXPECT_TRUE(label->SetHeight(10));
    EXPECT_EQ(label->height, 200);

    const RECT box{100, 100, 1100, 3100};
    label->SetBounds(&box);
    EXPECT_EQ(label->x, 100);
    EXPECT_EQ(label->width, 1000);
    EXPECT_EQ(label->height, 3000);
    EXPECT_EQ(label->font.lfHeight, 400); // a multi-line text keeps its font
}

TEST(Label, FontSetters) {
    DPaper paper;
    auto label = MakeLabel<DLabelSingleline>(&paper, L"Font");
    LOGFONTW same = label->font;
    EXPECT_FALSE(label->SetLogFont(&same));
    EXPECT_FALSE(label->SetLogFont(nullptr));
    same.lfQuality = 3; // any byte counts
    EXPECT_TRUE(label->SetLogFont(&same));

    EXPECT_FALSE(label->SetFontName(L"Arial"));
    EXPECT_FALSE(label->SetFontName(nullptr));
    EXPECT_TRUE(label->SetFontName(L"arial")); // case-sensitive
    EXPECT_EQ(GetFaceName(label->font), L"arial");
    const std::wstring tooLong(32, L'x');
    EXPECT_FALSE(label->SetFontName(tooLong.c_str()));
    EXPECT_EQ(GetFaceName(label->font), L"arial");
    const std::wstring longest(31, L'x');
    EXPECT_TRUE(label->SetFontName(longest.c_str()));
    EXPECT_EQ(GetFaceName(label->font), longest);

    struct Case {
        int32_t weight;
        bool bold;
        bool changed;
        int32_t after;
    } cases[] = {{400, false, false, 400}, {400, true, true, 700}, {700, true, false, 700},
                 {600, false, true, 400},  {800, true, true, 700}, {0, false, true, 400}};
    for (const Case& c : cases) {
        label->font.lfWeight = c.weight;
        EXPECT_EQ(label->SetBold(c.bold), c.changed) << c.weight;
        EXPECT_EQ(label->font.lfWeight, c.after) << c.weight;
    }

    EXPECT_TRUE(label->SetDataField(L"name"));
    EXPECT_FALSE(label->SetDataField(L"name"));
    EXPECT_FALSE(label->SetDataField(nullptr));
}

TEST(Label, BoldTextIsWider) {
    DPaper paper;
    auto label = MakeLabel<DLabelSingleline>(&paper, L"Heavy words here");
    label->autoSize = 1;
    label->Layout(true);
    const int32_t regular = label->width;
    EXPECT_TRUE(label->SetBold(true));
    EXPECT_GT(label->width, regular);
}

TEST(Label, UnknownFaceFallsBackToSansSerif) {
    DPaper paper;
    auto label = MakeLabel<DLabelSingleline>(&paper, L"Fallback");
    SetFaceName(label->font, L"No Such Face Anywhere");
    label->autoSize = 1;
    label->Layout(true);
    auto reference = MakeLabel<DLabelSingleline>(&paper, L"Fallback");
    SetFaceName(reference->font, L"sans-serif");
    reference->autoSize = 1;
    reference->Layout(true);
    EXPECT_GT(label->width, 500);
    EXPECT_EQ(label->width, reference->width);
    EXPECT_EQ(label->height, 500);
}

TEST(Label, CopiesKeepFlagsButNotTheTextOffset) {
    DPaper paper;
    auto label = MakeLabel<DLabelSingleline>(&paper, L"Copy");
    label->width = 5000;
    label->height = 500;
    label->hAlign = 2;
    label->invert = 1;
    label->areaInvert = 1;
    label->templateFlag = 1;
    label->dataField = L"field";
    label->templateText = L"{0}";
    label->selectOrder = 2;
    label->Layout(false);
    ASSERT_GT(label->textOffsetX, 0);
    DLabelSingleline duplicate(*label, 40);
    EXPECT_EQ(duplicate.id, 40);
    EXPECT_EQ(duplicate.selectOrder, 2);
    EXPECT_EQ(duplicate.areaInvert, 1);
    EXPECT_EQ(duplicate.invert, 1);
    EXPECT_EQ(duplicate.templateFlag, 1);
    EXPECT_EQ(duplicate.dataField, L"field");
    EXPECT_EQ(duplicate.templateText, L"{0}");
    EXPECT_EQ(duplicate.content, L"Copy");
    EXPECT_EQ(duplicate.measuredWidth, label->measuredWidth);
    EXPECT_EQ(duplicate.textOffsetX, 0);
    EXPECT_EQ(duplicate.textOffsetY, 0);
    DLabelSingleline snapshot(*label);
    EXPECT_EQ(snapshot.id, label->id);
    EXPECT_EQ(snapshot.textOffsetX, 0);
    DLabelMultiline multi(&paper);
    multi.vAlign = 2;
    DLabelMultiline multiCopy(multi, 41);
    EXPECT_EQ(multiCopy.vAlign, 2);
    EXPECT_FALSE(multiCopy.IsSingleLine());
}

// The text's laid-out extent is (1100, 2050) - (1500, 2450) inside the box (1000, 2000) -
// (4000, 2500).
TEST(Label, HitTestTargetsTheTextOrTheInvertedBox) {
    DPaper paper;
    DLabelSingleline label(&paper);
    label.x = 1000;
    label.y = 2000;
    label.width = 3000;
    label.height = 500;
    label.textOffsetX = 100;
    label.textOffsetY = 50;
    label.measuredWidth = 400;
    label.measuredHeight = 400;
    struct Case {
        uint8_t autoSize, invert, areaInvert;
        POINT p;
        bool hits;
    } cases[] = {
        {0, 0, 0, {1300, 2200}, true},  {0, 0, 0, {1100, 2050}, true},  {0, 0, 0, {1500, 2450}, true},
        {0, 0, 0, {1501, 2200}, false}, {0, 0, 0, {3000, 2200}, false}, {0, 1, 0, {3000, 2200}, false},
        {0, 0, 1, {3000, 2200}, false}, {0, 1, 1, {3000, 2200}, true},  {0, 1, 1, {4000, 2500}, true},
        {0, 1, 1, {4001, 2200}, false}, {1, 1, 1, {3000, 2200}, false}, {1, 1, 1, {1300, 2200}, true},
    };
    for (const Case& c : cases) {
        label.autoSize = c.autoSize;
        label.invert = c.invert;
        label.areaInvert = c.areaInvert;
        EXPECT_EQ(label.HitTest(&c.p, 1.0f), c.hits)
            << int(c.autoSize) << int(c.invert) << int(c.areaInvert) << " " << c.p.x << "," << c.p.y;
    }
    label.invert = label.areaInvert = label.autoSize = 0;
    label.angle = 90; // the text now lies at x 550..950, y 2100..2500
    const POINT turned{700, 2300};
    const POINT unturned{1300, 2200};
    EXPECT_TRUE(label.HitTest(&turned, 1.0f));
    EXPECT_FALSE(label.HitTest(&unturned, 1.0f));
    label.angle = 0;
    label.measuredWidth = 0;
    EXPECT_FALSE(label.HitTest(&unturned, 1.0f));
}
