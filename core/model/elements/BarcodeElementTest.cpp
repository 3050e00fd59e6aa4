// Barcode and two-dimensional-code elements: encoding through the engine, sizes from the
// symbol, setters, resizing in whole units and drags, copies sharing their symbol.

#include <gtest/gtest.h>

#include <string>

#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "base/Rounding.h"

using namespace korvex;

namespace {

// Converts a dot count at the given dpi into the 0.01 mm units the elements report, rounding to
// the nearest unit. For example, 80 dots at 203 dpi is 80 x 2540 / 203 = 1000.98, which rounds to
// 1001.
int32_t Length(int32_t dots, int32_t dpi) { return RoundToInt(static_cast<float>(dots) * 2540.0f / static_cast<float>(dpi)); }

// A QR Code of some text at factor 1 on a 203 dpi page.
struct QrFixture {
    DPaper paper;
    // The code is built from the address of paper, so paper must be declared first: members are
    // constructed in declaration order.
    DBarcode2D code{&paper};
    explicit QrFixture(const wchar_t* text = L"HELLO WORLD", const wchar_t* symbology = L"QR Code") {
        // Factors 1 and 1 are followed by 0, -1, 1 and true, which match the version, mask, level
        // and auto extent a new code reports, so each test starts from default settings.
        code.SetParameters(text, symbology, 1, 1, 0, -1, 1, true);
    }
};

struct BarcodeFixture {
    DPaper paper;
    // The barcode takes the address of paper, so paper must be declared first for the same reason
    // as in QrFixture.
    DBarcode barcode{&paper};
    explicit BarcodeFixture(int narrow = 2, const wchar_t* content = L"123456", const wchar_t* symbology = L"Code 128") {
        // A bar height of 1000 (0.01 mm) becomes 80 dots at 203 dpi. The final nullptr passes no
        // custom font.
        barcode.SetParameters(content, symbology, narrow, 1000, 1, 2.0f, false, false, false, false, false, nullptr);
    }
};

} // namespace

TEST(Barcode2DElement, NewCodeHasDefaultsAndNoSymbol) {
    DPaper paper;
    DBarcode2D code(&paper);
    EXPECT_EQ(code.type, kTypeBarcode2D);
    EXPECT_EQ(code.id, 1);
    EXPECT_STREQ(code.GetTypeName(), L"二维码");
    EXPECT_EQ(code.autoExtent, 1);
    EXPECT_EQ(code.xFactor, 1);
    EXPECT_EQ(code.yFactor, 1);
    EXPECT_EQ(code.level, 1);
    EXPECT_EQ(code.version, 0);
    EXPECT_EQ(code.mask, -1);
    EXPECT_EQ(code.logo, nullptr);
    // With no symbol, nothing has been encoded, so the size stays 0 by 0.
    EXPECT_FALSE(code.symbol);
    EXPECT_EQ(code.width, 0);
    EXPECT_EQ(code.height, 0);
}

TEST(Barcode2DElement, SetTextEncodesAndSizesFromModules) {
    DPaper paper;
    DBarcode2D code(&paper);
    code.symbology = L"QR Code";
    ASSERT_TRUE(code.SetText(L"HELLO WORLD"));
    ASSERT_TRUE(code.symbol);
    const int32_t modules = code.symbol->width;
    EXPECT_EQ(modules, code.symbol->height);
    // A version 1 symbol has 4 x 1 + 17 = 21 modules a side, which is 21 x 2540 / 203 = 262.8, so
    // 263 units at factor 1.
    EXPECT_EQ((modules - 17) % 4, 0) << modules; // 4 x version + 17
    EXPECT_EQ(code.width, Length(modules, 203));
    EXPECT_EQ(code.height, Length(modules, 203));
    // Repeating the same text, or passing null, reports no change.
    EXPECT_FALSE(code.SetText(L"HELLO WORLD"));
    EXPECT_FALSE(code.SetText(nullptr));
}

TEST(Barcode2DElement, EmptyTextDropsTheSymbol) {
    QrFixture f;
    ASSERT_TRUE(f.code.symbol);
    // Empty text counts as a change, but the element is left with no symbol and a size of 0.
    EXPECT_TRUE(f.code.SetText(L""));
    EXPECT_FALSE(f.code.symbol);
    EXPECT_EQ(f.code.width, 0);
    EXPECT_EQ(f.code.height, 0);
}

TEST(Barcode2DElement, RefusedTextKeepsThePreviousSymbol) {
    QrFixture f;
    const SharedSymbol before = f.code.symbol;
    const int32_t width = f.code.width;
    ASSERT_TRUE(before);
    // SetText still returns true here, yet the symbol and width below stay as they were.
    EXPECT_TRUE(f.code.SetText(std::wstring(8000, L'A').c_str())); // beyond the largest version
    EXPECT_EQ(f.code.symbol, before);
    EXPECT_EQ(f.code.width, width);
}

// Factors are clamped to 1..100. The symbology name is matched regardless of case, so "qr code"
// still ties the y factor to the x factor. A PDF 417 code keeps its y factor at 1.
TEST(Barcode2DElement, FactorsAreLimitedAndQrCodesStaySquare) {
    struct Case {
        const wchar_t* symbology;
        int factor;
        int32_t expectedX, expectedY;
    } cases[] = {
        {L"QR Code", 0, 1, 1},       {L"QR Code", 250, 100, 100}, {L"qr code", 7, 7, 7},
        {L"PDF 417", 7, 7, 1},       {L"PDF 417", -3, 1, 1},
    };
    for (const Case& c : cases) {
        QrFixture f(L"12345", c.symbology);
        f.code.SetXFactor(c.factor);
        EXPECT_EQ(f.code.xFactor, c.expectedX) << c.factor;
        EXPECT_EQ(f.code.yFactor, c.expectedY) << c.factor;
        EXPECT_EQ(f.code.width, Length(f.code.symbol->width * c.expectedX, 203));
        EXPECT_EQ(f.code.height, Length(f.code.symbol->height * c.expectedY, 203));
    }
    QrFixture f(L"12345", L"PDF 417");
    // A y factor that is already 1 reports no change. Setting 3 changes only the y factor, because
    // this symbology is not square.
    EXPECT_FALSE(f.code.SetYFactor(1));
    EXPECT_TRUE(f.code.SetYFactor(3));
    EXPECT_EQ(f.code.xFactor, 1);
}

TEST(Barcode2DElement, SetParametersEncodesOnlyForContentChanges) {
    QrFixture f;
    const SharedSymbol before = f.code.symbol;
    EXPECT_FALSE(f.code.SetParameters(nullptr, L"QR Code", 1, 1, 0, -1, 1, true));
    // When every argument repeats the current values, nothing is re-encoded and the call returns
    // false.
    EXPECT_FALSE(f.code.SetParameters(L"HELLO WORLD", L"QR Code", 1, 1, 0, -1, 1, true));
    EXPECT_TRUE(f.code.SetParameters(L"HELLO WORLD", L"QR Code", 3, 3, 0, -1, 1, true));
    // Changing only the factors rescales the current symbol, so the width is the old module count
    // times 3.
    EXPECT_EQ(f.code.symbol, before); // a size update only
    EXPECT_EQ(f.code.width, Length(before->width * 3, 203));
    // Raising the level from 1 to 3 changes the content, so a new symbol is encoded.
    EXPECT_TRUE(f.code.SetParameters(L"HELLO WORLD", L"QR Code", 3, 3, 0, -1, 3, true));
    EXPECT_NE(f.code.symbol, before);
    const SharedSymbol highLevel = f.code.symbol;
    // Turning auto extent off also re-encodes.
    EXPECT_TRUE(f.code.SetParameters(L"HELLO WORLD", L"QR Code", 3, 3, 0, -1, 3, false));
    EXPECT_EQ(f.code.autoExtent, 0);
    EXPECT_NE(f.code.symbol, highLevel);
}

// A factor of 0 would divide by zero in every resize; it is taken as 1.
TEST(Barcode2DElement, SetParametersKeepsFactorsInRange) {
    QrFixture f;
    f.code.SetParameters(L"HELLO WORLD", L"QR Code", 0, 500, 0, -1, 1, true);
    EXPECT_EQ(f.code.xFactor, 1);
    // 500 is clamped to the upper limit of 100, and 0 is raised to 1.
    EXPECT_EQ(f.code.yFactor, 100);
    const RECT r{0, 0, 5000, 5000};
    // Even a very large rectangle keeps the factor at 1 or above.
    f.code.SetBounds(&r);
    EXPECT_GE(f.code.xFactor, 1);
}

TEST(Barcode2DElement, SetBoundsTurnsSizeIntoWholeFactors) {
    QrFixture f(L"12345", L"PDF 417");
    f.code.SetXFactor(2);
    f.code.SetYFactor(2);
    const int32_t unitX = f.code.width / 2;
    const int32_t unitY = f.code.height / 2;
    // A width of 4 1/3 units sets factor 4, and 5 units sets factor 5. The top-left corner is
    // taken from the rectangle as given.
    const RECT r{100, 200, 100 + 4 * unitX + unitX / 3, 200 + 5 * unitY};
    f.code.SetBounds(&r);
    EXPECT_EQ(f.code.x, 100);
    EXPECT_EQ(f.code.y, 200);
    EXPECT_EQ(f.code.xFactor, 4);
    EXPECT_EQ(f.code.yFactor, 5);
    // A width of 1000 units clamps to factor 100, while the zero height leaves the y factor at 5.
    const RECT huge{0, 0, 1000 * unitX, 0};
    f.code.SetBounds(&huge);
    EXPECT_EQ(f.code.xFactor, 100);
    EXPECT_EQ(f.code.yFactor, 5); // a side of 0 leaves its factor alone

    DPaper paper;
    // A code with no symbol takes its position from the rectangle but keeps factor 1, because
    // there is no module size to divide by.
    DBarcode2D empty(&paper);
    const RECT any{10, 20, 500, 500};
    empty.SetBounds(&any);
    EXPECT_EQ(empty.x, 10);
    EXPECT_EQ(empty.xFactor, 1);
}

TEST(Barcode2DElement, DragMovesEdgesByWholeModules) {
    QrFixture f(L"12345", L"PDF 417");
    f.code.SetXFactor(2);
    f.code.SetYFactor(2);
    f.code.x = 1000;
    f.code.y = 1000;
    const int32_t unitX = f.code.width / 2;
    RECT start;
    f.code.GetBounds(&start);
    // Right handle by one and a half units: k = RoundToInt(2 x 1.5) = 3.
    f.code.DragHandle(kHandleRight, 0, 0, 0, 0, unitX * 3 / 2, 0, false, &start);
    // Factor 2 plus 3 steps gives 5. The right handle leaves the left edge at x = 1000.
    EXPECT_EQ(f.code.xFactor, 5);
    EXPECT_EQ(f.code.x, 1000);

    // The top-right handle inwards by 0.4 units each way: one unit off each side.
    f.code.SetXFactor(3);
    f.code.SetYFactor(3);
    const int32_t unitX3 = f.code.width / 3;
    const int32_t unitY3 = f.code.height / 3;
    f.code.GetBounds(&start);
    // Steps are the pointer offset in units, doubled and rounded: 0.4 units becomes round(0.8) = 1
    // step inwards on each axis. Factor 3 drops to 2, and the top moves down by one unit.
    f.code.DragHandle(kHandleTopRight, 0, 0, 0, 0, -unitX3 * 2 / 5, unitY3 * 2 / 5, false, &start);
    EXPECT_EQ(f.code.xFactor, 2);
    EXPECT_EQ(f.code.yFactor, 2);
    EXPECT_EQ(f.code.y, start.top + unitY3);

    // Never below factor 1 nor beyond 100.
    f.code.GetBounds(&start);
    // Minus 10 units is -20 steps, which would go below factor 1, so the drag is ignored and the
    // factor stays 2.
    f.code.DragHandle(kHandleRight, 0, 0, 0, 0, -10 * unitX, 0, false, &start);
    EXPECT_EQ(f.code.xFactor, 2);
    f.code.SetXFactor(98);
    f.code.GetBounds(&start);
    // 1.5 units is 3 steps, which would take 98 to 101, past 100, so the factor stays 98. The next
    // drag from the same start is 0.5 units, which is 1 step and gives 99.
    f.code.DragHandle(kHandleRight, 0, 0, 0, 0, unitX * 3 / 2, 0, false, &start);
    EXPECT_EQ(f.code.xFactor, 98);
    f.code.DragHandle(kHandleRight, 0, 0, 0, 0, unitX / 2, 0, false, &start);
    EXPECT_EQ(f.code.xFactor, 99);
}

TEST(Barcode2DElement, QrDragKeepsTheSymbolSquare) {
    struct Case {
        int kind;
        int dx, dy; // in tenths of a unit
        int32_t dLeft, dTop, dRight, dBottom; // in units
    } cases[] = {
        {kHandleBottomLeft, -2, 8, 0, 0, 2, 2},  // mostly down: grows right and down
        {kHandleBottomLeft, -8, 2, -2, -2, 0, 0}, // mostly left: grows left and up
        {kHandleTopRight, 4, -4, 0, 0, 1, 1},    // a tie goes to the horizontal offset
        {kHandleTop, 12, -4, -1, -1, 0, 0},      // side handles take their own axis
        {kHandleLeft, 4, 0, 1, 1, 0, 0},
        {kHandleBottomRight, 4, 4, 0, 0, 1, 1},
    };
    // Each case starts at factor 4 with a unit of width / 4. For example, the first row gives
    // round(2 x 0.8) = 2 steps down, and the square grows by 2 units both right and down, so the
    // factors become 6 and 6.
    for (const Case& c : cases) {
        QrFixture f;
        f.code.SetXFactor(4);
        f.code.x = 2000;
        f.code.y = 3000;
        const int32_t unit = f.code.width / 4;
        RECT start;
        f.code.GetBounds(&start);
        f.code.DragHandle(c.kind, 0, 0, 0, 0, c.dx * unit / 10, c.dy * unit / 10, false, &start);
        RECT after;
        f.code.GetBounds(&after);
        // Whatever the handle, a QR Code keeps equal factors.
        EXPECT_EQ(f.code.xFactor, f.code.yFactor) << c.kind;
        EXPECT_EQ(f.code.x, start.left + c.dLeft * unit) << c.kind;
        EXPECT_EQ(f.code.y, start.top + c.dTop * unit) << c.kind;
        EXPECT_EQ(f.code.xFactor, 4 - c.dLeft + c.dRight) << c.kind;
        EXPECT_EQ(f.code.yFactor, 4 - c.dTop + c.dBottom) << c.kind;
    }
}

TEST(Barcode2DElement, DragWithoutSymbolChangesNothing) {
    DPaper paper;
    DBarcode2D code(&paper);
    const RECT start{0, 0, 0, 0};
    // With no symbol, dragging changes neither the factor nor the size.
    code.DragHandle(kHandleBottomRight, 0, 0, 0, 0, 500, 500, false, &start);
    EXPECT_EQ(code.xFactor, 1);
    EXPECT_EQ(code.width, 0);
}

TEST(Barcode2DElement, CopiesShareTheSymbolUntilOneEncodes) {
    QrFixture f;
    f.code.selectOrder = 3;
    // The two-argument copy takes the new id and keeps every other field, including selectOrder.
    // The plain copy keeps the id as well.
    DBarcode2D duplicate(f.code, 77);
    DBarcode2D snapshot(f.code);
    EXPECT_EQ(duplicate.id, 77);
    EXPECT_EQ(snapshot.id, f.code.id);
    EXPECT_EQ(duplicate.selectOrder, 3);
    // The symbol is compared by pointer: copies hold the same shared symbol until one of them
    // re-encodes.
    EXPECT_EQ(duplicate.symbol, f.code.symbol);
    EXPECT_EQ(snapshot.symbol, f.code.symbol);
    const SharedSymbol shared = f.code.symbol;
    duplicate.SetText(L"OTHER");
    // Re-encoding replaces only the duplicate's pointer. The source and the snapshot still hold
    // the old symbol.
    EXPECT_NE(duplicate.symbol, shared);
    EXPECT_EQ(f.code.symbol, shared);
    EXPECT_EQ(snapshot.symbol, shared);
}

TEST(BarcodeElement, NewBarcodeHasDefaults) {
    DPaper paper;
    DBarcode barcode(&paper);
    EXPECT_EQ(barcode.type, kTypeBarcode);
    EXPECT_STREQ(barcode.GetTypeName(), L"一维码");
    EXPECT_EQ(barcode.printable, 1);
    EXPECT_EQ(barcode.barcodePrintable, 1);
    EXPECT_EQ(barcode.textAlign, 1);
    EXPECT_EQ(barcode.ratio, 2.0f);
    // A negative lfHeight gives the font size as a character height, not a cell height.
    EXPECT_EQ(barcode.font.lfHeight, -12);
    EXPECT_EQ(barcode.font.lfWeight, 400);
    EXPECT_EQ(GetFaceName(barcode.font), L"Arial");
    EXPECT_FALSE(barcode.symbol);
}

TEST(BarcodeElement, EncodeSizesFromTheSymbolInDots) {
    BarcodeFixture f;
    ASSERT_TRUE(f.barcode.symbol);
    EXPECT_EQ(f.barcode.width, Length(f.barcode.symbol->width, 203));
    // Both sides come from the symbol's dot size at 203 dpi. At narrow width 2 the symbol is 136
    // dots wide, which is 1702 units.
    EXPECT_EQ(f.barcode.height, Length(f.barcode.symbol->height, 203));
    // 1000 (0.01 mm) at 203 dpi is 80 dots of bar.
    EXPECT_EQ(f.barcode.symbol->height, 80);
    // Code 128 C of 123456: start, three symbols, check, stop = 6 x 11 + 2 modules.
    EXPECT_EQ(f.barcode.symbol->width, (6 * 11 + 2) * 2);
}

TEST(BarcodeElement, EncodeFailuresLeaveNoSymbol) {
    struct Case {
        const char* what;
        const wchar_t* symbology;
        const wchar_t* content;
        int narrow;
        int barHeight;
    } cases[] = {
        {"narrow width 0", L"Code 128", L"123", 0, 1000},
        {"bar height 0", L"Code 128", L"123", 2, 0},
        {"engine refuses", L"EAN 8", L"123", 2, 1000},
        {"unknown symbology", L"Code 1000", L"123", 2, 1000},
        {"two-dimensional name", L"QR Code", L"123", 2, 1000},
        {"no content", L"Code 128", L"", 2, 1000},
    };
    // Each case starts from a valid Code 128 symbol, so a failure must actively clear the old
    // symbol and the size, not just leave them in place.
    for (const Case& c : cases) {
        BarcodeFixture f;
        ASSERT_TRUE(f.barcode.symbol);
        f.barcode.SetParameters(c.content, c.symbology, c.narrow, c.barHeight, 1, 2.0f, false, false, false, false,
                                false, nullptr);
        EXPECT_FALSE(f.barcode.symbol) << c.what;
        EXPECT_EQ(f.barcode.width, 0) << c.what;
        EXPECT_EQ(f.barcode.height, 0) << c.what;
    }
}

TEST(BarcodeElement, SetContentRefusesTextTheSymbologyRejects) {
    BarcodeFixture f(2, L"ABC", L"Code 39");
    const SharedSymbol before = f.barcode.symbol;
    // Code 39 refuses lowercase letters, so the content and the symbol both stay unchanged and the
    // call returns false.
    EXPECT_FALSE(f.barcode.SetContent(L"abc"));
    EXPECT_EQ(f.barcode.content, L"ABC");
    EXPECT_EQ(f.barcode.symbol, before);
    EXPECT_FALSE(f.barcode.SetContent(L"ABC"));
    // The unchanged text and a null pointer both report no change.
    EXPECT_FALSE(f.barcode.SetContent(nullptr));
    EXPECT_TRUE(f.barcode.SetContent(L"ABCD"));
    EXPECT_NE(f.barcode.symbol, before);
}

TEST(BarcodeElement, SymbolHeightIsAtLeastNineNarrowBars) {
    BarcodeFixture f(2);
    // 100 is below the minimum, so it is raised to 9 x 2 dots = 18 dots, which is 225 units.
    EXPECT_TRUE(f.barcode.SetSymbolHeight(100));
    EXPECT_EQ(f.barcode.barHeight, 225); // RoundToInt(2 x 9 x 2540 / 203)
    // 50 is also raised to 225, the current value, so the call reports no change.
    EXPECT_FALSE(f.barcode.SetSymbolHeight(50));
    EXPECT_TRUE(f.barcode.SetSymbolHeight(2000));
    EXPECT_EQ(f.barcode.barHeight, 2000);
}

TEST(BarcodeElement, SetParametersStoresAndEncodes) {
    BarcodeFixture f;
    const SharedSymbol before = f.barcode.symbol;
    EXPECT_FALSE(f.barcode.SetParameters(L"123456", L"Code 128", 2, 1000, 1, 2.0f, false, false, false, false, false,
                                         nullptr));
    EXPECT_EQ(f.barcode.symbol, before);
    // The font counts only while the custom font is in use.
    LOGFONTW bold = DBarcode::DefaultFont();
    bold.lfWeight = 700;
    // The font is stored even though custom font use is off, but it does not count as a change.
    EXPECT_FALSE(f.barcode.SetParameters(L"123456", L"Code 128", 2, 1000, 1, 2.0f, false, false, false, false, false,
                                         &bold));
    EXPECT_EQ(f.barcode.font.lfWeight, 700);
    // Turning on the custom font, the last flag, makes the stored bold font count, so this is a
    // change.
    EXPECT_TRUE(f.barcode.SetParameters(L"123456", L"Code 128", 2, 1000, 1, 2.0f, false, false, false, false, true,
                                        &bold));
    // The check-digit flags are stored for the dialogs and the print engine.
    EXPECT_TRUE(f.barcode.SetParameters(L"123456", L"Code 128", 2, 1000, 1, 2.0f, true, false, false, true, true,
                                        &bold));
    EXPECT_EQ(f.barcode.autoCheckDigit, 1);
    EXPECT_EQ(f.barcode.includeCheckDigit, 1);
    EXPECT_TRUE(f.barcode.SetParameters(L"123456", L"Code 128", 3, 1000, 1, 2.0f, true, false, true, true, true, &bold));
    EXPECT_EQ(f.barcode.textAbove, 1);
    EXPECT_EQ(f.barcode.width, Length(f.barcode.symbol->width, 203));
    // At narrow width 3, the 68 modules become 204 dots.
    EXPECT_EQ(f.barcode.symbol->width, (6 * 11 + 2) * 3);
    // A null symbology is refused with no change.
    EXPECT_FALSE(f.barcode.SetParameters(L"1", nullptr, 3, 1000, 1, 2.0f, true, false, true, true, true, &bold));
}

// Narrow width follows the width ratio, clamped to 1..10 dots. For example, 3 x 2 = 6, 9 x 2 = 18
// clamps to 10, and 2 / 20 = 0.1 rises to 1. The width then returns to the symbol's size.
TEST(BarcodeElement, SetBoundsChangesNarrowWidthInWholeDots) {
    struct Case {
        int narrow;
        int widthNumerator, widthDenominator;
        int32_t expectedNarrow;
    } cases[] = {
        {3, 2, 1, 6}, {10, 2, 1, 10}, {1, 1, 2, 1}, {4, 1, 2, 2}, {9, 2, 1, 10}, {2, 1, 20, 1},
    };
    for (const Case& c : cases) {
        BarcodeFixture f(c.narrow);
        const int32_t width = f.barcode.width;
        const RECT r{500, 600, 500 + width * c.widthNumerator / c.widthDenominator, 600 + f.barcode.height};
        f.barcode.SetBounds(&r);
        EXPECT_EQ(f.barcode.narrowWidth, c.expectedNarrow) << c.narrow;
        EXPECT_EQ(f.barcode.y, 600);
        EXPECT_EQ(f.barcode.width, Length(f.barcode.symbol->width, 203));
        // When the narrow width does not change, the rectangle is not applied and x stays at 0.
        // When it does change, x moves to 500.
        EXPECT_EQ(f.barcode.x, c.expectedNarrow == c.narrow ? 0 : 500) << c.narrow;
    }
}

TEST(BarcodeElement, SetBoundsTakesBarHeightAboveTheText) {
    BarcodeFixture f(2);
    // The minimum bar height, nine narrow bars of 2 dots: 45720 / 203 = 225.2, which rounds to
    // 225.
    const int32_t m = RoundToInt(2 * 9 * 2540 / 203.0f);
    RECT r{0, 0, f.barcode.width, 3000};
    f.barcode.SetBounds(&r);
    EXPECT_EQ(f.barcode.barHeight, 3000);
    r.bottom = 10;
    f.barcode.SetBounds(&r);
    // A 10-unit height is raised to the 225-unit minimum.
    EXPECT_EQ(f.barcode.barHeight, m);
    f.barcode.showText = 1;
    r.bottom = 3000;
    f.barcode.SetBounds(&r);
    // With text shown, 225 units of the 3000 go to the text line, leaving a 2775-unit bar, and the
    // total height stays 3000.
    EXPECT_EQ(f.barcode.barHeight, 3000 - m);
    EXPECT_EQ(f.barcode.height, 3000);
}

TEST(BarcodeElement, DragMovesSidesByWholeNarrowWidths) {
    BarcodeFixture f(3);
    f.barcode.x = 1000;
    f.barcode.y = 1000;
    const int32_t unit = f.barcode.width / 3;
    RECT start;
    f.barcode.GetBounds(&start);
    // 1 1/3 narrow widths added to 3 gives 4 narrow widths. The right handle keeps x where it was.
    f.barcode.DragHandle(kHandleRight, 0, 0, 0, 0, unit + unit / 3, 0, false, &start);
    EXPECT_EQ(f.barcode.narrowWidth, 4);
    EXPECT_EQ(f.barcode.x, 1000);

    // Dragging the left edge to the right shrinks and moves the symbol.
    f.barcode.GetBounds(&start);
    const int32_t unit4 = f.barcode.width / 4;
    f.barcode.DragHandle(kHandleLeft, 0, 0, 0, 0, 2 * unit4, 0, false, &start);
    EXPECT_EQ(f.barcode.narrowWidth, 2);
    // Moving the left edge by two units takes 4 down to 2, and x follows the edge so the right
    // side stays put.
    EXPECT_EQ(f.barcode.x, 1000 + 2 * unit4);

    // The bottom follows the pointer but keeps nine narrow bars.
    f.barcode.GetBounds(&start);
    // A drag far above the top is held at the nine-bar minimum of 225 units.
    f.barcode.DragHandle(kHandleBottom, 0, 0, 0, 0, 0, -100000, false, &start);
    EXPECT_EQ(f.barcode.barHeight, RoundToInt(2 * 9 * 2540 / 203.0f));
}

TEST(BarcodeElement, EndResizeEncodesOnlyAfterASizeChange) {
    BarcodeFixture f;
    const SharedSymbol before = f.barcode.symbol;
    RECT same;
    f.barcode.GetBounds(&same);
    // Ending a resize at the current bounds keeps the same symbol pointer.
    f.barcode.EndResize(&same);
    EXPECT_EQ(f.barcode.symbol, before);
    const RECT other{same.left, same.top, same.right + 5, same.bottom};
    // A 5-unit change re-encodes, but the width snaps back to the symbol's size rather than
    // keeping the extra 5.
    f.barcode.EndResize(&other);
    EXPECT_NE(f.barcode.symbol, before);
    EXPECT_EQ(f.barcode.width, same.right - same.left);
}

TEST(BarcodeElement, CopiesShareTheSymbolUntilOneEncodes) {
    BarcodeFixture f;
    DBarcode duplicate(f.barcode, 50);
    EXPECT_EQ(duplicate.symbol, f.barcode.symbol);
    EXPECT_EQ(duplicate.id, 50);
    // Encode always produces a new symbol pointer. The parameters are the same, so the width
    // matches the source.
    duplicate.Encode();
    EXPECT_NE(duplicate.symbol, f.barcode.symbol);
    EXPECT_EQ(duplicate.width, f.barcode.width);
}
