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
// white space and a closing brace. Each placeholder in turn replaces the first remaining
// occurrence of its own text: by the value of its index, or by nothing when there is no
// such value. A value that would make the text longer than kMaxFilledLength characters
// counts as no value: thousands of placeholders with a long value would otherwise make a
// text of gigabytes. The template is filled in one pass in which no filling moves the
// text after it, so the work grows with the length of the text and of the values filled
// in, not with its square. Returns whether the template held a placeholder (out is the
// template unchanged when not).
inline constexpr size_t kMaxFilledLength = size_t(1) << 20;

bool FillTemplate(const std::wstring& templateText, std::string_view valueUtf8, std::wstring& out);

// The filled template.
std::wstring FillTemplate(const std::wstring& templateText, std::string_view valueUtf8);

} // namespace korvex
