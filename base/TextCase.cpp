/*
 * Compares wide text without regard to case by folding each character to lower case: ASCII
 * directly, everything else through a C.UTF-8 locale made once. Suffix matching compares the
 * text's tail, of the suffix's length, with the suffix.
 */
#include "TextCase.h"

#include <cwchar>
#include <cwctype>
#include <locale.h>

namespace korvex {
namespace {

locale_t UnicodeLocale() {
    // The C locale maps only ASCII; C.UTF-8 is built into glibc and covers all of Unicode.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}

} // namespace

wchar_t FoldCase(wchar_t c) {
    // ASCII skips the locale lookup; adding 32 maps 'A'..'Z' onto 'a'..'z'.
    if (c < 0x80) return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
    const locale_t locale = UnicodeLocale();
    // When the locale could not be made, non-ASCII characters compare exactly as they are.
    return locale ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

bool EndsWithNoCase(const wchar_t* text, const wchar_t* suffix) {
    if (text == nullptr || suffix == nullptr) return false;
    const std::wstring_view whole(text), tail(suffix);
    if (tail.size() > whole.size()) return false;
    return EqualsNoCase(whole.substr(whole.size() - tail.size()), tail);
}

} // namespace korvex
