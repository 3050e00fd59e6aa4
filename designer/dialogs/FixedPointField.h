#pragma once
// The logic of the length field CFloatEdit: an integer shown as fixed-point text
// (value / scale with two decimals), stepped by a spin within a range, and the filter
// that keeps typed text to digits and one full stop.
//
// The text is read back with a parse of its own that does not depend on the locale: the
// leading decimal number of the text, as the C library reads it in the "C" locale, so a
// comma-decimal locale never turns "12.34" into 12.

#include <cstdint>
#include <string>
#include <string_view>

#include "designer/dialogs/TextChange.h"

namespace dialogs {

// The leading decimal number of the text: optional ASCII white space, an optional sign,
// digits with an optional full stop, an optional exponent. Text without one reads as 0;
// hexadecimal, infinity and NaN forms read as their leading decimal number (so "0x1A" is
// 0 and "inf" is 0). A number beyond the double range reads as an infinity, one below it
// as zero. Correctly rounded.
double ParseLeadingDecimal(std::wstring_view text);

// value × scale rounded to the nearest integer, halves away from zero, in double
// precision; saturated to the int32 range.
int32_t ScaleToInt(double value, int32_t scale);

// Whether the length field lets a typed character in: control characters (below 32)
// and digits always, a full stop only while the text holds none.
bool FixedPointAcceptsChar(wchar_t c, std::wstring_view text);

class FixedPointField {
public:
    int32_t GetScale() const { return scale_; }
    void SetScale(int32_t scale);
    int32_t GetStep() const { return step_; }
    void SetStep(int32_t step) { step_ = step; }
    void GetRange(int32_t& minimum, int32_t& maximum) const;
    void SetRange(int32_t minimum, int32_t maximum);

    // Outside the range: false and the text stays; otherwise the text becomes
    // "<quotient>.<remainder in two digits>" and true.
    bool SetValue(int32_t value);
    // The text read with ParseLeadingDecimal and scaled; no range check.
    int32_t GetValue() const;
    // GetValue() + count × step, clamped to the range, then SetValue.
    bool StepBy(int32_t count);

    // The text as the control holds it; the view keeps the two in step.
    const std::wstring& Text() const { return text_; }
    void SetText(std::wstring text) { text_ = std::move(text); }

    bool AcceptsChar(wchar_t c) const { return FixedPointAcceptsChar(c, text_); }
    // A change that came without key presses (an input method): each inserted character
    // passes the key filter against the text as it grows, the others are dropped.
    FilteredText FilterChange(std::wstring_view before, std::wstring_view after) const;

private:
    int32_t scale_ = 100;
    int32_t step_ = 10;
    int32_t minimum_ = 0;
    int32_t maximum_ = 100000;
    std::wstring text_;
};

} // namespace dialogs
