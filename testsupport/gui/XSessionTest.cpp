#include "testsupport/gui/XSession.h"

#include <gtest/gtest.h>

namespace testsupport {
namespace {

// The literal's bytes, zeros included, without its terminator.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

TEST(ParsePpm, ReadsEightAndSixteenBitSamples) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<uint32_t> pixels; // empty: refused
    };
    const std::string sixteen = Bytes("P6\n2 1\n65535\n\xFF\xFF\x00\x00\x80\x80\x3A\x3A\x7D\x7D\x5C\x5C");
    const Case cases[] = {
        {"8-bit", Bytes("P6\n2 1\n255\n\x01\x02\x03\xFF\x00\x80"), {0x010203, 0xFF0080}},
        {"16-bit, as xwdtopnm writes a 24-bit screen", sixteen, {0xFF0080, 0x3A7D5C}},
        {"comment in the header", Bytes("P6\n# made by hand\n1 1\n255\n\x0A\x0B\x0C"), {0x0A0B0C}},
        {"another maxval scales", Bytes("P6 1 1 15 \x0F\x00\x08"), {0xFF0088}},
        {"too few pixel bytes", Bytes("P6\n2 1\n255\n\x01\x02\x03"), {}},
        {"plain (ASCII) PPM", "P3\n1 1\n255\n1 2 3\n", {}},
        {"no size", "P6\n", {}},
    };
    for (const Case& c : cases) {
        const auto image = ParsePpm(c.bytes);
        if (c.pixels.empty()) {
            EXPECT_FALSE(image) << c.what;
            continue;
        }
        ASSERT_TRUE(image) << c.what;
        ASSERT_EQ(image->width * image->height, static_cast<int>(c.pixels.size())) << c.what;
        for (int i = 0; i < image->width; ++i) EXPECT_EQ(image->Pixel(i, 0), c.pixels[i]) << c.what << " pixel " << i;
    }
}

TEST(ScreenImage, FindsAColoursTopLeftAndCountsIt) {
    ScreenImage image;
    image.width = 4;
    image.height = 3;
    image.rgb.assign(4 * 3 * 3, 0);
    for (auto [x, y] : {std::pair{2, 1}, std::pair{3, 1}, std::pair{2, 2}}) {
        image.rgb[(y * 4 + x) * 3] = 0x12;
    }
    EXPECT_EQ(image.Find(0x120000), std::make_pair(2, 1));
    EXPECT_FALSE(image.Find(0x120001));
    EXPECT_EQ(image.Count(0x120000, 0, 0, 4, 3), 3);
    EXPECT_EQ(image.Count(0x120000, 3, 0, 10, 10), 1); // clipped to the image
}

} // namespace
} // namespace testsupport
