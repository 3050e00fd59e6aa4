/*
 * Turns each kind of db::Value into display text through one visitor, ToText, which both overloads
 * share. Numbers, dates and times go through swprintf into a fixed wide buffer. Floating values
 * then lose trailing zeros.
 */
#include "core/data/ValueToText.h"

#include <cstdio>
#include <cwchar>

namespace korvex {

namespace {

// If swprintf fails or the text does not fit in the 400 characters, the length is negative and the
// result is empty.
std::wstring Format(const wchar_t* format, auto... values) {
    wchar_t buffer[400];
    const int length = std::swprintf(buffer, std::size(buffer), format, values...);
    return length < 0 ? std::wstring() : std::wstring(buffer, std::size_t(length));
}

// "%lf" prints six decimals. 12.5 gives "12.500000" and then "12.5"; 3.0 gives "3.000000", then
// "3.", then "3". A text with no point is returned as printed, so zeros in the whole part are
// never stripped.
std::wstring DoubleText(double value) {
    std::wstring text = Format(L"%lf", value);
    if (text.find(L'.') == std::wstring::npos) return text;
    while (!text.empty() && text.back() == L'0') text.pop_back();
    if (!text.empty() && text.back() == L'.') text.pop_back();
    return text;
}

std::wstring DateText(const db::Date& d) { return Format(L"%04d-%02d-%02d", d.year, d.month, d.day); }
std::wstring TimeText(const db::Time& t) { return Format(L"%02d:%02d:%02d", t.hour, t.minute, t.second); }

// std::visit needs one overload for each alternative of db::Value. A timestamp joins its date and
// time with one space.
struct ToText {
    std::wstring operator()(std::monostate) const { return {}; }
    std::wstring operator()(std::int64_t n) const { return std::to_wstring(n); }
    std::wstring operator()(std::uint64_t n) const { return std::to_wstring(n); }
    std::wstring operator()(double d) const { return DoubleText(d); }
    std::wstring operator()(bool b) const { return b ? L"TRUE" : L"FALSE"; }
    std::wstring operator()(const db::DecimalText& d) const { return d.text; }
    std::wstring operator()(const std::wstring& s) const { return s; }
    std::wstring operator()(const db::Date& d) const { return DateText(d); }
    std::wstring operator()(const db::Time& t) const { return TimeText(t); }
    std::wstring operator()(const db::Timestamp& t) const { return DateText(t.date) + L' ' + TimeText(t.time); }
    std::wstring operator()(const db::Binary&) const { return L"[BLOB]"; }
};

} // namespace

// The out value is replaced, not added to, and the result is 1 whatever the value.
int ValueToText(const db::Value& value, std::wstring& out) {
    out = std::visit(ToText{}, value);
    return 1;
}

std::wstring ValueToText(const db::Value& value) { return std::visit(ToText{}, value); }

} // namespace korvex
