#pragma once
// Numbered placeholders in template texts: "No {0} Qty { 1 }". A template element's data
// value is one text; when that text is itself a JSON array, its items fill the
// placeholders by index, otherwise the whole text fills index 0.

#include <cstddef>
#include <string>
#include <string_view>

namespace korvex {

// Fills the placeholders of templateText with the values in valueUtf8 and writes the
// result to out. A placeholder is a brace, optional white space, decimal digits, optional
// white space and a closing brace. The template is read once from front to back: each
// placeholder becomes the value of its index, or nothing when there is no such value, and
// a value is never read for placeholders of its own, so data cannot fill other fields and
// the work grows with the length of the result. A value that would make the text longer
// than kMaxFilledLength characters counts as no value: thousands of placeholders with a
// long value would otherwise make a text of gigabytes. Returns whether the template held
// a placeholder (out is the template unchanged when not).
inline constexpr size_t kMaxFilledLength = size_t(1) << 20;

bool FillTemplate(const std::wstring& templateText, std::string_view valueUtf8, std::wstring& out);

// The filled template.
std::wstring FillTemplate(const std::wstring& templateText, std::string_view valueUtf8);

} // namespace korvex
