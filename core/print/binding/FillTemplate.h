#pragma once
// Numbered placeholders in template texts: "No {0} Qty { 1 }". A template element's data
// value is one text; when that text is itself a JSON array, its items fill the
// placeholders by index, otherwise the whole text fills index 0.

#include <cstddef>
#include <string>
#include <string_view>

namespace korvex {

// The longest text a value bound to a text, barcode or two-dimensional code, or a filled
// template, may make. A full A4 sheet of 4-point text holds about 50,000 characters and a
// 4 x 6 inch label about 14,000, so no label prints more legibly; a few thousand
// placeholders filled with a short value would otherwise make a text of millions of
// characters, and a long value one of gigabytes.
inline constexpr size_t kMaxFilledLength = 65536;

// Whether a value's UTF-8 text makes at most kMaxFilledLength characters. Reads no further
// than that many, so a value of any length is judged at once.
bool FitsLongestText(std::string_view valueUtf8);

enum class TemplateFill {
    kNoPlaceholder, // out is the template as it is
    kFilled,        // out is the filled template
    kTooLong,       // the filled template would be longer than kMaxFilledLength: out holds
                    // its first kMaxFilledLength characters, and the filling stopped there
};

// Fills the placeholders of templateText with the values in valueUtf8 and writes the
// result to out. A placeholder is a brace, optional white space, decimal digits, optional
// white space and a closing brace. The template is read once from front to back: each
// placeholder becomes the value of its index, or nothing when there is no such value, and
// a value is never read for placeholders of its own, so data cannot fill other fields and
// the work grows with the length of the result, which never passes kMaxFilledLength.
TemplateFill FillTemplate(const std::wstring& templateText, std::string_view valueUtf8, std::wstring& out);

// The filled template (cut at kMaxFilledLength when it is too long).
std::wstring FillTemplate(const std::wstring& templateText, std::string_view valueUtf8);

} // namespace korvex
