// The designer's label documents: designs written and read back whole, the worked
// layouts, fixtures put together byte by byte, and damaged images refused cleanly.

#include "core/model/labelfile/LabelDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/model/elements/ElementCopy.h"
#include "core/model/elements/testing/DrawnDesign.h"
#include "core/model/elements/testing/ElementCompare.h"
#include "core/model/elements/testing/SampleDesign.h"
#include "core/model/labelfile/testing/LabelImageBuilder.h"
#include "base/Rounding.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"

using namespace korvex;
using labeltest::Bytes;
using labeltest::LabelImageBuilder;
using labeltest::PutInt32;
using modeltest::DescribeDifference;

namespace {

// Collects what the reader tells the user while it lives.
class MessageLog {
public:
    MessageLog() {
        previous_ = SetLabelMessageHandler([this](const std::wstring& m) { messages.push_back(m); });
    }
    ~MessageLog() { SetLabelMessageHandler(std::move(previous_)); }
    std::vector<std::wstring> messages;

private:
    LabelMessageHandler previous_;
};

// A design being loaded into: a page and its elements.
struct Design {
    DPaper page;
    ElementMap elements;

    LoadResult Load(const std::vector<uint8_t>& image, bool loadPaper = true) {
        return LoadLabelImage(image, page, elements, loadPaper);
    }
    int LoadWithMessages(const std::vector<uint8_t>& image) { return LoadLabelDocument(image, page, elements, true); }
    std::vector<uint8_t> Save() const {
        std::vector<uint8_t> out;
        EXPECT_EQ(SaveLabelDocument(page, elements, out), 1);
        return out;
    }
    template <class T>
    const T& At(size_t index) const {
        auto it = elements.begin();
        std::advance(it, index);
        const T* typed = dynamic_cast<const T*>(it->second.get());
        if (typed == nullptr) throw std::runtime_error("element of another class");
        return *typed;
    }
};

std::vector<uint8_t> Save(const DPaper& page, const ElementMap& elements) {
    std::vector<uint8_t> out;
    EXPECT_EQ(SaveLabelDocument(page, elements, out), 1);
    return out;
}

int32_t Int32At(const std::vector<uint8_t>& b, size_t at) {
    return int32_t(uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8 | uint32_t(b.at(at + 2)) << 16 | uint32_t(b.at(at + 3)) << 24);
}

// The offset of record i from the index.
size_t RecordAt(const std::vector<uint8_t>& image, size_t i) {
    const size_t block = size_t(std::max(Int32At(image, 176), 0));
    return size_t(Int32At(image, 208 + block + 8 * i));
}

std::string FieldText(const std::vector<uint8_t>& image, size_t at) {
    return std::string(reinterpret_cast<const char*>(image.data()) + at);
}

template <class T>
T* AddTo(DPaper& page, ElementMap& elements) {
    auto element = std::make_unique<T>(&page);
    T* raw = element.get();
    elements.emplace(raw->id, std::move(element));
    return raw;
}

void ExpectSameDesign(const ElementMap& expected, const ElementMap& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    auto a = actual.begin();
    for (const auto& [id, element] : expected) {
        EXPECT_EQ(DescribeDifference(*element, *a->second, {false, true}), "") << element->GetTypeName() << " " << id;
        ++a;
    }
}

} // namespace

TEST(LabelDocument, EveryElementTypeRoundTrips) {
    modeltest::SampleDesign d;
    modeltest::FillEveryElementType(d);
    const std::vector<uint8_t> first = Save(d.paper, d.elements);
    Design loaded;
    ASSERT_EQ(loaded.Load(first), LoadResult::Loaded);
    EXPECT_EQ(DescribeDifference(d.paper, loaded.page, false), "");
    ExpectSameDesign(d.elements, loaded.elements);
    const std::vector<uint8_t> second = loaded.Save();
    EXPECT_EQ(second, first);
}

// Each barcode option set on its own, so that two options trading places on the way to
// the file and back would show; and two-dimensional codes of both symbologies with every
// parameter away from its default.
TEST(LabelDocument, EveryBarcodeOptionRoundTripsOnItsOwn) {
    DPaper page;
    page.dpi = 300;
    ElementMap elements;
    enum Option { kShowText, kTextAbove, kAutoCheck, kIncludeCheck, kCustomFont, kPrintable, kSpare, kAsGraphic, kOptions };
    for (int option = 0; option < kOptions; ++option) {
        DBarcode* barcode = AddTo<DBarcode>(page, elements);
        barcode->x = 100 * option, barcode->y = 7 * option;
        LOGFONTW font = DBarcode::DefaultFont();
        font.lfHeight = 40 + option;
        ASSERT_TRUE(barcode->SetParameters(L"AB-12", L"Code 39", 1 + option % 3, 900 + option, option % 3, 2.0f + 0.25f * option,
                                           option == kAutoCheck, option == kShowText, option == kTextAbove,
                                           option == kIncludeCheck, option == kCustomFont, &font));
        barcode->barcodePrintable = option == kPrintable;
        barcode->reserved = option == kSpare;
        barcode->printAsGraphic = option == kAsGraphic;
        barcode->templateText = barcode->content; // the file keeps one text for both
    }
    DBarcode2D* pdf = AddTo<DBarcode2D>(page, elements);
    ASSERT_TRUE(pdf->SetParameters(L"PDF 417 \u6761\u7801", L"PDF 417", 2, 5, 3, 2, 0, false));
    pdf->angle = 270, pdf->printable = 0, pdf->templateText = pdf->text;
    DBarcode2D* qr = AddTo<DBarcode2D>(page, elements);
    ASSERT_TRUE(qr->SetParameters(L"fixed version", L"QR Code", 6, 6, 9, 5, 2, false));
    qr->templateFlag = 1, qr->x = -40, qr->templateText = qr->text;

    const std::vector<uint8_t> first = Save(page, elements);
    Design loaded;
    ASSERT_EQ(loaded.Load(first), LoadResult::Loaded);
    ExpectSameDesign(elements, loaded.elements);
    EXPECT_EQ(loaded.Save(), first);
}

TEST(LabelDocument, LoadedElementsTakeNewIdsFromThePage) {
    modeltest::SampleDesign d;
    modeltest::FillEveryElementType(d);
    const std::vector<uint8_t> image = Save(d.paper, d.elements);
    Design loaded;
    loaded.page.nextId = 40;
    ASSERT_EQ(loaded.Load(image), LoadResult::Loaded);
    EXPECT_EQ(loaded.elements.begin()->first, 41);
    EXPECT_EQ(loaded.elements.rbegin()->first, 51);
    EXPECT_EQ(loaded.page.nextId, 51);
    for (const auto& [id, element] : loaded.elements) {
        EXPECT_EQ(element->id, id);
        EXPECT_EQ(element->paper, &loaded.page);
    }
}

// Pasting keeps the open page and gives the pasted elements ids above every existing one.
TEST(LabelDocument, PasteLeavesThePageAlone) {
    modeltest::SampleDesign d;
    modeltest::FillEveryElementType(d);
    const std::vector<uint8_t> image = Save(d.paper, d.elements);
    Design open;
    open.page.marginLeft = 7;
    open.page.width = 4000;
    open.page.dpi = 203;
    AddTo<DBox>(open.page, open.elements);
    AddTo<DBox>(open.page, open.elements);
    ASSERT_EQ(open.Load(image, false), LoadResult::Loaded);
    EXPECT_EQ(open.page.marginLeft, 7);
    EXPECT_EQ(open.page.width, 4000);
    EXPECT_EQ(open.page.dpi, 203);
    EXPECT_TRUE(open.page.labelGuid.empty());
    EXPECT_EQ(open.elements.size(), 13u);
    EXPECT_EQ(open.elements.rbegin()->first, 13);
}

TEST(LabelDocument, SelectionIsWrittenInSelectionOrder) {
    DPaper page;
    ElementMap elements;
    DBox* box = AddTo<DBox>(page, elements);
    DEllipse* ellipse = AddTo<DEllipse>(page, elements);
    const ElementSelection selection = {{1, ellipse}, {2, box}};
    std::vector<uint8_t> image;
    ASSERT_EQ(SaveLabelDocument(page, selection, image), 1);
    EXPECT_EQ(Int32At(image, 172), 2);
    EXPECT_EQ(Int32At(image, 208 + 4), 2); // ellipse record first
    EXPECT_EQ(Int32At(image, 216 + 4), 3);
}

TEST(LabelDocument, EmptyDesignIsAHeaderOnly) {
    DPaper page;
    const std::vector<uint8_t> image = Save(page, {});
    ASSERT_EQ(image.size(), 208u);
    EXPECT_EQ(Int32At(image, 4), 208);
    EXPECT_EQ(Int32At(image, 8), 6);
    EXPECT_EQ(Int32At(image, 172), 0);
    EXPECT_EQ(Int32At(image, 176), 0);
}

TEST(LabelDocument, OneShortTextHasNoBlock) {
    DPaper page;
    ElementMap elements;
    AddTo<DLabelSingleline>(page, elements)->SetContent(L"A");
    const std::vector<uint8_t> image = Save(page, elements);
    ASSERT_EQ(image.size(), 430u); // 208 + 8 + 212 + 2
    EXPECT_EQ(Int32At(image, 176), 0);
    EXPECT_EQ(RecordAt(image, 0), 216u);
    EXPECT_EQ(image[216 + 4], 1); // single line
    EXPECT_EQ(Int32At(image, 216 + 188), 2);
    EXPECT_EQ(FieldText(image, 428), "A");
}

TEST(LabelDocument, SharedDataSourceNameIsListedPerElement) {
    DPaper page;
    ElementMap elements;
    for (int i = 0; i < 2; ++i) {
        DLabelSingleline* text = AddTo<DLabelSingleline>(page, elements);
        text->SetContent(L"A");
        text->SetDataField(L"名称");
    }
    AddTo<DBox>(page, elements);
    const std::vector<uint8_t> image = Save(page, elements);
    const std::string json = "[ \"\xE5\x90\x8D\xE7\xA7\xB0\", \"\xE5\x90\x8D\xE7\xA7\xB0\" ]\n";
    EXPECT_EQ(Int32At(image, 176), int32_t(json.size() + 1));
    EXPECT_EQ(FieldText(image, 208), json);
    EXPECT_EQ(RecordAt(image, 0), 208 + json.size() + 1 + 3 * 8);
}

TEST(LabelDocument, LongNamesAreCutTo49Bytes) {
    DPaper page;
    ElementMap elements;
    DBarcode* barcode = AddTo<DBarcode>(page, elements);
    barcode->SetParameters(L"123", L"Code 128", 2, 1000, 1, 2.0f, false, false, false, false, false, nullptr);
    barcode->dataField = std::wstring(60, L'n');
    const std::vector<uint8_t> image = Save(page, elements);
    const size_t at = RecordAt(image, 0);
    EXPECT_EQ(FieldText(image, at + 186), std::string(49, 'n'));
    // The block names the field as the record keeps it.
    EXPECT_EQ(FieldText(image, 208), "[ \"" + std::string(49, 'n') + "\" ]\n");
    Design loaded;
    ASSERT_EQ(loaded.Load(image), LoadResult::Loaded);
    EXPECT_EQ(loaded.At<DBarcode>(0).dataField, std::wstring(49, L'n'));
}

TEST(LabelDocument, WorkedRecordPlacesHoldTheirFields) {
    DPaper page;
    ElementMap elements;
    DImage* image = AddTo<DImage>(page, elements);
    image->dataField = L"photo";
    const POINT at{10, 20};
    auto grid = std::make_unique<DTable>(&page, &at, 2, 2, 500, 300, 50, 0, -1, 2);
    const DTable* table = grid.get();
    elements.emplace(table->id, std::move(grid));
    DBox* box = AddTo<DBox>(page, elements);
    box->angle = 30;
    const std::vector<uint8_t> bytes = Save(page, elements);
    EXPECT_EQ(FieldText(bytes, RecordAt(bytes, 0) + 28), "photo");
    EXPECT_EQ(Int32At(bytes, RecordAt(bytes, 1) + 24), 50);
    EXPECT_EQ(Int32At(bytes, RecordAt(bytes, 1) + 36), 2);
    EXPECT_EQ(Int32At(bytes, RecordAt(bytes, 2) + 40), 30);
    EXPECT_EQ(Int32At(bytes, RecordAt(bytes, 2) + 20), box->thickness);

    Design loaded;
    ASSERT_EQ(loaded.Load(bytes), LoadResult::Loaded);
    EXPECT_EQ(loaded.At<DImage>(0).dataField, L"photo");
    EXPECT_EQ(loaded.At<DTable>(1).thickness, table->thickness);
    EXPECT_EQ(loaded.At<DTable>(1).lineStyle, 2);
    EXPECT_EQ(loaded.At<DBox>(2).angle, 30);
}

// A negative text font height is a screen em height; the file keeps the character cell
// of the face the text is shown in, which is taller than the em. A face that is not
// installed is shown, and so measured, in the generic sans-serif face.
TEST(LabelDocument, NegativeTextFontHeightIsStoredAsTheScreenCell) {
    const gfx::FontFamily arial(L"Arial");
    ASSERT_TRUE(arial.IsAvailable());
    const gfx::FontFamily* generic = gfx::FontFamily::GenericSansSerif();
    ASSERT_TRUE(generic != nullptr && generic->IsAvailable());
    auto cell = [](const gfx::FontFamily& family, int32_t em, int style) {
        gfx::TextMetric metric;
        EXPECT_EQ(family.GetTextMetric(em, style, &metric), gfx::Ok);
        return metric.tmHeight;
    };
    struct Case {
        const wchar_t* face;
        int32_t height;
        int32_t weight;
        int32_t stored;
    } cases[] = {
        {L"Arial", -20, 400, cell(arial, -20, gfx::FontStyleRegular)},
        {L"Arial", -33, 700, cell(arial, -33, gfx::FontStyleBold)},
        {L"No Such Face 7Q", -20, 400, cell(*generic, -20, gfx::FontStyleRegular)},
        {L"Arial", 635, 400, 635}, // 0.01 mm, as it stands
        {L"Arial", 0, 400, 0},
    };
    for (const Case& c : cases) {
        DPaper page;
        ElementMap elements;
        DLabelSingleline* text = AddTo<DLabelSingleline>(page, elements);
        text->content = L"A";
        text->font.lfHeight = c.height;
        text->font.lfWeight = c.weight;
        SetFaceName(text->font, c.face);
        const std::vector<uint8_t> image = Save(page, elements);
        const int32_t stored = Int32At(image, RecordAt(image, 0) + 44);
        EXPECT_EQ(stored, c.stored) << c.face << " " << c.height;
        if (c.height < 0) {
            EXPECT_GT(stored, -c.height) << c.face << " " << c.height;
        }
        EXPECT_EQ(Int32At(image, RecordAt(image, 0) + 44 + 16), c.weight) << "the rest of the font stays";
    }
}

// A barcode without content, a two-dimensional code without text and an icon without
// points are kept, as is a text without content.
TEST(LabelDocument, ElementsWithoutContentSurvive) {
    DPaper page;
    ElementMap elements;
    DBarcode* barcode = AddTo<DBarcode>(page, elements);
    barcode->symbology = L"Code 128";
    barcode->narrowWidth = 3;
    barcode->barHeight = 900;
    barcode->x = 55;
    DBarcode2D* code = AddTo<DBarcode2D>(page, elements);
    code->symbology = L"QR Code";
    code->xFactor = code->yFactor = 4;
    code->y = 66;
    DPath* icon = AddTo<DPath>(page, elements);
    icon->width = 300;
    icon->height = 400;
    DLabelMultiline* text = AddTo<DLabelMultiline>(page, elements);
    text->width = 700;
    text->Layout(false);

    const std::vector<uint8_t> first = Save(page, elements);
    Design loaded;
    ASSERT_EQ(loaded.Load(first), LoadResult::Loaded);
    ASSERT_EQ(loaded.elements.size(), 4u);
    ExpectSameDesign(elements, loaded.elements);
    EXPECT_TRUE(loaded.At<DBarcode>(0).content.empty());
    EXPECT_EQ(loaded.At<DBarcode2D>(1).xFactor, 4);
    EXPECT_EQ(loaded.At<DPath>(2).path, nullptr);
    EXPECT_EQ(loaded.At<DPath>(2).height, 400);
    EXPECT_TRUE(loaded.At<DLabelMultiline>(3).content.empty());
    EXPECT_EQ(loaded.Save(), first);
}

TEST(LabelDocument, PicturesKeepTheirPixelsHoweverOftenSaved) {
    const gfx::PixelFormat formats[] = {gfx::PixelFormat24bppRGB, gfx::PixelFormat32bppARGB,
                                        gfx::PixelFormat32bppPARGB, gfx::PixelFormat32bppRGB};
    for (const gfx::PixelFormat format : formats) {
        DPaper page;
        ElementMap elements;
        const auto original = modeltest::GradientPicture(17, 5, format);
        AddTo<DImage>(page, elements)->bitmap = original;
        std::vector<uint8_t> previous = Save(page, elements);
        for (int round = 0; round < 3; ++round) {
            Design loaded;
            ASSERT_EQ(loaded.Load(previous), LoadResult::Loaded);
            const gfx::Bitmap* picture = loaded.At<DImage>(0).bitmap.get();
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(modeltest::detail::SamePixels(original.get(), picture)) << format << " round " << round;
            const std::vector<uint8_t> again = loaded.Save();
            EXPECT_EQ(again, previous) << format << " round " << round;
            previous = again;
        }
    }
}

// A picture shown by several elements is written into each of their records, as if each
// had its own; a picture of the same size beside it keeps its own pixels.
TEST(LabelDocument, SharedPictureIsWrittenForEveryElementShowingIt) {
    auto design = [](bool share, DPaper& page, ElementMap& elements) {
        const SharedPicture picture = modeltest::GradientPicture(6, 4, gfx::PixelFormat24bppRGB);
        auto next = [&] { return share ? picture : modeltest::GradientPicture(6, 4, gfx::PixelFormat24bppRGB); };
        AddTo<DImage>(page, elements)->bitmap = next();
        DBarcode2D* code = AddTo<DBarcode2D>(page, elements);
        code->SetParameters(L"x", L"QR Code", 2, 2, 0, -1, 1, true);
        code->templateText = code->text; // the file keeps one text for both
        code->logo = next();
        AddTo<DImage>(page, elements)->bitmap = modeltest::GradientPicture(6, 4, gfx::PixelFormat32bppARGB);
        AddTo<DImage>(page, elements)->bitmap = next();
    };
    DPaper sharedPage, ownPage;
    ElementMap shared, own;
    design(true, sharedPage, shared);
    design(false, ownPage, own);
    const std::vector<uint8_t> image = Save(sharedPage, shared);
    EXPECT_EQ(image, Save(ownPage, own));

    Design loaded;
    ASSERT_EQ(loaded.Load(image), LoadResult::Loaded);
    ExpectSameDesign(shared, loaded.elements);

    // Read back, the picture stored three times is one picture again; the other stays apart.
    std::vector<const gfx::Bitmap*> pictures;
    for (const auto& [id, element] : loaded.elements) {
        if (const auto* picture = dynamic_cast<const DImage*>(element.get())) pictures.push_back(picture->bitmap.get());
        if (const auto* code = dynamic_cast<const DBarcode2D*>(element.get())) pictures.push_back(code->logo.get());
    }
    ASSERT_EQ(pictures.size(), 4u);
    ASSERT_NE(pictures[0], nullptr);
    EXPECT_EQ(pictures[1], pictures[0]);
    EXPECT_NE(pictures[2], pictures[0]);
    EXPECT_EQ(pictures[3], pictures[0]);
}

// Copies of a design's elements, their sources deleted, save the image the design saved.
TEST(LabelDocument, CopiesOfDeletedElementsSaveTheirPictures) {
    DPaper page;
    ElementMap copies;
    std::vector<uint8_t> expected;
    {
        modeltest::SampleDesign sample;
        modeltest::FillEveryElementType(sample);
        expected = Save(sample.paper, sample.elements);
        page = sample.paper;
        for (const auto& [id, element] : sample.elements) {
            std::unique_ptr<DElement> copy = CopyElementWithId(*element, page.NewId());
            copy->paper = &page;
            copies.emplace(copy->id, std::move(copy));
        }
    }
    EXPECT_EQ(Save(page, copies), expected);
}

// An opened design is held by its page and elements alone: once the load has returned,
// it draws what the saved design drew and saves the same bytes.
TEST(LabelDocument, OpenedDesignNeedsNothingOfTheLoad) {
    const modeltest::Canvas canvas{250, 150, 0.025f};
    std::vector<uint8_t> image;
    std::unique_ptr<gfx::Bitmap> expected;
    {
        modeltest::SampleDesign sample;
        modeltest::FillEveryElementType(sample);
        image = Save(sample.paper, sample.elements);
        expected = modeltest::DrawnElements(sample.elements, canvas);
    }
    DPaper page;
    ElementMap elements;
    ASSERT_EQ(LoadLabelDocument(image, page, elements, true), 1);
    EXPECT_TRUE(modeltest::detail::SamePixels(modeltest::DrawnElements(elements, canvas).get(), expected.get()));
    EXPECT_EQ(Save(page, elements), image);
}

// A picture that cannot be encoded stops the save and names its element.
TEST(LabelDocument, UnencodablePictureIsReported) {
    DPaper page;
    ElementMap elements;
    const uint8_t junk[] = {1, 2, 3, 4};
    AddTo<DBox>(page, elements);
    DBarcode2D* code = AddTo<DBarcode2D>(page, elements);
    code->SetParameters(L"x", L"QR Code", 2, 2, 0, -1, 1, true);
    code->logo = gfx::Bitmap::FromMemory(junk, sizeof junk);
    std::vector<uint8_t> out = {9};
    SaveReport report;
    EXPECT_EQ(SaveLabelDocument(page, elements, out, &report), 0);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(report.problem, SaveProblem::PictureNotEncoded);
    EXPECT_EQ(report.elementId, code->id);
}

// What the reader would refuse is never written.
TEST(LabelDocument, DesignsBeyondTheLimitsAreNotWritten) {
    struct Case {
        const char* what;
        std::function<void(DPaper&, ElementMap&)> make;
        int32_t elementId;
    } cases[] = {
        {"dpi 0", [](DPaper& p, ElementMap&) { p.dpi = 0; }, 0},
        {"dpi 20000", [](DPaper& p, ElementMap&) { p.dpi = 20000; }, 0},
        {"1001 table rows", [](DPaper& p, ElementMap& e) { AddTo<DTable>(p, e)->SetGrid(1001, 1, 10, 10); }, 1},
        {"span past the grid",
         [](DPaper& p, ElementMap& e) {
             DTable* t = AddTo<DTable>(p, e);
             t->SetGrid(2, 2, 10, 10);
             t->cells[1][0].rowSpan = 2;
         },
         1},
        {"module factor 0", [](DPaper& p, ElementMap& e) { AddTo<DBarcode2D>(p, e)->xFactor = 0; }, 1},
        {"table arrays off their counts", [](DPaper& p, ElementMap& e) { AddTo<DTable>(p, e)->rows = 3; }, 1},
    };
    for (const Case& c : cases) {
        DPaper page;
        ElementMap elements;
        c.make(page, elements);
        std::vector<uint8_t> out;
        SaveReport report;
        EXPECT_EQ(SaveLabelDocument(page, elements, out, &report), 0) << c.what;
        EXPECT_EQ(report.problem, SaveProblem::OutOfRange) << c.what;
        EXPECT_EQ(report.elementId, c.elementId) << c.what;
    }
}

TEST(LabelDocument, FixtureBuiltByteByByteLoadsToTheExpectedElements) {
    labeltest::Page p;
    p.marginLeft = 11, p.marginTop = 12, p.marginRight = 13, p.marginBottom = 14, p.width = 5000, p.height = 3000;
    p.rows = 2, p.columns = 3, p.rowSpacing = 15, p.columnSpacing = 16, p.dpi = 300, p.backgroundColour = 0x0000FF;
    p.cornerRadius = 17, p.texture = 3, p.horizontalOffset = -4, p.verticalOffset = 9, p.language = "PPLA";
    LabelImageBuilder b(p);
    b.DataSourceBlock("[ \"ignored\" ]\n");
    b.Record(1, labeltest::LineRecord(10, 20, 300, 40, 25, 0x112233, 2, 0));
    b.Record(2, labeltest::ShapeRecord(1, 2, 300, 400, 45, 10, 0x10, 0x20, 1));
    b.Record(3, labeltest::RectangleRecord(3, 4, 500, 600, 12, 50, 0x30, -1, 3, 90));
    b.Record(4, labeltest::ShapeRecord(5, 6, 700, 800, 180, 14, 0x40, 0x50, 4));
    Bytes table = labeltest::TableRecord(7, 8, {100, 200}, {300, 400}, 50, 0x60, 0x70, 2);
    table.i32(12, 15).i32(60 + 16, 1).i32(60 + 16 + 4, 2).u8(60 + 16 + 12 + 8, 1);
    b.Record(5, table);
    b.Record(7, labeltest::TextRecord(9, 10, 2000, 500, 30, 635, "\xE4\xB8\xAD" "A", "name"));
    b.Record(8, labeltest::BarcodeRecord(11, 12, 2, 1000, 90, "Code 128", "12345").u8(2, 0).u8(3, 1));
    b.Record(9, labeltest::Barcode2DRecord(13, 14, 4, 4, 270, "QR Code", "hello"));
    b.Record(10, labeltest::PathRecord(15, 16, 390, 490, 20, {{0, 0, 0}, {1, 10, 0}, {0x81, 10, 10}}));
    b.Record(42, Bytes(16)); // a record type of a later program is passed over

    Design d;
    ASSERT_EQ(d.Load(b.Build()), LoadResult::Loaded);
    const DPaper& page = d.page;
    EXPECT_EQ(page.marginLeft, 11);
    EXPECT_EQ(page.marginBottom, 14);
    EXPECT_EQ(page.rows, 2);
    EXPECT_EQ(page.columnSpacing, 16);
    EXPECT_EQ(page.dpi, 300);
    EXPECT_EQ(page.backgroundColour, 0x0000FF);
    EXPECT_EQ(page.cornerRadius, 17);
    EXPECT_EQ(page.texture, 3);
    EXPECT_EQ(page.horizontalOffset, -4);
    EXPECT_EQ(page.verticalOffset, 9);
    EXPECT_EQ(page.labelGuid, L"6B29FC40-CA47-1067-B31D-00DD010662DA");
    EXPECT_EQ(page.language, L"PPLA");
    ASSERT_EQ(d.elements.size(), 9u);

    const auto& line = d.At<DLine>(0);
    EXPECT_EQ(line.printable, 0);
    EXPECT_EQ((RECT{line.x, line.y, line.x2, line.y2}), (RECT{10, 20, 300, 40}));
    EXPECT_EQ(line.thickness, 25);
    EXPECT_EQ(line.colour, 0x112233);
    EXPECT_EQ(line.lineStyle, 2);
    EXPECT_EQ(line.angle, 0);

    const auto& ellipse = d.At<DEllipse>(1);
    EXPECT_EQ((RECT{ellipse.x, ellipse.y, ellipse.width, ellipse.height}), (RECT{1, 2, 300, 400}));
    EXPECT_EQ(ellipse.angle, 45);
    EXPECT_EQ(ellipse.fillColour, 0x20);

    const auto& box = d.At<DBox>(2);
    EXPECT_EQ(box.angle, 90);
    EXPECT_EQ(box.thickness, 12);
    EXPECT_EQ(box.cornerRadius, 50);
    EXPECT_EQ(box.fillColour, -1);
    EXPECT_EQ(box.lineStyle, 3);

    const auto& diamond = d.At<DDiamond>(3);
    EXPECT_EQ(diamond.width, 700);
    EXPECT_EQ(diamond.angle, 180);
    EXPECT_EQ(diamond.borderColour, 0x40);

    const auto& grid = d.At<DTable>(4);
    EXPECT_EQ(grid.angle, 15);
    EXPECT_EQ(grid.rowHeights, (std::vector<int32_t>{100, 200}));
    EXPECT_EQ(grid.columnWidths, (std::vector<int32_t>{300, 400}));
    EXPECT_EQ(grid.fillColour, 0x70);
    EXPECT_EQ(grid.cells[0][0], (TableCell{1, 2, 0}));
    EXPECT_EQ(grid.cells[0][1], (TableCell{1, 1, 1}));
    EXPECT_EQ(grid.GetTotalWidth(), 700);

    const auto& text = d.At<DLabelSingleline>(5);
    EXPECT_EQ(text.content, L"中A");
    EXPECT_EQ(text.templateText, L"中A");
    EXPECT_EQ(text.dataField, L"name");
    EXPECT_EQ(text.font.lfHeight, 635);
    EXPECT_EQ(GetFaceName(text.font), L"Arial");
    EXPECT_EQ(text.backColour, -1);
    EXPECT_EQ(text.angle, 30);
    EXPECT_GT(text.measuredWidth, 0); // laid out

    // Its stored size is not read: the symbol, built at 300 dpi, gives it.
    const auto& barcode = d.At<DBarcode>(6);
    EXPECT_EQ(barcode.barcodePrintable, 1);
    EXPECT_EQ(barcode.printable, 1);
    EXPECT_EQ(barcode.showText, 0);
    EXPECT_EQ(barcode.textAbove, 1);
    EXPECT_EQ(barcode.autoCheckDigit, 1);
    EXPECT_EQ(barcode.narrowWidth, 2);
    EXPECT_FLOAT_EQ(barcode.ratio, 2.5f);
    EXPECT_EQ(barcode.templateText, L"12345");
    ASSERT_TRUE(barcode.symbol);
    EXPECT_EQ(barcode.symbol->height, 118); // 1000 x 300 / 2540 dots of bars
    EXPECT_EQ(barcode.height, 999); // 118 dots back in 0.01 mm
    EXPECT_EQ(barcode.symbol->width, (7 * 11 + 2) * 2); // Code 128: start, 5 symbols, check, stop
    EXPECT_EQ(barcode.width, RoundToInt(static_cast<float>(barcode.symbol->width * 2540) / 300.0f));

    const auto& code = d.At<DBarcode2D>(7);
    EXPECT_EQ(code.xFactor, 4);
    EXPECT_EQ(code.angle, 270);
    EXPECT_EQ(code.text, L"hello");
    EXPECT_EQ(code.templateText, L"hello");
    ASSERT_TRUE(code.symbol);
    EXPECT_EQ(code.width, RoundToInt(static_cast<float>(code.symbol->width * 4 * 2540) / 300.0f));
    EXPECT_EQ(code.logo, nullptr);

    const auto& icon = d.At<DPath>(8);
    ASSERT_NE(icon.path, nullptr);
    EXPECT_EQ(icon.path->GetPointCount(), 3);
    EXPECT_EQ(icon.path->Types()[2], 0x81);
    EXPECT_EQ(icon.width, 390);
    EXPECT_EQ(icon.angle, 20);
    EXPECT_EQ(icon.backColour, -1);
}

// Pictures that do not decode and outlines whose points make no path leave their element
// without them; the element stays.
TEST(LabelDocument, UnreadablePicturesAndOutlinesLeaveTheElement) {
    LabelImageBuilder b;
    b.Record(6, labeltest::ImageRecord(1, 2, 30, 40, 0, "f", {0x89, 'P', 'N', 'G', 1, 2, 3}));
    b.Record(10, labeltest::PathRecord(1, 2, 30, 40, 0, {{1, 0, 0}, {1, 5, 5}})); // no start point
    Design d;
    ASSERT_EQ(d.Load(b.Build()), LoadResult::Loaded);
    ASSERT_EQ(d.elements.size(), 2u);
    EXPECT_EQ(d.At<DImage>(0).bitmap, nullptr);
    EXPECT_EQ(d.At<DImage>(0).width, 30);
    EXPECT_EQ(d.At<DPath>(1).path, nullptr);
    EXPECT_EQ(d.At<DPath>(1).width, 30);
}

// A newer file is refused with a message, never shown as an empty label.
TEST(LabelDocument, VersionsAndDamageAreToldToTheUser) {
    const auto good = LabelImageBuilder().Record(3, labeltest::RectangleRecord(0, 0, 10, 10, 1, 0, 0, -1, 0, 0)).Build();
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        LoadResult result;
        const wchar_t* message;
    } cases[] = {
        {"version 7", [](auto& i) { PutInt32(i, 8, 7); }, LoadResult::NewerVersion, kLabelVersionMessage},
        {"version 5", [](auto& i) { PutInt32(i, 8, 5); }, LoadResult::OldVersion, kLabelVersionMessage},
        {"length one off", [](auto& i) { PutInt32(i, 4, int32_t(i.size()) + 1); }, LoadResult::Damaged,
         kLabelDamagedMessage},
        {"magic", [](auto& i) { i[2] = 'G'; }, LoadResult::Damaged, kLabelDamagedMessage},
        {"index names one record twice",
         [](auto& i) {
             i = labeltest::ImageWithIndex({{0, 3}, {0, 3}},
                                           labeltest::RectangleRecord(0, 0, 10, 10, 1, 0, 0, -1, 0, 0));
         },
         LoadResult::Damaged, kLabelDamagedMessage},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> image = good;
        c.damage(image);
        MessageLog log;
        Design d;
        d.page.marginTop = 33;
        EXPECT_EQ(d.LoadWithMessages(image), 0) << c.what;
        EXPECT_EQ(log.messages, std::vector<std::wstring>{c.message}) << c.what;
        EXPECT_TRUE(d.elements.empty()) << c.what;
        EXPECT_EQ(d.page.marginTop, 33) << c.what;
        EXPECT_EQ(d.page.nextId, 0) << c.what;
        Design quiet;
        EXPECT_EQ(quiet.Load(image), c.result) << c.what;
    }
    MessageLog log;
    Design d;
    EXPECT_EQ(d.LoadWithMessages(good), 1);
    EXPECT_TRUE(log.messages.empty());
}

TEST(LabelDocument, NoHandlerInstalledShowsNothing) {
    const LabelMessageHandler previous = SetLabelMessageHandler({});
    Design d;
    EXPECT_EQ(d.LoadWithMessages({'Q', 'Z', 'F'}), 0);
    SetLabelMessageHandler(previous);
}

// Every prefix of an image, with its length field made to fit, and images damaged at
// chosen places are refused whole: nothing is added and the page is not touched.
TEST(LabelDocument, TruncatedImagesAreRefusedWhole) {
    modeltest::SampleDesign sample;
    modeltest::FillEveryElementType(sample);
    const std::vector<uint8_t> image = Save(sample.paper, sample.elements);
    for (size_t length = 0; length < image.size(); length += (length < 300 ? 1 : 97)) {
        std::vector<uint8_t> cut(image.begin(), image.begin() + static_cast<ptrdiff_t>(length));
        if (cut.size() >= 8) PutInt32(cut, 4, int32_t(cut.size()));
        Design d;
        d.page.marginLeft = 5;
        EXPECT_EQ(d.Load(cut), LoadResult::Damaged) << length;
        EXPECT_TRUE(d.elements.empty()) << length;
        EXPECT_EQ(d.page.marginLeft, 5) << length;
    }
}

TEST(LabelDocument, CorruptedImagesAreRefusedWhole) {
    const auto build = [](const std::function<void(LabelImageBuilder&)>& add) {
        LabelImageBuilder b;
        add(b);
        return b.Build();
    };
    const auto withTable = [&](const std::vector<std::pair<size_t, int32_t>>& patches) {
        Bytes t = labeltest::TableRecord(0, 0, {10, 10}, {10, 10}, 1, 0, -1, 0);
        for (const auto& [at, value] : patches) t.i32(at, value);
        return build([&](LabelImageBuilder& b) { b.Record(5, t); });
    };
    const auto oneLine = build([](LabelImageBuilder& b) { b.Record(1, labeltest::LineRecord(0, 0, 1, 1, 1)); });
    const auto oneText = build([](LabelImageBuilder& b) { b.Record(7, labeltest::TextRecord(0, 0, 9, 9, 0, 300, "abc")); });
    const auto oneCode = build([](LabelImageBuilder& b) { b.Record(9, labeltest::Barcode2DRecord(0, 0, 2, 2, 0, "QR Code", "q")); });
    const auto patched = [](std::vector<uint8_t> image, size_t at, int32_t value) {
        PutInt32(image, at, value);
        return image;
    };
    const size_t cells = 60 + 16; // two row heights and two column widths
    struct Case {
        const char* what;
        std::vector<uint8_t> image;
    } cases[] = {
        {"record offset past the end", patched(oneLine, 208, int32_t(oneLine.size()))},
        {"record offset negative", patched(oneLine, 208, -8)},
        {"record count beyond the index", patched(oneLine, 172, 0x7FFFFFFF)},
        {"record count negative", patched(oneLine, 172, -1)},
        {"block past the end", patched(oneLine, 176, 0x7FFFFF00)},
        {"content count past the end", patched(oneText, 216 + 188, 0x7FFFFFFF)},
        {"dpi 0", patched(oneLine, 52, 0)},
        {"dpi 10001", patched(oneLine, 52, 10001)},
        {"module factor 0", patched(oneCode, 216 + 24, 0)},
        {"module factor 101", patched(oneCode, 216 + 28, 101)},
        {"logo past the end", patched(oneCode, 216 + 148, 1000)},
        {"table rows negative", withTable({{16, -1}})},
        {"table rows 1001", withTable({{16, 1001}, {20, 0}})},
        {"row span past the grid", withTable({{cells + 12 * 2, 2}, {cells + 12 * 3, 1}, {cells + 12 * 2 + 4, 1}})},
        {"column span past the grid", withTable({{cells + 4, 3}})},
        {"negative span", withTable({{cells + 12, -1}})},
        {"rows x columns beyond 64 bits", withTable({{16, 0x7FFFFFFF}, {20, 0x7FFFFFFF}})},
    };
    for (const Case& c : cases) {
        Design d;
        EXPECT_EQ(d.Load(c.image), LoadResult::Damaged) << c.what;
        EXPECT_TRUE(d.elements.empty()) << c.what;
        EXPECT_EQ(d.page.dpi, 203) << c.what;
    }
}

TEST(LabelDocument, IconWithTooManyPointsIsRefused) {
    std::vector<labeltest::PathPoint> points(100001, {1, 1.0f, 1.0f});
    points[0].type = 0;
    LabelImageBuilder b;
    b.Record(10, labeltest::PathRecord(0, 0, 10, 10, 0, points));
    Design d;
    EXPECT_EQ(d.Load(b.Build()), LoadResult::Damaged);
    points.resize(100000);
    LabelImageBuilder fits;
    fits.Record(10, labeltest::PathRecord(0, 0, 10, 10, 0, points));
    EXPECT_EQ(d.Load(fits.Build()), LoadResult::Loaded);
}
