// The barcode wizards' forms without a display: content rules, the key filter, the
// symbology dialogs' enable tables and mappings, the preview fit, the logo's ownership,
// and round trips through the canvas's own insert and edit operations.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/barcode/engine/Barcode.h"
#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/testing/ElementCompare.h"
#include "core/ui/UICanvas.h"
#include "core/ui/UIManager.h"
#include "core/ui/testing/FakeElementDialogs.h"
#include "core/ui/testing/UITestSupport.h"
#include "designer/dialogs/Barcode2DWizardForms.h"
#include "designer/dialogs/BarcodePreview.h"
#include "designer/dialogs/BarcodeWizardForms.h"
#include "designer/dialogs/ElementDialogResults.h"
#include "designer/dialogs/PictureEditorForms.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "platform/graphics/Bitmap.h"
#include "testsupport/TempDir.h"

using namespace korvex;
using dialogs::Barcode2DEditorForm;
using dialogs::Barcode2DWizardForm;
using dialogs::BarcodeEditorForm;
using dialogs::BarcodeWizardForm;
using dialogs::FilteredText;
using dialogstest::BalloonEvent;
using dialogstest::FeedbackRecorder;
using dialogstest::MessageEvent;

namespace {

::testing::Environment* const kNoDisplay = ::testing::AddGlobalTestEnvironment(new uitest::NoDisplay);

// Turns wide text into ASCII for failure messages: each character below 128 is kept and every
// other one becomes '?', so L"EAN 13" prints as itself and a Chinese refusal prints as a run of
// '?'.
std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c < 128 ? char(c) : '?';
    return out;
}

// A canvas whose element dialogs answer with what the test hands them.
struct CanvasRig {
    // The members are built in declaration order, so the manager exists before the canvas that
    // takes its address; the body then makes the canvas the manager's root and gives it a 6000 by
    // 4000 paper at 203 dpi, the same resolution the wizard forms below are built with.
    CanvasRig() {
        manager.root = &canvas;
        DPaper p;
        p.width = 6000;
        p.height = 4000;
        p.dpi = 203;
        canvas.SetPaper(p);
        // The fake element dialogs answer whatever result a case stores in them, so the canvas's
        // insert and edit operations can run without a display.
        canvas.SetDialogs(&dialogs);
        canvas.SetPrompts(&prompts);
        manager.SetSize(800, 600);
    }
    uitest::FakeElementDialogs dialogs;
    uitest::ScriptedPrompts prompts;
    UIManager manager;
    // Declared last so that it is built after the manager it points to and destroyed before it.
    UICanvas canvas{&manager};
};

// Finds a name by exact wide-string comparison and answers -1 when it is absent, so a name in
// another letter case, such as L"code 128", finds no item.
int IndexOf(std::span<const wchar_t* const> names, const std::wstring& name) {
    // The cast to int is safe here because the symbology lists hold only a handful of names.
    for (size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return int(i);
    return -1;
}

// A small picture file of the given size written through the bitmap layer.
std::filesystem::path WritePng(const std::filesystem::path& folder, const char* name, int width, int height) {
    // A blank bitmap of the requested size is encoded to PNG bytes in memory; EXPECT rather than
    // ASSERT lets the helper still return a path, so a failed encode shows up as a failed load
    // later.
    gfx::Bitmap bitmap(width, height);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(bitmap.SavePng(bytes), gfx::Ok);
    std::filesystem::path file = folder / name;
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before its path is returned.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return file;
}

} // namespace

// The length rules are keyed on exact display names: EAN 8 and UPC E need 7 characters, EAN 13
// needs 12, UPC A needs 11, and Code 128 C needs an even count; any other spelling has no rule.
TEST(BarcodeWizard, LengthRulesMatchTheExactName) {
    struct Case {
        const wchar_t* symbology;
        const wchar_t* content;
        const wchar_t* refusal; // null: passes
    } cases[] = {
        {L"EAN 8", L"123456", L"[EAN 8]内容长度必须等于7"},
        {L"EAN 8", L"1234567", nullptr},
        {L"EAN 13", L"1234567890123", L"[EAN 13]内容长度必须等于12"},
        {L"EAN 13", L"123456789012", nullptr},
        {L"UPC A", L"0123456789", L"[UPC A]内容长度必须等于11"},
        {L"UPC A", L"01234567890", nullptr},
        {L"UPC E", L"01234567", L"[UPC E]内容长度必须等于7"},
        {L"UPC E", L"0123456", nullptr},
        {L"Code 128 C", L"12345", L"[Code 128 C]内容长度必须为偶数"},
        {L"Code 128 C", L"123456", nullptr},
        // Only the exact display names carry a rule.
        {L"ean 13", L"1234567890123", nullptr},
        {L"Code 128 c", L"12345", nullptr},
        {L"Code 128", L"12345", nullptr},
    };
    for (const Case& c : cases) {
        const wchar_t* refusal = dialogs::BarcodeLengthRefusal(c.symbology, c.content);
        // A null refusal is turned into "-" on both sides, so a missing or unexpected refusal
        // fails as a readable string comparison instead of a null pointer comparison.
        EXPECT_EQ(refusal == nullptr ? std::wstring(L"-") : std::wstring(refusal),
                  c.refusal == nullptr ? std::wstring(L"-") : std::wstring(c.refusal))
            << Narrow(c.symbology) << " " << Narrow(c.content);
    }
}

// OK refuses in order: empty content, length, what the engine refuses, the data-source
// name; each on its own field, and the form's values stay as they were.
TEST(BarcodeWizard, OkRefusesInOrderWithBalloons) {
    struct Case {
        const char* name;
        const wchar_t* symbology;
        const wchar_t* content;
        bool sourceChecked;
        const wchar_t* sourceName;
        int balloonOn; // 0: accepted
        const wchar_t* balloon;
    } cases[] = {
        {"empty", L"Code 128", L"", true, L"", dialogs::kIdBarcodeContent, L"内容不能为空"},
        {"length before data source", L"EAN 13", L"1234567890123", true, L"", dialogs::kIdBarcodeContent,
         L"[EAN 13]内容长度必须等于12"},
        {"data source name", L"Code 128", L"123456", true, L"", dialogs::kIdBarcodeSourceName, L"数据源名称不能为空！"},
        {"code 128", L"Code 128", L"123456", false, L"", 0, nullptr},
        {"bound", L"Code 128", L"123456", true, L"Name", 0, nullptr},
        {"code 128 c even", L"Code 128 C", L"123456", false, L"", 0, nullptr},
    };
    for (const Case& c : cases) {
        FeedbackRecorder feedback;
        // A null names list and 203 dpi build a new barcode; the symbology is set on both the
        // settings and the content edit because the edit's key filter follows its own stored type.
        BarcodeWizardForm form(nullptr, 203);
        form.settings.symbology = c.symbology;
        form.contentEdit.SetType(c.symbology);
        form.contentEdit.text = c.content;
        // When the data-source box is unchecked, the accepted name comes out empty whatever the
        // name field holds, as the accepted branch below checks.
        form.sourceChecked = c.sourceChecked;
        form.sourceText = c.sourceName;
        const bool accepted = form.Accept(feedback);
        if (c.balloonOn == 0) {
            EXPECT_TRUE(accepted) << c.name;
            EXPECT_TRUE(feedback.events.empty()) << c.name;
            // The form's content is written only when OK is accepted; a refused OK leaves it
            // empty.
            EXPECT_EQ(form.content, c.content) << c.name;
            EXPECT_EQ(form.dataSourceName, c.sourceChecked ? c.sourceName : L"") << c.name;
        } else {
            EXPECT_FALSE(accepted) << c.name;
            // Exactly one balloon comes out per refusal, so the first rule broken stops the
            // checks: the EAN 13 case with thirteen digits and no source name shows only the
            // length refusal.
            EXPECT_EQ(feedback.events, (std::vector{BalloonEvent(c.balloonOn, c.balloon)})) << c.name;
            EXPECT_EQ(form.content, L"") << c.name;
        }
    }
}

// Pasted letters pass the length rule of "EAN 13" but not the engine: OK refuses them
// with the engine's message and the canvas makes no element.
TEST(BarcodeWizard, PastedTextTheSymbologyRejectsIsRefused) {
    FeedbackRecorder feedback;
    BarcodeWizardForm form(nullptr, 203);
    form.settings.symbology = L"EAN 13";
    form.contentEdit.SetType(L"EAN 13");
    // Twelve characters satisfy the EAN 13 length rule, so the refusal that follows can only come
    // from the engine's own check of the characters.
    form.contentEdit.text = L"ABCDEFGHIJKL"; // a paste skips the key filter
    ASSERT_FALSE(form.Accept(feedback));
    ASSERT_EQ(feedback.events.size(), 1u);
    EXPECT_EQ(feedback.events[0].kind, dialogstest::FeedbackEvent::Balloon);
    EXPECT_EQ(feedback.events[0].controlId, dialogs::kIdBarcodeContent);
    EXPECT_FALSE(feedback.events[0].text.empty());
    // The balloon does not carry the length rule's wording, which shows that the engine's check is
    // the one that refused.
    EXPECT_EQ(feedback.events[0].text.find(L"内容长度"), std::wstring::npos);
    EXPECT_EQ(feedback.events[0].text, L"Invalid number"); // the engine's own message

    // The dialog stays open; were it closed now, its cancel makes nothing either. A
    // content typed afterwards is taken and the canvas makes the element.
    CanvasRig rig;
    // With no result stored in the fake dialogs, the canvas's insert fails and the design stays
    // empty.
    const POINT at{100, 100};
    EXPECT_FALSE(rig.canvas.InsertBarcode(&at));
    EXPECT_TRUE(rig.canvas.GetDesign().Elements().empty());
    // Twelve digits pass the length rule and the engine, so the same form is accepted on a second
    // OK.
    form.contentEdit.text = L"590123412345";
    ASSERT_TRUE(form.Accept(feedback));
    // The accepted form's values are handed to the fake dialog, which the canvas then reads when
    // it inserts.
    rig.dialogs.barcode = dialogs::BarcodeResult(form);
    ASSERT_TRUE(rig.canvas.InsertBarcode(&at));
    ASSERT_EQ(rig.canvas.GetDesign().Elements().size(), 1u);
    // The design's elements are held by owning pointers in a keyed container; the cast checks that
    // the inserted element is a one-dimensional barcode.
    const auto* made = dynamic_cast<const DBarcode*>(rig.canvas.GetDesign().Elements().begin()->second.get());
    ASSERT_NE(made, nullptr);
    // A positive width and height show that the canvas encoded the symbol and did not merely store
    // the content.
    EXPECT_GT(made->width, 0);
    EXPECT_GT(made->height, 0);
    EXPECT_EQ(made->content, L"590123412345");
}

// SetType keeps a text only if the new symbology accepts it as a whole: letters, a text longer
// than EAN 13's twelve characters, lower-case letters for Code 39, or a UPC E text opening with 2
// are cleared, while a short digit run such as "123" stays because the length rule is checked only
// on OK.
TEST(BarcodeWizard, SetTypeClearsWhatTheNewSymbologyRefuses) {
    struct Case {
        const wchar_t* from;
        const wchar_t* text;
        const wchar_t* to;
        const wchar_t* kept;
    } cases[] = {
        {L"Code 39", L"AB12", L"EAN 13", L""},           {L"Code 39", L"123", L"EAN 13", L"123"},
        {L"Code 128", L"1234567890123", L"EAN 13", L""}, // beyond its maximum length
        {L"Code 128", L"abc", L"Code 39", L""},          {L"Code 128", L"2123456", L"UPC E", L""}, // number system 2
        {L"Code 128", L"0123456", L"UPC E", L"0123456"}, {L"Code 39", L"", L"Code 128", L""},
    };
    for (const Case& c : cases) {
        dialogs::BarcodeContentEdit edit;
        edit.SetType(c.from);
        edit.text = c.text;
        // The new type is stored even when the text is cleared, as the next check shows.
        edit.SetType(c.to);
        EXPECT_EQ(edit.text, c.kept) << Narrow(c.text) << " to " << Narrow(c.to);
        EXPECT_EQ(edit.Type(), c.to);
    }
}

// Typed characters pass by the symbology's class at the current length; control codes
// (Backspace, Enter, Ctrl+V) always pass, also at the maximum length.
TEST(BarcodeWizard, KeyFilter) {
    // Each case sets the text directly and asks about one more key, since AcceptsChar judges a
    // character against the current text's length and the symbology's class.
    struct Case {
        const wchar_t* symbology;
        const wchar_t* text;
        wchar_t key;
        bool passes;
    } cases[] = {
        {L"EAN 13", L"12345678901", L'2', true},
        {L"EAN 13", L"123456789012", L'3', false}, // at its maximum length
        {L"EAN 13", L"123456789012", L'\b', true},
        {L"EAN 13", L"123456789012", L'\r', true},
        {L"EAN 13", L"123456789012", wchar_t(0x16), true}, // Ctrl+V
        {L"EAN 13", L"1", L'A', false},
        {L"UPC E", L"", L'2', false}, // the number system is 0 or 1
        {L"UPC E", L"", L'1', true},
        {L"UPC E", L"1", L'2', true},
        {L"Code 39", L"AB", L'a', false},
        {L"Code 39", L"AB", L'%', true},
        {L"Code 128", L"", L'a', true},
        {L"Code 128", L"", L'\x7F', true},
        {L"Code 128", L"", wchar_t(0x4E2D), false},
        {L"Codabar", L"12", L'$', true},
        {L"Postnet", L"12", L'-', false},
    };
    // Control codes pass even at EAN 13's maximum of twelve characters, a UPC E text may open only
    // with 0 or 1, and Code 128 takes ASCII up to 0x7F but refuses a CJK character.
    for (const Case& c : cases) {
        dialogs::BarcodeContentEdit edit;
        edit.SetType(c.symbology);
        edit.text = c.text;
        EXPECT_EQ(edit.AcceptsChar(c.key), c.passes)
            << Narrow(c.symbology) << " " << Narrow(c.text) << " " << int(c.key);
    }
}

// The six flags read in order: no text, below, above, alignment, custom font and font button.
TEST(BarcodeEditor, TextPageEnableTable) {
    using E = dialogs::BarcodeTextEnables;
    struct Case {
        const wchar_t* symbology;
        bool showText;
        bool customFont;
        E expected;
    } cases[] = {
        {L"Postnet", true, true, {false, false, false, false, false, false}},
        {L"postnet", false, false, {false, false, false, false, false, false}},
        {L"EAN 13", true, false, {true, true, false, false, true, false}},
        {L"ean 8", true, true, {true, true, false, false, true, true}},
        {L"UPC A", false, true, {true, true, false, false, false, false}},
        {L"UPC E", true, true, {true, true, false, false, true, true}},
        {L"Code 128", true, false, {true, true, true, true, true, false}},
        {L"Code 128", true, true, {true, true, true, true, true, true}},
        {L"Code 39", false, true, {true, true, true, false, false, false}},
        {L"Plessey", false, false, {true, true, true, false, false, false}},
    };
    // Postnet disables every control in either letter case; EAN and UPC disable above and
    // alignment; without shown text alignment, custom font and the font button are off; the font
    // button needs both shown text and a custom font.
    for (const Case& c : cases) {
        EXPECT_EQ(dialogs::TextPageEnables(c.symbology, c.showText, c.customFont), c.expected)
            << Narrow(c.symbology) << " " << c.showText << c.customFont;
    }
}

// The ratio list follows the symbology name in any letter case, so L"code 39 extended" and
// L"STANDARD 2 OF 5" enable it.
TEST(BarcodeEditor, RatioListEnablesAndMapping) {
    struct Enable {
        const wchar_t* symbology;
        bool enabled;
    } enables[] = {
        {L"Codabar", true},         {L"Code 39", true},   {L"code 39 extended", true}, {L"Interleaved 2 of 5", true},
        {L"STANDARD 2 OF 5", true}, {L"Code 128", false}, {L"Code 93", false},         {L"EAN 13", false},
        {L"Code 11", false},        {L"Postnet", false},
    };
    for (const Enable& e : enables) EXPECT_EQ(dialogs::RatioEnabled(e.symbology), e.enabled) << Narrow(e.symbology);

    struct Ratio {
        float ratio;
        int selection;
        float back;
    } ratios[] = {{2.0f, 0, 2.0f}, {2.49f, 0, 2.0f}, {2.5f, 1, 3.0f},
                  {3.0f, 1, 3.0f}, {9.0f, 1, 3.0f},  {0.0f, 0, 2.0f}};
    // Ratios below 2.5 select entry 0 and those from 2.5 up select entry 1; 2.49 gives 2:1, 2.5
    // gives 3:1, and 9.0 also gives 3:1, so the round trip gives back only 2.0 or 3.0.
    for (const Ratio& r : ratios) {
        EXPECT_EQ(dialogs::RatioSelection(r.ratio), r.selection) << r.ratio;
        EXPECT_EQ(dialogs::RatioOfSelection(dialogs::RatioSelection(r.ratio)), r.back) << r.ratio;
    }
    // A selection of -1, as when nothing is picked, reads as 2:1.
    EXPECT_EQ(dialogs::RatioOfSelection(-1), 2.0f);

    // With the list disabled the ratio is still read from its selection on OK.
    FeedbackRecorder feedback;
    BarcodeWizardForm wizard(nullptr, 203);
    wizard.settings.ratio = 2.7f;
    // The default Code 128 keeps the list disabled, yet the editor still maps 2.7 to entry 1, so
    // its OK stores 3.0 and not the wizard's 2.7.
    BarcodeEditorForm editor(wizard);
    EXPECT_FALSE(editor.RatioEnabled());
    ASSERT_TRUE(editor.Accept(feedback));
    EXPECT_EQ(editor.settings.ratio, 3.0f);
}

TEST(BarcodeEditor, TextRadiosMapToTheFlags) {
    using dialogs::TextAlignRadio;
    struct Align {
        int32_t stored;
        TextAlignRadio radio;
        int32_t back;
    } aligns[] = {{0, TextAlignRadio::Left, 0},      {1, TextAlignRadio::Centre, 1}, {2, TextAlignRadio::Right, 2},
                  {3, TextAlignRadio::Justified, 3}, {7, TextAlignRadio::Centre, 1}, {-1, TextAlignRadio::Centre, 1}};
    // Stored alignments 0, 1, 2 and 3 map to the Left, Centre, Right and Justified radios; any
    // other value, such as 7 or -1, shows Centre and comes back as 1.
    for (const Align& a : aligns) {
        EXPECT_EQ(dialogs::AlignRadioOf(a.stored), a.radio) << a.stored;
        EXPECT_EQ(dialogs::TextAlignOf(dialogs::AlignRadioOf(a.stored)), a.back) << a.stored;
    }

    BarcodeWizardForm wizard(nullptr, 203);
    BarcodeEditorForm editor(wizard);
    using dialogs::TextPosition;
    // The wizard's defaults show text below, since text is shown and not above.
    EXPECT_EQ(editor.Position(), TextPosition::Below);
    // Each radio answers whether the preview changes; a repeated choice does not.
    EXPECT_TRUE(editor.ChooseAbove());
    EXPECT_EQ(editor.Position(), TextPosition::Above);
    EXPECT_FALSE(editor.ChooseAbove());
    EXPECT_TRUE(editor.ChooseNoText());
    EXPECT_EQ(editor.Position(), TextPosition::None);
    EXPECT_FALSE(editor.ChooseNoText());
    // Alignment without text: stored, no redraw.
    EXPECT_FALSE(editor.ChooseAlignment(TextAlignRadio::Right));
    EXPECT_TRUE(editor.ChooseBelow());
    EXPECT_EQ(editor.Position(), TextPosition::Below);
    EXPECT_TRUE(editor.ChooseAlignment(TextAlignRadio::Left));
    // A font change without the custom font box checked does not change the preview, so it returns
    // false.
    EXPECT_FALSE(editor.SetFont(dialogs::DefaultBarcodeFont())); // no custom font: no redraw
    EXPECT_TRUE(editor.SetCustomFont(true));
    EXPECT_TRUE(editor.TextEnables().fontButton);

    FeedbackRecorder feedback;
    ASSERT_TRUE(editor.Accept(feedback));
    // TakeBack copies the editor's settings only after an accepted OK; the wizard then holds text
    // below, left aligned, with the custom font.
    wizard.TakeBack(editor);
    EXPECT_EQ(wizard.settings.showText, 1);
    EXPECT_EQ(wizard.settings.textAbove, 0);
    EXPECT_EQ(wizard.settings.textAlign, 0);
    EXPECT_EQ(wizard.settings.customFont, 1);
}

// The narrow width follows its edit whether a number is typed or the arrows step it
// (they write the edit); a number the up-down would not take leaves it.
TEST(BarcodeEditor, NarrowWidthAndBarHeightFollowTheirEdits) {
    BarcodeWizardForm wizard(nullptr, 203);
    BarcodeEditorForm editor(wizard);
    // The editor opens on the wizard's narrow width of 2 and its bar height of 500 hundredths of a
    // millimetre, shown as "5.00".
    EXPECT_EQ(editor.narrowWidthText, L"2");
    EXPECT_EQ(editor.barHeightField.Text(), L"5.00");
    struct Step {
        const wchar_t* text;
        bool redraw;
        int32_t narrowWidth;
    } steps[] = {{L"3", true, 3},    {L"3", false, 3},  {L"", false, 3},     {L"0", false, 3},
                 {L"101", false, 3}, {L"1x", false, 3}, {L"100", true, 100}, {L"1", true, 1}};
    // A repeated, empty, zero, 101 or non-numeric text leaves the narrow width at 3 and asks for
    // no redraw; 100 and 1 are the range limits and are taken.
    for (const Step& s : steps) {
        EXPECT_EQ(editor.NarrowWidthTextChanged(s.text), s.redraw) << Narrow(s.text);
        EXPECT_EQ(editor.settings.narrowWidth, s.narrowWidth) << Narrow(s.text);
    }
    // The bar height text is read in millimetres with two decimals, so "12.5" gives 1250 and
    // "12.50" is the same value, so it asks for no redraw.
    EXPECT_TRUE(editor.BarHeightTextChanged(L"12.5"));
    EXPECT_EQ(editor.settings.barHeight, 1250);
    EXPECT_FALSE(editor.BarHeightTextChanged(L"12.50"));
    // A ratio entry picked again is no change and returns false.
    EXPECT_TRUE(editor.RatioSelected(1));
    EXPECT_FALSE(editor.RatioSelected(1));
}

// The arguments are the edit's text, the up-down's last position, the step, and the range 1 to
// 100; the result is the up-down's new position.
TEST(BarcodeEditor, SpinArrowsStepFromTheTypedNumber) {
    struct Case {
        const wchar_t* text;
        int32_t last;
        int delta;
        int32_t position;
    } cases[] = {{L"5", 2, 1, 6},  {L"5", 2, -1, 4},         {L"100", 2, 1, 100}, {L"1", 2, -1, 1},
                 {L"", 7, 1, 8},   {L"abc", 7, -1, 6},       {L"250", 7, 1, 8},   {L" 12 ", 7, 1, 13},
                 {L"-3", 7, 1, 8}, {L"99999999999", 7, 1, 8}};
    // A text that parses inside the range is the base, with spaces trimmed as in " 12 " giving 13,
    // and the step is clamped at the limits; an empty, non-numeric, negative, out-of-range or
    // overflowing text steps from the last position instead, so 7 becomes 8 or 6.
    for (const Case& c : cases)
        EXPECT_EQ(dialogs::StepSpinNumber(c.text, c.last, c.delta, 1, 100), c.position) << Narrow(c.text);
}

// Sizes the element cannot take are refused on OK with a balloon on their field.
TEST(BarcodeEditor, OkRefusesSizesOutOfRange) {
    struct Case {
        const wchar_t* barHeight;
        const wchar_t* narrowWidth;
        int balloonOn; // 0: accepted
        int32_t height;
        int32_t narrow;
    } cases[] = {
        {L"0", L"2", dialogs::kIdBarHeight, 0, 0},
        {L"", L"2", dialogs::kIdBarHeight, 0, 0},
        {L"300.01", L"2", dialogs::kIdBarHeight, 0, 0},
        {L"300.00", L"2", 0, 30000, 2},
        {L"0.01", L"100", 0, 1, 100},
        {L"5", L"0", dialogs::kIdNarrowWidth, 0, 0},
        {L"5", L"101", dialogs::kIdNarrowWidth, 0, 0},
        {L"5", L"", dialogs::kIdNarrowWidth, 0, 0},
        {L"5", L"2.5", dialogs::kIdNarrowWidth, 0, 0},
        {L"5", L"7", 0, 500, 7},
    };
    for (const Case& c : cases) {
        FeedbackRecorder feedback;
        BarcodeWizardForm wizard(nullptr, 203);
        BarcodeEditorForm editor(wizard);
        // The change handlers' answers are ignored here; OK re-checks the texts, so a text the
        // handler did not take is still refused.
        editor.BarHeightTextChanged(c.barHeight);
        editor.NarrowWidthTextChanged(c.narrowWidth);
        const bool accepted = editor.Accept(feedback);
        if (c.balloonOn == 0) {
            ASSERT_TRUE(accepted) << Narrow(c.barHeight) << " " << Narrow(c.narrowWidth);
            wizard.TakeBack(editor);
            EXPECT_EQ(wizard.settings.barHeight, c.height);
            EXPECT_EQ(wizard.settings.narrowWidth, c.narrow);
            continue;
        }
        EXPECT_FALSE(accepted);
        ASSERT_EQ(feedback.events.size(), 1u) << Narrow(c.barHeight) << " " << Narrow(c.narrowWidth);
        EXPECT_EQ(feedback.events[0].controlId, c.balloonOn) << Narrow(c.barHeight) << " " << Narrow(c.narrowWidth);
        // A refused OK leaves the wizard on its defaults of 500 and 2.
        EXPECT_EQ(wizard.settings.barHeight, 500);
        EXPECT_EQ(wizard.settings.narrowWidth, 2);
    }
}

// The tree lists the eighteen names in the engine's order; the stored name selects its
// item only when spelled exactly; OK without a selection keeps the symbology.
TEST(BarcodeEditor, TreeSelectionAndSymbologyChange) {
    const auto names = dialogs::LinearSymbologyNames();
    // The list holds eighteen names, from Codabar first to Postnet last.
    ASSERT_EQ(names.size(), 18u);
    EXPECT_EQ(std::wstring(names[0]), L"Codabar");
    EXPECT_EQ(std::wstring(names[17]), L"Postnet");

    BarcodeWizardForm wizard(nullptr, 203);
    wizard.contentEdit.text = L"AB12";
    {
        BarcodeEditorForm editor(wizard);
        // The wizard's default Code 128 selects its own item.
        EXPECT_EQ(editor.TreeSelection(), IndexOf(names, L"Code 128"));
    }
    wizard.settings.symbology = L"code 128";
    {
        FeedbackRecorder feedback;
        BarcodeEditorForm editor(wizard);
        // A name spelled in another letter case selects no item, yet OK still succeeds and keeps
        // that spelling, whereas the two-dimensional editor's OK then asks for a choice.
        EXPECT_EQ(editor.TreeSelection(), -1);
        ASSERT_TRUE(editor.Accept(feedback));
        EXPECT_EQ(editor.settings.symbology, L"code 128");
    }
    wizard.settings.symbology = L"Code 39";
    wizard.symbologyText = L"Code 39";
    wizard.contentEdit.SetType(L"Code 39");
    // Cancel: the editor's changes never reach the wizard.
    {
        BarcodeEditorForm editor(wizard);
        EXPECT_TRUE(editor.SelectTreeItem(IndexOf(names, L"EAN 13")));
        editor.NarrowWidthTextChanged(L"9");
    }
    EXPECT_EQ(wizard.settings.symbology, L"Code 39");
    EXPECT_EQ(wizard.settings.narrowWidth, 2);
    EXPECT_EQ(wizard.contentEdit.text, L"AB12");
    // OK with "EAN 13": the letters go; "123" would have stayed.
    FeedbackRecorder feedback;
    BarcodeEditorForm editor(wizard);
    EXPECT_TRUE(editor.SelectTreeItem(IndexOf(names, L"EAN 13")));
    // EAN 13 has no wide and narrow elements, so the ratio list is disabled once it is selected.
    EXPECT_FALSE(editor.RatioEnabled());
    ASSERT_TRUE(editor.Accept(feedback));
    // TakeBack moves the symbology name into the wizard's text and the content edit; the edit then
    // clears L"AB12" because EAN 13 takes only digits.
    wizard.TakeBack(editor);
    EXPECT_EQ(wizard.symbologyText, L"EAN 13");
    EXPECT_EQ(wizard.contentEdit.Type(), L"EAN 13");
    EXPECT_EQ(wizard.contentEdit.text, L"");
}

// The cases agree with bar height × dpi / 2540 rounded to the nearest dot: 500 at 203 dpi is
// 39.96, giving 40, 16 gives 1.28, giving 1, and 30000 gives 2397.6, giving 2398.
TEST(BarcodePreview, BarHeightInDots) {
    struct Case {
        int32_t barHeight, dpi, dots;
    } cases[] = {{500, 203, 40}, {1000, 300, 118}, {2540, 600, 600}, {1, 203, 0}, {30000, 203, 2398}, {16, 203, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(dialogs::BarHeightDots(c.barHeight, c.dpi), c.dots) << c.barHeight << "@" << c.dpi;
}

// The scale is the smaller of the two area-to-symbol ratios, so one side fills the area: 100 by
// 100 in 320 by 140 takes 1.4, against 3.2 for the width, giving 140 by 140.
TEST(BarcodePreview, FitKeepsTheAspectAndFillsOneSide) {
    struct Case {
        SIZE symbol, area;
        std::optional<dialogs::PreviewFit> fit;
    } cases[] = {
        {{160, 70}, {320, 140}, dialogs::PreviewFit{2.0, 320, 140}},
        {{640, 70}, {320, 140}, dialogs::PreviewFit{0.5, 320, 35}}, // scaled down to fit
        {{100, 100}, {320, 140}, dialogs::PreviewFit{1.4, 140, 140}},
        {{21, 21}, {200, 200}, dialogs::PreviewFit{200.0 / 21, 200, 200}},
        {{3, 2}, {10, 10}, dialogs::PreviewFit{10.0 / 3, 10, 7}}, // 6.67 rounds up
        {{8, 3}, {10, 10}, dialogs::PreviewFit{1.25, 10, 4}},     // 3.75 rounds up
        {{4, 1}, {10, 10}, dialogs::PreviewFit{2.5, 10, 3}},      // a half rounds away from zero
        {{0, 10}, {10, 10}, std::nullopt},
        {{10, 10}, {0, 10}, std::nullopt},
        {{5000, 1}, {10, 10}, std::nullopt}, // nothing left of its height
    };
    // The scaled sides are rounded to the nearest pixel with halves away from zero (6.67 gives 7,
    // 2.5 gives 3); a zero side in either size, or a side that rounds to zero, as 5000 by 1 does
    // at 0.002, gives no fit.
    for (const Case& c : cases) {
        EXPECT_EQ(dialogs::FitPreview(c.symbol, c.area), c.fit) << c.symbol.cx << "x" << c.symbol.cy;
    }
}

// Opening the wizard on a barcode and confirming both dialogs changes nothing in it (the
// canvas keeps the content as the template text); the symbology dialog's OK keeps every
// setting too.
TEST(BarcodeWizard, NoOpRoundTripThroughTheCanvas) {
    CanvasRig rig;
    // Every stored field is given a value other than the wizard's default, including the spare
    // byte, the angle and a bold font, so that any field the dialogs drop or reset shows as a
    // difference.
    auto barcode = std::make_unique<DBarcode>(rig.canvas.GetDesign().ElementPage());
    barcode->symbology = L"Code 39";
    barcode->content = L"AB-12";
    barcode->templateText = L"AB-12";
    barcode->dataField = L"Part";
    barcode->barcodePrintable = 0;
    barcode->reserved = 7;
    barcode->showText = 1;
    barcode->textAbove = 1;
    barcode->autoCheckDigit = 0;
    barcode->includeCheckDigit = 1;
    barcode->customFont = 1;
    barcode->printAsGraphic = 1;
    barcode->textAlign = 3;
    barcode->narrowWidth = 3;
    barcode->barHeight = 1234;
    barcode->ratio = 3.0f;
    barcode->angle = 270;
    barcode->x = 100;
    barcode->y = 200;
    barcode->font = dialogs::DefaultBarcodeFont();
    barcode->font.lfHeight = -20;
    barcode->font.lfWeight = 700;
    // Encoding fills in the width and height before the copy is taken, so the copy matches what
    // the canvas holds.
    barcode->Encode();
    ASSERT_GT(barcode->width, 0);
    DBarcode* element = barcode.get();
    rig.canvas.GetDesign().Insert(std::move(barcode));
    // Both passes compare against this single copy, so the second pass, which also goes through
    // the symbology dialog, must still leave the element exactly as it was before any edit.
    const DBarcode before(*element);

    for (bool throughEditor : {false, true}) {
        FeedbackRecorder feedback;
        BarcodeWizardForm form(nullptr, *element);
        if (throughEditor) {
            BarcodeEditorForm editor(form);
            ASSERT_TRUE(editor.Accept(feedback));
            form.TakeBack(editor);
        }
        ASSERT_TRUE(form.Accept(feedback));
        EXPECT_TRUE(feedback.events.empty());
        rig.dialogs.barcode = dialogs::BarcodeResult(form);
        ASSERT_TRUE(rig.canvas.EditBarcode(element));
        // An empty description means the edit through the canvas changed no field of the element.
        EXPECT_EQ(modeltest::DescribeDifference(*element, before), "") << throughEditor;
    }
}

// The edit form turns a positive font height (0.01 mm) into points; the font goes back
// as the wizard holds it.
TEST(BarcodeWizard, FontHeightsOnOpening) {
    struct Case {
        int32_t stored, held;
    } cases[] = {{-12, -12}, {0, 0}, {423, -12}, {2540, -72}, {35, -1}, {17, 0}};
    for (const Case& c : cases) {
        DPaper paper;
        DBarcode barcode(&paper);
        barcode.symbology = L"Code 128";
        barcode.font.lfHeight = c.stored;
        BarcodeWizardForm form(nullptr, barcode);
        EXPECT_EQ(form.settings.font.lfHeight, c.held) << c.stored;
        form.contentEdit.text = L"1";
        FeedbackRecorder feedback;
        ASSERT_TRUE(form.Accept(feedback));
        // The result carries the height as the form holds it, not the stored value.
        EXPECT_EQ(dialogs::BarcodeResult(form).font.lfHeight, c.held) << c.stored;
    }
}

TEST(BarcodeWizard, NewBarcodeDefaults) {
    FeedbackRecorder feedback;
    const std::vector<std::wstring> names{L"A"};
    // The names list is not empty, yet a new barcode opens with the data-source inputs disabled.
    BarcodeWizardForm form(&names, 300);
    EXPECT_FALSE(form.SourceInputsEnabled());
    form.contentEdit.text = L"123456";
    ASSERT_TRUE(form.Accept(feedback));
    const BarcodeDialogResult r = dialogs::BarcodeResult(form);
    // The eight option bytes are compared as a whole, and the remaining values match the symbol
    // settings' defaults and the default Arial font at -12, whatever the 300 dpi page.
    EXPECT_EQ(r.options, (std::array<uint8_t, 8>{1, 0, 1, 0, 1, 1, 0, 0}));
    EXPECT_EQ(r.narrowWidth, 2);
    EXPECT_EQ(r.symbolHeight, 500);
    EXPECT_EQ(r.ratio, 2.0f);
    EXPECT_EQ(r.textAlign, 1);
    EXPECT_EQ(r.angle, 0);
    EXPECT_EQ(r.symbology, L"Code 128");
    EXPECT_EQ(r.content, L"123456");
    EXPECT_EQ(r.dataSource, L"");
    EXPECT_EQ(r.font.lfHeight, -12);
    EXPECT_EQ(r.font.lfWeight, 400);
    EXPECT_EQ(GetFaceName(r.font), L"Arial");
}

TEST(Barcode2DWizard, NewCodeDefaultsAndEmptyContent) {
    FeedbackRecorder feedback;
    Barcode2DWizardForm form(nullptr);
    // An empty content is refused with a balloon on the content field before any defaults are
    // checked.
    EXPECT_FALSE(form.Accept(feedback));
    EXPECT_EQ(feedback.events, (std::vector{BalloonEvent(dialogs::kIdBarcodeContent, L"内容不能为空！")}));
    form.contentText = L"x";
    ASSERT_TRUE(form.Accept(feedback));
    // The defaults are a QR Code with factors of 3, level 1, version 0, mask -1, printable, auto
    // extent, no format string and no logo.
    Barcode2DDialogResult r = dialogs::Barcode2DResult(form);
    EXPECT_EQ(r.symbology, L"QR Code");
    EXPECT_EQ(r.xFactor, 3);
    EXPECT_EQ(r.yFactor, 3);
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.version, 0);
    EXPECT_EQ(r.mask, -1);
    EXPECT_TRUE(r.printable);
    EXPECT_TRUE(r.autoExtent);
    EXPECT_FALSE(r.formatString);
    EXPECT_EQ(r.logo, nullptr);
}

// The stored code has a data field and a template flag, so the form opens with the source inputs
// enabled and the format box checked.
TEST(Barcode2DWizard, BindingRules) {
    struct Case {
        const char* name;
        bool source;
        const wchar_t* sourceName;
        bool format;
        const wchar_t* content;
        int balloonOn;
        const wchar_t* balloon;
        uint8_t formatFlag;
    } cases[] = {
        {"placeholder", true, L"Item", true, L"{0}", 0, nullptr, 1},
        {"no placeholder", true, L"Item", true, L"abc", dialogs::kIdBarcodeContent, L"格式串格式不正确！", 0},
        {"no name", true, L"", true, L"{0}", dialogs::kIdBarcodeSourceName, L"数据源名称不能为空！", 0},
        {"format off", true, L"Item", false, L"abc", 0, nullptr, 0},
        {"unbound keeps the flag", false, L"", true, L"abc", 0, nullptr, 1},
    };
    // With a source and format checked, the content needs the "{0}" placeholder and the name must
    // not be empty; with format unchecked the flag becomes 0; with no source the stored flag 1 is
    // kept and the name comes out empty.
    for (const Case& c : cases) {
        FeedbackRecorder feedback;
        DPaper paper;
        DBarcode2D code(&paper);
        code.symbology = L"QR Code";
        code.templateFlag = 1;
        code.dataField = L"Old";
        Barcode2DWizardForm form(nullptr, code);
        EXPECT_TRUE(form.SourceInputsEnabled());
        EXPECT_TRUE(form.formatChecked);
        form.sourceChecked = c.source;
        form.sourceText = c.sourceName;
        form.formatChecked = c.format;
        form.contentText = c.content;
        const bool accepted = form.Accept(feedback);
        EXPECT_EQ(accepted, c.balloonOn == 0) << c.name;
        if (c.balloonOn != 0) {
            EXPECT_EQ(feedback.events, (std::vector{BalloonEvent(c.balloonOn, c.balloon)})) << c.name;
            continue;
        }
        EXPECT_EQ(form.formatFlag, c.formatFlag) << c.name;
        EXPECT_EQ(form.dataSourceName, c.source ? c.sourceName : L"") << c.name;
    }
}

// A content the symbol cannot hold at the chosen version and level is refused; the same
// content fits when the version may grow or is left to the encoder.
TEST(Barcode2DWizard, ContentTheSymbolCannotHoldIsRefused) {
    struct Case {
        const wchar_t* symbology;
        int32_t version;
        int32_t level;
        uint8_t autoExtent;
        std::wstring content;
        bool accepted;
    } cases[] = {
        {L"QR Code", 1, 3, 0, L"ABCDEFGHIJK", false}, // eleven letters: version 1 at H holds ten
        {L"QR Code", 1, 3, 0, L"ABCDEFGHIJ", true},   {L"QR Code", 1, 3, 1, L"ABCDEFGHIJK", true},
        {L"QR Code", 0, 3, 0, L"ABCDEFGHIJK", true},  {L"QR Code", 40, 0, 1, std::wstring(8000, L'9'), false},
        {L"PDF 417", 0, 1, 1, L"ABCDEFGHIJK", true},  {L"", 0, 1, 1, L"ABC", false},
    };
    for (const Case& c : cases) {
        FeedbackRecorder feedback;
        Barcode2DWizardForm form(nullptr);
        form.symbology = c.symbology;
        form.version = c.version;
        form.level = c.level;
        form.autoExtent = c.autoExtent;
        form.contentText = c.content;
        EXPECT_EQ(form.Accept(feedback), c.accepted)
            << Narrow(c.symbology) << " " << c.version << " " << c.content.size();
        if (!c.accepted) {
            EXPECT_EQ(feedback.events,
                      (std::vector{BalloonEvent(dialogs::kIdBarcodeContent, dialogs::kBarcode2DNotEncodable)}));
        }
        // The content is written only on an accepted OK.
        EXPECT_EQ(form.content, c.accepted ? c.content : L"");
    }
}

// Text that arrives without key presses passes the key filter character by character.
TEST(BarcodeWizard, TextWithoutKeysIsFilteredAsTyped) {
    struct Case {
        const wchar_t* symbology;
        const wchar_t* before;
        const wchar_t* after;
        const wchar_t* kept;
        bool dropped;
    } cases[] = {
        {L"EAN 13", L"12", L"12a3", L"123", true},
        {L"EAN 13", L"12345678901", L"1234567890123", L"123456789012", true}, // stops at the maximum
        {L"UPC E", L"", L"2013", L"013", true}, // no number system 2: the next digit opens the text
        {L"UPC E", L"", L"0123", L"0123", false},
        {L"Code 39", L"AB", L"AxB", L"AB", true},
        {L"Code 128", L"ab", L"a\nb", L"a\nb", false},
    };
    for (const Case& c : cases) {
        dialogs::BarcodeContentEdit edit;
        edit.SetType(c.symbology);
        const FilteredText result = edit.FilterChange(c.before, c.after);
        EXPECT_EQ(result.text, c.kept) << Narrow(c.after);
        EXPECT_EQ(result.dropped, c.dropped) << Narrow(c.after);
    }
}

// The version list is "auto" followed by 1 to 40, the mask list "auto" followed by 0 to 7, and the
// level list has four entries.
TEST(Barcode2DEditor, DetailListMappings) {
    const auto versions = dialogs::VersionEntries();
    ASSERT_EQ(versions.size(), 41u);
    EXPECT_EQ(versions[0], L"自动");
    EXPECT_EQ(versions[1], L"1");
    EXPECT_EQ(versions[40], L"40");
    EXPECT_EQ(dialogs::LevelEntries(), (std::vector<std::wstring>{L"低", L"中", L"高", L"超高"}));
    const auto masks = dialogs::MaskEntries();
    ASSERT_EQ(masks.size(), 9u);
    EXPECT_EQ(masks[0], L"自动");
    EXPECT_EQ(masks[1], L"0");
    EXPECT_EQ(masks[8], L"7");

    struct Sel {
        int32_t stored;
        int version, level, mask;
    } sels[] = {{-2, -1, 3, -1}, {-1, -1, 3, 0}, {0, 0, 0, 1},    {2, 2, 2, 3},    {3, 3, 3, 4},          {4, 4, 3, 5},
                {7, 7, 3, 8},    {8, 8, 3, -1},  {40, 40, 3, -1}, {41, -1, 3, -1}, {INT32_MAX, -1, 3, -1}};
    // Versions 0 to 40 select their own entry and any other value selects none; levels 0 to 3
    // select their own entry and any other value falls to entry 3; mask -1 selects "auto", masks 0
    // to 7 select entry mask + 1, and any other value selects none.
    for (const Sel& s : sels) {
        EXPECT_EQ(dialogs::VersionSelection(s.stored), s.version) << s.stored;
        EXPECT_EQ(dialogs::LevelSelection(s.stored), s.level) << s.stored;
        EXPECT_EQ(dialogs::MaskSelection(s.stored), s.mask) << s.stored;
    }

    // Entries picked come back as values; each change redraws the preview once.
    Barcode2DWizardForm wizard(nullptr);
    Barcode2DEditorForm editor(wizard);
    // Picking the entry already selected is no change and returns false.
    EXPECT_TRUE(editor.SelectVersion(40));
    EXPECT_FALSE(editor.SelectVersion(40));
    EXPECT_TRUE(editor.SelectMask(1));
    EXPECT_FALSE(editor.SelectMask(1));
    EXPECT_TRUE(editor.SelectLevel(3));
    FeedbackRecorder feedback;
    ASSERT_TRUE(editor.Accept(feedback));
    wizard.TakeBack(editor);
    // Entry 1 of the mask list hands back mask 0, and entry 0 of each list hands back the
    // automatic values: version 0 and mask -1.
    EXPECT_EQ(wizard.version, 40);
    EXPECT_EQ(wizard.mask, 0);
    EXPECT_EQ(wizard.level, 3);
    Barcode2DEditorForm again(wizard);
    EXPECT_TRUE(again.SelectVersion(0));
    EXPECT_TRUE(again.SelectMask(0));
    ASSERT_TRUE(again.Accept(feedback));
    wizard.TakeBack(again);
    EXPECT_EQ(wizard.version, 0);
    EXPECT_EQ(wizard.mask, -1);
}

// QR Code: vertical factor disabled and detail lists enabled; PDF 417 the reverse. A QR
// Code hands back its horizontal factor for both; PDF 417 both as typed.
TEST(Barcode2DEditor, EnablesAndFactors) {
    struct Case {
        const wchar_t* symbology;
        const wchar_t* horizontal;
        const wchar_t* vertical;
        bool verticalEnabled, detailEnabled;
        int balloonOn;
        int32_t x, y;
    } cases[] = {
        {L"QR Code", L"6", L"3", false, true, 0, 6, 6},
        {L"QR Code", L"6", L"junk", false, true, 0, 6, 6},
        {L"PDF 417", L"6", L"2", true, false, 0, 6, 2},
        {L"PDF 417", L"6", L"0", true, false, dialogs::kIdBarHeight, 3, 3},
        {L"PDF 417", L"101", L"2", true, false, dialogs::kIdNarrowWidth, 3, 3},
        {L"QR Code", L"", L"3", false, true, dialogs::kIdNarrowWidth, 3, 3},
    };
    // The default wizard is a QR Code, so selecting PDF 417 in the tree is what switches the
    // enables.
    for (const Case& c : cases) {
        FeedbackRecorder feedback;
        Barcode2DWizardForm wizard(nullptr);
        Barcode2DEditorForm editor(wizard);
        EXPECT_TRUE(editor.SelectTreeItem(IndexOf(dialogs::TwoDimensionalNames(), c.symbology)));
        EXPECT_EQ(editor.VerticalFactorEnabled(), c.verticalEnabled);
        EXPECT_EQ(editor.DetailListsEnabled(), c.detailEnabled);
        // A QR Code ignores the vertical text and hands back its horizontal factor for both, so
        // "junk" there is accepted; PDF 417 checks both texts, and a vertical of 0 is refused on
        // the bar height field id while a horizontal of 101 or an empty one is refused on the
        // narrow width field id.
        editor.horizontalText = c.horizontal;
        editor.verticalText = c.vertical;
        const bool accepted = editor.Accept(feedback);
        EXPECT_EQ(accepted, c.balloonOn == 0) << Narrow(c.symbology) << Narrow(c.horizontal) << Narrow(c.vertical);
        // A refused OK is not taken back, so the wizard keeps its factors of 3.
        if (accepted) wizard.TakeBack(editor);
        if (c.balloonOn != 0) {
            ASSERT_EQ(feedback.events.size(), 1u);
            EXPECT_EQ(feedback.events[0].controlId, c.balloonOn);
        }
        EXPECT_EQ(wizard.xFactor, c.x) << Narrow(c.symbology) << Narrow(c.horizontal) << Narrow(c.vertical);
        EXPECT_EQ(wizard.yFactor, c.y) << Narrow(c.symbology) << Narrow(c.horizontal) << Narrow(c.vertical);
    }
}

TEST(Barcode2DEditor, OkWithoutTreeSelectionAsksForOne) {
    DPaper paper;
    DBarcode2D code(&paper);
    // The lower-case name matches no tree item but is still treated as a QR Code for the enables.
    code.symbology = L"qr code"; // not spelled as an item
    Barcode2DWizardForm wizard(nullptr, code);
    Barcode2DEditorForm editor(wizard);
    EXPECT_EQ(editor.TreeSelection(), -1);
    EXPECT_TRUE(editor.VerticalFactorEnabled() == false); // still a QR Code for the enables
    FeedbackRecorder feedback;
    // Unlike the one-dimensional editor, OK without a selected item refuses with a message and no
    // balloon.
    EXPECT_FALSE(editor.Accept(feedback));
    EXPECT_EQ(feedback.events, (std::vector{MessageEvent(L"请选择条码类型！")}));
    // Item 1 of the two-dimensional list is PDF 417, as the symbology after the accepted OK shows.
    EXPECT_TRUE(editor.SelectTreeItem(1));
    EXPECT_TRUE(editor.Accept(feedback));
    EXPECT_EQ(editor.symbology, L"PDF 417");
}

// Insert with QR 3 changed to 6, then open again and confirm: the code stays square and
// every field comes back as it was.
TEST(Barcode2DWizard, RoundTripsThroughTheCanvas) {
    CanvasRig rig;
    const POINT at{300, 400};
    FeedbackRecorder feedback;
    {
        Barcode2DWizardForm form(nullptr);
        form.contentText = L"HELLO";
        Barcode2DEditorForm editor(form);
        // Only the horizontal factor is typed; for a QR Code it is handed back for both factors,
        // so the inserted code is square.
        editor.horizontalText = L"6";
        ASSERT_TRUE(editor.Accept(feedback));
        form.TakeBack(editor);
        // The rotation control's position becomes the element's angle of 90.
        form.rotation.SetPosition(90);
        ASSERT_TRUE(form.Accept(feedback));
        rig.dialogs.barcode2D = dialogs::Barcode2DResult(form);
    }
    ASSERT_TRUE(rig.canvas.InsertBarcode2D(&at));
    ASSERT_EQ(rig.canvas.GetDesign().Elements().size(), 1u);
    auto* code = dynamic_cast<DBarcode2D*>(rig.canvas.GetDesign().Elements().begin()->second.get());
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->xFactor, 6);
    EXPECT_EQ(code->yFactor, 6);
    EXPECT_EQ(code->width, code->height);
    EXPECT_EQ(code->angle, 90);

    // Every field is moved away from the wizard's defaults before encoding, so any value the
    // dialogs fail to carry back shows as a difference.
    code->dataField = L"Item";
    code->templateFlag = 1;
    code->text = L"{0}";
    code->printable = 0;
    code->printAsGraphic = 1;
    code->autoExtent = 0;
    code->level = 3;
    code->version = 4;
    code->mask = 5;
    code->Encode();
    const DBarcode2D before(*code);
    for (bool throughEditor : {false, true}) {
        Barcode2DWizardForm form(nullptr, *code);
        if (throughEditor) {
            Barcode2DEditorForm editor(form);
            ASSERT_TRUE(editor.Accept(feedback));
            form.TakeBack(editor);
        }
        ASSERT_TRUE(form.Accept(feedback));
        rig.dialogs.barcode2D = dialogs::Barcode2DResult(form);
        ASSERT_TRUE(rig.canvas.EditBarcode2D(code));
        // Both passes must leave the code identical to the copy taken after encoding.
        EXPECT_EQ(modeltest::DescribeDifference(*code, before), "") << throughEditor;
    }
    EXPECT_TRUE(feedback.events.empty());
}

// A logo that decodes replaces the one chosen before (freed at once); one that does not
// leaves both logos as they were; a logo the caller never takes goes with the form.
// Leaks and double frees show under the address sanitizer.
TEST(Barcode2DWizard, LogoOwnership) {
    testsupport::TempDir dir;
    // Two decodable pictures of different sizes let the test tell which logo the form holds.
    const auto first = WritePng(dir.path(), "first.png", 4, 3);
    const auto second = WritePng(dir.path(), "second.png", 5, 7);
    const auto junk = dir.path() / "junk.png";
    std::ofstream(junk) << "not a picture";
    // A bitmap header that claims more pixels than the bitmap layer allows.
    const auto huge = dir.path() / "huge.bmp";
    {
        // A bitmap file header followed by a 40-byte info header; the lambda writes each 32-bit
        // value little-endian at its offset: pixel data at 54, width and height of 100000 each,
        // one plane and 24 bits per pixel.
        unsigned char header[54] = {'B', 'M'};
        auto put = [&](int at, uint32_t v) {
            for (int i = 0; i < 4; ++i) header[at + i] = uint8_t(v >> (8 * i));
        };
        put(10, 54);
        put(14, 40);
        put(18, 100000);
        put(22, 100000);
        header[26] = 1;
        header[28] = 24;
        std::ofstream(huge, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
    }

    DPaper paper;
    DBarcode2D code(&paper);
    code.symbology = L"QR Code";
    // The stored logo is a shared 2 by 2 bitmap, so its size after the first form is gone shows
    // whether the form left it untouched.
    code.logo = std::make_shared<const gfx::Bitmap>(2, 2);
    {
        FeedbackRecorder feedback;
        Barcode2DWizardForm form(nullptr, code);
        EXPECT_EQ(form.ShownLogo(), code.logo.get());
        EXPECT_EQ(form.NewLogo(), nullptr);
        // The text file does not decode, so the shown logo stays the stored one and no new logo is
        // made.
        EXPECT_FALSE(form.LoadLogo(junk, feedback));
        EXPECT_EQ(form.ShownLogo(), code.logo.get());
        ASSERT_TRUE(form.LoadLogo(first, feedback));
        // The second picture replaces the first as the form's new logo.
        ASSERT_TRUE(form.LoadLogo(second, feedback));
        // The oversized header and the missing file both fail, leaving the second picture in
        // place; together with the junk file this gives the three failure messages checked below.
        EXPECT_FALSE(form.LoadLogo(huge, feedback));
        EXPECT_FALSE(form.LoadLogo(dir.path() / "missing.png", feedback));
        ASSERT_NE(form.NewLogo(), nullptr);
        EXPECT_EQ(form.ShownLogo(), form.NewLogo());
        EXPECT_EQ(form.NewLogo()->GetWidth(), 5);
        EXPECT_EQ(form.NewLogo()->GetHeight(), 7);
        EXPECT_EQ(feedback.events, (std::vector{MessageEvent(L"图片加载失败！"), MessageEvent(L"图片加载失败！"),
                                                MessageEvent(L"图片加载失败！")}));
        // Cancel: the form goes without handing the logo over.
    }
    // The form was dropped without OK, and the stored logo keeps its 2 by 2 size.
    EXPECT_EQ(code.logo->GetWidth(), 2);
    {
        FeedbackRecorder feedback;
        Barcode2DWizardForm form(nullptr, code);
        form.contentText = L"x";
        ASSERT_TRUE(form.LoadLogo(second, feedback));
        ASSERT_TRUE(form.Accept(feedback));
        // Building the result hands the new logo over: the result holds the 5 by 7 picture and the
        // form no longer has a new logo.
        Barcode2DDialogResult r = dialogs::Barcode2DResult(form);
        ASSERT_NE(r.logo, nullptr);
        EXPECT_EQ(r.logo->GetWidth(), 5);
        EXPECT_EQ(form.NewLogo(), nullptr);
    }
}
