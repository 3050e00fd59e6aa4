#pragma once
// The application looks the 视图 menu offers: by command id, a name and the colours the
// frame draws with (docking area, pane captions, document tabs, toolbars, status bar).
// The design canvas, the labels and what is printed keep their own colours in every look.
// Colours are 0xRRGGBB; a translucent colour carries its opacity in the top byte.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The ids of the looks; a start always begins with the default.
inline constexpr int kLookFirst = 205;
inline constexpr int kLookLast = 219;
inline constexpr int kDefaultLook = 215;

struct LookPalette {
    uint32_t frame;  // the docking area around panes and toolbars
    uint32_t border; // pane borders and the lines between tabs
    uint32_t sash;   // the bars between panes
    // A pane's caption, of the pane that has the focus (active) and of the others; the
    // caption runs from its colour at the top to its gradient at the bottom.
    uint32_t activeCaption, activeCaptionGradient, activeCaptionText;
    uint32_t caption, captionGradient, captionText;
    // The labels' tabs and the strip they stand on.
    uint32_t tabStrip;
    uint32_t activeTab, activeTabText;
    uint32_t tab, tabText;
    // Toolbars: background, the marks drawn on it (drop arrows, the colour bars' outline,
    // separators) and the highlight of a button under the pointer or pressed in.
    uint32_t toolbar, toolbarMarks;
    uint32_t highlightFill; // with its opacity in the top byte
    uint32_t highlightBorder;
    uint32_t status, statusText;
    // The toolbar pictures are dark drawings on light ground: on a dark toolbar their
    // greys are turned light.
    bool lightPictures;
};

struct AppLook {
    int id;
    const wchar_t* name;
    LookPalette palette;
};

// The looks the menu offers, in its order.
const std::vector<AppLook>& AppLooks();

// The look of a command id 205-219; the ids the menu does not offer draw as the default.
const AppLook& LookFor(int id);

// A text colour and the colour it is drawn on, named for messages.
struct TextOnGround {
    const char* what;
    uint32_t text;
    uint32_t ground;
};

// Every text and mark of a look with each colour it may stand on (both ends of a caption's
// gradient).
std::vector<TextOnGround> TextColours(const LookPalette& palette);

// Relative luminance of an sRGB colour (0 black - 1 white) and the contrast ratio of two
// colours (1 - 21), as accessibility guidelines define them.
double RelativeLuminance(uint32_t rgb);
double ContrastRatio(uint32_t a, uint32_t b);

// Turns the greys of 8-bit RGBA pixels to their counterparts on a dark ground (300 - value,
// at most 255) and keeps coloured pixels and every pixel's opacity: a dark drawing becomes
// a light one, a faint one stays faint.
void LightenGreys(uint8_t* rgba, size_t pixels);

} // namespace app
