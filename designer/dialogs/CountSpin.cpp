#include "designer/dialogs/CountSpin.h"

#include <algorithm>

namespace dialogs {

namespace {

// A text of digits only (at most nine, so it fits) as its number.
bool ParseDigits(const std::wstring& text, int32_t& value) {
    if (text.empty() || text.size() > 9) return false;
    int32_t v = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return false;
        v = v * 10 + (c - L'0');
    }
    value = v;
    return true;
}

} // namespace

bool CountAcceptsChar(wchar_t c) { return c < 32 || (c >= L'0' && c <= L'9'); }

void CountSpin::SetValue(int32_t value) {
    position_ = std::clamp(value, minimum_, maximum_);
    text_ = std::to_wstring(value);
}

bool CountSpin::TextIsValid() const {
    int32_t value = 0;
    return ParseDigits(text_, value) && value >= minimum_ && value <= maximum_;
}

int32_t CountSpin::ReadPosition() {
    int32_t value = 0;
    if (ParseDigits(text_, value) && value >= minimum_ && value <= maximum_) position_ = value;
    return position_;
}

void CountSpin::Step(int32_t delta) {
    // A number beyond the range (a resolution above the spin's range) steps from the
    // range's end; text that is no number steps from the last position.
    int32_t value = 0;
    if (ParseDigits(text_, value)) position_ = std::clamp(value, minimum_, maximum_);
    const int64_t next = int64_t(position_) + delta;
    position_ = int32_t(std::clamp<int64_t>(next, minimum_, maximum_));
    text_ = std::to_wstring(position_);
}

} // namespace dialogs
