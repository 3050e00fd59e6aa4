// Whole labels through both languages: a label image holding every element type is
// loaded into the print engine and printed to a file as a sheet of four labels, read back
// by the test-side readers, and compared with where the designer puts each element. The
// PCX images inside decode with python3-pil and netpbm to the pixels the test-side reader
// sees, and symbols printed as pictures scan with zxing-cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/labelfile/testing/LabelImageBuilder.h"
#include "base/TextConvert.h"
#include "core/print/encoders/PplTestReader.h"
#include "core/print/engine/QZFContext.h"
#include "core/print/raster/testing/ImageOracles.h"
#include "core/print/testing/SymbolReading.h"
#include "platform/graphics/Bitmap.h"
#include "testsupport/TempDir.h"

namespace korvex {
namespace {

using labeltest::Bytes;
using labeltest::LabelImageBuilder;

constexpr int kDpi = 203;

// Sheet: 2 x 2 labels of 50 x 30 mm with gaps and margins (0.01 mm).
constexpr int kLabelWidth = 5000, kLabelHeight = 3000;
constexpr int kColumnGap = 200, kRowGap = 300;
constexpr int kMarginLeft = 100, kMarginTop = 200, kMarginRight = 100, kMarginBottom = 100;
constexpr int kCells = 4;

// The table: two rows of equal height and its line thickness.
constexpr int kTableRow = 300, kTableHeight = 2 * kTableRow, kTableLine = 20;

// The designer's dots: 0.01 mm at the label's dpi, rounded half away from zero.
int Dots(int hundredths) { return int(std::floor(double(hundredths) * kDpi / 2540.0 + 0.5)); }

int CellLeft(int cell) { return kMarginLeft + (cell % 2) * (kLabelWidth + kColumnGap); }
int CellTop(int cell) { return kMarginTop + (cell / 2) * (kLabelHeight + kRowGap); }

// What one element should come out as, in the designer's 0.01 mm inside its label.
enum class Out { Bar, Box, Graphic, Barcode, QRCode, Grid };

struct Expect {
    const char* what;
    Out out;
    int x, y, w, h; // Bar, Box: the stroked extent; Graphic: the turned box (w, h < 0: any size)
                    // Barcode, QRCode: the element's corner and height (x, y, -, h)
    int turns = 0;
    std::string content = {};
};

std::vector<uint8_t> HalfBlackPng() {
    gfx::Bitmap bitmap(8, 4, gfx::PixelFormat24bppRGB);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) bitmap.SetPixel(x, y, gfx::Color(x < 4 ? gfx::Color::Black : gfx::Color::White));
    }
    std::vector<uint8_t> png;
    bitmap.SavePng(png);
    return png;
}

Bytes Barcode(int x, int y, int w, int h, int narrow, int barHeight, int angle, const std::string& symbology,
              const std::string& content) {
    Bytes record = labeltest::BarcodeRecord(x, y, narrow, barHeight, angle, symbology, content);
    record.i32(16, w).i32(20, h).f32(40, 2.0f).u8(4, 0);
    return record;
}

std::vector<uint8_t> LabelImage(const std::string& language) {
    labeltest::Page page;
    page.width = kLabelWidth, page.height = kLabelHeight;
    page.columns = 2, page.rows = 2;
    page.columnSpacing = kColumnGap, page.rowSpacing = kRowGap;
    page.marginLeft = kMarginLeft, page.marginTop = kMarginTop;
    page.marginRight = kMarginRight, page.marginBottom = kMarginBottom;
    page.dpi = kDpi;
    page.language = language;
    const std::vector<labeltest::PathPoint> triangle = {{0, 0, 10}, {1, 10, 10}, {0x81, 0, 0}};
    return LabelImageBuilder(page)
        .Record(1, labeltest::LineRecord(500, 400, 2500, 400, 30))
        .Record(1, labeltest::LineRecord(300, 1500, 300, 500, 40))
        .Record(1, labeltest::LineRecord(3000, 500, 4000, 1000, 30))
        .Record(3, labeltest::RectangleRecord(500, 600, 1000, 500, 30, 0, 0, -1, 0, 0))
        .Record(3, labeltest::RectangleRecord(2000, 600, 800, 400, 20, 100, 0, 0, 0, 0))
        .Record(2, labeltest::ShapeRecord(3000, 1200, 1000, 500, 90, 20, 0, -1, 0))
        .Record(4, labeltest::ShapeRecord(500, 1200, 600, 400, 0, 20, 0, -1, 0))
        .Record(5, labeltest::TableRecord(500, 2000, {kTableRow, kTableRow}, {800, 600}, kTableLine, 0, -1, 0))
        .Record(6, labeltest::ImageRecord(2500, 2000, 800, 400, 0, "", HalfBlackPng()))
        .Record(7, labeltest::TextRecord(3500, 2200, 1200, 500, 0, 300, "Hi"))
        .Record(8, Barcode(1000, 100, 1800, 800, 2, 600, 0, "Code 128", "AB\"1\\2"))
        .Record(8, Barcode(4900, 100, 1500, 700, 2, 500, 90, "Code 39", "AB12"))
        .Record(8, Barcode(2000, 1500, 1500, 800, 2, 500, 0, "code 128", "AB12"))
        .Record(9, labeltest::Barcode2DRecord(100, 100, 4, 4, 0, "QR Code", "HELLO"))
        .Record(9, labeltest::Barcode2DRecord(3000, 100, 3, 3, 0, "PDF 417", "PDF-TEXT"))
        .Record(10, labeltest::PathRecord(4000, 1500, 600, 600, 0, triangle))
        .Record(1, labeltest::LineRecord(100, 100, 900, 100, 30, 0, 0, /*printable=*/0))
        .Build();
}

std::vector<Expect> Expectations() {
    return {
        {"horizontal line", Out::Bar, 500, 400 - 15, 2000, 30},
        {"vertical line", Out::Bar, 300 - 20, 500, 40, 1000},
        {"slanted line", Out::Graphic, 3000, 500, 1000, 500},
        {"plain rectangle", Out::Box, 500 - 15, 600 - 15, 1000 + 30, 500 + 30},
        {"rounded filled rectangle", Out::Graphic, 2000, 600, 800, 400},
        {"ellipse turned 90", Out::Graphic, 3000 - 500, 1200, 500, 1000},
        {"diamond", Out::Graphic, 500, 1200, 600, 400},
        {"table (its first edge)", Out::Grid, 500 - kTableLine / 2, 2000 - kTableLine / 2, 1400 + kTableLine, kTableLine},
        {"picture", Out::Graphic, 2500, 2000, 800, 400},
        {"text", Out::Graphic, 3500, 2200, 1200, 500},
        {"Code 128", Out::Barcode, 1000, 100, 0, 800, 0, "AB\"1\\2"},
        {"Code 39 turned 90", Out::Barcode, 4900, 100, 0, 700, 1, "AB12"},
        {"code 128 as a picture", Out::Graphic, 2000, 1500, -1, -1, 0, "AB12"},
        {"QR Code", Out::QRCode, 100, 100, 0, 2500, 0, "HELLO"},
        {"PDF 417 as a picture", Out::Graphic, 3000, 100, -1, -1, 0, "PDF-TEXT"},
        {"path", Out::Graphic, 4000, 1500, 600, 600},
    };
}

// The job the print engine writes for the sheet: the label image loaded and printed to a
// file with one empty record a cell, so every cell shows what the label stores.
std::string EncodeLabel(const std::string& language) {
    const std::vector<uint8_t> image = LabelImage(language);
    QZFContext context;
    EXPECT_EQ(context.Load(image.data(), int(image.size())), 0);
    testsupport::TempDir dir;
    const std::filesystem::path job = dir / "sheet.prn";
    EXPECT_EQ(context.PrintToFile(Utf8ToWide(job.string()), "[{}, {}, {}, {}]"), 0) << WideToUtf8(context.GetMessage());
    return testsupport::ReadFile(job);
}

// One drawn item in the language's unit, y growing downwards.
struct Item {
    Out out;
    int left = 0, top = 0, width = 0, height = 0;
    int turns = 0;
    std::string content = {};
    std::optional<ppltest::PcxImage> image = {};
    std::string pcx = {};
};

// What zxing-cpp reads from the pixels.
std::vector<std::string> Scan(const ppltest::PcxImage& image) {
    printtest::GreyImage grey{image.width, image.height, {}};
    for (const std::string& row : image.rows)
        for (char pixel : row) grey.pixels.push_back(pixel == '#' ? 0 : 255);
    return printtest::ReadSymbols(grey);
}

// Every PCX image read by python3-pil and by netpbm gives the test-side reader's pixels.
void ExpectOraclesAgree(const Item& item, const testsupport::TempDir& dir) {
    const auto file = dir / "image.pcx";
    testsupport::WriteFile(file, item.pcx);
    const auto pil = rastertest::DecodePcxWithPil(file);
    ASSERT_TRUE(pil) << "python3-pil could not read the image";
    EXPECT_EQ(*pil, item.image->rows);
    const auto netpbm = rastertest::DecodePcxWithNetpbm(file);
    ASSERT_TRUE(netpbm) << "pcxtoppm could not read the image";
    EXPECT_EQ(*netpbm, item.image->rows);
}

char At(const ppltest::PcxImage& image, double fx, double fy) {
    return image.rows[size_t(fy * (image.height - 1))][size_t(fx * (image.width - 1))];
}

// What each picture should show, cell 0 only.
void ExpectPictureContent(const Expect& expect, const Item& item) {
    const ppltest::PcxImage& image = *item.image;
    const std::string what = expect.what;
    EXPECT_GT(ppltest::CountDark(image), 0) << what;
    if (what == "rounded filled rectangle") {
        EXPECT_EQ(At(image, 0.5, 0.5), '#');
        EXPECT_EQ(At(image, 0.0, 0.0), '.');
    } else if (what == "ellipse turned 90" || what == "diamond") {
        EXPECT_EQ(At(image, 0.5, 0.5), '.');
        EXPECT_EQ(At(image, 0.0, 0.0), '.');
    } else if (what == "picture") {
        EXPECT_EQ(At(image, 0.2, 0.5), '#');
        EXPECT_EQ(At(image, 0.8, 0.5), '.');
    } else if (what == "path") {
        EXPECT_EQ(At(image, 0.1, 0.9), '#');
        EXPECT_EQ(At(image, 0.9, 0.1), '.');
    } else if (!expect.content.empty()) {
        EXPECT_EQ(Scan(image), std::vector<std::string>{expect.content}) << what;
    }
}

// Every cell carries the same images; the oracles read each one once.
using FirstImages = std::map<std::string, std::string>;

void ExpectSameImageInEveryCell(const Expect& expect, const Item& item, const testsupport::TempDir& dir,
                                FirstImages& first) {
    const std::string key = std::string(expect.what) + std::to_string(item.width) + "x" + std::to_string(item.height);
    const auto seen = first.find(key);
    if (seen != first.end()) {
        EXPECT_EQ(item.pcx, seen->second);
        return;
    }
    first[key] = item.pcx;
    ExpectOraclesAgree(item, dir);
    ExpectPictureContent(expect, item);
}

// ---- PPLB ----

std::vector<Item> PplbItems(const std::string& bytes) {
    const ppltest::PplbJob job = ppltest::ReadPplb(bytes);
    std::vector<Item> items;
    for (const ppltest::PplbCommand& c : job.commands) {
        using ppltest::Int;
        if (c.name == "LO") items.push_back({Out::Bar, Int(c, 0), Int(c, 1), Int(c, 2), Int(c, 3)});
        if (c.name == "X") {
            items.push_back({Out::Box, Int(c, 0), Int(c, 1), Int(c, 3) - Int(c, 0), Int(c, 4) - Int(c, 1)});
        }
        if (c.name == "B") {
            EXPECT_EQ(c.fields.size(), 9u);
            items.push_back({Out::Barcode, Int(c, 0), Int(c, 1), 0, Int(c, 6), Int(c, 2), c.fields.back()});
        }
        if (c.name == "b") items.push_back({Out::QRCode, Int(c, 0), Int(c, 1), 0, 0, 0, c.fields.back()});
        if (c.name == "GG") {
            const auto download = std::find_if(job.downloads.begin(), job.downloads.end(),
                                               [&](const auto& d) { return d.name == c.fields.at(2); });
            EXPECT_NE(download, job.downloads.end()) << "no download for " << c.fields.at(2);
            if (download == job.downloads.end()) continue;
            Item item{Out::Graphic, Int(c, 0), Int(c, 1)};
            item.image = ppltest::DecodePcx(download->pcx);
            item.width = item.image->width;
            item.height = item.image->height;
            item.pcx = download->pcx;
            items.push_back(item);
        }
    }
    return items;
}

TEST(PplLabel, PplbPlacesEveryElementWhereTheDesignerDoes) {
    const std::string bytes = EncodeLabel("PPLB");
    const std::vector<Item> items = PplbItems(bytes);
    const std::vector<Expect> expects = Expectations();
    testsupport::TempDir dir;
    FirstImages first;
    size_t at = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        for (const Expect& e : expects) {
            SCOPED_TRACE(::testing::Message() << "cell " << cell << ": " << e.what);
            ASSERT_LT(at, items.size());
            const int x = Dots(CellLeft(cell) + e.x), y = Dots(CellTop(cell) + e.y);
            const Item& item = items[at];
            const size_t grid = e.out == Out::Grid ? 10 : 1;
            at += grid;
            EXPECT_EQ(item.out, e.out == Out::Grid ? Out::Bar : e.out);
            EXPECT_NEAR(item.left, x, 1);
            EXPECT_NEAR(item.top, y, 1);
            if (e.out == Out::Bar || e.out == Out::Box || e.out == Out::Grid || (e.out == Out::Graphic && e.w > 0)) {
                // PPLB's grid starts with the table's top edge, the table's width long.
                const int width = e.out == Out::Grid ? e.w - kTableLine : e.w;
                EXPECT_NEAR(item.width, Dots(width), 1);
                EXPECT_NEAR(item.height, Dots(e.h), 1);
            }
            if (e.out == Out::Barcode || e.out == Out::QRCode) {
                EXPECT_EQ(item.turns, e.turns);
                EXPECT_EQ(item.content, e.content);
            }
            if (item.image) ExpectSameImageInEveryCell(e, item, dir, first);
        }
    }
    EXPECT_EQ(at, items.size());
    EXPECT_EQ(ppltest::ReadPplb(bytes).setup.at(2), "q" + std::to_string(Dots(100) + 2 * Dots(5000) + Dots(200) + Dots(100)));
}

// ---- PPLA ----

int SheetHeightTenths() { return (kMarginTop + kMarginBottom + 2 * kLabelHeight + kRowGap) / 10; }

// 0.1 mm from dots at the label's dpi.
double TenthsFromDots(int dots) { return dots * 254.0 / kDpi; }

std::vector<Item> PplaItems(const std::string& bytes) {
    const ppltest::PplaJob job = ppltest::ReadPpla(bytes);
    const int sheet = SheetHeightTenths();
    std::vector<Item> items;
    for (const std::string& record : job.format) {
        if (const auto d = ppltest::PplaDrawingRecord(record)) {
            items.push_back({d->kind == 'l' ? Out::Bar : Out::Box, d->column, sheet - d->row - d->height, d->width,
                             d->height});
        } else if (const auto i = ppltest::PplaImageRecord(record)) {
            const auto download = std::find_if(job.downloads.begin(), job.downloads.end(),
                                               [&](const auto& dl) { return dl.name == i->name; });
            EXPECT_NE(download, job.downloads.end()) << "no download for " << i->name;
            if (download == job.downloads.end()) continue;
            Item item{Out::Graphic};
            item.image = ppltest::DecodePcx(download->pcx);
            item.pcx = download->pcx;
            item.left = i->column;
            item.top = sheet - i->row - int(std::lround(TenthsFromDots(item.image->height)));
            item.width = item.image->width; // images keep their size in dots
            item.height = item.image->height;
            items.push_back(item);
        } else if (const auto q = ppltest::PplaQRRecord(record)) {
            items.push_back({Out::QRCode, q->column, sheet - q->row, 0, 0, q->rotation - 1, q->data});
        } else if (const auto b = ppltest::PplaBarcodeRecord(record)) {
            items.push_back({Out::Barcode, b->column, sheet - b->row, 0, b->barHeight, b->rotation - 1, b->data});
        }
    }
    return items;
}

// The designer's turn about the element's corner carries its lower-left corner here.
std::pair<int, int> TurnedLowerLeft(int x, int y, int height, int turns) {
    static constexpr int kAcross[4] = {0, -1, 0, 1};
    static constexpr int kDown[4] = {1, 0, -1, 0};
    return {x + height * kAcross[turns], y + height * kDown[turns]};
}

TEST(PplLabel, PplaPlacesEveryElementWhereTheDesignerDoesIn01mm) {
    const std::string bytes = EncodeLabel("PPLA");
    const std::vector<Item> items = PplaItems(bytes);
    const std::vector<Expect> expects = Expectations();
    testsupport::TempDir dir;
    FirstImages first;
    size_t at = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        for (const Expect& e : expects) {
            SCOPED_TRACE(::testing::Message() << "cell " << cell << ": " << e.what);
            ASSERT_LT(at, items.size());
            const Item& item = items[at];
            at += e.out == Out::Grid ? 10 : 1;
            EXPECT_EQ(item.out, e.out == Out::Grid ? Out::Bar : e.out);
            int x = CellLeft(cell) + e.x, y = CellTop(cell) + e.y;
            // PPLA's grid starts with the table's lower edge, a table's height below its top.
            if (e.out == Out::Grid) y += kTableHeight;
            if (e.out == Out::Barcode || e.out == Out::QRCode) {
                std::tie(x, y) = TurnedLowerLeft(x, y, e.h, e.turns);
                EXPECT_EQ(item.turns, e.turns);
                EXPECT_EQ(item.content, e.content);
            }
            // Positions pass through whole dots on their way to 0.1 mm.
            EXPECT_NEAR(item.left, x / 10.0, 2.0);
            EXPECT_NEAR(item.top, y / 10.0, 2.0);
            if (e.out == Out::Bar || e.out == Out::Box || e.out == Out::Grid) {
                EXPECT_NEAR(item.width, e.w / 10.0, 1.0);
                EXPECT_NEAR(item.height, e.h / 10.0, 1.0);
            }
            if (e.out == Out::Graphic && e.w > 0) {
                // One pixel a printer dot, never one a 0.1 mm.
                EXPECT_NEAR(item.width, Dots(e.w), 1);
                EXPECT_NEAR(item.height, Dots(e.h), 1);
            }
            if (item.image) ExpectSameImageInEveryCell(e, item, dir, first);
        }
    }
    EXPECT_EQ(at, items.size());
    const ppltest::PplaJob job = ppltest::ReadPpla(bytes);
    EXPECT_EQ(job.setup.at(3), "M0" + std::to_string(SheetHeightTenths()));
    EXPECT_EQ(job.setup.at(4), "KW" + std::to_string((kMarginLeft + kMarginRight + 2 * kLabelWidth + kColumnGap) / 10));
}

} // namespace
} // namespace korvex
