// The symbology dialogs' previews read back by an independent decoder: the preview of
// each symbology's sample text decodes to that text with the check characters the
// symbology transmits, at the version and level chosen in the dialog. The four
// symbologies no decoder reads are compared with the engine's own symbol instead.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/barcode/engine/Barcode.h"
#include "designer/dialogs/Barcode2DWizardForms.h"
#include "designer/dialogs/BarcodePreview.h"
#include "designer/dialogs/BarcodeWizardForms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsPath.h"

using namespace korvex;
using ZXing::BarcodeFormat;

namespace {

// Grey levels of a 24-bit bitmap.
struct Grey {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    uint8_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

Grey ToGrey(gfx::Bitmap& bitmap) {
    Grey grey;
    gfx::BitmapData data;
    if (bitmap.LockBits(nullptr, gfx::ImageLockModeRead, gfx::PixelFormat24bppRGB, &data) != gfx::Ok) return grey;
    grey.width = data.Width;
    grey.height = data.Height;
    grey.pixels.resize(size_t(grey.width) * grey.height);
    for (int y = 0; y < data.Height; ++y) {
        const auto* row = static_cast<const uint8_t*>(data.Scan0) + ptrdiff_t(y) * data.Stride;
        for (int x = 0; x < data.Width; ++x)
            grey.pixels[size_t(y) * grey.width + x] = uint8_t((row[3 * x] + row[3 * x + 1] + row[3 * x + 2]) / 3);
    }
    bitmap.UnlockBits(&data);
    return grey;
}

// The preview inside a quiet zone of its own grey, as the panel shows it.
ZXing::Result Decode(gfx::Bitmap& preview, BarcodeFormat format, const wchar_t* name) {
    const Grey grey = ToGrey(preview);
    const int quiet = 40;
    const int width = grey.width + 2 * quiet;
    const int height = grey.height + 2 * quiet;
    std::vector<uint8_t> padded(size_t(width) * height, grey.pixels.empty() ? 255 : grey.At(0, 0) | 0);
    const uint8_t back = 0xCF;
    std::fill(padded.begin(), padded.end(), back);
    for (int y = 0; y < grey.height; ++y)
        for (int x = 0; x < grey.width; ++x) padded[size_t(y + quiet) * width + x + quiet] = grey.At(x, y);
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryCode39ExtendedMode(std::wstring(name) == L"Code 39 Extended");
    hints.setValidateCode39CheckSum(true);
    hints.setValidateITFCheckSum(true);
    return ZXing::ReadBarcode({padded.data(), width, height, ZXing::ImageFormat::Lum}, hints);
}

std::string Text(const ZXing::Result& result) {
    if (!result.isValid()) return "<no symbol>";
    const auto& bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
}

int TreeIndex(std::span<const wchar_t* const> names, const wchar_t* name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (std::wstring(names[i]) == name) return int(i);
    return -1;
}

std::string Narrow(const wchar_t* text) {
    std::string out;
    for (; *text; ++text) out += char(*text);
    return out;
}

} // namespace

// Each symbology picked in the tree, with the wizard's defaults and with other widths and
// ratios, previews its sample text readably.
TEST(BarcodePreviewDecode, EveryDecodableSymbologyReadsBack) {
    struct Case {
        const wchar_t* name;
        BarcodeFormat format;
        std::string decoded;
    } cases[] = {
        {L"Codabar", BarcodeFormat::Codabar, "123"},
        {L"Code 39", BarcodeFormat::Code39, "0123456"},
        {L"Code 39 Extended", BarcodeFormat::Code39, "0123456"},
        {L"Code 93", BarcodeFormat::Code93, "123456"},
        {L"Code 93 Extended", BarcodeFormat::Code93, "123456"},
        {L"Code 128", BarcodeFormat::Code128, "123456"},
        {L"Code 128 A", BarcodeFormat::Code128, "123456"},
        {L"Code 128 B", BarcodeFormat::Code128, "123456"},
        {L"Code 128 C", BarcodeFormat::Code128, "123456"},
        {L"EAN 8", BarcodeFormat::EAN8, "12345670"},
        {L"EAN 13", BarcodeFormat::EAN13, "1234567890128"},
        {L"Interleaved 2 of 5", BarcodeFormat::ITF, "01234565"},
        {L"UPC A", BarcodeFormat::UPCA, "012345678905"},
        {L"UPC E", BarcodeFormat::UPCE, "01234565"},
    };
    struct Variant {
        const wchar_t* narrowWidth;
        int ratio;
        bool text;
    } variants[] = {{L"2", 0, true}, {L"1", 1, false}, {L"3", 1, true}};
    for (const Case& c : cases) {
        for (const Variant& v : variants) {
            dialogs::BarcodeWizardForm wizard(nullptr, 203);
            dialogs::BarcodeEditorForm editor(wizard);
            ASSERT_TRUE(editor.SelectTreeItem(TreeIndex(dialogs::LinearSymbologyNames(), c.name)));
            editor.NarrowWidthTextChanged(v.narrowWidth);
            editor.RatioSelected(v.ratio);
            if (!v.text) editor.ChooseNoText();
            const auto preview = editor.Preview(dialogs::kBarcodePreviewArea);
            ASSERT_NE(preview, nullptr) << Narrow(c.name);
            // The fit fills one side of the area.
            EXPECT_TRUE(preview->GetWidth() == dialogs::kBarcodePreviewArea.cx ||
                        preview->GetHeight() == dialogs::kBarcodePreviewArea.cy)
                << Narrow(c.name);
            EXPECT_EQ(Text(Decode(*preview, c.format, c.name)), c.decoded)
                << Narrow(c.name) << " narrow " << Narrow(v.narrowWidth) << " ratio " << v.ratio << " text " << v.text;
        }
    }
}

// Code 11, Standard 2 of 5, Plessey and Postnet: every preview pixel is the engine's
// symbol at the pixel's position mapped back by the fit's scale (pixel centres lie on
// whole coordinates, as the graphics layer draws by default).
TEST(BarcodePreviewDecode, UndecodableSymbologiesShowTheEngineSymbol) {
    for (const wchar_t* name : {L"Code 11", L"Standard 2 of 5", L"Plessey", L"Postnet"}) {
        dialogs::BarcodeWizardForm wizard(nullptr, 203);
        dialogs::BarcodeEditorForm editor(wizard);
        ASSERT_TRUE(editor.SelectTreeItem(TreeIndex(dialogs::LinearSymbologyNames(), name)));
        editor.ChooseNoText();
        const auto preview = editor.Preview(dialogs::kBarcodePreviewArea);
        ASSERT_NE(preview, nullptr) << Narrow(name);

        gfx::GraphicsPath path;
        SIZE size;
        ASSERT_TRUE(DrawBarcode(path, size, name, GetBarcodeSampleText(name), 2, 40, 1, false, false, 2.0f, nullptr));
        const auto symbol = BarcodePathToBitmap(path, size, 0xFF000000u, 0xFFFFFFFFu);
        ASSERT_NE(symbol, nullptr);
        const auto fit = dialogs::FitPreview(size, dialogs::kBarcodePreviewArea);
        ASSERT_TRUE(fit.has_value());
        ASSERT_EQ(preview->GetWidth(), fit->width);
        ASSERT_EQ(preview->GetHeight(), fit->height);

        const Grey shown = ToGrey(*preview);
        const Grey engine = ToGrey(*symbol);
        int differing = 0, compared = 0;
        for (int y = 0; y < shown.height; ++y) {
            const double sy = y / fit->scale;
            if (std::abs(sy - std::round(sy)) < 1e-3) continue; // on a module edge either side is right
            for (int x = 0; x < shown.width; ++x) {
                const double sx = x / fit->scale;
                if (std::abs(sx - std::round(sx)) < 1e-3) continue;
                const int ex = std::min(int(sx), engine.width - 1);
                const int ey = std::min(int(sy), engine.height - 1);
                ++compared;
                if ((shown.At(x, y) < 100) != (engine.At(ex, ey) < 100)) ++differing;
            }
        }
        EXPECT_GT(compared, shown.width * shown.height / 2) << Narrow(name);
        EXPECT_EQ(differing, 0) << Narrow(name);
    }
}

namespace {

// The version of a decoded QR Code from its count of data codewords at its level.
int QrVersionOf(const ZXing::Result& result) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const size_t codewords = result.rawBytes().size();
#pragma GCC diagnostic pop
    // Data codewords of versions 1 to 10 at levels L, M, Q, H.
    static const size_t kData[10][4] = {
        {19, 16, 13, 9},    {34, 28, 22, 16},   {55, 44, 34, 26},    {80, 64, 48, 36},     {108, 86, 62, 46},
        {136, 108, 76, 60}, {156, 124, 88, 66}, {194, 154, 110, 86}, {232, 182, 132, 100}, {274, 216, 154, 122}};
    const std::string levels = "LMQH";
    const size_t level = levels.find(result.ecLevel());
    if (level == std::string::npos) return 0;
    for (size_t v = 0; v < 10; ++v)
        if (kData[v][level] == codewords) return int(v) + 1;
    return -int(codewords);
}

} // namespace

// The QR Code preview decodes to the fixed sample at the version and level picked in the
// detail lists; the PDF 417 preview decodes too.
TEST(BarcodePreviewDecode, TwoDimensionalPreviewsRead) {
    struct Case {
        int version; // list entry: 0 automatic
        int level;
        int mask; // list entry: 0 automatic
        int decodedVersion;
        const char* decodedLevel;
    } cases[] = {{0, 3, 0, 1, "H"}, {0, 0, 0, 1, "L"}, {1, 3, 1, 1, "H"}, {5, 2, 8, 5, "Q"}, {10, 1, 4, 10, "M"}};
    for (const Case& c : cases) {
        dialogs::Barcode2DWizardForm wizard(nullptr);
        dialogs::Barcode2DEditorForm editor(wizard);
        editor.SelectVersion(c.version);
        editor.SelectLevel(c.level);
        editor.SelectMask(c.mask);
        const auto preview = editor.Preview(dialogs::kBarcode2DPreviewArea);
        ASSERT_NE(preview, nullptr) << c.version;
        EXPECT_EQ(preview->GetWidth(), dialogs::kBarcode2DPreviewArea.cx);
        const ZXing::Result result = Decode(*preview, BarcodeFormat::QRCode, L"QR Code");
        EXPECT_EQ(Text(result), "ZVK-2D") << c.version;
        EXPECT_EQ(result.ecLevel(), c.decodedLevel) << c.version;
        EXPECT_EQ(QrVersionOf(result), c.decodedVersion) << c.version;
    }

    dialogs::Barcode2DWizardForm wizard(nullptr);
    dialogs::Barcode2DEditorForm editor(wizard);
    ASSERT_TRUE(editor.SelectTreeItem(1));
    const auto preview = editor.Preview(dialogs::kBarcode2DPreviewArea);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Text(Decode(*preview, BarcodeFormat::PDF417, L"PDF 417")), "ZVK-2D");
}
