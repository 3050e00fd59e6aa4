/*
 * Keeps the spin's position and edit text together: SetPosition clamps and rewrites the text,
 * ReadPosition adopts typed text only when it is a whole number in range, and Step moves from what
 * ReadPosition yields.
 */
#include "designer/dialogs/RotationSpin.h"

#include <algorithm>
#include <optional>

namespace dialogs {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// A whole number: optional blanks, an optional minus, ASCII digits, optional blanks.
std::optional<int64_t> ParseWholeNumber(std::wstring_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = i < text.size() && text[i] == L'-';
    if (negative) ++i;
    size_t digitsStart = i;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        // Digits are still consumed past the one-million cap, so a long run parses as one number
        // far outside -360..360 that ReadPosition rejects, and the int64 never overflows.
        if (value < 1000000) value = value * 10 + (text[i] - L'0');
    }
    if (i == digitsStart) return std::nullopt;
    while (i < text.size() && IsBlank(text[i])) ++i;
    // Anything left after the trailing blanks, as in "9a" or "1.5", makes the whole text invalid.
    if (i != text.size()) return std::nullopt;
    return negative ? -value : value;
}

} // namespace

bool RotationAcceptsChar(wchar_t c) { return (c >= 0 && c < 32) || (c >= L'0' && c <= L'9'); }

void RotationSpin::SetPosition(int32_t position) {
    position_ = std::clamp(position, kMinimum, kMaximum);
    text_ = std::to_wstring(position_);
}

int32_t RotationSpin::ReadPosition() {
    std::optional<int64_t> typed = ParseWholeNumber(text_);
    if (typed && *typed >= kMinimum && *typed <= kMaximum) position_ = static_cast<int32_t>(*typed);
    return position_;
}

void RotationSpin::Step(int32_t delta) { SetPosition(ReadPosition() + delta); }

} // namespace dialogs
