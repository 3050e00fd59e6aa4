/*
 * Converts between an integer value and its fixed-point text, and filters what may be typed into
 * that text. SetValue writes the value as a quotient and a two-digit remainder of scale_. GetValue
 * reads the text back in two steps: ParseLeadingDecimal takes the leading decimal number without
 * using the locale, then ScaleToInt rounds and saturates it. StepBy reads the value, adds count
 * steps in 64 bits, clamps the sum to the range and writes it back through SetValue.
 * FixedPointAcceptsChar is the key filter, and FilterChange reuses it.
 */
#include "designer/dialogs/FixedPointField.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

namespace dialogs {
namespace {

// Matches space and tab through carriage return (9 to 13), the white space set of the "C" locale.
bool IsAsciiSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Decimal order of the first significant digit of mantissa (digits and at most one full
// stop) shifted by exponent; used only to tell overflow from underflow.
int64_t OrderOfMagnitude(std::string_view mantissa, int64_t exponent) {
    size_t point = mantissa.find('.');
    if (point == std::string_view::npos) point = mantissa.size();
    for (size_t i = 0; i < mantissa.size(); ++i) {
        if (mantissa[i] == '.' || mantissa[i] == '0') continue;
        // The order comes from the first significant digit. In "012.5" the point is at 3 and '1'
        // is at 1, giving order 1; in "0.005" '5' is at 4, giving order -3.
        int64_t order = i < point ? int64_t(point - i - 1) : -int64_t(i - point);
        return order + exponent;
    }
    // A mantissa with no significant digit gives order 0, which counts as underflow.
    return 0;
}

} // namespace

double ParseLeadingDecimal(std::wstring_view text) {
    size_t i = 0;
    while (i < text.size() && IsAsciiSpace(text[i])) ++i;
    bool negative = false;
    // The sign is taken off here because std::from_chars reads a leading '-' but not a '+'; only a
    // minus is put back into number.
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';

    std::string number = negative ? "-" : "";
    std::string mantissa;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) mantissa += char(text[i++]), ++digits;
    if (i < text.size() && text[i] == L'.') {
        mantissa += '.';
        ++i;
        while (i < text.size() && IsDigit(text[i])) mantissa += char(text[i++]), ++digits;
    }
    // Text with no digit before or after the full stop, such as "", "+" or ".", reads as 0 before
    // any exponent is looked at.
    if (digits == 0) return 0.0;
    number += mantissa;

    // An exponent counts only with at least one digit after the letter and its sign.
    int64_t exponent = 0;
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == L'+' || text[j] == L'-')) negativeExponent = text[j++] == L'-';
        if (j < text.size() && IsDigit(text[j])) {
            number += negativeExponent ? "e-" : "e";
            for (; j < text.size() && IsDigit(text[j]); ++j) {
                number += char(text[j]);
                // Accumulation stops at 1e8 so exponent cannot overflow. Every digit still goes
                // into number, so from_chars sees the full exponent, and exponent serves only to
                // tell overflow from underflow.
                if (exponent < 100000000) exponent = exponent * 10 + (text[j] - L'0');
            }
            if (negativeExponent) exponent = -exponent;
        }
    }

    double value = 0.0;
    // std::from_chars ignores the locale and reads the general format correctly rounded, so
    // "12.34" means the same under any locale.
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // On out of range, from_chars leaves value unset, so the magnitude picks the result. "1e400"
    // has order 400 and gives infinity; "1e-400" gives 0. The sign then makes "-1e-400" a negative
    // zero.
    if (error == std::errc::result_out_of_range) {
        bool overflow = OrderOfMagnitude(mantissa, exponent) > 0;
        value = overflow ? std::numeric_limits<double>::infinity() : 0.0;
        if (negative) value = -value;
    } else if (error != std::errc()) {
        return 0.0;
    }
    return value;
}

int32_t ScaleToInt(double value, int32_t scale) {
    double x = value * scale;
    if (std::isnan(x)) return 0;
    // Halves round away from zero: 12.345 × 100 = 1234.5 gives 1235, and -0.005 × 100 = -0.5 gives
    // -1.
    x = x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
    // 2147483648.0 is 2^31. Infinities and anything past the int32 ends saturate here, before the
    // cast could overflow.
    if (x >= 2147483648.0) return INT32_MAX;
    if (x < -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(x);
}

bool FixedPointAcceptsChar(wchar_t c, std::wstring_view text) {
    // Control characters pass, such as backspace (8) and carriage return (13). The check for 0 and
    // above matters where wchar_t is signed.
    if (c >= 0 && c < 32) return true;
    if (IsDigit(c)) return true;
    if (c == L'.') return text.find(L'.') == std::wstring_view::npos;
    return false;
}

void FixedPointField::SetScale(int32_t scale) {
    // A scale of zero or below is ignored, which keeps the division and remainder in SetValue away
    // from zero.
    if (scale > 0) scale_ = scale;
}

void FixedPointField::GetRange(int32_t& minimum, int32_t& maximum) const {
    minimum = minimum_;
    maximum = maximum_;
}

void FixedPointField::SetRange(int32_t minimum, int32_t maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

bool FixedPointField::SetValue(int32_t value) {
    if (value < minimum_ || value > maximum_) return false;
    // Quotient and remainder of the magnitude, so a negative value reads "-1.50" and not
    // "-1.-50" when a range below zero is set.
    int64_t magnitude = value < 0 ? -int64_t(value) : int64_t(value);
    char buffer[32];
    // With scale 100, 6500 gives "65.00", 5 gives "0.05" and -150 gives "-1.50".
    std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", value < 0 ? "-" : "",
                  static_cast<long long>(magnitude / scale_), static_cast<long long>(magnitude % scale_));
    // The ASCII buffer is widened character by character into the wide text.
    text_.assign(buffer, buffer + std::char_traits<char>::length(buffer));
    return true;
}

int32_t FixedPointField::GetValue() const { return ScaleToInt(ParseLeadingDecimal(text_), scale_); }

bool FixedPointField::StepBy(int32_t count) {
    // The sum is taken in 64 bits, so a large count × step cannot overflow. With "999.95", 99995 +
    // 10 = 100005, which clamps to 100000 and shows as "1000.00".
    int64_t value = int64_t(GetValue()) + int64_t(count) * step_;
    if (value > maximum_)
        value = maximum_;
    else if (value < minimum_)
        value = minimum_;
    return SetValue(static_cast<int32_t>(value));
}

FilteredText FixedPointField::FilterChange(std::wstring_view before, std::wstring_view after) const {
    // The full stop rule looks at the whole text the character would join.
    return FilterInserted(before, after, FixedPointAcceptsChar);
}

} // namespace dialogs
