// Every output of the corpus designs must keep the MD5 recorded in corpus-digests.txt beside this file.
// ZVK_UPDATE_CORPUS=1 ctest -V -R OutputCorpus rewrites that list from this run instead and prints its path.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/Md5.h"
#include "base/TextConvert.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/print/corpus/testing/CorpusDesigns.h"
#include "core/print/encoders/PPLAEncoder.h"
#include "core/print/encoders/PPLBEncoder.h"
#include "core/print/encoders/ZPLEncoder.h"
#include "core/print/engine/QZFContext.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Pen.h"
#include "platform/printing/BitmapPageDevice.h"
#include "platform/printing/testing/SharedPageDevice.h"
#include "testsupport/TempDir.h"

namespace korvex {
namespace {

namespace fs = std::filesystem;
using corpustest::CorpusDesign;
using printing::BitmapPageDevice;

std::string Md5Of(const void* data, size_t size) {
    Md5 md5;
    md5.Update(data, unsigned(size));
    return md5.HexDigest();
}

// The recorded digests, and what this run made of them. Mismatching outputs are written
// into a folder of the build tree so whoever changed them can look at the bytes.
class DigestBook {
public:
    DigestBook(fs::path recorded, fs::path actualFolder)
        : recordedPath_(std::move(recorded)), actualFolder_(std::move(actualFolder)) {
        std::ifstream in(recordedPath_);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string name, digest;
            if (fields >> name >> digest) recorded_[name] = digest;
        }
        std::error_code ignored;
        fs::remove_all(actualFolder_, ignored);
    }

    // save(path) writes the output's bytes (or a picture of them) beside path and returns
    // the file it wrote.
    template <class Save>
    void Record(const std::string& name, const std::string& digest, Save save) {
        if (!actual_.emplace(name, digest).second) failures_.push_back(name + ": made twice; the corpus names clash");
        const auto found = recorded_.find(name);
        if (found != recorded_.end() && found->second == digest) return;
        fs::create_directories(actualFolder_);
        const std::string written = fs::path(save(actualFolder_ / name)).string();
        if (found == recorded_.end()) {
            problems_.push_back(name + ": no recorded digest (actual " + digest + ", written to " + written + ")");
        } else {
            problems_.push_back(name + ": recorded " + found->second + ", actual " + digest + ", written to " +
                                written);
        }
    }

    // An output that could not be made at all: a failure even while the list is rewritten.
    void Failure(const std::string& text) { failures_.push_back(text); }
    const std::vector<std::string>& Failures() const { return failures_; }

    // Every difference from the recorded list and every failure.
    std::vector<std::string> Problems() const {
        std::vector<std::string> all = failures_;
        all.insert(all.end(), problems_.begin(), problems_.end());
        for (const auto& [name, digest] : recorded_)
            if (!actual_.contains(name)) all.push_back(name + ": recorded but no longer made");
        return all;
    }

    void WriteActual(const fs::path& path) const {
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::trunc);
        out << "# Output corpus: name and MD5 of each output. Rewrite with ZVK_UPDATE_CORPUS=1.\n";
        for (const auto& [name, digest] : actual_) out << name << ' ' << digest << '\n';
    }

    const fs::path& RecordedPath() const { return recordedPath_; }
    const fs::path& ActualFolder() const { return actualFolder_; }

private:
    fs::path recordedPath_;
    fs::path actualFolder_;
    std::map<std::string, std::string> recorded_;
    std::map<std::string, std::string> actual_;
    std::vector<std::string> problems_;
    std::vector<std::string> failures_;
};

fs::path SaveBytes(const fs::path& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    return path;
}

// The pixels of a page, row by row without the padding of its rows, after its size.
std::string PixelDigest(const gfx::Bitmap& page) {
    auto& bitmap = const_cast<gfx::Bitmap&>(page);
    gfx::BitmapData data;
    if (bitmap.LockBits(nullptr, gfx::ImageLockModeRead, gfx::PixelFormat24bppRGB, &data) != gfx::Ok)
        return "no pixels";
    Md5 md5;
    const std::string size = std::to_string(data.Width) + "x" + std::to_string(data.Height) + "\n";
    md5.Update(size.data(), unsigned(size.size()));
    // A row like the one above it, as most rows of a label are, goes in as one marker byte:
    // MD5 built with the sanitisers is slow enough for whole pages to count.
    const size_t rowBytes = size_t(data.Width) * 3;
    const uint8_t* previous = nullptr;
    for (int y = 0; y < data.Height; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(data.Scan0) + ptrdiff_t(y) * data.Stride;
        if (previous != nullptr && std::memcmp(row, previous, rowBytes) == 0) {
            md5.Update("=", 1);
        } else {
            md5.Update("+", 1);
            md5.Update(row, unsigned(rowBytes));
        }
        previous = row;
    }
    bitmap.UnlockBits(&data);
    return md5.HexDigest();
}

struct Language {
    const char* suffix;
    const wchar_t* paperText;
    EncoderFactory factory;
};

const std::vector<Language>& Languages() {
    static const std::vector<Language> languages = {
        {"zpl", L"ZPLII", [](const KPaper&) { return std::make_unique<ZPLEncoder>(); }},
        {"ppla", L"PPLA", [](const KPaper&) { return std::make_unique<PPLAEncoder>(); }},
        {"pplb", L"PPLB", [](const KPaper&) { return std::make_unique<PPLBEncoder>(); }},
    };
    return languages;
}

// The sheet's size in device pixels at the label's resolution, with a white border.
struct PageSize {
    int width;
    int height;
};

PageSize SheetPixels(const DPaper& p) {
    const int64_t width =
        int64_t(p.marginLeft) + p.marginRight + int64_t(p.columns) * p.width + (p.columns - 1) * p.columnSpacing;
    const int64_t height =
        int64_t(p.marginTop) + p.marginBottom + int64_t(p.rows) * p.height + (p.rows - 1) * p.rowSpacing;
    return {int(width * p.dpi / 2540) + 16, int(height * p.dpi / 2540) + 16};
}

class CorpusRun {
public:
    explicit CorpusRun(DigestBook& book) : book_(book) {}

    void Design(const CorpusDesign& design, size_t index) {
        modeltest::SampleDesign model;
        corpustest::BuildDesign(design, index, model);
        std::vector<uint8_t> image;
        SaveReport report;
        if (SaveLabelDocument(model.paper, model.elements, image, &report) != 1) {
            book_.Failure(design.name + ": the design could not be saved (problem " +
                          std::to_string(int(report.problem)) + ", element " + std::to_string(report.elementId) + ")");
            return;
        }
        Bytes(design.name + ".qzf", image);

        QZFContext context;
        if (context.Load(image.data(), int(image.size())) != 0) {
            book_.Failure(design.name +
                          ": the print engine did not load the saved file: " + WideToUtf8(context.GetMessage()));
            return;
        }
        const std::string& data = design.printData;
        for (const Language& language : Languages()) {
            // The label's own language through the normal choice of encoder, the others
            // through a factory.
            const bool own = LanguageOfPaper(model.paper.language) == LanguageOfPaper(language.paperText);
            context.SetEncoderFactory(own ? EncoderFactory() : language.factory);
            PrintedToFile(context, design.name + "." + language.suffix, data);
            if (own && design.withoutDefaults)
                PrintedWithoutDefaults(context, design.name + ".no-defaults." + language.suffix, data);
        }
        context.SetEncoderFactory({});

        const PageSize sheet = SheetPixels(model.paper);
        Rendered(context, design.name + ".page", data, sheet, model.paper.dpi, 1, 0, 0);
        // Fitting scales the sheet onto a page of another shape and centres it.
        const PageSize other{sheet.height / 2 + 1, sheet.width / 2 + 3};
        if (design.fittedMonochrome)
            Rendered(context, design.name + ".page-fit-mono", data, other, model.paper.dpi, 0, 1, 1);

        Drawn(model, design.name + ".canvas", false);
        Drawn(model, design.name + ".canvas-selected", true);
    }

private:
    void Bytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        book_.Record(name, Md5Of(bytes.data(), bytes.size()),
                     [&](const fs::path& path) { return SaveBytes(path, bytes.data(), bytes.size()); });
    }

    void Job(const std::string& name, int result, const QZFContext& context, const fs::path& file) {
        if (result != 0) {
            book_.Failure(name + ": printing failed with " + std::to_string(result) + " " +
                          WideToUtf8(context.GetMessage()));
            return;
        }
        const std::string job = testsupport::ReadFile(file);
        Bytes(name, std::vector<uint8_t>(job.begin(), job.end()));
    }

    // Files always print with defaults.
    void PrintedToFile(QZFContext& context, const std::string& name, const std::string& data) {
        const fs::path file = dir_ / (name + ".prn");
        Job(name, context.PrintToFile(Utf8ToWide(file.string()), data.c_str()), context, file);
    }

    // A port takes a job without defaults; an empty file stands in for the parallel port.
    void PrintedWithoutDefaults(QZFContext& context, const std::string& name, const std::string& data) {
        const fs::path port = dir_ / (name + ".port");
        testsupport::WriteFile(port, "");
        Job(name, context.PrintToLPT(0, data.c_str(), Utf8ToWide(port.string())), context, port);
    }

    void Rendered(QZFContext& context, const std::string& name, const std::string& data, PageSize size, int dpi,
                  int useDefaults, int fitToPage, int singleColour) {
        auto page = std::make_shared<BitmapPageDevice>(size.width, size.height, float(dpi));
        context.SetPageDeviceOpener([&](const std::wstring&) -> std::unique_ptr<printing::PageDevice> {
            return std::make_unique<printingtest::SharedPageDevice>(page);
        });
        const int result = context.PrintToDriver(useDefaults, data.c_str(), L"Corpus Printer", fitToPage, singleColour);
        context.SetPageDeviceOpener({});
        if (result != 0) {
            book_.Failure(name + ": rendering failed with " + std::to_string(result) + " " +
                          WideToUtf8(context.GetMessage()));
            return;
        }
        Pixels(name, page->Bitmap());
    }

    // One label as the designer draws it at 100 % zoom, one screen pixel per printer dot,
    // with a white border for what reaches past the label's edges. Selected, every element
    // draws its frame and then, over all of them, its handles. The bitmap is opaque, as the
    // window's back buffer is.
    void Drawn(modeltest::SampleDesign& model, const std::string& name, bool selected) {
        constexpr int kBorder = 8;
        const float scale = float(model.paper.dpi) / 2540.0f;
        gfx::Bitmap canvas(int(model.paper.width * scale) + 2 * kBorder, int(model.paper.height * scale) + 2 * kBorder,
                           gfx::PixelFormat32bppRGB);
        gfx::Graphics graphics(&canvas);
        graphics.Clear(gfx::Color(gfx::Color::White));
        graphics.TranslateTransform(float(kBorder), float(kBorder));
        for (auto& [id, element] : model.elements) element->Draw(&graphics, selected, scale);
        if (selected) {
            gfx::Pen black(gfx::Color(gfx::Color::Black), 1.0f);
            gfx::SolidBrush green(gfx::Color(gfx::Color::Lime));
            for (auto& [id, element] : model.elements) element->DrawHandles(&graphics, &black, &green, scale);
        }
        Pixels(name, canvas);
    }

    // Pixels are digested as such and written as a PNG picture.
    void Pixels(const std::string& name, const gfx::Bitmap& bitmap) {
        book_.Record(name, PixelDigest(bitmap), [&](const fs::path& path) {
            std::vector<uint8_t> png;
            bitmap.SavePng(png);
            return SaveBytes(path.string() + ".png", png.data(), png.size());
        });
    }

    DigestBook& book_;
    testsupport::TempDir dir_;
};

bool UpdateRequested() {
    const char* update = std::getenv("ZVK_UPDATE_CORPUS");
    return update != nullptr && std::string(update) == "1";
}

TEST(OutputCorpus, EveryOutputMatchesItsRecordedDigest) {
    // Text measures and draws with the program's own font configuration, which ctest sets;
    // digests made with the machine's fonts would differ.
    const bool ownFonts = std::getenv("FONTCONFIG_FILE") != nullptr;
    if (UpdateRequested()) {
        ASSERT_TRUE(ownFonts) << "FONTCONFIG_FILE is not set: rewrite the digests through ctest";
    }
    DigestBook book(ZVK_CORPUS_DIGESTS, ZVK_CORPUS_ACTUAL);
    CorpusRun run(book);
    const std::vector<CorpusDesign> designs = corpustest::CorpusDesigns();
    for (size_t i = 0; i < designs.size(); ++i) run.Design(designs[i], i);

    if (UpdateRequested()) {
        for (const std::string& failure : book.Failures()) ADD_FAILURE() << failure;
        book.WriteActual(book.RecordedPath());
        std::cout << "Rewrote the recorded digests: " << book.RecordedPath().string() << "\n";
        return;
    }
    const std::vector<std::string> problems = book.Problems();
    if (problems.empty()) return;
    book.WriteActual(book.ActualFolder() / "corpus-digests.txt");
    std::string list;
    for (const std::string& problem : problems) list += "  " + problem + "\n";
    ADD_FAILURE() << problems.size() << " outputs differ from their recorded digests or were not made:\n"
                  << list << "This run's digests: " << (book.ActualFolder() / "corpus-digests.txt").string()
                  << "\nIf the change is intended, rerun with ZVK_UPDATE_CORPUS=1 and commit "
                  << book.RecordedPath().string()
                  << (ownFonts ? ""
                               : "\nFONTCONFIG_FILE is not set: run through ctest, which sets the program's fonts");
}

} // namespace
} // namespace korvex
