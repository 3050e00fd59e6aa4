/*
 * Tests of CellBinder: how Bind chooses between the record's value, the stored content and
 * nothing, for texts, templates, barcodes, pictures and shapes, and when it refuses an over-long
 * value. Each case builds its own element and binder and binds it to a record parsed from JSON, or
 * to null. It then checks both the return value, which says whether the element has anything to
 * print, and the text or picture left in the element. The picture cases also call Release, to see
 * the element fall back to its stored picture.
 */
#include "core/print/binding/ElementBinding.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "base/TextConvert.h"
#include "core/print/binding/FillTemplate.h"
#include "core/print/binding/PrintData.h"
#include "core/print/model/KBarcode.h"
#include "core/print/model/KBarcode2D.h"
#include "core/print/model/KFigure.h"
#include "core/print/model/KImage.h"
#include "core/print/model/KLabel.h"

namespace korvex {
namespace {

// The record is parsed with the same ParsePrintData used at print time; a parse failure is
// reported, and whatever root holds is still returned so the case goes on.
Json::Value Record(const char* json) {
    Json::Value root;
    EXPECT_TRUE(ParsePrintData(json, root)) << json;
    return root;
}

// As on a freshly loaded label, the shown text starts equal to the stored text; isTemplate sets
// the flag that makes Bind fill a template.
void SetUpLabel(KLabel& label, const std::wstring& field, const wchar_t* stored, bool isTemplate = false) {
    label.dataField = field;
    label.storedText = stored;
    label.text = stored;
    label.templateFlag = isTemplate ? 1 : 0;
}

TEST(CellBinder, TextValueOrStoredTextByDefaultsFlag) {
    // The cases cover a string, an empty string, null, a missing key, a number and a bool. As the
    // table shows, a number behaves like a missing value, while true becomes the text "true".
    const Json::Value record = Record(R"({"s": "A01", "empty": "", "null": null, "num": 12, "flag": true})");
    struct Case {
        const char* field;
        bool useDefaults;
        const wchar_t* text; // "" means the element is left out
    };
    const Case cases[] = {
        {"s", false, L"A01"},     {"s", true, L"A01"},
        {"empty", false, L""},    {"empty", true, L"stored"},
        {"null", false, L""},     {"null", true, L"stored"},
        {"missing", false, L""},  {"missing", true, L"stored"},
        {"num", false, L""},      {"num", true, L"stored"},
        {"flag", false, L"true"}, {"flag", true, L"true"},
    };
    for (const Case& c : cases) {
        KLabel label;
        SetUpLabel(label, Utf8ToWide(c.field), L"stored");
        // The text is first set to a leftover, to prove that Bind replaces it rather than keeping
        // the previous cell's text.
        label.text = L"left over from the last cell";
        CellBinder binder(c.useDefaults);
        // Bind must return true exactly when the expected text is non-empty, which is tested
        // through its first character.
        EXPECT_EQ(binder.Bind(label, &record), *c.text != 0) << c.field << " " << c.useDefaults;
        EXPECT_EQ(label.text, c.text) << c.field << " " << c.useDefaults;
        // The stored text is never overwritten, so the next cell can still fall back to it.
        EXPECT_EQ(label.storedText, L"stored");
    }
}

TEST(CellBinder, ElementWithoutFieldKeepsItsText) {
    // The record has a key named "", and an element with no field name must not bind to it.
    const Json::Value record = Record(R"({"": "x", "a": "y"})");
    KLabel label;
    SetUpLabel(label, L"", L"fixed");
    CellBinder binder(false);
    EXPECT_TRUE(binder.Bind(label, &record));
    EXPECT_EQ(label.text, L"fixed");

    KLabel empty;
    SetUpLabel(empty, L"", L"");
    // With no field and an empty text there is nothing to print.
    EXPECT_FALSE(binder.Bind(empty, &record));
}

TEST(CellBinder, NoRecordCountsAsMissingValues) {
    KLabel label;
    SetUpLabel(label, L"a", L"stored");
    // A null record counts as a missing value: with defaults off there is nothing to print, and
    // with defaults on the stored text shows.
    EXPECT_FALSE(CellBinder(false).Bind(label, nullptr));
    EXPECT_TRUE(CellBinder(true).Bind(label, nullptr));
    EXPECT_EQ(label.text, L"stored");
}

TEST(CellBinder, TemplatesAreFilledNeverReplacedByTheirStoredText) {
    // The value of "t" is a string that holds a JSON array, so its items fill {0} and { 1 };
    // "plain" is not an array and fills index 0 only.
    const Json::Value record = Record(R"({"t": "[\"A01\", \"5\"]", "plain": "A01"})");
    struct Case {
        const char* field;
        bool useDefaults;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"t", false, L"No A01 Qty 5"},
        {"plain", false, L"No A01 Qty "},
        {"missing", false, L"No  Qty "},
        {"missing", true, L"No  Qty "},
    };
    for (const Case& c : cases) {
        KLabel label;
        SetUpLabel(label, Utf8ToWide(c.field), L"No {0} Qty { 1 }", true);
        EXPECT_TRUE(CellBinder(c.useDefaults).Bind(label, &record));
        EXPECT_EQ(label.text, c.text) << c.field;

        // The same table is run for a two-dimensional code with the template flag set.
        KBarcode2D code;
        code.dataField = Utf8ToWide(c.field);
        code.storedText = L"No {0} Qty { 1 }";
        code.templateFlag = 1;
        EXPECT_TRUE(CellBinder(c.useDefaults).Bind(code, &record));
        EXPECT_EQ(code.text, c.text) << c.field;
    }
}

TEST(CellBinder, BarcodesHaveNoTemplateBinding) {
    const Json::Value record = Record(R"({"code": "12345678"})");
    KBarcode barcode;
    barcode.dataField = L"code";
    // Barcodes bind with the template flag forced off, so "{0}" is plain text: the value replaces
    // it, and a missing value with defaults on shows "{0}" as it is.
    barcode.storedText = L"{0}";
    EXPECT_TRUE(CellBinder(false).Bind(barcode, &record));
    EXPECT_EQ(barcode.text, L"12345678");
    barcode.dataField = L"other";
    EXPECT_TRUE(CellBinder(true).Bind(barcode, &record));
    EXPECT_EQ(barcode.text, L"{0}");
}

// A value longer than the longest text a label takes, counted in characters as the text
// shows them, is bound to no text, barcode or code, template or not: the binder refuses.
// A picture's value is no text and has no such bound.
TEST(CellBinder, ValuesBeyondTheLongestTextAreRefused) {
    auto repeat = [](const std::string& piece, size_t times) {
        std::string text;
        for (size_t i = 0; i < times; ++i) text += piece;
        return text;
    };
    const size_t n = kMaxFilledLength;
    struct Case {
        const char* what;
        std::string value;
        bool refused;
    };
    // Length is counted in characters, not bytes: n three-byte characters make 3n bytes and still
    // fit, and each invalid byte counts as one character.
    const Case cases[] = {
        {"ASCII at the bound", std::string(n, 'x'), false},
        {"ASCII one past", std::string(n + 1, 'x'), true},
        {"three-byte characters at the bound", repeat("\xE4\xB8\xAD", n), false},
        {"three-byte characters one past", repeat("\xE4\xB8\xAD", n + 1), true},
        {"four-byte characters one past", repeat("\xF0\x9F\x98\x80", n + 1), true},
        {"invalid bytes, one character each, at the bound", std::string(n, '\xFF'), false},
        {"invalid bytes one past", std::string(n + 1, '\xFF'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json::Value record(Json::objectValue);
        record["v"] = c.value;
        KLabel text;
        SetUpLabel(text, L"v", L"stored");
        KLabel filled;
        // "[{1}]" is filled from a plain value that only has index 0, so {1} gets nothing, yet the
        // length of the value is still checked.
        SetUpLabel(filled, L"v", L"[{1}]", true); // the value fills no placeholder, and is still bound
        KBarcode barcode;
        barcode.dataField = L"v";
        KBarcode2D code;
        code.dataField = L"v";
        for (KElement* element : std::initializer_list<KElement*>{&text, &filled, &barcode, &code}) {
            // A fresh binder is used for each element, so a refusal does not carry over. Defaults
            // are on, so the expected false shows that a refused value is not replaced by the
            // stored text.
            CellBinder binder(true);
            EXPECT_EQ(binder.Bind(*element, &record), !c.refused) << element->GetKind();
            EXPECT_EQ(binder.Refused(), c.refused) << element->GetKind();
        }
        if (!c.refused) {
            EXPECT_EQ(text.text, Utf8ToWide(c.value));
        }
    }
    // A picture whose value is n + 1 base64 characters is never length-checked, so the binder is
    // not refused.
    Json::Value record(Json::objectValue);
    record["picture"] = std::string(n + 1, 'A');
    KImage image;
    image.dataField = L"picture";
    CellBinder binder(true);
    binder.Bind(image, &record);
    EXPECT_FALSE(binder.Refused());
}

TEST(CellBinder, PicturesComeFromBase64OrTheLabel) {
    const std::vector<uint8_t> stored = {0x89, 'P', 'N', 'G'};
    // "bound!" in base64.
    // "A" is a value whose base64 holds no whole byte.
    const Json::Value record = Record(R"({"pic": "Ym91bmQh", "empty": "", "null": null, "nothing": "A"})");
    struct Case {
        const wchar_t* field;
        bool useDefaults;
        std::string expected; // "" means no picture: the element is left out
    };
    const Case cases[] = {
        {L"pic", false, "bound!"},
        {L"pic", true, "bound!"},
        {L"empty", false, ""},
        {L"empty", true, "\x89PNG"},
        {L"null", false, ""},
        {L"missing", true, "\x89PNG"},
        {L"nothing", false, ""},
        {L"nothing", true, ""}, // a value, though no picture: the stored one does not stand in
        {L"", false, "\x89PNG"}, // not bound: the stored picture
    };
    // UseStoredPicture points the current picture at the stored bytes, as on a loaded label,
    // before each bind.
    for (const Case& c : cases) {
        KImage image;
        image.storedPicture = stored;
        image.UseStoredPicture();
        image.dataField = c.field;
        CellBinder binder(c.useDefaults);
        // Bind must return true exactly when some picture bytes are left, whether decoded or
        // stored.
        EXPECT_EQ(binder.Bind(image, &record), !c.expected.empty()) << WideToUtf8(c.field);
        EXPECT_EQ(std::string(image.currentPicture.begin(), image.currentPicture.end()), c.expected)
            << WideToUtf8(c.field) << " " << c.useDefaults;
        // After Release the current picture points at the stored bytes again, no longer at the
        // binder's decoded buffer.
        binder.Release(image);
        EXPECT_EQ(image.currentPicture.data(), image.storedPicture.data());
    }
}

// With no stored picture and no field there is nothing to print, even with defaults on.
TEST(CellBinder, LabelWithoutPictureHasNothingToPrint) {
    KImage image;
    image.UseStoredPicture();
    EXPECT_FALSE(CellBinder(true).Bind(image, nullptr));
}

TEST(CellBinder, ShapesAlwaysPrint) {
    KBox box;
    KEllipse ellipse;
    CellBinder binder(false);
    // Shapes print with a null record and defaults off alike.
    EXPECT_TRUE(binder.Bind(box, nullptr));
    EXPECT_TRUE(binder.Bind(ellipse, nullptr));
}

} // namespace
} // namespace korvex
