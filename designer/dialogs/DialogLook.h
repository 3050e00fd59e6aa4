#pragma once
// Caption and banner texts of a dialog: the white band at the top shows a bold title and
// a one-line description.

namespace dialogs {

struct DialogLook {
    int dialogId = 0;
    const wchar_t* caption = L"";
    const wchar_t* title = L""; // empty: no banner
    const wchar_t* description = L"";
};

// The banner's height in pixels and where its two texts start.
constexpr int kBannerHeight = 59;
constexpr int kBannerTitleX = 20;
constexpr int kBannerTitleY = 10;
constexpr int kBannerDescriptionX = 40;
constexpr int kBannerDescriptionY = 30;

} // namespace dialogs
