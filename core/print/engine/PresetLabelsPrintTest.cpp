// The preset labels that ship with the program (resources/SysLabels) printed as a user
// would: each label is loaded into the print engine with one record per label cell bound
// to its fields, and printed in every printer language and on a system printer's page.
// zxing-cpp reads every barcode and QR code back to its record's value, from the ZPL II
// renderer's picture and from the page; the PPLA and PPLB jobs carry every symbol's value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/TextConvert.h"
#include "core/model/labelfile/LabelImageReader.h"
#include "core/print/encoders/testing/ZplRendering.h"
#include "core/print/engine/QZFContext.h"
#include "core/print/testing/SymbolReading.h"
#include "platform/printing/BitmapPageDevice.h"
#include "platform/printing/testing/SharedPageDevice.h"
#include "testsupport/Oracle.h"
#include "testsupport/TempDir.h"

namespace korvex {
namespace {

namespace fs = std::filesystem;

// A bound symbol of a preset: its symbology, field and box in its label (0.01 mm).
struct Symbol {
    std::wstring symbology;
    std::string field;
    int x, y, width, height;
};

// A symbol printed in one cell of a sheet: where it is (printer dots), what it reads.
struct Printed {
    ZXing::BarcodeFormat format;
    int left, top, right, bottom;
    std::string reads;
};

// One preset label with the data a user would print it with.
struct Preset {
    std::string name; // category/label
    std::vector<uint8_t> image;
    labelfile::LabelHeader header;
    std::vector<Symbol> symbols;
    std::vector<std::string> fields; // every bound field, each once
    int cells = 1;
    std::string data;              // the sheet's print data
    std::vector<Printed> printed;  // every symbol of every cell
    std::vector<std::string> values; // every symbol's bound value on the sheet

    int SheetDots(bool across) const {
        const auto& h = header;
        const int count = std::max(across ? h.columns : h.rows, 1);
        const int64_t length = across ? int64_t(h.marginLeft) + h.marginRight + int64_t(count) * h.width +
                                            int64_t(count - 1) * h.columnSpacing
                                      : int64_t(h.marginTop) + h.marginBottom + int64_t(count) * h.height +
                                            int64_t(count - 1) * h.rowSpacing;
        return int((length * h.dpi + 1270) / 2540);
    }
};

int EanCheckDigit(const std::string& twelve) {
    int sum = 0;
    for (size_t i = 0; i < twelve.size(); ++i) sum += (twelve[i] - '0') * (i % 2 ? 3 : 1);
    return (10 - sum % 10) % 10;
}

std::string TwoDigits(size_t n) { return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10); }

// A value for each field and cell: twelve digits for a field an EAN-13 shows, a short
// code for any other symbol, and text with Chinese for text fields.
std::string ValueOf(const Preset& p, size_t presetIndex, size_t fieldIndex, int cell) {
    const std::string& field = p.fields[fieldIndex];
    bool ean = false, symbol = false;
    for (const Symbol& s : p.symbols) {
        if (s.field != field) continue;
        symbol = true;
        ean = ean || s.symbology == L"EAN 13";
    }
    const std::string tag = TwoDigits(presetIndex) + TwoDigits(fieldIndex) + TwoDigits(size_t(cell));
    if (ean) return "69" + tag + "0000";
    if (symbol) return "ZV" + tag + "-K";
    return "样例" + tag;
}

void AddField(Preset& p, const std::wstring& field) {
    if (field.empty()) return;
    const std::string name = WideToUtf8(field);
    if (std::find(p.fields.begin(), p.fields.end(), name) == p.fields.end()) p.fields.push_back(name);
}

std::vector<Preset> LoadPresets() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(ZVK_PRESET_LABEL_DIR))
        if (entry.is_regular_file() && entry.path().extension() == ".qzf") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Preset> presets;
    for (const fs::path& file : files) {
        Preset p;
        p.name = fs::relative(file, ZVK_PRESET_LABEL_DIR).replace_extension().string();
        const std::string bytes = testsupport::ReadFile(file);
        p.image.assign(bytes.begin(), bytes.end());
        labelfile::LabelDocument document;
        EXPECT_EQ(labelfile::ReadLabelImage(p.image, document), labelfile::ImageCheck::Ok) << p.name;
        p.header = document.header;
        for (const labelfile::LabelRecord& record : document.records) {
            std::visit(
                [&](const auto& r) {
                    using R = std::decay_t<decltype(r)>;
                    if constexpr (std::is_same_v<R, labelfile::BarcodeRecord> ||
                                  std::is_same_v<R, labelfile::Barcode2DRecord>) {
                        if (!r.dataField.empty())
                            p.symbols.push_back({r.symbology, WideToUtf8(r.dataField), r.x, r.y, r.width, r.height});
                    }
                    if constexpr (requires { r.dataField; }) AddField(p, r.dataField);
                },
                record);
        }
        p.cells = std::max(p.header.rows, 1) * std::max(p.header.columns, 1);
        presets.push_back(std::move(p));
    }
    for (size_t i = 0; i < presets.size(); ++i) {
        Preset& p = presets[i];
        std::string records;
        for (int cell = 0; cell < p.cells; ++cell) {
            std::string record = "{";
            for (size_t f = 0; f < p.fields.size(); ++f)
                record += (f ? ", \"" : "\"") + p.fields[f] + "\": \"" + ValueOf(p, i, f, cell) + "\"";
            record += "}";
            records += (cell ? ", " : "") + record;
            const auto& h = p.header;
            const int columns = std::max(h.columns, 1);
            const int cellX = h.marginLeft + (cell % columns) * (h.width + h.columnSpacing);
            const int cellY = h.marginTop + (cell / columns) * (h.height + h.rowSpacing);
            auto dots = [&](int hundredths) { return (hundredths * h.dpi + 1270) / 2540; };
            for (const Symbol& s : p.symbols) {
                const size_t f = size_t(std::find(p.fields.begin(), p.fields.end(), s.field) - p.fields.begin());
                const std::string value = ValueOf(p, i, f, cell);
                p.values.push_back(value);
                const bool ean = s.symbology == L"EAN 13";
                const bool qr = s.symbology == L"QR Code";
                // A printer's own barcode command may make a symbol larger than the designer
                // drew it (another code set, another version), so each is looked for from its
                // top-left corner (less 1.5 mm of quiet zone) across the rest of its cell;
                // a QR code also downwards, for up to twice its height.
                const int bottom = qr ? std::min(s.y + 2 * s.height, h.height) : s.y + s.height;
                p.printed.push_back({ean  ? ZXing::BarcodeFormat::EAN13
                                     : qr ? ZXing::BarcodeFormat::QRCode
                                          : ZXing::BarcodeFormat::Code128,
                                     dots(cellX + s.x - 150), dots(cellY + s.y - 150), dots(cellX + h.width),
                                     dots(cellY + bottom + 150), ean ? value + char('0' + EanCheckDigit(value)) : value});
            }
        }
        p.data = p.cells > 1 ? "[" + records + "]" : records;
    }
    return presets;
}

// The image with another printer language in its header's name field.
std::vector<uint8_t> InLanguage(std::vector<uint8_t> image, const std::string& language) {
    constexpr size_t kLanguageField = 122, kNameField = 50;
    std::fill_n(image.begin() + kLanguageField, kNameField, uint8_t(0));
    std::copy(language.begin(), language.end(), image.begin() + kLanguageField);
    return image;
}

// Every symbol of the sheet read back where it was printed, each by a reader of its own
// symbology.
void ExpectSymbolsRead(const Preset& p, const zpltest::Gray& sheet) {
    for (const Printed& symbol : p.printed) {
        std::vector<std::string> read;
        for (const zpltest::Decoded& d :
             zpltest::DecodeRegion(sheet, symbol.left, symbol.top, symbol.right, symbol.bottom, symbol.format))
            read.push_back(d.text);
        EXPECT_EQ(read, std::vector<std::string>{symbol.reads}) << ZXing::ToString(symbol.format);
    }
    EXPECT_GT(sheet.CountDark(), 500) << "nearly nothing printed";
}

class PresetLabelsPrint : public ::testing::Test {
protected:
    void SetUp() override {
        presets_ = LoadPresets();
        ASSERT_GE(presets_.size(), 20u);
    }

    // Prints the preset in the language to a file; the job's bytes.
    std::string PrintToFile(const Preset& p, const std::string& language) {
        QZFContext context;
        const std::vector<uint8_t> image = InLanguage(p.image, language);
        EXPECT_EQ(context.Load(image.data(), int(image.size())), 0) << WideToUtf8(context.GetMessage());
        const fs::path job = dir_ / (language + ".job");
        EXPECT_EQ(context.PrintToFile(Utf8ToWide(job.string()), p.data.c_str()), 0)
            << p.name << " " << language << ": " << WideToUtf8(context.GetMessage());
        EXPECT_STREQ(context.GetMessage(), L"打印成功！");
        return testsupport::ReadFile(job);
    }

    std::vector<Preset> presets_;
    testsupport::TempDir dir_;
};

TEST_F(PresetLabelsPrint, EveryPresetBindsFieldsAndMostCarrySymbols) {
    int withSymbols = 0;
    std::set<std::wstring> symbologies;
    for (const Preset& p : presets_) {
        SCOPED_TRACE(p.name);
        EXPECT_FALSE(p.fields.empty());
        withSymbols += !p.symbols.empty();
        for (const Symbol& s : p.symbols) symbologies.insert(s.symbology);
    }
    EXPECT_GE(withSymbols, int(presets_.size()) - 3);
    EXPECT_EQ(symbologies, (std::set<std::wstring>{L"Code 128", L"EAN 13", L"QR Code"}));
}

TEST_F(PresetLabelsPrint, ZplJobsRenderEverySymbolWithItsRecordsValue) {
    const zpltest::RendererState renderer = zpltest::FindRenderer(ZVK_ZPL_RENDERER_DIR);
    if (!renderer.ready) {
        if (renderer.registryUnreachable) ZVK_ORACLE_MISSING(renderer.message);
        FAIL() << renderer.message;
    }
    // The renderer centres a narrower label on its canvas, so each sheet is drawn on a
    // canvas of its own size: one run of the renderer per size.
    std::map<std::pair<int, int>, std::vector<size_t>> bySize;
    for (size_t i = 0; i < presets_.size(); ++i)
        bySize[{presets_[i].SheetDots(true), presets_[i].SheetDots(false)}].push_back(i);
    // ZVK_KEEP_RENDERINGS names a folder that receives every rendering for a look.
    const char* keep = std::getenv("ZVK_KEEP_RENDERINGS");
    for (const auto& [size, indexes] : bySize) {
        std::vector<std::string> jobs;
        for (size_t i : indexes) jobs.push_back(PrintToFile(presets_[i], "ZPLII"));
        const fs::path work = dir_ / (std::to_string(size.first) + "x" + std::to_string(size.second));
        fs::create_directories(work);
        std::vector<zpltest::Gray> pictures;
        ASSERT_TRUE(zpltest::Render(jobs, size.first, size.second, work, renderer, pictures));
        for (size_t k = 0; k < indexes.size(); ++k) {
            const Preset& p = presets_[indexes[k]];
            SCOPED_TRACE(p.name);
            if (keep != nullptr) {
                std::error_code ignored;
                fs::copy_file(work / ("label" + std::to_string(k) + ".png"),
                              fs::path(keep) / ("preset-zpl-" + std::to_string(indexes[k]) + ".png"),
                              fs::copy_options::overwrite_existing, ignored);
            }
            ExpectSymbolsRead(p, pictures[k]);
        }
    }
}

TEST_F(PresetLabelsPrint, PplaAndPplbJobsCarryEverySymbolsValue) {
    for (const std::string language : {"PPLA", "PPLB"}) {
        for (const Preset& p : presets_) {
            SCOPED_TRACE(p.name + " " + language);
            const std::string job = PrintToFile(p, language);
            EXPECT_GT(job.size(), 200u);
            for (const std::string& value : p.values) EXPECT_NE(job.find(value), std::string::npos) << value;
        }
    }
}

TEST_F(PresetLabelsPrint, SystemPrinterPagesShowEverySymbolWithItsRecordsValue) {
    const char* keep = std::getenv("ZVK_KEEP_RENDERINGS");
    for (size_t i = 0; i < presets_.size(); ++i) {
        const Preset& p = presets_[i];
        SCOPED_TRACE(p.name);
        auto page = std::make_shared<printing::BitmapPageDevice>(p.SheetDots(true), p.SheetDots(false),
                                                                 float(p.header.dpi));
        QZFContext context;
        ASSERT_EQ(context.Load(p.image.data(), int(p.image.size())), 0);
        context.SetPageDeviceOpener([&](const std::wstring&) -> std::unique_ptr<printing::PageDevice> {
            return std::make_unique<printingtest::SharedPageDevice>(page);
        });
        ASSERT_EQ(context.PrintToDriver(0, p.data.c_str(), L"Label Printer", 0, 0), 0)
            << WideToUtf8(context.GetMessage());
        gfx::Bitmap& bitmap = const_cast<gfx::Bitmap&>(page->Bitmap());
        if (keep != nullptr) {
            std::vector<uint8_t> png;
            if (bitmap.SavePng(png) == gfx::Ok)
                std::ofstream(fs::path(keep) / ("preset-page-" + std::to_string(i) + ".png"), std::ios::binary)
                    .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        }
        const printtest::GreyImage grey = printtest::GreyOf(bitmap);
        ExpectSymbolsRead(p, zpltest::Gray{grey.width, grey.height, grey.pixels});
        if (keep != nullptr) {
            // The design as it comes, with its own sample texts.
            auto design = std::make_shared<printing::BitmapPageDevice>(page->PrintableWidth(),
                                                                       page->PrintableHeight(), page->Dpi());
            context.SetPageDeviceOpener([&](const std::wstring&) -> std::unique_ptr<printing::PageDevice> {
                return std::make_unique<printingtest::SharedPageDevice>(design);
            });
            std::vector<uint8_t> png;
            if (context.PrintToDriver(1, "null", L"Label Printer", 0, 0) == 0 &&
                const_cast<gfx::Bitmap&>(design->Bitmap()).SavePng(png) == gfx::Ok)
                std::ofstream(fs::path(keep) / ("preset-design-" + std::to_string(i) + ".png"), std::ios::binary)
                    .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        }
    }
}

} // namespace
} // namespace korvex
