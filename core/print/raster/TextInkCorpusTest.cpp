// Text laid down from kept glyph coverage against the same text filled whole, over a corpus
// of bound texts as labels carry them: Latin, digits and Chinese, 6 to 72 points at 203 and
// 300 dpi, in every box style and at right and other angles. The printed bits may differ
// at the edges of glyphs that share a pixel, in at most 1% of a text's printed dots.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "base/WinTypes.h"
#include "core/print/raster/RasterPipelines.h"
#include "core/print/raster/testing/ImageOracles.h"
#include "platform/graphics/GlyphCoverage.h"

using namespace korvex;

namespace {

struct Graphic {
    int bytes = 0;
    int bytesPerRow = 0;
    std::vector<uint8_t> bits;
};

// The image of a ZPL II download, one bit per dot.
Graphic Decoded(const std::string& download) {
    Graphic g;
    char name[32] = {};
    int consumed = 0;
    if (std::sscanf(download.c_str(), "~DGR:%31[^,],%d,%d,%n", name, &g.bytes, &g.bytesPerRow, &consumed) != 3)
        return g;
    g.bits = rastertest::DecompressZplHex(download.substr(size_t(consumed)), g.bytesPerRow);
    return g;
}

int Ones(uint8_t byte) { return __builtin_popcount(byte); }

struct Sample {
    std::wstring text;
    LOGFONTW font;
    int width = 0, height = 0, angle = 0;
    TextBoxStyle style;
    std::string Describe() const {
        std::string s = std::to_string(font.lfHeight) + " dots, weight " + std::to_string(font.lfWeight) + ", face " +
                        std::to_string(int(font.lfFaceName[0])) + ", " + std::to_string(width) + "x" +
                        std::to_string(height) + ", angle " + std::to_string(angle) + ", style " +
                        std::to_string(style.hAlign) + std::to_string(style.vAlign) + std::to_string(style.autoSize) +
                        std::to_string(style.singleLine) + std::to_string(style.invert) +
                        std::to_string(style.areaInvert) + ", text #";
        for (const wchar_t c : text) s += std::to_string(int(c)) + " ";
        return s;
    }
};

// 1,000 texts drawn from fixed word lists by a seeded generator: the same corpus every run.
std::vector<Sample> Corpus() {
    const std::vector<std::wstring> latin = {L"Receiver", L"Shipping", L"Qty", L"Lot", L"Express", L"gjpqy",
                                             L"WAVE", L"Total:", L"No.", L"Fragile", L"(A/B)", L"ilj", L"Mm"};
    const std::vector<std::wstring> chinese = {L"\u4E2D\u6587", L"\u6807\u7B7E", L"\u6536\u8D27\u4EBA",
                                               L"\u5730\u5740", L"\u7535\u8BDD", L"\u6570\u91CF",
                                               L"\u6279\u53F7", L"\u65E5\u671F", L"\u91CD\u91CF"};
    const std::vector<std::wstring> faces = {L"Arial", L"Arial", L"\u5B8B\u4F53"};
    const int otherAngles[] = {90, 180, 270, 30, 315};
    std::mt19937 random(20261213);
    auto pick = [&](size_t n) { return size_t(random() % n); };
    std::vector<Sample> corpus;
    for (int i = 0; i < 1000; ++i) {
        Sample s;
        const int parts = 1 + int(pick(3));
        for (int p = 0; p < parts; ++p) {
            if (p > 0) s.text += L' ';
            switch (pick(3)) {
            case 0: s.text += latin[pick(latin.size())]; break;
            case 1: s.text += std::to_wstring(random() % 100000000); break;
            default: s.text += chinese[pick(chinese.size())]; break;
            }
        }
        const int dpi = pick(2) == 0 ? 203 : 300;
        const int points = 6 + int(pick(67));
        s.font.lfHeight = (points * dpi + 36) / 72;
        s.font.lfWeight = pick(4) == 0 ? 700 : 400;
        SetFaceName(s.font, faces[pick(faces.size())]);
        s.style.hAlign = int(pick(3));
        s.style.vAlign = int(pick(3));
        s.style.singleLine = pick(3) != 0;
        s.style.autoSize = pick(5) == 0;
        s.style.invert = pick(8) == 0;
        s.style.areaInvert = s.style.invert && pick(2) == 0;
        // Boxes from a little narrower than the text to well wider.
        s.width = int(s.text.size()) * s.font.lfHeight * (3 + int(pick(6))) / 10 + 4;
        s.height = s.font.lfHeight * (1 + int(pick(3)));
        s.angle = pick(4) == 0 ? otherAngles[pick(std::size(otherAngles))] : 0;
        corpus.push_back(std::move(s));
    }
    return corpus;
}

std::string Download(const Sample& s) {
    std::string out;
    if (!ZplTextGraphic(s.text, s.font, s.width, s.height, s.angle, s.style, {}, "TEMP.GRF", out, nullptr)) return {};
    return out;
}

TEST(TextInkCorpus, GlyphCoverageKeepsTheWholeFillsPrintedDots) {
    int differing = 0, exact = 0;
    double worst = 0;
    for (const Sample& s : Corpus()) {
        gfx::KeepGlyphCoverage(false);
        const std::string reference = Download(s);
        gfx::KeepGlyphCoverage(true);
        // A glyph is kept the second time it is met at a place: the third drawing is laid
        // down from kept coverage. Text turned by other angles than quarter turns is drawn
        // on a bitmap and keeps nothing.
        if (IsQuarterTurn(s.angle)) {
            Download(s);
            Download(s);
        }
        const std::string kept = Download(s);
        ASSERT_EQ(kept.empty(), reference.empty()) << s.Describe();
        if (reference.empty()) continue;
        if (kept == reference) {
            ++exact;
            continue;
        }
        const Graphic a = Decoded(reference), b = Decoded(kept);
        ASSERT_EQ(a.bytes, b.bytes) << s.Describe();
        ASSERT_EQ(a.bytesPerRow, b.bytesPerRow) << s.Describe();
        ASSERT_EQ(a.bits.size(), b.bits.size()) << s.Describe();
        int inked = 0, changed = 0;
        for (size_t i = 0; i < a.bits.size(); ++i) {
            inked += Ones(a.bits[i]);
            changed += Ones(uint8_t(a.bits[i] ^ b.bits[i]));
        }
        ++differing;
        worst = std::max(worst, 100.0 * changed / std::max(inked, 1));
        EXPECT_LE(changed * 100, inked) << changed << " of " << inked << " dots differ: " << s.Describe();
    }
    std::printf("%d texts print the same dots, %d differ; at most %.2f%% of a text's dots\n", exact, differing, worst);
    EXPECT_GT(exact, 0);
}

} // namespace
