#include "testsupport/gui/XSession.h"

#include <gtest/gtest.h>
// After gtest, whose names Xlib's macros (None, Bool) would replace.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

#include "testsupport/gui/Driver.h"
#include "testsupport/gui/Wait.h"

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

// A TrueColor pixel value of the visual for 0xRRGGBB.
unsigned long PixelOf(const Visual* visual, uint32_t rgb) {
    auto place = [](unsigned long mask, uint32_t sample) {
        int shift = 0;
        while (((mask >> shift) & 1) == 0) ++shift;
        return ((static_cast<unsigned long>(sample) * (mask >> shift) + 127) / 255) << shift;
    };
    return place(visual->red_mask, rgb >> 16 & 0xFF) | place(visual->green_mask, rgb >> 8 & 0xFF) |
           place(visual->blue_mask, rgb & 0xFF);
}

// GTK draws every window with a visual other than the root's when the server offers GLX:
// a dialog then lies over its parent window, both of that visual. The screenshot shows
// each window where the screen shows it (a per-window reader shows the upper one black).
TEST(XSessionCapture, ShowsAWindowOverAnotherOfTheSameOtherVisual) {
    auto session = StartOwnSession();
    if (!session) return;
    std::string error;
    Display* connection = XOpenDisplay(session->display().c_str());
    ASSERT_NE(connection, nullptr);
    const int screen = DefaultScreen(connection);
    XVisualInfo wanted{};
    wanted.screen = screen;
    wanted.depth = DefaultDepth(connection, screen);
    wanted.c_class = TrueColor;
    int count = 0;
    XVisualInfo* visuals =
        XGetVisualInfo(connection, VisualScreenMask | VisualDepthMask | VisualClassMask, &wanted, &count);
    Visual* other = nullptr;
    for (int i = 0; i < count && other == nullptr; ++i) {
        if (visuals[i].visual != DefaultVisual(connection, screen)) other = visuals[i].visual;
    }
    if (visuals != nullptr) XFree(visuals);
    if (other == nullptr) {
        XCloseDisplay(connection);
        GTEST_SKIP() << "the server offers no second visual";
    }

    // Placed by the test, not the window manager: parent at (100, 100), dialog over it.
    struct Shown {
        int x, y, width, height;
        uint32_t colour;
    };
    const Shown parent{100, 100, 400, 300, 0xC03020};
    const Shown dialog{200, 150, 200, 100, 0x2050D0};
    const Window root = RootWindow(connection, screen);
    XSetWindowAttributes attributes{};
    attributes.colormap = XCreateColormap(connection, root, other, AllocNone);
    attributes.border_pixel = 0;
    attributes.override_redirect = True;
    std::vector<Window> windows;
    for (const Shown& shown : {parent, dialog}) {
        attributes.background_pixel = PixelOf(other, shown.colour);
        windows.push_back(XCreateWindow(connection, root, shown.x, shown.y, shown.width, shown.height, 0, wanted.depth,
                                        InputOutput, other,
                                        CWColormap | CWBorderPixel | CWBackPixel | CWOverrideRedirect, &attributes));
        XMapRaised(connection, windows.back());
    }
    XSync(connection, False);

    // The server paints a mapped window's background itself; the capture may race it once.
    EXPECT_TRUE(WaitForScreen(*session, "the upper window", [&](const ScreenImage& screen) {
        return screen.Pixel(dialog.x + 10, dialog.y + 10) == dialog.colour;
    }));
    const auto image =
        session->Capture(std::filesystem::path(ZVK_TEST_OUTPUT) / "two-windows-other-visual.png", &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->Count(dialog.colour, dialog.x, dialog.y, dialog.width, dialog.height),
              dialog.width * dialog.height)
        << "the upper window is not in the screenshot";
    EXPECT_EQ(image->Count(parent.colour, parent.x, parent.y, parent.width, parent.height),
              parent.width * parent.height - dialog.width * dialog.height);
    EXPECT_EQ(image->Count(0x000000, parent.x, parent.y, parent.width, parent.height), 0);

    for (Window window : windows) XDestroyWindow(connection, window);
    XFreeColormap(connection, attributes.colormap);
    XCloseDisplay(connection);
}

} // namespace
} // namespace testsupport
