/*
 * Tests the integer helpers, the count spin and the text, table and paper wizard forms by driving
 * the forms directly, without windows. A FeedbackRecorder in each test captures message boxes, so
 * a refusal is checked by its exact text and an acceptance by an empty event list. Each case
 * builds its own form from a fresh model object, so cases share no state.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Paper.h"
#include "core/model/elements/Table.h"
#include "designer/dialogs/CountSpin.h"
#include "designer/dialogs/PaperWizardForm.h"
#include "designer/dialogs/TableForms.h"
#include "designer/dialogs/TextWizardForm.h"
#include "designer/dialogs/WinNumbers.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"

using namespace korvex;
using dialogstest::FeedbackRecorder;
using dialogstest::MessageEvent;

namespace {

// Round to nearest, halves away from zero, in 128 bits: the exact value of a × b / c.
int64_t ExactMulDiv(int32_t a, int32_t b, int32_t c) {
    // The reference uses __int128, a GCC and Clang extension. It holds any product of two 32-bit
    // values and that product's negation.
    __int128 n = __int128(a) * b;
    __int128 d = c;
    // Moving c's sign onto the numerator leaves a positive divisor, so the rounding below only has
    // to handle the numerator's sign.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // floor((2n + d) / 2d) for n >= 0; mirror for n < 0.
    __int128 q = n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d));
    // This uses the same -1 sentinel as MulDiv. An overflow therefore compares equal on both
    // sides, as does an exact result of -1.
    if (q > INT32_MAX || q < INT32_MIN) return -1;
    return int64_t(q);
}

TEST(WinNumbers, MulDivAgreesWithExactArithmetic) {
    // 46341 squared is 2147488281, just past INT32_MAX, and 65536 squared is 2^32. Both probe the
    // 64-bit path near the edge of the 32-bit range.
    const int32_t edges[] = {0, 1, -1, 2, -2, 72, 96, 2540, 12, -12, 400, INT32_MAX, INT32_MIN, INT32_MAX - 1, 46341,
                             -46341, 65536};
    for (int32_t a : edges)
        for (int32_t b : edges)
            for (int32_t c : edges) {
                // A zero divisor bypasses the reference, which would otherwise divide by zero.
                if (c == 0) {
                    EXPECT_EQ(dialogs::MulDiv(a, b, c), -1);
                    continue;
                }
                EXPECT_EQ(dialogs::MulDiv(a, b, c), ExactMulDiv(a, b, c)) << a << " " << b << " " << c;
            }
    // A fixed seed makes the same 20000 random cases run on every run.
    std::mt19937 random(25);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int32_t> small(-5000, 5000);
    for (int i = 0; i < 20000; ++i) {
        // Taking operands from the full range or from the small range, depending on i modulo 2, 3
        // and 5, mixes overflowing results with ones that fit.
        int32_t a = i % 2 ? any(random) : small(random);
        int32_t b = i % 3 ? small(random) : any(random);
        int32_t c = i % 5 ? small(random) : any(random);
        // A zero divisor is replaced so that every random case is checked against the reference.
        if (c == 0) c = 7;
        // ASSERT stops at the first mismatch instead of reporting thousands of failures.
        ASSERT_EQ(dialogs::MulDiv(a, b, c), ExactMulDiv(a, b, c)) << a << " " << b << " " << c;
    }
    // Halves go away from zero.
    EXPECT_EQ(dialogs::MulDiv(1, 1, 2), 1);
    EXPECT_EQ(dialogs::MulDiv(-1, 1, 2), -1);
    // 30480 / 72 is 423.33, which rounds down to 423. That is the stored height the text wizard
    // tests pair with 12 points.
    EXPECT_EQ(dialogs::MulDiv(12, 2540, 72), 423);
}

TEST(WinNumbers, WtoiReadsTheLeadingInteger) {
    struct Case {
        const wchar_t* text;
        int32_t value;
    } cases[] = {
        {L"203", 203},       {L"  42abc", 42},           {L"-7", -7},
        {L"+8", 8},          {L"", 0},                   {L"abc", 0},
        {L"0", 0},           {L"1.9", 1},                {L"\t\n12", 12},
        {L"- 3", 0},         {L"2147483647", INT32_MAX}, {L"2147483648", INT32_MAX},
        {L"-2147483648", INT32_MIN}, {L"-99999999999", INT32_MIN}, {L"２", 0}, // full-width digits are not digits
    };
    // The text is printed as a wide string, so a failure shows which input was read wrongly.
    for (const Case& c : cases) EXPECT_EQ(dialogs::Wtoi(c.text), c.value) << testing::PrintToString(std::wstring(c.text));
}

TEST(CountSpin, StepsWithinItsRangeAndFollowsValidText) {
    // The spin's range is 1 to 1000, but SetValue shows whatever it is given.
    dialogs::CountSpin spin(1, 1000);
    spin.SetValue(2400); // shown as stored, the position at the range's end
    EXPECT_EQ(spin.Text(), L"2400");
    // Stepping from a value beyond the range lands on the range's top, so 2400 becomes 1000.
    spin.Step(1);
    EXPECT_EQ(spin.Text(), L"1000");
    spin.SetText(L"5");
    spin.Step(-1);
    EXPECT_EQ(spin.Text(), L"4");
    spin.SetText(L"0");
    EXPECT_FALSE(spin.TextIsValid());
    // 0 is below the range, so the text counts as invalid and the position stays at the last valid
    // value, 4.
    EXPECT_EQ(spin.ReadPosition(), 4);
    spin.SetText(L"");
    // With empty text, a step of -10 clamps at the range's bottom, 1.
    spin.Step(-10);
    EXPECT_EQ(spin.Text(), L"1");
}

// Text wizard ----------------------------------------------------------------------------

TEST(TextWizardForm, NewTextWithNothingTyped) {
    // The test passes an empty name list; nothing in it depends on the list's contents.
    FeedbackRecorder feedback;
    std::vector<std::wstring> names;
    dialogs::TextWizardForm form(false, &names);
    EXPECT_EQ(form.InitialFontDisplay(), L"宋体(12pt)") << "the size the label stores, 423";
    // A new text starts auto-sized, and auto-size alone disables alignment (see EnableRules).
    EXPECT_FALSE(form.AlignmentEnabled());
    ASSERT_TRUE(form.Accept(feedback));
    TextDialogResult r = dialogs::TextResult(form);
    EXPECT_TRUE(r.printable);
    EXPECT_TRUE(r.autoSize);
    EXPECT_EQ(r.content, L"");
    EXPECT_EQ(r.backColour, -1);
    EXPECT_EQ(r.fontColour, 0);
    EXPECT_EQ(r.font.lfHeight, 423);
    EXPECT_EQ(GetFaceName(r.font), L"宋体");
    // Accepting an untouched new text raises no message box and no balloon.
    EXPECT_TRUE(feedback.events.empty());
}

TEST(TextWizardForm, StoredHeightComesBackUnlessAFontIsChosen) {
    FeedbackRecorder feedback;
    DPaper paper;
    DLabelSingleline text(&paper);
    // Zero and negative heights come back unchanged too, as long as no font is chosen.
    for (int32_t height : {400, 423, 318, 0, -5}) {
        text.font.lfHeight = height;
        dialogs::TextWizardForm form(false, nullptr, text);
        ASSERT_TRUE(form.Accept(feedback));
        EXPECT_EQ(dialogs::TextResult(form).font.lfHeight, height);
    }
    // 400 shows as 11 points; a chosen font is converted, and comes back at the size chosen.
    text.font.lfHeight = 400;
    dialogs::TextWizardForm form(false, nullptr, text);
    // The form holds negated points: MulDiv(400, 72, 2540) = 28800 / 2540 = 11.34, which rounds to
    // 11.
    EXPECT_EQ(form.font.lfHeight, -11);
    EXPECT_EQ(form.InitialFontDisplay(), L"宋体(11pt)");
    LOGFONTW chosen = dialogs::FontFromChooser(form.font, L"Arial", 12, 700, true);
    EXPECT_EQ(chosen.lfHeight, -12);
    EXPECT_EQ(form.FontChosen(chosen), L"Arial(12pt)");
    ASSERT_TRUE(form.Accept(feedback));
    // On OK, 12 points converts back with MulDiv(12, 2540, 72) = 423.
    EXPECT_EQ(form.font.lfHeight, 423); // 12 points
    text.font = form.font;
    // Reopening converts 423 × 72 / 2540 = 11.99, which rounds to 12, so the chosen size survives
    // the round trip.
    EXPECT_EQ(dialogs::TextWizardForm(false, nullptr, text).InitialFontDisplay(), L"Arial(12pt)");
    EXPECT_EQ(form.font.lfWeight, 700);
    EXPECT_EQ(form.font.lfItalic, 1);
}

TEST(TextWizardForm, ChooserKeepsUnderlineAndStrikeOut) {
    LOGFONTW before;
    before.lfUnderline = 1;
    before.lfStrikeOut = 1;
    before.lfCharSet = 134;
    // The chooser supplies face, size, weight and italic. The underline, strike-out and
    // character-set values come from the previous font.
    LOGFONTW chosen = dialogs::FontFromChooser(before, L"宋体", 9, 400, false);
    EXPECT_EQ(chosen.lfUnderline, 1);
    EXPECT_EQ(chosen.lfStrikeOut, 1);
    EXPECT_EQ(chosen.lfCharSet, 134);
    EXPECT_EQ(chosen.lfHeight, -9);
    dialogs::TextWizardForm form(false, nullptr);
    LOGFONTW positive = chosen;
    positive.lfHeight = 5;
    // A positive height gives an empty display string instead of a point size.
    EXPECT_EQ(form.FontChosen(positive), L""); // only negative heights are shown
}

TEST(TextWizardForm, EnableRules) {
    // The cases show that alignment follows auto-size alone, while area invert needs auto-size off
    // and invert on together.
    dialogs::TextWizardForm form(true, nullptr);
    struct Case {
        bool autoSize, invert, alignment, areaInvert;
    } cases[] = {{true, false, false, false}, {true, true, false, false}, {false, false, true, false},
                 {false, true, true, true}};
    for (const Case& c : cases) {
        form.autoSizeChecked = c.autoSize;
        form.invertChecked = c.invert;
        EXPECT_EQ(form.AlignmentEnabled(), c.alignment);
        EXPECT_EQ(form.AreaInvertEnabled(), c.areaInvert);
    }
    // The source inputs follow the source check box and nothing else.
    EXPECT_FALSE(form.SourceInputsEnabled());
    form.sourceChecked = true;
    EXPECT_TRUE(form.SourceInputsEnabled());
}

TEST(TextWizardForm, BindingRulesOnOk) {
    DPaper paper;
    DLabelMultiline text(&paper);
    text.dataField = L"名称";
    text.templateFlag = 1;
    text.content = L"No.{0}";
    text.vAlign = 2;
    text.hAlign = 1;
    text.autoSize = 0;
    text.invert = 1;
    text.areaInvert = 1;

    struct Case {
        const char* name;
        bool sourceChecked;
        const wchar_t* sourceText;
        bool formatChecked;
        const wchar_t* content;
        const wchar_t* message; // null: accepted
        const wchar_t* dataSource;
        bool formatFlag;
    } cases[] = {
        {"kept", true, L"名称", true, L"No.{0}", nullptr, L"名称", true},
        {"format unchecked", true, L"名称", false, L"No.{0}", nullptr, L"名称", false},
        {"source unchecked keeps the flag", false, L"名称", false, L"x", nullptr, L"", true},
        {"empty name", true, L"", false, L"x", L"数据源名称不能为空！", nullptr, false},
        {"no placeholder", true, L"n", true, L"{ }", L"格式串格式不正确！", nullptr, false},
        {"blank name passes", true, L" ", false, L"", nullptr, L" ", false},
    };
    // Every case opens a fresh form on the same stored text. The form opens with both boxes ticked
    // because the data field is non-empty and the template flag is 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeedbackRecorder feedback;
        dialogs::TextWizardForm form(true, nullptr, text);
        EXPECT_TRUE(form.sourceChecked);
        EXPECT_TRUE(form.formatChecked);
        EXPECT_EQ(form.vAlignChoice, 2);
        EXPECT_TRUE(form.AreaInvertEnabled());
        form.sourceChecked = c.sourceChecked;
        form.sourceText = c.sourceText;
        form.formatChecked = c.formatChecked;
        form.contentText = c.content;
        bool accepted = form.Accept(feedback);
        // A refusal shows exactly one message box. Nothing else about the form is checked after
        // it.
        if (c.message) {
            EXPECT_FALSE(accepted);
            ASSERT_EQ(feedback.events.size(), 1u);
            EXPECT_EQ(feedback.events[0], MessageEvent(c.message));
            continue;
        }
        ASSERT_TRUE(accepted);
        EXPECT_EQ(form.dataSourceName, c.dataSource);
        // When the source is unchecked, the data-source name comes back empty, but the stored
        // format flag is kept. A blank name of one space passes because nothing trims it.
        EXPECT_EQ(form.formatFlag != 0, c.formatFlag);
        EXPECT_EQ(form.vAlign, 2);
        EXPECT_EQ(form.hAlign, 1);
        // Alignment and area invert come from the stored text in every accepted case, whatever the
        // binding boxes say.
        EXPECT_EQ(form.areaInvert, 1);
    }
}

TEST(TextWizardForm, SingleLineHandsBackVerticalAlignmentZero) {
    FeedbackRecorder feedback;
    DPaper paper;
    DLabelSingleline text(&paper);
    text.vAlign = 2;
    text.autoSize = 1;
    text.hAlign = 2;
    text.areaInvert = 1; // kept while its box is disabled
    dialogs::TextWizardForm form(false, nullptr, text);
    EXPECT_FALSE(form.AreaInvertEnabled());
    ASSERT_TRUE(form.Accept(feedback));
    // The single-line form always hands back vertical alignment 0, but it keeps the horizontal
    // alignment and the disabled area-invert value.
    EXPECT_EQ(form.vAlign, 0);
    EXPECT_EQ(form.hAlign, 2);
    EXPECT_EQ(form.areaInvert, 1);
}

// Table wizard and editor -----------------------------------------------------------------

TEST(TableWizardForm, DividesTheUsablePage) {
    FeedbackRecorder feedback;
    dialogs::TableWizardForm form(6500, 4500);
    // Sizes are in hundredths and shown with two decimals. These values match a usable width of
    // 6300 over three columns (2100) and a usable height of 4300 over two rows (2150).
    EXPECT_EQ(form.columnWidthField.Text(), L"21.00");
    EXPECT_EQ(form.rowHeightField.Text(), L"21.50");
    form.ColumnsTextChanged(L"4");
    // 6300 / 4 = 1575, shown as 15.75.
    EXPECT_EQ(form.columnWidthField.Text(), L"15.75");
    form.columnWidthField.SetText(L"12.00"); // typed, then replaced when the count changes
    form.ColumnsTextChanged(L"");            // not a count: nothing happens
    form.ColumnsTextChanged(L"0");
    form.ColumnsTextChanged(L"101");
    // Empty, 0 and 101 are not accepted counts, so the typed 12.00 stays.
    EXPECT_EQ(form.columnWidthField.Text(), L"12.00");
    form.ColumnsTextChanged(L"5");
    EXPECT_EQ(form.columnWidthField.Text(), L"12.60");
    form.RowsTextChanged(L"3");
    // 4300 / 3 = 1433.33, so the text is 14.33 and the result below is 1433.
    EXPECT_EQ(form.rowHeightField.Text(), L"14.33");
    ASSERT_TRUE(form.Accept(feedback));
    TableDialogResult r = dialogs::TableResult(form);
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(r.columns, 5);
    EXPECT_EQ(r.columnWidth, 1260);
    EXPECT_EQ(r.rowHeight, 1433);
    EXPECT_EQ(r.thickness, 20);
    EXPECT_EQ(r.fillColour, -1);
}

TEST(TableWizardForm, RefusesCellsItCannotShow) {
    struct Case {
        int32_t pageWidth;
        const wchar_t* shown;
    } cases[] = {{150, L"0.00"}, {300203 + 200, L""}};
    for (const Case& c : cases) {
        FeedbackRecorder feedback;
        dialogs::TableWizardForm form(c.pageWidth, 4500);
        EXPECT_EQ(form.columnWidthField.Text(), c.shown);
        EXPECT_FALSE(form.Accept(feedback));
        ASSERT_EQ(feedback.events.size(), 1u);
        EXPECT_EQ(feedback.events[0], MessageEvent(dialogs::kTableCellSizeInvalid));
    }
    // A count that makes the width too large empties the edit instead of keeping the old one.
    FeedbackRecorder feedback;
    dialogs::TableWizardForm form(200000, 4500);
    EXPECT_EQ(form.columnWidthField.Text(), L"666.00");
    // One column of 199800 is more than the edit shows, so the old 666.00 is cleared rather than
    // kept.
    form.ColumnsTextChanged(L"1");
    EXPECT_EQ(form.columnWidthField.Text(), L"");
    EXPECT_FALSE(form.Accept(feedback));
}

TEST(TableEditorForm, BatchSizes) {
    FeedbackRecorder feedback;
    DPaper paper;
    paper.width = 6500;
    paper.height = 4500;
    POINT at{100, 100};
    DTable table(&paper, &at, 2, 3, 1000, 500, 20, 0, -1, 0);
    table.columnWidths = {1000, 2000, 3000};
    dialogs::TableEditorForm form(table);
    // Batch inputs start disabled, and an OK without batch reports cells of differing size.
    EXPECT_FALSE(form.BatchInputsEnabled());
    EXPECT_EQ(form.columnWidthField.Text(), L"21.00");
    form.Accept();
    EXPECT_FALSE(dialogs::TableEditResult(form).sameCellSize);
    form.batchChecked = true;
    form.DivideTableSize();
    // The three widths total 6000, and 6000 / 3 = 2000, shown as 20.00. The two 500 rows give
    // 5.00.
    EXPECT_EQ(form.columnWidthField.Text(), L"20.00");
    EXPECT_EQ(form.rowHeightField.Text(), L"5.00");
    form.Accept();
    TableEditResult r = dialogs::TableEditResult(form);
    EXPECT_TRUE(r.sameCellSize);
    EXPECT_EQ(r.cellWidth, 2000);
    EXPECT_EQ(r.cellHeight, 500);
}

// Paper wizard ----------------------------------------------------------------------------

TEST(PaperWizardForm, FillLanguages) {
    using List = std::vector<std::wstring>;
    const List defaults{L"ZPLII", L"PPLA", L"PPLB"};
    struct Case {
        const wchar_t* text;
        wchar_t separator;
        List expected;
    } cases[] = {
        {L"ZPLII;PPLA", L';', {L"ZPLII", L"PPLA"}},
        {L"EZPL/GEPL/GZPL", L';', defaults},
        {L"TSPL", L';', defaults},
        {L"zplii", L';', {L"zplii"}},
        {L"ZPLII/PPLA", L';', defaults},
        {L"A;B/PPLA", L';', {}},
        {L"A;B/PPLA", L'/', {L"PPLA"}},
        {L"pplb;PPLB;;x", L';', {L"pplb", L"PPLB"}},
        {L" ZPLII;PPLA ", L';', {}}, // no trimming
        {L"", L';', defaults},
        {L"ＺPLII", L';', defaults}, // only A-Z fold
    };
    for (const Case& c : cases) {
        // The list starts with a stale entry to show that a fill replaces the contents instead of
        // appending.
        List list{L"stale"};
        // The cases show that names are kept only when they match ZPLII, PPLA or PPLB with ASCII
        // case folding. Text without the separator gives either its single known name or the
        // defaults. Text with the separator can give an empty list.
        dialogs::FillLanguages(list, c.text, c.separator);
        EXPECT_EQ(list, c.expected) << testing::PrintToString(std::wstring(c.text));
    }
    struct Whole {
        const wchar_t* text;
        List expected;
    } wholes[] = {
        {L"ZPLII;PPLA", {L"ZPLII", L"PPLA"}}, {L"EZPL/GEPL/GZPL", defaults}, {L"zplii", {L"zplii"}},
        {L"ZPLII/PPLA", defaults},            {L"A;B/PPLA", {L"PPLA"}},
        // A fill without its separator gives the defaults, so a later separator is reached
        // only when the text holds every earlier one.
        {L"a;b\\pplb", defaults}, {L"a;b/c\\pplb", {L"pplb"}}, {L"a;b/c\\d,PPLA,PPLB", {L"PPLA", L"PPLB"}},
        {L"a;b/c\\d,e|ZPLII", {L"ZPLII"}}, {L"a;b", defaults},
        {L"", defaults},
    };
    for (const Whole& w : wholes)
        EXPECT_EQ(dialogs::LanguagesOfPrinter(w.text), w.expected) << testing::PrintToString(std::wstring(w.text));
}

TEST(PaperWizardForm, NewLabelDefaults) {
    FeedbackRecorder feedback;
    dialogs::PaperWizardForm form(true);
    EXPECT_EQ(form.languageSelection, 0);
    EXPECT_EQ(form.dpi.Text(), L"203");
    ASSERT_TRUE(form.Accept(feedback));
    const DPaper& p = form.page;
    EXPECT_EQ(p.width, 6500);
    EXPECT_EQ(p.height, 4500);
    EXPECT_EQ(p.rows, 1);
    EXPECT_EQ(p.columns, 1);
    EXPECT_EQ(p.dpi, 203);
    EXPECT_EQ(p.backgroundColour, 0xFFFFFF);
    EXPECT_EQ(p.language, L"ZPLII");
    EXPECT_EQ(p.texture, 0);
    // 36 characters is the hyphenated text form of a GUID. Each new form makes its own, as the
    // next check shows.
    EXPECT_EQ(p.labelGuid.size(), 36u);
    dialogs::PaperWizardForm other(true);
    EXPECT_NE(other.page.labelGuid, p.labelGuid);
}

TEST(PaperWizardForm, OpeningAndConfirmingKeepsThePage) {
    FeedbackRecorder feedback;
    DPaper page;
    page.nextId = 17;
    page.labelGuid = L"0F8FAD5B-D9CB-469f-A165-70867728950E";
    page.width = 120000; // 1200 mm: its edit cannot show it
    page.height = 4500;
    page.rows = 3;
    page.columns = 2;
    page.rowSpacing = 200;
    page.columnSpacing = 300;
    page.marginLeft = 100;
    page.marginTop = 150;
    page.marginRight = 250;
    page.marginBottom = 350;
    page.dpi = 2400;
    page.backgroundColour = 0x123456;
    page.texture = 2;
    page.cornerRadius = 50;
    page.horizontalOffset = -30;
    page.verticalOffset = 40;
    page.language = L"PPLB";
    dialogs::PaperWizardForm form(true, page);
    // The stored 120000 is too wide for the edit, which is left empty. An empty edit still keeps
    // the stored width on OK.
    EXPECT_EQ(form.width.field.Text(), L"");
    EXPECT_EQ(form.dpi.Text(), L"2400");
    EXPECT_EQ(form.languageSelection, 2);
    EXPECT_EQ(form.textureChoice, 2);
    ASSERT_TRUE(form.Accept(feedback));
    const DPaper& p = form.page;
    EXPECT_EQ(p.width, 120000);
    EXPECT_EQ(p.dpi, 2400);
    EXPECT_EQ(p.horizontalOffset, -30);
    EXPECT_EQ(p.verticalOffset, 40);
    EXPECT_EQ(p.language, L"PPLB");
    EXPECT_EQ(p.texture, 2);
    EXPECT_EQ(p.nextId, 17);
    EXPECT_EQ(p.labelGuid, page.labelGuid);
    EXPECT_EQ(p.marginRight, 250);
    EXPECT_EQ(p.backgroundColour, 0x123456);
    // Fields the dialog has no input for, such as nextId, the GUID, the margins and the colour,
    // pass through OK unchanged.
    EXPECT_TRUE(feedback.events.empty());

    // A typed width replaces the stored one.
    dialogs::PaperWizardForm typed(true, page);
    typed.width.field.SetText(L"80.5");
    ASSERT_TRUE(typed.Accept(feedback));
    // The typed 80.5 is stored in hundredths as 8050.
    EXPECT_EQ(typed.page.width, 8050);
}

TEST(PaperWizardForm, LanguageSelectionOnOpenAndOk) {
    struct Case {
        const wchar_t* stored;
        int selection;
        const wchar_t* afterOk;
    } cases[] = {{L"PPLB", 2, L"PPLB"}, {L"", 0, L"ZPLII"}, {L"ppl", 1, L"PPLA"}, {L"EPL", -1, L"EPL"}};
    for (const Case& c : cases) {
        FeedbackRecorder feedback;
        DPaper page;
        page.language = c.stored;
        dialogs::PaperWizardForm form(true, page);
        EXPECT_EQ(form.languageSelection, c.selection) << testing::PrintToString(std::wstring(c.stored));
        ASSERT_TRUE(form.Accept(feedback));
        EXPECT_EQ(form.page.language, c.afterOk);
    }
}

TEST(PaperWizardForm, RefusesCountsOutOfRange) {
    struct Case {
        const wchar_t *rows, *columns, *dpi;
        const wchar_t* message;
    } cases[] = {{L"0", L"1", L"203", dialogs::kRowsBelowOne},
                 {L"", L"1", L"203", dialogs::kRowsBelowOne},
                 {L"1", L"abc", L"203", dialogs::kColumnsBelowOne},
                 {L"1", L"1", L"0", dialogs::kDpiBelowOne},
                 {L"1", L"1", L"-5", dialogs::kDpiBelowOne},
                 {L"101", L"1", L"203", dialogs::kRowsAboveMax},
                 {L"1", L"100000", L"203", dialogs::kColumnsAboveMax},
                 {L"1", L"99999999999", L"203", dialogs::kColumnsAboveMax}};
    for (const Case& c : cases) {
        FeedbackRecorder feedback;
        DPaper page;
        dialogs::PaperWizardForm form(true, page);
        form.rows.SetText(c.rows);
        form.columns.SetText(c.columns);
        form.dpi.SetText(c.dpi);
        EXPECT_FALSE(form.Accept(feedback));
        ASSERT_EQ(feedback.events.size(), 1u);
        EXPECT_EQ(feedback.events[0], MessageEvent(c.message));
        // A refused OK leaves the form's copy of the page as it was.
        EXPECT_EQ(form.page.rows, 1); // the copy is untouched
    }
    // The spins step within 1..100; 100 x 100 is taken.
    FeedbackRecorder feedback;
    dialogs::PaperWizardForm form(true);
    form.rows.SetValue(100);
    // Stepping up from 100 stays at 100, the top of the spin's range.
    form.rows.Step(1);
    EXPECT_EQ(form.rows.Text(), L"100");
    form.columns.SetText(L"100");
    ASSERT_TRUE(form.Accept(feedback));
    EXPECT_EQ(form.page.rows, 100);
    EXPECT_EQ(form.page.columns, 100);
}

TEST(PaperWizardForm, PrinterChoiceFillsDpiAndLanguages) {
    FeedbackRecorder feedback;
    dialogs::PaperWizardForm form(true);
    form.PrinterChosen(L"1200", L"A;B/PPLA");
    // The printer's DPI is shown as given, even above the spin's range.
    EXPECT_EQ(form.dpi.Text(), L"1200");
    EXPECT_EQ(form.languages, std::vector<std::wstring>{L"PPLA"});
    EXPECT_EQ(form.languageSelection, 0);
    form.dpi.Step(1); // the spin steps only within 1..1000
    EXPECT_EQ(form.dpi.Text(), L"1000");
    // A second choice resets the text to 1200. An empty language text falls back to the defaults,
    // so OK stores ZPLII.
    form.PrinterChosen(L"1200", L"");
    ASSERT_TRUE(form.Accept(feedback));
    EXPECT_EQ(form.page.dpi, 1200);
    EXPECT_EQ(form.page.language, L"ZPLII");
}

} // namespace
