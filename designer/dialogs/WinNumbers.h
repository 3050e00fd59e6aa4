#pragma once
// Integer helpers with the semantics the dialogs' arithmetic was written against: a
// scaling with rounding and a lenient text-to-integer read.

#include <cstdint>
#include <string_view>

namespace dialogs {

// a × b / c in 64-bit precision, rounded to the nearest integer with halves away from
// zero; -1 when c is 0 or the result does not fit in 32 bits.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// The leading signed decimal integer of the text: optional white space, an optional sign,
// digits. Text without one reads as 0; a number beyond the int range saturates.
int32_t Wtoi(std::wstring_view text);

} // namespace dialogs
