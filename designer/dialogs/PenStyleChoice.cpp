/*
 * Maps stored line styles to entries of a five-entry list and works out how an entry is drawn.
 * PenStyleDashes gives the on and off lengths of a style. PenStyleRuns walks those lengths from
 * left to right and keeps the "on" runs. PenStyleItemGeometry places the lines inside an item
 * rectangle.
 */
#include "designer/dialogs/PenStyleChoice.h"

#include <algorithm>

#include "core/drawing/LineStyles.h"

namespace dialogs {

const std::array<const wchar_t*, kPenStyleCount> kPenStyleTexts = {L"实线", L"虚线", L"点线", L"点虚线", L"双点虚线"};

int PenStyleSelection(int32_t stored) {
    // The stored style is clamped to the list: 7 selects entry 4 and -3 selects entry 0.
    if (stored < 0) return 0;
    return std::min<int32_t>(stored, kPenStyleCount - 1);
}

std::vector<int> PenStyleDashes(int32_t style) {
    // The dashes of a one-pixel screen pen, in pixels.
    switch (style) {
    case korvex::kLineDash:
        return {18, 6};
    case korvex::kLineDot:
        return {3, 3};
    case korvex::kLineDashDot:
        return {9, 6, 3, 6};
    case korvex::kLineDashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

std::vector<PixelRun> PenStyleRuns(int32_t style, int from, int to) {
    std::vector<PixelRun> runs;
    if (to <= from) return runs;
    std::vector<int> dashes = PenStyleDashes(style);
    if (dashes.empty()) {
        runs.push_back({from, to});
        return runs;
    }
    int x = from;
    // The lengths repeat cyclically; even indexes draw and odd ones leave a gap, and the last run
    // is cut at to. A dash from 2 to 40 gives [2,20), a gap to 26, then [26,40).
    for (size_t i = 0; x < to; i = (i + 1) % dashes.size()) {
        int end = std::min(to, x + dashes[i]);
        if (i % 2 == 0) runs.push_back({x, end});
        x = end;
    }
    return runs;
}

PenStyleItemLines PenStyleItemGeometry(int left, int top, int right, int bottom) {
    // The middle uses integer division: top 16 and bottom 32 give y 24, and 0 to 15 gives 7.
    return {(top + bottom) / 2, left + 2, right - 2};
}

} // namespace dialogs
