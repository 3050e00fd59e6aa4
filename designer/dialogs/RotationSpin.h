#pragma once
// The rotation group: a digits-only edit with an up-down control as its buddy, range
// -360..360, and the buttons 0°, 90°, 180° and 270°. The angle read on OK is the spin's
// position: the number in the edit when it is a whole number within the range, otherwise
// the last valid position. Angles come back as they are, never folded into 0..359.

#include <cstdint>
#include <string>
#include <string_view>

namespace dialogs {

// The rotation edit lets digits and control characters through as typed.
bool RotationAcceptsChar(wchar_t c);

class RotationSpin {
public:
    static constexpr int32_t kMinimum = -360;
    static constexpr int32_t kMaximum = 360;

    // Sets the position (clamped to the range) and writes it into the edit's text.
    void SetPosition(int32_t position);
    // The position after reading the edit's text: the typed whole number when it lies in
    // the range, otherwise the last valid position.
    int32_t ReadPosition();
    // An arrow click: from the position read from the edit, one step within the range.
    void Step(int32_t delta);

    int32_t Position() const { return position_; }
    // The edit's text; the view keeps the two in step.
    const std::wstring& Text() const { return text_; }
    void SetText(std::wstring text) { text_ = std::move(text); }

private:
    int32_t position_ = 0;
    std::wstring text_ = L"0";
};

} // namespace dialogs
