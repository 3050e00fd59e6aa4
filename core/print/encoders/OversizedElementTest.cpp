// Texts, pictures and figures turned by odd angles that are far larger than the sheet go to
// each printer language as a graphic of the sheet's size at most, holding what lands on it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/print/encoders/PPLAEncoder.h"
#include "core/print/encoders/PPLBEncoder.h"
#include "core/print/encoders/PplTestReader.h"
#include "core/print/encoders/ZPLEncoder.h"
#include "core/print/model/KFigure.h"
#include "core/print/model/KImage.h"
#include "core/print/model/KLabel.h"
#include "core/print/model/KPaper.h"
#include "core/print/raster/testing/ImageOracles.h"
#include "core/print/testing/PrintElements.h"
#include "platform/graphics/Bitmap.h"

namespace korvex {
namespace {

constexpr int kSheetWidth = 400, kSheetHeight = 300;
constexpr int kHuge = 140000;

// One graphic as the printer gets it: '#' for a printed dot, and where its top-left lands.
struct Graphic {
    gfx::Point topLeft;
    int width = 0;
    std::vector<std::string> rows;
};

// 254 dpi, so PPLA's 0.1 mm are dots.
void BeginSheet(BaseEncoder& encoder) {
    KPaper paper;
    paper.labelWidthDots = paper.labelWidthTenths = kSheetWidth;
    paper.labelHeightDots = paper.labelHeightTenths = kSheetHeight;
    paper.rows = paper.columns = 1;
    paper.dpi = 254;
    encoder.Begin(paper);
}

std::string Bytes(BaseEncoder& encoder, const std::function<void(BaseEncoder&)>& encode) {
    BeginSheet(encoder);
    encode(encoder);
    encoder.End();
    std::vector<char> out;
    encoder.GetBytes(out);
    return std::string(out.begin(), out.end());
}

std::optional<Graphic> ZplGraphicOf(const std::string& bytes) {
    const size_t at = bytes.find("~DGR:TEMP.GRF,");
    if (at == std::string::npos) return std::nullopt;
    const size_t first = bytes.find(',', at), second = bytes.find(',', first + 1), third = bytes.find(',', second + 1);
    const size_t recall = bytes.find("^FO", third);
    const int bytesPerRow = std::stoi(bytes.substr(second + 1, third - second - 1));
    const std::vector<uint8_t> dots = rastertest::DecompressZplHex(bytes.substr(third + 1, recall - third - 1), bytesPerRow);
    Graphic g;
    g.width = bytesPerRow * 8;
    for (size_t y = 0; y * size_t(bytesPerRow) < dots.size(); ++y) {
        std::string row;
        for (int x = 0; x < g.width; ++x) row += (dots[y * size_t(bytesPerRow) + size_t(x / 8)] & (0x80 >> (x % 8))) ? '#' : '.';
        g.rows.push_back(row);
    }
    const size_t comma = bytes.find(',', recall);
    g.topLeft = gfx::Point(std::stoi(bytes.substr(recall + 3, comma - recall - 3)), std::stoi(bytes.substr(comma + 1)));
    return g;
}

Graphic FromPcx(const std::string& pcx, gfx::Point topLeft) {
    const ppltest::PcxImage image = ppltest::DecodePcx(pcx);
    return Graphic{topLeft, image.width, image.rows};
}

std::optional<Graphic> PplaGraphicOf(const std::string& bytes) {
    const ppltest::PplaJob job = ppltest::ReadPpla(bytes);
    if (job.downloads.empty()) return std::nullopt;
    for (const std::string& record : job.format) {
        const auto place = ppltest::PplaImageRecord(record);
        if (!place) continue;
        // The record holds the image's lower-left corner, rows counted up from the sheet's foot.
        const ppltest::PcxImage image = ppltest::DecodePcx(job.downloads[0].pcx);
        return FromPcx(job.downloads[0].pcx, gfx::Point(place->column, kSheetHeight - place->row - image.height));
    }
    return std::nullopt;
}

std::optional<Graphic> PplbGraphicOf(const std::string& bytes) {
    const ppltest::PplbJob job = ppltest::ReadPplb(bytes);
    if (job.downloads.empty()) return std::nullopt;
    for (const ppltest::PplbCommand& command : job.commands) {
        if (command.name == "GG")
            return FromPcx(job.downloads[0].pcx, gfx::Point(ppltest::Int(command, 0), ppltest::Int(command, 1)));
    }
    return std::nullopt;
}

struct Language {
    const char* name;
    std::function<std::unique_ptr<BaseEncoder>()> make;
    std::function<std::optional<Graphic>(const std::string&)> read;
};

const Language kLanguages[] = {
    {"ZPL II", [] { return std::make_unique<ZPLEncoder>(); }, ZplGraphicOf},
    {"PPLA", [] { return std::make_unique<PPLAEncoder>(); }, PplaGraphicOf},
    {"PPLB", [] { return std::make_unique<PPLBEncoder>(); }, PplbGraphicOf},
};

// Two pixels, black then white: stretched over the element, black along its left edge.
std::vector<uint8_t> BlackThenWhitePng() {
    gfx::Bitmap bitmap(2, 1, gfx::PixelFormat24bppRGB);
    bitmap.SetPixel(0, 0, gfx::Color(gfx::Color::Black));
    bitmap.SetPixel(1, 0, gfx::Color(gfx::Color::White));
    std::vector<uint8_t> png;
    EXPECT_EQ(bitmap.SavePng(png), gfx::Ok);
    return png;
}

int Printed(const Graphic& g, int x0, int y0, int x1, int y1) {
    int printed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) printed += g.rows[size_t(y)][size_t(x)] == '#';
    return printed;
}

// Turned 33 degrees about its top-left corner (x, y), a 140,000-dot square's middle lies
// at (x, y) + (20,587, 96,831): these corners put it on the middle of the sheet.
constexpr int kTurnedX = 200 - 20587, kTurnedY = 150 - 96831;

TEST(OversizedElements, EachLanguageGetsOnlyThePartOnTheSheet) {
    KLabel text;
    printtest::Place(text, 0, 0, kHuge, kHuge);
    text.font.lfHeight = 60;
    text.font.lfWeight = 400;
    SetFaceName(text.font, L"Arial");
    text.text = L"HUGE";
    // The sheet lies over the picture's black half, 1,000 dots in from its corner; turned
    // the other way, the picture would miss the sheet.
    KImage picture;
    printtest::Place(picture, -1000, -1000, kHuge, kHuge);
    picture.storedPicture = BlackThenWhitePng();
    picture.UseStoredPicture();
    KImage turnedPicture;
    printtest::Place(turnedPicture, kSheetWidth + 1000, -1000, kHuge, kHuge, 90);
    turnedPicture.storedPicture = BlackThenWhitePng();
    turnedPicture.UseStoredPicture();
    KEllipse ellipse;
    printtest::Build(ellipse, {.x = kTurnedX, .y = kTurnedY, .width = kHuge, .height = kHuge, .thickness = 3,
                               .fill = 0, .angle = 33});
    KBox box;
    printtest::Build(box, {.x = kTurnedX, .y = kTurnedY, .width = kHuge, .height = kHuge, .thickness = 3, .fill = 0,
                           .style = 1, .angle = -327});
    const struct Case {
        const char* name;
        std::function<void(BaseEncoder&)> encode;
        std::function<void(const Graphic&)> expectInk;
    } cases[] = {
        {"text from the top-left corner", [&](BaseEncoder& e) { e.EncodeText(text); },
         [](const Graphic& g) {
             EXPECT_GT(Printed(g, 0, 0, 200, 70), 500) << "the first letters";
             EXPECT_EQ(Printed(g, 0, 100, 400, 300), 0);
         }},
        {"picture", [&](BaseEncoder& e) { e.EncodeImage(picture); },
         [](const Graphic& g) { EXPECT_EQ(Printed(g, 0, 0, 400, 300), 400 * 300); }},
        {"picture turned 90 degrees", [&](BaseEncoder& e) { e.EncodeImage(turnedPicture); },
         [](const Graphic& g) { EXPECT_EQ(Printed(g, 0, 0, 400, 300), 400 * 300); }},
        {"filled ellipse turned 33 degrees", [&](BaseEncoder& e) { e.EncodeEllipse(ellipse); },
         [](const Graphic& g) { EXPECT_EQ(Printed(g, 0, 0, 400, 300), 400 * 300); }},
        {"filled dashed box turned 33 degrees", [&](BaseEncoder& e) { e.EncodeBox(box); },
         [](const Graphic& g) { EXPECT_EQ(Printed(g, 0, 0, 400, 300), 400 * 300); }},
    };
    for (const Language& language : kLanguages) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language.name) + ": " + c.name);
            const std::unique_ptr<BaseEncoder> encoder = language.make();
            const std::optional<Graphic> graphic = language.read(Bytes(*encoder, c.encode));
            ASSERT_TRUE(graphic);
            EXPECT_EQ(graphic->topLeft, gfx::Point(0, 0));
            ASSERT_EQ(graphic->rows.size(), size_t(kSheetHeight));
            ASSERT_GE(graphic->width, kSheetWidth);
            EXPECT_LT(graphic->width, kSheetWidth + 32); // ZPL II rows are padded to whole words
            c.expectInk(*graphic);
        }
    }
}

// Wholly off the sheet, such elements send nothing at all.
TEST(OversizedElements, NothingOnTheSheetSendsNothing) {
    KLabel text;
    printtest::Place(text, 0, kSheetHeight, kHuge, kHuge);
    text.font.lfHeight = 60;
    SetFaceName(text.font, L"Arial");
    text.text = L"HUGE";
    KImage picture;
    printtest::Place(picture, kSheetWidth, kSheetHeight, kHuge, kHuge, 90); // turned down and left of its corner
    picture.storedPicture = BlackThenWhitePng();
    picture.UseStoredPicture();
    KEllipse ellipse; // turned up and right of its corner
    printtest::Build(ellipse, {.x = kSheetWidth + 10, .y = 0, .width = kHuge, .height = kHuge, .thickness = 3,
                               .fill = 0, .angle = 300});
    const std::function<void(BaseEncoder&)> encodes[] = {
        [&](BaseEncoder& e) { e.EncodeText(text); },
        [&](BaseEncoder& e) { e.EncodeImage(picture); },
        [&](BaseEncoder& e) { e.EncodeEllipse(ellipse); },
    };
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        for (const auto& encode : encodes) {
            const std::unique_ptr<BaseEncoder> encoder = language.make();
            EXPECT_FALSE(language.read(Bytes(*encoder, encode)));
        }
    }
}

} // namespace
} // namespace korvex
