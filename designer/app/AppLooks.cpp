/*
 * Holds a fixed table of ten looks keyed by menu command id, and LookFor finds an id in it,
 * falling back to the default look. TextColours pairs each text colour of a palette with the
 * ground it is drawn on, and the sRGB luminance and contrast-ratio functions measure those pairs.
 * LightenGreys rewrites toolbar picture pixels in place for looks with light pictures.
 */
#include "designer/app/AppLooks.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// Each row: frame, border, sash; active caption, its gradient, its text; caption, gradient,
// text; tab strip, active tab, its text, tab, its text; toolbar, its marks, highlight fill,
// highlight border; status bar, its text; light pictures.
const std::vector<AppLook> kLooks = {
    {205, L"素白",
     {0xF0F0F0, 0xB4B4B4, 0xE4E4E4, 0x505A66, 0x5E6975, 0xFFFFFF, 0xE1E1E1, 0xEEEEEE, 0x1F1F1F, 0xE1E1E1, 0xFFFFFF,
      0x111111, 0xECECEC, 0x333333, 0xF7F7F7, 0x000000, 0x500A246A, 0x0A246A, 0xEBEBEB, 0x222222, false}},
    {206, L"暖沙",
     {0xEFE7DA, 0xC8B696, 0xE3D7C2, 0x7E4F22, 0x8C5A2B, 0xFFFFFF, 0xE2D5BE, 0xEEE6D8, 0x3A2C18, 0xE0D2B8, 0xFFFBF4,
      0x2E220F, 0xEDE4D4, 0x4A3A22, 0xF6F1E8, 0x000000, 0x508C5A2B, 0x6B4218, 0xE4D8C4, 0x3A2C18, false}},
    {207, L"青瓷",
     {0xDCEBE4, 0x9EC2B2, 0xCFE3DA, 0x275E4B, 0x2F6B56, 0xFFFFFF, 0xCCE1D7, 0xDDEBE4, 0x183A2E, 0xC9DFD5, 0xFBFEFC,
      0x12342A, 0xDCEBE4, 0x284A3E, 0xEAF4EF, 0x000000, 0x50276B55, 0x1E5443, 0xD2E6DC, 0x183A2E, false}},
    {208, L"湖蓝",
     {0xD6ECF2, 0x8FC3D2, 0xC6E4EC, 0x135F73, 0x1A6B80, 0xFFFFFF, 0xC3E2EA, 0xD6ECF2, 0x0F3A46, 0xC0E0E9, 0xFAFEFF,
      0x0B3440, 0xD6ECF2, 0x1E4A56, 0xE6F4F8, 0x000000, 0x5013607A, 0x0E5266, 0xC6E4EC, 0x0F3A46, false}},
    {209, L"石墨",
     {0x3A3D41, 0x26282B, 0x2F3236, 0x3D6599, 0x456FA6, 0xFFFFFF, 0x4A4E53, 0x43474C, 0xE8E8E8, 0x2C2F33, 0x4A4E53,
      0xFFFFFF, 0x383B3F, 0xD0D0D0, 0x44484D, 0xE6E6E6, 0x5078A8E0, 0x8CB4F0, 0x2C2F33, 0xE0E0E0, true}},
    {210, L"夜空",
     {0x1D2636, 0x10161F, 0x18202E, 0x2F5C9A, 0x3566A8, 0xFFFFFF, 0x2A3650, 0x243048, 0xDCE4F0, 0x161E2B, 0x2D3A55,
      0xFFFFFF, 0x1F293B, 0xC9D4E6, 0x25314A, 0xE3EAF5, 0x5078A8E0, 0x8CB4F0, 0x141B27, 0xD0DAE8, true}},
    {215, L"晴空蓝",
     {0xDCE6F4, 0x9DB3D6, 0xCBDAEF, 0x2A5A9A, 0x3468B0, 0xFFFFFF, 0xC7D7EE, 0xDCE6F4, 0x1B2B45, 0xC2D4EC, 0xFFFFFF,
      0x10203A, 0xD9E4F3, 0x22385A, 0xEAF0F9, 0x000000, 0x500A246A, 0x0A246A, 0xC9D9EF, 0x1B2B45, false}},
    {216, L"墨黑",
     {0x1E1E1E, 0x3C3C3C, 0x252526, 0x0E639C, 0x1170B0, 0xFFFFFF, 0x2D2D30, 0x262628, 0xE0E0E0, 0x181818, 0x2D2D30,
      0xFFFFFF, 0x202022, 0xCCCCCC, 0x2D2D30, 0xE0E0E0, 0x50A0C8F0, 0x7FB8E8, 0x181818, 0xD4D4D4, true}},
    {217, L"银灰",
     {0xE4E7EB, 0xAEB4BC, 0xD7DBE0, 0x535D6A, 0x5D6876, 0xFFFFFF, 0xD3D8DE, 0xE4E7EB, 0x22262B, 0xCDD2D9, 0xFFFFFF,
      0x1B1F24, 0xE2E5E9, 0x2E343B, 0xF0F2F4, 0x000000, 0x50535D6A, 0x3A424C, 0xD6DADF, 0x22262B, false}},
    {218, L"高对比",
     {0x000000, 0xFFFFFF, 0x000000, 0xFFFF00, 0xFFFF00, 0x000000, 0x000000, 0x000000, 0xFFFFFF, 0x000000, 0xFFFF00,
      0x000000, 0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x70FFFF00, 0xFFFF00, 0x000000, 0xFFFFFF, true}},
};

double Linear(uint32_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

// Returns the table itself, whose order is the order the menu offers.
const std::vector<AppLook>& AppLooks() { return kLooks; }

// A linear search by id, where any id not in the table gets the entry with kDefaultLook's id. The
// second search is dereferenced unchecked, so the table has to hold that id (215 is present).
const AppLook& LookFor(int id) {
    const auto it = std::find_if(kLooks.begin(), kLooks.end(), [id](const AppLook& l) { return l.id == id; });
    if (it != kLooks.end()) return *it;
    return *std::find_if(kLooks.begin(), kLooks.end(), [](const AppLook& l) { return l.id == kDefaultLook; });
}

// Each caption is listed twice, with its text over the top colour and over the gradient colour,
// because the text crosses the whole gradient. Frame, border, sash, tab strip and highlight
// colours carry no text and are left out.
std::vector<TextOnGround> TextColours(const LookPalette& p) {
    return {{"active caption, top", p.activeCaptionText, p.activeCaption},
            {"active caption, bottom", p.activeCaptionText, p.activeCaptionGradient},
            {"caption, top", p.captionText, p.caption},
            {"caption, bottom", p.captionText, p.captionGradient},
            {"active tab", p.activeTabText, p.activeTab},
            {"tab", p.tabText, p.tab},
            {"toolbar marks", p.toolbarMarks, p.toolbar},
            {"status bar", p.statusText, p.status}};
}

// Masks out the three colour bytes, so a top opacity byte is ignored. It linearises each channel
// and weights red, green and blue by 0.2126, 0.7152 and 0.0722; for 0xFFFFFF the weights add up to
// 1.
double RelativeLuminance(uint32_t rgb) {
    return 0.2126 * Linear((rgb >> 16) & 0xFF) + 0.7152 * Linear((rgb >> 8) & 0xFF) + 0.0722 * Linear(rgb & 0xFF);
}

// Puts the lighter luminance over the darker, each plus 0.05, so the order of the arguments does
// not matter. Black against white gives 1.05 / 0.05 = 21.
double ContrastRatio(uint32_t a, uint32_t b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Works in place on 4 bytes per pixel, so rgba must hold 4 * pixels bytes. Only the first three
// bytes are rewritten and the fourth, the opacity, is never touched.
void LightenGreys(uint8_t* rgba, size_t pixels) {
    // Greys of the drawings differ by a few steps between channels; the accent blue by far more.
    constexpr int kGreyTolerance = 24;
    for (size_t i = 0; i < pixels; ++i) {
        uint8_t* p = rgba + 4 * i;
        // The spread between the largest and smallest channel decides what counts as grey. For
        // (46, 52, 54) the spread is 8, so it is grey; for (53, 132, 228) it is 175, so that pixel
        // is kept.
        const auto [low, high] = std::minmax({p[0], p[1], p[2]});
        // A grey becomes 300 minus each channel, capped at 255. For example 46 becomes 254, 182
        // becomes 118, and 20 would become 280, so it is capped to 255.
        if (high - low > kGreyTolerance) continue;
        // Mirrored around 150, between the light toolbars (about 240) and the dark ones (about
        // 60): a grey keeps its distance from the ground, so a disabled picture stays faint
        // but visible.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::min(255, 300 - p[c]));
    }
}

} // namespace app
