// The drawing entry points: name lookup, the per-thread last-error text, what a failure leaves
// untouched, the bitmap, and hostile contents and sizes.
#include "core/barcode/engine/Barcode.h"
#include "core/barcode/engine/SymbologyTable.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsPath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <latch>
#include <string>
#include <thread>
#include <vector>

using namespace korvex;

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

bool Draw(gfx::GraphicsPath& path, SIZE& size, const wchar_t* name, const wchar_t* text, int moduleWidth = 2,
          int barHeight = 40, bool showText = false) {
    return DrawBarcode(path, size, name, text, moduleWidth, barHeight, kBarcodeTextCentre, showText, false, 2.0f, nullptr);
}

// A path that already holds one figure, to see whether a failed call touched it.
gfx::GraphicsPath MarkedPath() {
    gfx::GraphicsPath path;
    path.AddRectangle(gfx::Rect(1, 2, 3, 4));
    return path;
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

} // namespace

TEST(BarcodeDraw, NamesCompareWithoutCase) {
    gfx::GraphicsPath upper, lower;
    SIZE upperSize, lowerSize;
    ASSERT_TRUE(Draw(upper, upperSize, L"Code 128", L"ABC123"));
    ASSERT_TRUE(Draw(lower, lowerSize, L"cOdE 128", L"ABC123"));
    EXPECT_EQ(upperSize, lowerSize);
    EXPECT_EQ(upper.Points(), lower.Points());
    EXPECT_EQ(upper.Types(), lower.Types());
}

TEST(BarcodeDraw, NamesOutsideTheTableTouchNothing) {
    for (const wchar_t* name : {L"QR Code", L"PDF 417", L"Code128", L"", static_cast<const wchar_t*>(nullptr)}) {
        gfx::GraphicsPath path = MarkedPath();
        SIZE size{5, 6};
        EXPECT_FALSE(Draw(path, size, name, L"123456")) << (name ? Narrow(name) : "(null)");
        EXPECT_EQ(path.GetPointCount(), 4);
        EXPECT_EQ(size, (SIZE{5, 6}));
    }
    gfx::GraphicsPath path;
    SIZE size;
    EXPECT_FALSE(DrawBarcode2D(path, size, L"Code 128", L"123456", 1, 1, 0, 0, 1, -1));
}

TEST(BarcodeDraw, FailuresKeepTheirMessageUntilTheNextFailure) {
    gfx::GraphicsPath path = MarkedPath();
    SIZE size{5, 6};
    EXPECT_FALSE(Draw(path, size, L"EAN 8", L"123"));
    EXPECT_EQ(BarcodeLastError(), L"[EAN8] Invalid text length not equal 7.");
    EXPECT_EQ(path.GetPointCount(), 4);
    EXPECT_EQ(size, (SIZE{5, 6}));

    EXPECT_TRUE(Draw(path, size, L"EAN 8", L"1234567"));
    EXPECT_EQ(BarcodeLastError(), L"[EAN8] Invalid text length not equal 7.");

    EXPECT_FALSE(Draw(path, size, L"Code 39", L"lower"));
    EXPECT_EQ(BarcodeLastError(), L"[Code39] The text contains unsuported chars.");
    EXPECT_FALSE(Draw(path, size, L"UPC A", L"012345678901"));
    EXPECT_EQ(BarcodeLastError(), L"[UPCA] The check digit is wrong.");
    EXPECT_FALSE(Draw(path, size, L"UPC E", L"5123456"));
    EXPECT_EQ(BarcodeLastError(), L"[UPCE] The number system must be 0 or 1.");
    EXPECT_FALSE(Draw(path, size, L"Code 128", nullptr));
    EXPECT_EQ(BarcodeLastError(), L"[Barcode] The text is missing.");
}

TEST(BarcodeDraw, EachThreadReadsItsOwnFailure) {
    struct Failure {
        const wchar_t* name;
        const wchar_t* text;
        std::wstring read;
    } failures[] = {
        {L"EAN 8", L"123", {}},
        {L"Code 39", L"lower", {}},
    };
    // Both threads have failed before either reads, so one shared text would hold only the
    // later message.
    std::latch bothFailed(2);
    std::vector<std::thread> threads;
    for (Failure& failure : failures) {
        threads.emplace_back([&failure, &bothFailed] {
            gfx::GraphicsPath path;
            SIZE size;
            Draw(path, size, failure.name, failure.text);
            bothFailed.arrive_and_wait();
            failure.read = BarcodeLastError();
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures[0].read, L"[EAN8] Invalid text length not equal 7.");
    EXPECT_EQ(failures[1].read, L"[Code39] The text contains unsuported chars.");

    gfx::GraphicsPath path;
    SIZE size;
    ASSERT_FALSE(Draw(path, size, L"UPC A", L"012345678901"));
    std::wstring freshThreadRead = L"unread";
    std::thread([&freshThreadRead] { freshThreadRead = BarcodeLastError(); }).join();
    EXPECT_EQ(freshThreadRead, L"");
    EXPECT_EQ(BarcodeLastError(), L"[UPCA] The check digit is wrong.");
}

TEST(BarcodeDraw, OneRectanglePerBarAndTheSizeOfTheSymbol) {
    struct Case {
        const wchar_t* name;
        const wchar_t* text;
        int moduleWidth;
        SIZE size;
    } cases[] = {
        // 11 x 5 symbols + 13 modules of stop, two modules wide; bars raised to 9w = 18.
        {L"Code 128", L"123456", 2, {2 * (55 + 13), 40}},
        {L"EAN 13", L"123456789012", 2, {190, 40}},
        {L"Postnet", L"123456", 2, {2 * (2 * 37 - 1), 18}}, // bar height and text ignored
        {L"Code 128", L"1", 5, {5 * (33 + 13), 45}},
    };
    for (const auto& c : cases) {
        gfx::GraphicsPath path = MarkedPath();
        SIZE size;
        ASSERT_TRUE(Draw(path, size, c.name, c.text, c.moduleWidth)) << Narrow(c.name);
        EXPECT_EQ(size, c.size) << Narrow(c.name);
        ASSERT_GT(path.GetPointCount(), 0);
        EXPECT_EQ(path.GetPointCount() % 4, 0) << Narrow(c.name);
        gfx::Rect bounds;
        path.GetBounds(&bounds);
        EXPECT_EQ(bounds.X, 0) << Narrow(c.name);
        EXPECT_EQ(bounds.Width, c.size.cx) << Narrow(c.name);
        EXPECT_LE(bounds.Y + bounds.Height, c.size.cy) << Narrow(c.name);
    }
}

TEST(BarcodeDraw, TextBandIsPartOfTheSize) {
    gfx::GraphicsPath path;
    SIZE size;
    ASSERT_TRUE(DrawBarcode(path, size, L"Code 93", L"A", 2, 10, kBarcodeTextCentre, true, false, 2.0f, nullptr));
    EXPECT_EQ(size.cy, 36);
    // An alignment outside 0-3 shows no text but keeps the band.
    ASSERT_TRUE(DrawBarcode(path, size, L"Code 93", L"A", 2, 10, 5, true, false, 2.0f, nullptr));
    EXPECT_EQ(size.cy, 36);
    gfx::Rect bounds;
    path.GetBounds(&bounds);
    EXPECT_EQ(bounds.Y + bounds.Height, 18);
    // The bars move under a text above.
    ASSERT_TRUE(DrawBarcode(path, size, L"Code 93", L"A", 2, 10, 5, true, true, 2.0f, nullptr));
    path.GetBounds(&bounds);
    EXPECT_EQ(bounds.Y, 18);
}

TEST(BarcodeDraw, BitmapHasTheSymbolsPixels) {
    // Start B is 11010010000: modules 0, 1 and 3 dark, 2 and 4-10 light. Glyph outlines in
    // the same path must not widen the bars.
    for (int moduleWidth : {1, 2}) {
        for (bool showText : {false, true}) {
            gfx::GraphicsPath path;
            SIZE size;
            ASSERT_TRUE(Draw(path, size, L"Code 128 B", L"A", moduleWidth, 40, showText));
            const auto bitmap = BarcodePathToBitmap(path, size, kBlack, kWhite);
            ASSERT_NE(bitmap, nullptr);
            EXPECT_EQ(bitmap->GetWidth(), size.cx);
            EXPECT_EQ(bitmap->GetHeight(), size.cy);
            EXPECT_EQ(bitmap->GetPixelFormat(), gfx::PixelFormat24bppRGB);
            std::string expected;
            for (char module : std::string("11010010000")) expected.append(static_cast<size_t>(moduleWidth), module);
            for (int y : {0, 20, 39}) {
                std::string row;
                for (int x = 0; x < 11 * moduleWidth; ++x) {
                    gfx::Color colour;
                    ASSERT_EQ(bitmap->GetPixel(x, y, &colour), gfx::Ok);
                    row += colour.GetValue() == kBlack ? '1' : colour.GetValue() == kWhite ? '0' : '?';
                }
                EXPECT_EQ(row, expected) << "w=" << moduleWidth << " text=" << showText << " y=" << y;
            }
            gfx::Color last;
            ASSERT_EQ(bitmap->GetPixel(size.cx - 1, 0, &last), gfx::Ok);
            EXPECT_EQ(last.GetValue(), kBlack); // the termination bar
        }
    }
}

TEST(BarcodeDraw, BitmapRefusesEmptyAndOversizedSizes) {
    gfx::GraphicsPath path;
    for (SIZE size : {SIZE{0, 10}, SIZE{10, 0}, SIZE{-1, 10}, SIZE{10, -5}, SIZE{kMaxSymbolSide + 1, 10},
                      SIZE{30000, 30000}, SIZE{INT_MAX, INT_MAX}}) {
        EXPECT_EQ(BarcodePathToBitmap(path, size, kBlack, kWhite), nullptr) << size.cx << "x" << size.cy;
    }
}

TEST(BarcodeDraw, OversizedRequestsFailCleanly) {
    struct Case {
        const char* what;
        const wchar_t* name;
        int moduleWidth;
        int barHeight;
        float ratio;
        std::wstring message;
    } cases[] = {
        {"huge module width", L"Code 128", 100000, 40, 2.0f, L"[Barcode] The symbol is too large."},
        {"module width times nine", L"Code 128", 4000, 40, 2.0f, L"[Barcode] The symbol is too large."},
        {"huge bar height", L"Code 39", 1, INT_MAX, 2.0f, L"[Barcode] The symbol is too large."},
        {"huge ratio", L"Codabar", 1, 40, 1e30f, L"[Barcode] The symbol is too large."},
        {"not a ratio", L"Interleaved 2 of 5", 1, 40, NAN, L"[Barcode] Invalid wide-to-narrow ratio."},
        {"zero module width", L"EAN 13", 0, 40, 2.0f, L"[Barcode] Invalid module width."},
        {"negative module width", L"Postnet", -2, 40, 2.0f, L"[Barcode] Invalid module width."},
    };
    for (const auto& c : cases) {
        gfx::GraphicsPath path = MarkedPath();
        SIZE size{5, 6};
        const std::wstring sample = GetBarcodeSampleText(c.name);
        EXPECT_FALSE(DrawBarcode(path, size, c.name, sample.c_str(), c.moduleWidth, c.barHeight, 1, true, false, c.ratio, nullptr))
            << c.what;
        EXPECT_EQ(BarcodeLastError(), c.message) << c.what;
        EXPECT_EQ(path.GetPointCount(), 4) << c.what;
        EXPECT_EQ(size, (SIZE{5, 6})) << c.what;
    }
}

TEST(BarcodeDraw, HostileContentsFailCleanlyForEverySymbology) {
    const std::wstring contents[] = {
        L"\x01\x02\x03\x1B\x7F",
        L"\u6761\u7801\u6253\u5370",      // Chinese
        L"\U0001F600",                    // beyond the basic plane
        std::wstring(10000, L'1'),
        std::wstring(10000, L'A'),
        std::wstring(4096, L'7'),         // accepted length, too wide a symbol for most
        L"\xFFFF\xD800",
    };
    for (const auto& entry : Symbologies()) {
        if (entry.kind != SymbologyKind::Linear) continue;
        for (const auto& content : contents) {
            gfx::GraphicsPath path;
            SIZE size{};
            const bool drawn = Draw(path, size, entry.name, content.c_str(), 1, 40, true);
            if (drawn) {
                EXPECT_GT(size.cx, 0);
                EXPECT_LE(size.cx, kMaxSymbolSide);
                EXPECT_LE(size.cy, kMaxSymbolSide);
            } else {
                EXPECT_FALSE(BarcodeLastError().empty());
            }
            if (content.size() > kMaxBarcodeTextLength) {
                EXPECT_FALSE(drawn) << Narrow(entry.name);
                EXPECT_EQ(BarcodeLastError(), L"[Barcode] The text is too long.") << Narrow(entry.name);
            }
            if (content[0] == L'\u6761') {
                EXPECT_FALSE(drawn) << Narrow(entry.name);
            }
        }
    }
}
