/*
 * Tests the catalogue parser, the category tree, the built-in catalogue resource, the report reply
 * and the catalogue forms. A FeedbackRecorder collects every message instead of showing it.
 * ParseText runs either parser on a text and keeps the result, the catalogue and the recorded
 * messages together. PlacedNames turns a PlaceCategories result into names with "<parent"
 * suffixes, so a whole tree compares as one vector. Table-driven tests run each case under
 * SCOPED_TRACE so that a failure names its case.
 */
#include <gtest/gtest.h>

#include <cwctype>
#include <set>
#include <string>

#include "core/model/labelfile/testing/HostileJson.h"
#include "designer/dialogs/PaperWizardForm.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "designer/printing/catalogue/CatalogueForms.h"
#include "designer/printing/catalogue/PrinterCatalogue.h"

using namespace korvex;
using dialogstest::FeedbackRecorder;
using dialogstest::MessageEvent;

namespace {

// Holds the outcome of one parse: the return value, the filled catalogue and the messages in the
// order they were shown.
struct Parsed {
    bool ok = false;
    Catalogue catalogue;
    std::vector<dialogstest::FeedbackEvent> events;
};

std::unique_ptr<Parsed> ParseText(const std::string& text, bool categoriesOnly = false) {
    auto parsed = std::make_unique<Parsed>();
    FeedbackRecorder feedback;
    parsed->ok = categoriesOnly ? ParseCategories(text.data(), text.size(), parsed->catalogue, feedback)
                                : ParseCatalogue(text.data(), text.size(), parsed->catalogue, feedback);
    parsed->events = feedback.events;
    return parsed;
}

// A top-level item is its name alone; any other item is its name, then "<", then its parent's
// position in the placement list, e.g. L"Maker<0".
std::vector<std::wstring> PlacedNames(const Catalogue& catalogue) {
    std::vector<std::wstring> names;
    for (const CategoryPlacement& p : PlaceCategories(catalogue)) {
        std::wstring name = p.category->FName;
        if (p.parent >= 0) name += L"<" + std::to_wstring(p.parent);
        names.push_back(name);
    }
    return names;
}

// Two categories: Top under "0" and Maker under Top. p1 carries an FClass that the parser does not
// read, and p2 gives FDPI as the real 300.0 and a non-ASCII model.
const char kTwoCategories[] = R"({"ret":0,"msg":"ok","data":[
  {"FID":"A","FName":"Top","FParentID":"0"},
  {"FID":"B","FName":"Maker","FParentID":"A","Printers":[
     {"FID":"p1","FModel":"M1","FDPI":203,"FLanguage":"ZPLII","FInterface":"USB","FClass":"B"},
     {"FID":"p2","FModel":"型号2","FDPI":300.0,"FLanguage":"","FInterface":""}]}]})";

TEST(PrinterCatalogue, ParsesCategoriesAndPrinters) {
    auto parsed = ParseText(kTwoCategories);
    ASSERT_TRUE(parsed->ok);
    EXPECT_TRUE(parsed->events.empty());
    ASSERT_EQ(parsed->catalogue.size(), 2u);
    const PrinterClass& maker = parsed->catalogue[1];
    EXPECT_EQ(maker.FParentID, L"A");
    ASSERT_EQ(maker.printers.size(), 2u);
    EXPECT_EQ(maker.printers[0].FDPI, L"203");
    EXPECT_EQ(maker.printers[1].FModel, L"型号2");
    // 300.0 is read through asInt, so the text has no decimal part.
    EXPECT_EQ(maker.printers[1].FDPI, L"300");
    EXPECT_EQ(PlacedNames(parsed->catalogue), (std::vector<std::wstring>{L"Top", L"Maker<0"}));
    // A category reply reads no printers.
    auto categories = ParseText(kTwoCategories, true);
    ASSERT_TRUE(categories->ok);
    EXPECT_EQ(categories->catalogue[1].printers.size(), 0u);
}

// Each text goes through both parsers. The catalogue parse must show exactly messages; the
// category parse is checked only for its first message and the number of categories it leaves.
TEST(PrinterCatalogue, RefusalsAndMessages) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        std::vector<std::wstring> messages; // catalogue parse
        std::wstring categoryMessage;       // first message of the category parse
        size_t categories;
    } cases[] = {
        {"not JSON", "{ret:", false, {kCatalogueNotJson}, kCategoriesNotJson, 0},
        {"null root", "null", false, {kCatalogueNotJson}, kCategoriesNotJson, 0},
        {"array root", "[1]", false, {kCatalogueNotJson}, kCategoriesNotJson, 0},
        {"no ret", R"({"data":[]})", false, {kCatalogueNotJson}, kCategoriesNotJson, 0},
        {"nested past the JSON reader's limit", "{\"ret\":0,\"data\":" + labeltest::TooDeepJson() + "}", false,
         {kCatalogueNotJson}, kCategoriesNotJson, 0},
        {"ret not 0 with msg and data", R"({"ret":3,"msg":"维护中","data":[{"FID":"A","FName":"T","FParentID":"0"}]})",
         true, {L"维护中"}, L"维护中", 1},
        {"ret not 0 without msg", R"({"ret":"0","msg":5})", true, {kCatalogueLoadFailed}, kCatalogueLoadFailed, 0},
        {"FDPI not a number",
         R"({"ret":0,"data":[{"FID":"A","FName":"T","FParentID":"0","Printers":[{"FModel":"x","FDPI":"203"}]}]})",
         false, {kCatalogueParseError}, L"", 1},
        {"category not an object", R"({"ret":0,"data":[7]})", false, {kCatalogueParseError}, kCatalogueParseError, 0},
        {"name of another type", R"({"ret":0,"data":[{"FID":1}]})", false, {kCatalogueParseError},
         kCatalogueParseError, 0},
        {"no data", R"({"ret":0})", true, {}, L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = ParseText(c.text);
        EXPECT_EQ(parsed->ok, c.ok);
        std::vector<std::wstring> messages;
        for (const auto& e : parsed->events) messages.push_back(e.text);
        EXPECT_EQ(messages, c.messages);
        // For "FDPI not a number" the category parse never reads Printers, so it succeeds silently
        // with one category, while the catalogue parse fails after that category is already added.
        auto categories = ParseText(c.text, true);
        // An empty categoryMessage means the category parse must show nothing at all.
        if (c.categoryMessage.empty()) {
            EXPECT_TRUE(categories->events.empty());
        } else {
            ASSERT_FALSE(categories->events.empty());
            EXPECT_EQ(categories->events[0].text, c.categoryMessage);
        }
        // A refused text leaves 0 entries because the catalogue is cleared before parsing.
        EXPECT_EQ(categories->catalogue.size(), c.categories);
    }
}

// Each loop must end and leave out the categories not reachable from "0". In the last case each
// child comes right after its parent, so b1's parent is item 2, after a and a1.
TEST(PrinterCatalogue, LoopsInTheParentLinksEnd) {
    struct Case {
        const char* name;
        const char* data;
        std::vector<std::wstring> placed;
    } cases[] = {
        {"self loop", R"([{"FID":"A","FName":"a","FParentID":"A"},{"FID":"T","FName":"t","FParentID":"0"}])", {L"t"}},
        {"two-node loop",
         R"([{"FID":"A","FName":"a","FParentID":"B"},{"FID":"B","FName":"b","FParentID":"A"},
             {"FID":"T","FName":"t","FParentID":"0"}])",
         {L"t"}},
        {"loop back to the root",
         R"([{"FID":"0","FName":"z","FParentID":"0"},{"FID":"C","FName":"c","FParentID":"0"}])",
         {L"z", L"c<0"}}, // c is placed once, under the first parent that reaches it
        {"siblings in order, children under their parent",
         R"([{"FID":"A","FName":"a","FParentID":"0"},{"FID":"B","FName":"b","FParentID":"0"},
             {"FID":"A1","FName":"a1","FParentID":"A"},{"FID":"B1","FName":"b1","FParentID":"B"}])",
         {L"a", L"a1<0", L"b", L"b1<2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only data varies; ret 0 keeps these parses free of messages.
        auto parsed = ParseText(std::string(R"({"ret":0,"data":)") + c.data + "}");
        ASSERT_TRUE(parsed->ok);
        EXPECT_EQ(PlacedNames(parsed->catalogue), c.placed);
    }
}

// 50000 categories, each under the one before. The walk must place all of them as one chain, so
// the last item's parent is the one placed just before it, at position depth - 2.
TEST(PrinterCatalogue, DeepChainIsPlacedWithoutRecursion) {
    std::string data = R"({"ret":0,"data":[{"FID":"c0","FName":"n","FParentID":"0"})";
    const int depth = 50000;
    for (int i = 1; i < depth; ++i)
        data += R"(,{"FID":"c)" + std::to_string(i) + R"(","FName":"n","FParentID":"c)" + std::to_string(i - 1) + "\"}";
    data += "]}";
    auto parsed = ParseText(data);
    ASSERT_TRUE(parsed->ok);
    auto placed = PlaceCategories(parsed->catalogue);
    ASSERT_EQ(placed.size(), size_t(depth));
    EXPECT_EQ(placed.back().parent, depth - 2);
}

// Checks the resource as shipped. It must parse silently, every category must reach "0" under
// exactly one top-level item, FIDs must be 36 characters and unique, DPIs must lie in 160..2400,
// and there must be at least 40 printers.
TEST(PrinterCatalogue, BuiltInCatalogueIsWellFormed) {
    std::vector<char> bytes = BuiltInCatalogue();
    ASSERT_FALSE(bytes.empty());
    FeedbackRecorder feedback;
    Catalogue catalogue;
    ASSERT_TRUE(ParseCatalogue(bytes.data(), bytes.size(), catalogue, feedback));
    EXPECT_TRUE(feedback.events.empty());
    auto placed = PlaceCategories(catalogue);
    EXPECT_EQ(placed.size(), catalogue.size()); // every category reaches "0"
    int topLevel = 0;
    std::set<std::wstring> fids;
    size_t printers = 0;
    std::set<int> languageKinds; // 0 empty, 1 one name, 2 ';' list, 3 '/' list
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const PrinterClass& c = catalogue[i];
        if (c.FParentID == L"0") ++topLevel;
        EXPECT_EQ(c.FID.size(), 36u) << c.FID;
        EXPECT_TRUE(fids.insert(c.FID).second);
        for (size_t j = 0; j < c.printers.size(); ++j) {
            const PrinterInfo& p = c.printers[j];
            ++printers;
            EXPECT_EQ(p.FID.size(), 36u);
            int dpi = std::stoi(p.FDPI);
            EXPECT_GE(dpi, 160);
            EXPECT_LE(dpi, 2400);
            const std::wstring& l = p.FLanguage;
            // The first separator test that matches decides the kind, so a text with both ';' and
            // '/' counts as a ';' list.
            int kind = l.empty() ? 0 : l.find(L';') != std::wstring::npos ? 2 : l.find(L'/') != std::wstring::npos ? 3 : 1;
            languageKinds.insert(kind);
            // What the paper wizard makes of it: only the three languages, never empty.
            std::vector<std::wstring> list = dialogs::LanguagesOfPrinter(l);
            EXPECT_FALSE(list.empty());
            for (const std::wstring& entry : list) {
                std::wstring upper;
                for (wchar_t ch : entry) upper += wchar_t(std::towupper(ch));
                EXPECT_TRUE(upper == L"ZPLII" || upper == L"PPLA" || upper == L"PPLB") << entry;
            }
        }
    }
    EXPECT_EQ(topLevel, 1);
    EXPECT_GE(printers, 40u);
    // All four kinds must occur, so the built-in data reaches every kind of language text.
    EXPECT_EQ(languageKinds, (std::set<int>{0, 1, 2, 3}));
    // Each language text gives its expected list.
    struct Expect {
        const wchar_t* language;
        std::vector<std::wstring> list;
    } expects[] = {{L"ZPLII", {L"ZPLII"}},
                   {L"PPLA;PPLB", {L"PPLA", L"PPLB"}},
                   {L"PPLA;PPLB;PPLZ", {L"PPLA", L"PPLB"}},
                   {L"ZPLII;DPL", {L"ZPLII"}},
                   {L"ZPLII/EPL", {L"ZPLII", L"PPLA", L"PPLB"}},
                   {L"PPLA/PPLB", {L"ZPLII", L"PPLA", L"PPLB"}},
                   {L"EZPL/GEPL/GZPL", {L"ZPLII", L"PPLA", L"PPLB"}},
                   {L"TSPL", {L"ZPLII", L"PPLA", L"PPLB"}},
                   {L"", {L"ZPLII", L"PPLA", L"PPLB"}}};
    std::set<std::wstring> present;
    for (size_t i = 0; i < catalogue.size(); ++i)
        for (size_t j = 0; j < catalogue[i].printers.size(); ++j) present.insert(catalogue[i].printers[j].FLanguage);
    // Every expected text must occur in the resource and map to its list. The table requires that
    // a ';' list keeps only ZPLII, PPLA and PPLB, while a '/' list, an unknown name or an empty
    // text gives all three.
    for (const Expect& e : expects) {
        EXPECT_TRUE(present.count(e.language)) << testing::PrintToString(std::wstring(e.language));
        EXPECT_EQ(dialogs::LanguagesOfPrinter(e.language), e.list);
    }
    // Every text in the resource must have an expectation, so a new language text in the data
    // fails here until it is added to expects.
    for (const std::wstring& language : present) {
        bool listed = false;
        for (const Expect& e : expects) listed = listed || language == e.language;
        EXPECT_TRUE(listed) << "language text without an expectation: " << testing::PrintToString(language);
    }
}

// Accept must fail until a row is picked. Clicking the top category shows no rows because it has
// no printers, and picking p2 copies its model, DPI and empty language into the form.
TEST(PrinterListForm, PicksARowOrAsksForOne) {
    FeedbackRecorder feedback;
    PrinterListForm form(true, L"203");
    ASSERT_TRUE(form.Load(kTwoCategories, sizeof kTwoCategories - 1, feedback));
    ASSERT_EQ(form.tree.size(), 2u);
    EXPECT_FALSE(form.Accept());
    EXPECT_EQ(form.caption, L"打印机-请选择打印机");
    EXPECT_EQ(form.dpiText, L"203");
    form.CategoryClicked(form.tree[0].category);
    EXPECT_TRUE(form.rows.empty());
    form.CategoryClicked(form.tree[1].category);
    ASSERT_EQ(form.rows.size(), 2u);
    EXPECT_EQ(PrinterListForm::RowTexts(*form.rows[0]),
              (std::vector<std::wstring>{L"M1", L"203", L"ZPLII", L"USB"}));
    form.SelectRow(1);
    ASSERT_TRUE(form.Accept());
    EXPECT_EQ(form.model, L"型号2");
    EXPECT_EQ(form.dpiText, L"300");
    EXPECT_EQ(form.languageText, L"");
}

// The checked boxes are joined with ';' in the order ZPLII, PPLA, PPLB, and no box gives an empty
// text. Report carries the same text, and FDPI L"203", in every case.
TEST(PrinterEditorForm, LanguageTextOfTheBoxes) {
    struct Case {
        bool zpl, ppla, pplb;
        const wchar_t* text;
    } cases[] = {{false, false, false, L""},
                 {true, false, false, L"ZPLII"},
                 {true, false, true, L"ZPLII;PPLB"},
                 {true, true, true, L"ZPLII;PPLA;PPLB"},
                 {false, true, false, L"PPLA"}};
    for (const Case& c : cases) {
        PrinterEditorForm form;
        form.zplChecked = c.zpl;
        form.pplaChecked = c.ppla;
        form.pplbChecked = c.pplb;
        form.Accept();
        EXPECT_EQ(form.language, c.text);
        EXPECT_EQ(form.Report().FLanguage, c.text);
        EXPECT_EQ(form.Report().FDPI, L"203");
    }
}

// A form given an FID accepts it without loading anything and leaves the name empty. A form given
// none shows kChooseACategory once and refuses until a category is selected; it then returns that
// category's FID and name.
TEST(PrinterClassTreeForm, ChosenCategory) {
    FeedbackRecorder feedback;
    PrinterClassTreeForm given(L"B");
    EXPECT_TRUE(given.Accept(feedback)); // the FID given on entry, with an empty name
    EXPECT_EQ(given.chosenName, L"");
    PrinterClassTreeForm form(L"");
    ASSERT_TRUE(form.Load(kTwoCategories, sizeof kTwoCategories - 1, feedback));
    EXPECT_FALSE(form.Accept(feedback));
    ASSERT_EQ(feedback.events.size(), 1u);
    EXPECT_EQ(feedback.events[0], MessageEvent(kChooseACategory));
    form.CategorySelected(form.tree[1].category);
    EXPECT_TRUE(form.Accept(feedback));
    EXPECT_EQ(form.chosenFid, L"B");
    EXPECT_EQ(form.chosenName, L"Maker");
}

// Each reply yields exactly one message. ret 0 gives the success text; any other ret gives msg or
// kReportFailed. A reply not read as a document, including an empty one and one nested too deep,
// gives kCategoriesNotJson.
TEST(PrinterCatalogue, ReportReplyMessages) {
    struct Case {
        std::string reply;
        std::wstring message;
    } cases[] = {{R"({"ret":0})", kReportSucceeded},
                 {R"({"ret":1,"msg":"型号已存在"})", L"型号已存在"},
                 {R"({"ret":1})", kReportFailed},
                 {"nonsense", kCategoriesNotJson},
                 {labeltest::TooDeepJson(), kCategoriesNotJson},
                 {"", kCategoriesNotJson}};
    for (const Case& c : cases) {
        FeedbackRecorder feedback;
        ShowReportReply(std::vector<char>(c.reply.begin(), c.reply.end()), feedback);
        ASSERT_EQ(feedback.events.size(), 1u);
        EXPECT_EQ(feedback.events[0], MessageEvent(c.message));
    }
}

} // namespace
