#pragma once
// A digits-only count edit with an up-down control as its buddy: the spin steps within
// its range and writes its position into the edit as a plain integer. The edit may hold
// any text the user types; the position follows it only while it is a whole number in
// the range.

#include <cstdint>
#include <string>

namespace dialogs {

class CountSpin {
public:
    CountSpin(int32_t minimum, int32_t maximum) : minimum_(minimum), maximum_(maximum) {}

    // Sets the position and the edit's text; a value outside the range is shown as it is
    // (the position keeps the nearest end of the range).
    void SetValue(int32_t value);
    // The position after reading the edit: the typed number when it is a whole number in
    // the range, otherwise the last valid position.
    int32_t ReadPosition();
    // An arrow click: one step within the range from the edit's number (held to the range)
    // or, when the edit holds no number, from the last position.
    void Step(int32_t delta);
    // Whether the edit's text is a whole number in the range.
    bool TextIsValid() const;

    int32_t Position() const { return position_; }
    int32_t Minimum() const { return minimum_; }
    int32_t Maximum() const { return maximum_; }
    const std::wstring& Text() const { return text_; }
    void SetText(std::wstring text) { text_ = std::move(text); }

private:
    int32_t minimum_;
    int32_t maximum_;
    int32_t position_ = 0;
    std::wstring text_;
};

// Digits and control characters only.
bool CountAcceptsChar(wchar_t c);

} // namespace dialogs
