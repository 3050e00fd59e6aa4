/*
 * Implements the two helpers declared in the header. MulDiv works on magnitudes in 64 bits, rounds
 * the quotient and then puts the sign back. Wtoi skips white space, reads one sign and reads
 * digits, clamping the running value so long inputs cannot overflow.
 */
#include "designer/dialogs/WinNumbers.h"

#include <cstdlib>
#include <limits>

namespace dialogs {

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return -1;
    // |a × b| < 2^62 and |c| >= 1, so nothing below overflows 64 bits.
    const int64_t product = int64_t(a) * int64_t(b);
    const uint64_t magnitude = product < 0 ? uint64_t(0) - uint64_t(product) : uint64_t(product);
    const uint64_t divisor = c < 0 ? uint64_t(0) - uint64_t(int64_t(c)) : uint64_t(c);
    // Adding half the divisor before dividing rounds to nearest. For example 12 × 2540 = 30480,
    // and (30480 + 36) / 72 = 423, while 1 × 1 / 2 gives (1 + 1) / 2 = 1.
    const uint64_t rounded = (magnitude + divisor / 2) / divisor;
    const bool negative = (product < 0) != (c < 0);
    if (!negative && rounded > uint64_t(std::numeric_limits<int32_t>::max())) return -1;
    // A negative result may reach 2^31, because INT32_MIN has one more unit of magnitude than
    // INT32_MAX.
    if (negative && rounded > uint64_t(std::numeric_limits<int32_t>::max()) + 1) return -1;
    return negative ? int32_t(-int64_t(rounded)) : int32_t(rounded);
}

namespace {

bool IsSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

} // namespace

int32_t Wtoi(std::wstring_view text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    int64_t value = 0;
    // The negative limit is 2147483648, so "-2147483648" reads exactly as INT32_MIN instead of
    // clamping one short.
    const int64_t limit = negative ? -int64_t(std::numeric_limits<int32_t>::min()) : std::numeric_limits<int32_t>::max();
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        if (value > limit) value = limit; // saturates; later digits keep it there
    }
    return int32_t(negative ? -value : value);
}

} // namespace dialogs
