#pragma once
// The pen-style drop-down CPenStyleComboBox: five entries whose index is the stored line
// style, how a stored style selects an entry, and how an entry is drawn (the view draws
// exactly these runs, so its pixels can be checked).

#include <array>
#include <cstdint>
#include <vector>

namespace dialogs {

constexpr int kPenStyleCount = 5;
// "实线", "虚线", "点线", "点虚线", "双点虚线"
extern const std::array<const wchar_t*, kPenStyleCount> kPenStyleTexts;

// Entries measure this many pixels.
constexpr int kPenStyleItemWidth = 120;
constexpr int kPenStyleItemHeight = 16;

// The selected entry's background, RGB(180, 201, 233), as a stored colour value.
constexpr int32_t kPenStyleSelectedBackground = 180 | (201 << 8) | (233 << 16);

// The entry selected for a stored style: past the last entry the last one, below zero
// the first.
int PenStyleSelection(int32_t stored);
// The style stored for a selected entry: the index, -1 when nothing is selected.
inline int32_t PenStyleStored(int selection) { return selection; }

// One drawn run of a line: pixels first .. last - 1.
struct PixelRun {
    int first = 0;
    int last = 0;
    friend bool operator==(const PixelRun&, const PixelRun&) = default;
};

// The on and off lengths in pixels of a one-pixel line in a style (solid for an unknown
// style).
std::vector<int> PenStyleDashes(int32_t style);

// The pixels of a line in the style from x = from up to but not including x = to, the
// pattern starting at from.
std::vector<PixelRun> PenStyleRuns(int32_t style, int from, int to);

// Where an entry's two lines lie: y and y + 1 with y the middle of the item rectangle
// (integer division), from left + 2 up to right - 2.
struct PenStyleItemLines {
    int y = 0;
    int from = 0;
    int to = 0;
};
PenStyleItemLines PenStyleItemGeometry(int left, int top, int right, int bottom);

} // namespace dialogs
