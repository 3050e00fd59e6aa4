#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <fstream>
#include <sstream>

#include "platform/graphics/Bitmap.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace gfx {
namespace {

// Runs the Pillow oracle with an argument vector.
testsupport::RunResult RunOracle(const std::vector<std::string>& args) {
    std::vector<std::string> all = {ORACLE_PYTHON, ORACLE_SCRIPT};
    all.insert(all.end(), args.begin(), args.end());
    return testsupport::RunProgram(all);
}

struct OracleFrame {
    int width = 0;
    int height = 0;
    std::string rgba;
};

std::vector<OracleFrame> ReadOracle(const std::filesystem::path& path) {
    std::string bytes = testsupport::ReadFile(path);
    std::vector<OracleFrame> frames;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        OracleFrame frame;
        std::istringstream(bytes.substr(pos, end - pos)) >> frame.width >> frame.height;
        frame.rgba = bytes.substr(end + 1, size_t(frame.width) * frame.height * 4);
        pos = end + 1 + frame.rgba.size();
        frames.push_back(frame);
    }
    return frames;
}

std::unique_ptr<Bitmap> Decode(const std::string& bytes) { return Bitmap::FromMemory(bytes.data(), bytes.size()); }

// Compares every frame with the oracle's decoding; returns the number of differing pixels.
int CompareWithOracle(Bitmap& bitmap, const std::vector<OracleFrame>& frames, int tolerance) {
    int bad = 0;
    EXPECT_EQ(bitmap.GetFrameCount(&FrameDimensionPage), frames.size());
    for (size_t f = 0; f < frames.size() && f < bitmap.GetFrameCount(); ++f) {
        EXPECT_EQ(bitmap.SelectActiveFrame(&FrameDimensionPage, unsigned(f)), Ok);
        EXPECT_EQ(bitmap.GetWidth(), frames[f].width);
        EXPECT_EQ(bitmap.GetHeight(), frames[f].height);
        if (bitmap.GetWidth() != frames[f].width || bitmap.GetHeight() != frames[f].height) return -1;
        for (int y = 0; y < frames[f].height; ++y)
            for (int x = 0; x < frames[f].width; ++x) {
                const auto* p = reinterpret_cast<const uint8_t*>(frames[f].rgba.data()) + (size_t(y) * frames[f].width + x) * 4;
                Color c;
                bitmap.GetPixel(x, y, &c);
                int expected[4] = {p[0], p[1], p[2], p[3]}, actual[4] = {c.GetR(), c.GetG(), c.GetB(), c.GetA()};
                for (int i = 0; i < 4; ++i)
                    if (std::abs(expected[i] - actual[i]) > tolerance) {
                        ++bad;
                        break;
                    }
            }
    }
    return bad;
}

class ImageCodec : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new testsupport::TempDir();
        const testsupport::RunResult made = RunOracle({"make", dir_->path().string()});
        ASSERT_TRUE(made.Succeeded()) << "Pillow could not make the fixtures: " << made.Describe();
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::string Bytes(const std::string& name) { return testsupport::ReadFile(dir_->path() / name); }
    static std::vector<OracleFrame> Oracle(const std::string& name) { return ReadOracle(dir_->path() / (name + ".rgba")); }
    static testsupport::TempDir* dir_;
};

testsupport::TempDir* ImageCodec::dir_ = nullptr;

TEST_F(ImageCodec, DecodesLikeTheIndependentDecoder) {
    struct Case {
        const char* name;
        ImageFormat format;
        PixelFormat pixelFormat;
        unsigned frames;
        int tolerance;
        float dpi;
    };
    const Case cases[] = {
        {"rgba.png", ImageFormat::Png, PixelFormat32bppARGB, 1, 0, 300},
        {"rgb-interlaced.png", ImageFormat::Png, PixelFormat24bppRGB, 1, 0, 96},
        {"grey-alpha.png", ImageFormat::Png, PixelFormat32bppARGB, 1, 0, 96},
        {"palette-trns.png", ImageFormat::Png, PixelFormat32bppARGB, 1, 0, 96},
        {"blocks.jpg", ImageFormat::Jpeg, PixelFormat24bppRGB, 1, 3, 200},
        {"rgb24.bmp", ImageFormat::Bmp, PixelFormat24bppRGB, 1, 0, 96},
        {"pal8.bmp", ImageFormat::Bmp, PixelFormat24bppRGB, 1, 0, 96},
        {"bilevel.bmp", ImageFormat::Bmp, PixelFormat24bppRGB, 1, 0, 96},
        {"one.gif", ImageFormat::Gif, PixelFormat32bppARGB, 1, 0, 96},
        {"pages.tif", ImageFormat::Tiff, PixelFormat24bppRGB, 3, 0, 150},
        {"rgba.tif", ImageFormat::Tiff, PixelFormat32bppARGB, 1, 0, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bitmap = Decode(Bytes(c.name));
        ASSERT_EQ(bitmap->GetLastStatus(), Ok);
        EXPECT_EQ(bitmap->GetRawFormat(), c.format);
        EXPECT_EQ(bitmap->GetPixelFormat(), c.pixelFormat);
        EXPECT_EQ(bitmap->GetFrameCount(), c.frames);
        EXPECT_NEAR(bitmap->GetHorizontalResolution(), c.dpi, 0.5);
        EXPECT_EQ(CompareWithOracle(*bitmap, Oracle(c.name), c.tolerance), 0);
    }
}

TEST_F(ImageCodec, TiffPagesAreFramesOfTheirOwnSize) {
    auto bitmap = Decode(Bytes("pages.tif"));
    ASSERT_EQ(bitmap->GetFrameCount(&FrameDimensionPage), 3u);
    const Size sizes[] = {{4, 3}, {5, 2}, {3, 3}};
    for (unsigned i = 0; i < 3; ++i) {
        ASSERT_EQ(bitmap->SelectActiveFrame(&FrameDimensionPage, i), Ok);
        EXPECT_EQ(Size(bitmap->GetWidth(), bitmap->GetHeight()), sizes[i]);
    }
    EXPECT_EQ(bitmap->SelectActiveFrame(&FrameDimensionPage, 3), InvalidParameter);
    EXPECT_EQ(bitmap->GetActiveFrame(), 2u);
    Color c;
    bitmap->SelectActiveFrame(&FrameDimensionPage, 1);
    bitmap->GetPixel(4, 1, &c);
    EXPECT_EQ(c.GetValue(), 0xFF00FF00u);
}

TEST_F(ImageCodec, PngRoundTripKeepsEveryPixelAndTheOracleReadsIt) {
    Bitmap bitmap(6, 4, PixelFormat32bppARGB);
    const ARGB values[] = {0xFF102030, 0x00FFFFFF, 0x80FF0000, 0x01020304, 0xFFFFFFFF, 0x7F00FF7F};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) bitmap.SetPixel(x, y, Color(values[(x + y) % 6]));
    bitmap.SetResolution(203, 203);
    std::vector<uint8_t> png;
    ASSERT_EQ(bitmap.SavePng(png), Ok);

    auto back = Bitmap::FromMemory(png.data(), png.size());
    ASSERT_EQ(back->GetLastStatus(), Ok);
    EXPECT_NEAR(back->GetHorizontalResolution(), 203, 0.5);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            Color c;
            back->GetPixel(x, y, &c);
            EXPECT_EQ(c.GetValue(), values[(x + y) % 6]) << x << "," << y;
        }

    std::filesystem::path file = dir_->path() / "ours.png";
    testsupport::WriteFile(file, std::string(png.begin(), png.end()));
    const testsupport::RunResult dumped = RunOracle({"dump", file.string(), file.string() + ".rgba"});
    ASSERT_TRUE(dumped.Succeeded()) << dumped.Describe();
    EXPECT_EQ(CompareWithOracle(bitmap, ReadOracle(file.string() + ".rgba"), 0), 0);
}

TEST_F(ImageCodec, DamagedBytesFailCleanly) {
    const char* names[] = {"rgba.png", "blocks.jpg", "rgb24.bmp", "pal8.bmp", "one.gif", "pages.tif", "rgba.tif"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::string bytes = Bytes(name);
        // Cut short: never a crash; cut at half, always a failure.
        for (size_t length : {size_t(1), size_t(8), bytes.size() / 2, bytes.size() - 1}) {
            auto bitmap = Decode(bytes.substr(0, length));
            if (length <= bytes.size() / 2) {
                EXPECT_NE(bitmap->GetLastStatus(), Ok) << "length " << length;
                EXPECT_EQ(bitmap->GetWidth(), 0);
            }
        }
        // Bytes overwritten after the signature: whatever the decoder makes of them, it stays
        // within the buffer (the sanitizers watch).
        for (size_t at = 4; at < bytes.size(); at += 7) {
            std::string damaged = bytes;
            damaged[at] = char(damaged[at] ^ 0xA5);
            Decode(damaged);
        }
    }
    EXPECT_EQ(Bitmap::FromMemory(nullptr, 0)->GetLastStatus(), InvalidParameter);
    EXPECT_EQ(Decode("not an image at all")->GetLastStatus(), UnknownImageFormat);
}

TEST(Bitmap, OversizedOrEmptyBitmapsAreRefused) {
    const Size sizes[] = {{0, 10}, {10, 0}, {-5, 5}, {40000, 1}, {20000, 20000}};
    for (const Size& s : sizes) {
        Bitmap bitmap(s.Width, s.Height);
        EXPECT_EQ(bitmap.GetLastStatus(), InvalidParameter) << s.Width << "x" << s.Height;
        EXPECT_EQ(bitmap.GetWidth(), 0);
        Color c;
        EXPECT_NE(bitmap.GetPixel(0, 0, &c), Ok);
    }
    // A bitmap file header claiming a huge picture is refused before anything is allocated.
    std::string bmp(54, '\0');
    auto put32 = [&bmp](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) bmp[at + i] = char(v >> (8 * i)); };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(10, 54);
    put32(14, 40);
    put32(18, 30000);
    put32(22, 30000);
    bmp[28] = 24;
    EXPECT_NE(Decode(bmp)->GetLastStatus(), Ok);
}

// The largest single allocation made through operator new while a decode is watched.
std::atomic<bool> watching{false};
std::atomic<size_t> largestAllocation{0};

struct AllocationWatch {
    AllocationWatch() {
        largestAllocation = 0;
        watching = true;
    }
    ~AllocationWatch() { watching = false; }
    size_t Largest() const { return largestAllocation; }
};

std::string BigEndian32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

std::string PngChunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : body) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return BigEndian32(uint32_t(data.size())) + body + BigEndian32(~crc);
}

// The largest picture the limits let through, RGBA, with a few bytes of pixel data.
std::string HugePngCutShort() {
    const std::string header = BigEndian32(11585) + BigEndian32(11585) + std::string("\x08\x06\0\0\0", 5);
    const std::string idat("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01", 10); // zlib of one zero byte
    return "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", header) + PngChunk("IDAT", idat) + PngChunk("IEND", "");
}

// A grey JPEG of the same size, baseline (0xC0), progressive (0xC2) or arithmetic (0xC9), whose scan holds one
// byte, with Huffman tables of one code each.
std::string HugeJpegCutShort(uint8_t frameMarker = 0xC0) {
    // A progressive picture starts with a scan of the DC coefficients alone.
    const bool progressive = frameMarker == 0xC2;
    auto segment = [](uint8_t marker, const std::string& data) {
        const size_t length = data.size() + 2;
        return std::string{char(0xFF), char(marker), char(length >> 8), char(length)} + data;
    };
    const std::string table = std::string(1, '\x01') + std::string(15, '\0') + std::string(1, '\0');
    return std::string("\xFF\xD8", 2) + segment(0xDB, std::string(1, '\0') + std::string(64, '\x01')) +
           segment(frameMarker, std::string("\x08\x2D\x41\x2D\x41\x01\x01\x11\x00", 9)) +
           segment(0xC4, std::string(1, '\x00') + table) + segment(0xC4, std::string(1, '\x10') + table) +
           segment(0xDA, std::string("\x01\x01\x00\x00", 4) + std::string(1, char(progressive ? 0x00 : 0x3F)) +
                             std::string(1, '\0')) +
           std::string("\x3F\xFF\xD9", 3);
}

// A grey TIFF of the same size in the given coding (1 none, 8 deflate, 2-4 fax, 7 JPEG), whose
// strip holds twelve bytes.
std::string HugeTiffCutShort(uint32_t compression) {
    std::string tiff("II*\0\x14\0\0\0", 8);
    tiff += std::string(12, '\x80'); // the strip
    const uint32_t entries[][3] = {{256, 4, 11585}, {257, 4, 11585}, {258, 3, 8},  {259, 3, compression}, {262, 3, 1},
                                   {273, 4, 8},     {277, 3, 1},     {278, 4, 11585}, {279, 4, 12}};
    auto put = [&tiff](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) tiff += char(v >> (8 * i));
    };
    put(9, 2);
    for (const auto& e : entries) {
        put(e[0], 2);
        put(e[1], 2);
        put(1, 4);
        put(e[2], 4); // a short sits in the low half of the value field
    }
    put(0, 4);
    return tiff;
}

// A GIF with a screen of width x height and one 1 x 1 image of palette entry 1 at its
// top-left corner (35 bytes).
std::string GifWithScreen(int width, int height) {
    auto le16 = [](int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; };
    return "GIF89a" + le16(width) + le16(height) + std::string("\x80\0\0", 3) + std::string("\0\0\0\xFF\xFF\xFF", 6) +
           "," + le16(0) + le16(0) + le16(1) + le16(1) + std::string(1, '\0') +
           std::string("\x02\x02\x4C\x01\0", 5) + ";"; // codes clear, 1, end in three bits each
}

// The same screen with the given number of 1 x 1 images, each behind a control extension.
std::string GifWithFrames(int width, int height, int frames) {
    auto le16 = [](int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; };
    std::string gif =
        "GIF89a" + le16(width) + le16(height) + std::string("\x80\0\0", 3) + std::string("\0\0\0\xFF\xFF\xFF", 6);
    for (int i = 0; i < frames; ++i)
        gif += std::string("\x21\xF9\x04\0\0\0\0\0", 8) + "," + le16(i) + le16(0) + le16(1) + le16(1) +
               std::string(1, '\0') + std::string("\x02\x02\x4C\x01\0", 5);
    return gif + ";";
}

// Every frame of a GIF is a whole screen however few bytes its record takes; frames past
// twice what the bytes could code are left out, the first ones kept.
TEST(ImageCodecLimits, GifFramesStayWithinWhatTheirBytesCouldCode) {
    const struct {
        int side, frames;
        unsigned kept;
    } cases[] = {
        {40, 4, 4},     // far within
        {1000, 4, 2},   // 112 bytes code 1.22 million pixels, twice that 2.45 million: 2 frames of 1 million
        {1000, 40, 20}, // 940 bytes code 10.3 million pixels, twice that 20.5 million: 20 frames
    };
    for (const auto& c : cases) {
        const std::string gif = GifWithFrames(c.side, c.side, c.frames);
        auto bitmap = Decode(gif);
        ASSERT_EQ(bitmap->GetLastStatus(), Ok) << c.side << " " << c.frames;
        EXPECT_EQ(bitmap->GetFrameCount(&FrameDimensionTime), c.kept) << c.side << " " << c.frames;
    }
}

TEST(ImageCodecLimits, HugePicturesCutShortAreRefusedBeforeTheirFrameIsAllocated) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"png", HugePngCutShort()},
        {"jpeg", HugeJpegCutShort()},
        {"progressive jpeg", HugeJpegCutShort(0xC2)},
        {"arithmetic jpeg", HugeJpegCutShort(0xC9)},
        {"tiff", HugeTiffCutShort(1)},
        {"deflated tiff", HugeTiffCutShort(8)},
        // The fax codings have no bound per byte, but every row costs a bit.
        {"fax run-length tiff", HugeTiffCutShort(2)},
        {"fax group 3 tiff", HugeTiffCutShort(3)},
        {"fax group 4 tiff", HugeTiffCutShort(4)},
        {"jpeg tiff", HugeTiffCutShort(7)},
        {"zstd tiff, a coding without a bound of its own", HugeTiffCutShort(50000)},
        {"gif screen its bytes cannot cover", GifWithScreen(11585, 11585)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AllocationWatch watch;
        auto bitmap = Decode(c.bytes);
        EXPECT_EQ(bitmap->GetLastStatus(), InvalidParameter);
        EXPECT_LT(watch.Largest(), size_t(1) << 24);
    }
    for (uint32_t unknownCoding : {0u, 9u, 40000u}) {
        AllocationWatch watch;
        EXPECT_EQ(Decode(HugeTiffCutShort(unknownCoding))->GetLastStatus(), NotImplemented) << unknownCoding;
        EXPECT_LT(watch.Largest(), size_t(1) << 24) << unknownCoding;
    }
}

// The caller's limit refuses a picture before its frame is allocated, whatever the format;
// a picture within it decodes as without one.
TEST(ImageCodecLimits, CallersPixelLimitRefusesLargerPictures) {
    const std::string gif = GifWithScreen(300, 200);
    {
        auto bitmap = Bitmap::FromMemory(gif.data(), gif.size(), 60000);
        EXPECT_EQ(bitmap->GetLastStatus(), Ok);
        EXPECT_EQ(bitmap->GetWidth(), 300);
        Color c;
        bitmap->GetPixel(0, 0, &c);
        EXPECT_EQ(c.GetValue(), 0xFFFFFFFFu);
    }
    AllocationWatch watch;
    EXPECT_EQ(Bitmap::FromMemory(gif.data(), gif.size(), 59999)->GetLastStatus(), InvalidParameter);
    EXPECT_LT(watch.Largest(), size_t(1) << 16);
    Bitmap small(120, 50, PixelFormat24bppRGB);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(small.SavePng(bytes), Ok);
    EXPECT_EQ(Bitmap::FromMemory(bytes.data(), bytes.size(), 6000)->GetLastStatus(), Ok);
    EXPECT_EQ(Bitmap::FromMemory(bytes.data(), bytes.size(), 5999)->GetLastStatus(), InvalidParameter);
}

} // namespace
} // namespace gfx

// Replaced for the whole test program so that a test can see the size of each request.
void* operator new(size_t size) {
    if (gfx::watching) {
        size_t largest = gfx::largestAllocation;
        while (size > largest && !gfx::largestAllocation.compare_exchange_weak(largest, size)) {
        }
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
