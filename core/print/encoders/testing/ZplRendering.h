#pragma once
// The encoder tests' independent oracle: ZPL II rendered by the zpl-renderer-js package
// under Node (installed into the build tree by tools/zpl-render/install.sh), its pictures
// read back as grey pixels, and the barcodes in them decoded by zxing-cpp.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include "platform/graphics/Bitmap.h"
#include "testsupport/Subprocess.h"

namespace zpltest {

// Where the renderer is and whether the tests may use it.
struct RendererState {
    bool ready = false;
    bool registryUnreachable = false; // the only reason to skip, and only outside CI
    std::string message;
    std::filesystem::path dir;
};

// The renderer's folder: ZVK_ZPL_RENDERER when set, else the build's own.
inline RendererState FindRenderer(const char* buildDir) {
    RendererState state;
    const char* dir = std::getenv("ZVK_ZPL_RENDERER");
    if (dir == nullptr || *dir == '\0') dir = buildDir;
    state.dir = dir;
    std::ifstream in(state.dir / "install-status.txt");
    std::string status;
    std::getline(in, status);
    if (status == "ok") {
        state.ready = true;
        return state;
    }
    state.registryUnreachable = status.rfind("unreachable", 0) == 0;
    state.message = status.empty() ? "the renderer was not installed (no install-status.txt in " + state.dir.string() + ")"
                                    : "ZPL renderer: " + status;
    return state;
}

// A rendering as one grey byte per dot.
struct Gray {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    bool Dark(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        return pixels[size_t(y) * size_t(width) + size_t(x)] < 128;
    }
    // Dark dots inside [left, right) x [top, bottom).
    int CountDark(int left, int top, int right, int bottom) const {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += Dark(x, y);
        return n;
    }
    int CountDark() const { return CountDark(0, 0, width, height); }
};

// The bounding box of the dark dots inside a region; empty (right <= left) when none.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    bool Empty() const { return right <= left || bottom <= top; }
};

inline Box DarkBounds(const Gray& g, int left, int top, int right, int bottom) {
    Box box{right, bottom, left, top};
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!g.Dark(x, y)) continue;
            box.left = std::min(box.left, x), box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
        }
    }
    if (box.Empty()) return Box{};
    return box;
}

inline Box DarkBounds(const Gray& g) { return DarkBounds(g, 0, 0, g.width, g.height); }

inline bool LoadGray(const std::filesystem::path& png, Gray& out) {
    std::ifstream in(png, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto bitmap = gfx::Bitmap::FromMemory(bytes.data(), bytes.size());
    if (!bitmap || bitmap->GetLastStatus() != gfx::Ok) return false;
    gfx::BitmapData data;
    if (bitmap->LockBits(nullptr, gfx::ImageLockModeRead, gfx::PixelFormat24bppRGB, &data) != gfx::Ok) return false;
    out.width = data.Width;
    out.height = data.Height;
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        const auto* row = static_cast<const uint8_t*>(data.Scan0) + size_t(y) * size_t(data.Stride);
        for (int x = 0; x < out.width; ++x) {
            const uint8_t* p = row + 3 * x;
            out.pixels[size_t(y) * size_t(out.width) + size_t(x)] = uint8_t((p[0] + p[1] + p[2]) / 3);
        }
    }
    bitmap->UnlockBits(&data);
    return true;
}

// Renders each stream on a canvas of width x height dots at 8 dots per millimetre, all in
// one run of Node. The renderer draws the last label format of a stream (the set-up block
// is a format of its own).
inline bool Render(const std::vector<std::string>& streams, int widthDots, int heightDots,
                   const std::filesystem::path& work, const RendererState& renderer, std::vector<Gray>& out) {
    std::vector<std::string> args = {"node", (renderer.dir / "render.js").string(), std::to_string(widthDots / 8.0),
                                     std::to_string(heightDots / 8.0), "8"};
    for (size_t i = 0; i < streams.size(); ++i) {
        const auto zpl = work / ("label" + std::to_string(i) + ".zpl");
        std::ofstream(zpl, std::ios::binary) << streams[i];
        args.push_back(zpl.string());
        args.push_back((work / ("label" + std::to_string(i) + ".png")).string());
    }
    testsupport::RunOptions options;
    options.timeout = std::chrono::minutes(5); // many labels in one run on a busy machine
    const testsupport::RunResult run = testsupport::RunProgram(args, options);
    if (!run.Succeeded()) {
        std::cerr << "ZPL renderer: " << run.Describe() << "\n";
        return false;
    }
    out.assign(streams.size(), Gray{});
    for (size_t i = 0; i < streams.size(); ++i) {
        if (!LoadGray(work / ("label" + std::to_string(i) + ".png"), out[i])) return false;
    }
    return true;
}

struct Decoded {
    std::string text;
    ZXing::BarcodeFormat format;
    Box box;
};

// Every barcode zxing-cpp finds in the region, with its position on the whole picture.
inline std::vector<Decoded> DecodeRegion(const Gray& g, int left, int top, int right, int bottom,
                                         ZXing::BarcodeFormats formats = {}) {
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, g.width), bottom = std::min(bottom, g.height);
    std::vector<Decoded> found;
    if (right <= left || bottom <= top) return found;
    // A white margin around the region gives the symbols their quiet zones.
    constexpr int kMargin = 20;
    const int w = right - left + 2 * kMargin, h = bottom - top + 2 * kMargin;
    std::vector<uint8_t> crop(size_t(w) * size_t(h), 255);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            crop[size_t(y - top + kMargin) * size_t(w) + size_t(x - left + kMargin)] =
                g.pixels[size_t(y) * size_t(g.width) + size_t(x)];
    ZXing::DecodeHints hints;
    hints.setFormats(formats);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    hints.setDownscaleThreshold(0);
    const ZXing::ImageView view(crop.data(), w, h, ZXing::ImageFormat::Lum);
    for (const ZXing::Result& r : ZXing::ReadBarcodes(view, hints)) {
        if (!r.isValid()) continue;
        Decoded d;
        d.text = r.text();
        d.format = r.format();
        int minX = w, minY = h, maxX = 0, maxY = 0;
        for (const auto& p : r.position()) {
            minX = std::min(minX, p.x), minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
        }
        d.box = Box{minX + left - kMargin, minY + top - kMargin, maxX + left - kMargin + 1, maxY + top - kMargin + 1};
        found.push_back(d);
    }
    return found;
}

} // namespace zpltest
