/*
 * Converts between UTF-8, wide text holding one code point per wchar_t, and UTF-16, writing U+FFFD
 * for ill-formed input instead of failing. DecodeUtf8 is shared by conversion, counting and prefix
 * cutting, so all three agree on character boundaries; AppendUtf8 does all encoding. The buffer
 * forms report null or empty input as false, and the string forms clear their output and wrap
 * them.
 */
#include "TextConvert.h"

#include <cstring>
#include <cwchar>

namespace korvex {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsScalarValue(char32_t c) {
    // Excludes the surrogates D800..DFFF and everything above 10FFFF, neither of which UTF-8 may
    // encode.
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// Decodes one character at text[i], advancing i past it. An ill-formed sequence yields
// U+FFFD and consumes its maximal valid prefix, as the Unicode standard recommends.
char32_t DecodeUtf8(const unsigned char* text, size_t length, size_t& i) {
    const unsigned char lead = text[i++];
    if (lead < 0x80) return lead;
    int extra;
    char32_t c;
    unsigned char lo = 0x80, hi = 0xBF;
    // Leads C0 and C1 could only begin overlong two-byte forms and F5..FF begin no valid sequence,
    // so they fall to the replacement branch, consuming only the lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) { extra = 1; c = lead & 0x1F; }
    else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2; c = lead & 0x0F;
        // The first continuation byte's range narrows for some leads: after E0 it must be A0..BF
        // to refuse overlong forms, after ED 80..9F to refuse surrogates, after F0 90..BF and
        // after F4 80..8F to stay within 10FFFF.
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3; c = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        // A bad or missing continuation byte is not consumed, so it begins the next character: E4
        // B8 at the end gives one U+FFFD, and ED A0 80 gives three, because A0 fails the narrowed
        // range and then A0 and 80 each fail as leads.
        if (i >= length || text[i] < lo || text[i] > hi) return kReplacement;
        c = (c << 6) | (text[i++] & 0x3F);
        lo = 0x80;
        hi = 0xBF;
    }
    return c;
}

void AppendUtf8(char32_t c, std::vector<char>& out) {
    if (!IsScalarValue(c)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

bool Utf8ToWideBuffer(const char* text, int length, std::vector<wchar_t>& out) {
    out.clear();
    if (text == nullptr) return false;
    // A negative length means NUL-terminated; an explicit length may include embedded NULs.
    const size_t size = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
    // Empty input is reported as false, with the output left cleared.
    if (size == 0) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    out.reserve(size);
    for (size_t i = 0; i < size;) out.push_back(static_cast<wchar_t>(DecodeUtf8(bytes, size, i)));
    return true;
}

size_t Utf8CharacterCount(std::string_view text, size_t limit) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t count = 0;
    // The loop stops once count passes limit, so the result is at most limit + 1: a 5-character
    // text with limit 2 decodes three characters and returns 3.
    for (size_t i = 0; i < text.size() && count <= limit; ++count) DecodeUtf8(bytes, text.size(), i);
    return count;
}

std::string_view Utf8Prefix(std::string_view text, size_t characters) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t i = 0;
    // i ends just after the last decoded character, so the cut falls on a boundary DecodeUtf8
    // itself uses.
    for (size_t count = 0; i < text.size() && count < characters; ++count) DecodeUtf8(bytes, text.size(), i);
    return text.substr(0, i);
}

std::wstring& Utf8ToWide(const char* text, int length, std::wstring& out) {
    out.clear();
    std::vector<wchar_t> buffer;
    if (Utf8ToWideBuffer(text, length, buffer)) out.assign(buffer.begin(), buffer.end());
    return out;
}

std::wstring Utf8ToWide(const std::string& text) {
    std::wstring out;
    return Utf8ToWide(text, out);
}

std::wstring Utf8ToWide(const char* text) {
    std::wstring out;
    return Utf8ToWide(text, -1, out);
}

std::wstring& Utf8ToWide(const std::string& text, std::wstring& out) {
    // A std::string longer than INT_MAX is not a text this program handles.
    return Utf8ToWide(text.data(), static_cast<int>(text.size()), out);
}

bool WideToUtf8Buffer(const wchar_t* text, int length, std::vector<char>& out) {
    out.clear();
    if (text == nullptr) return false;
    const size_t size = length < 0 ? std::wcslen(text) : static_cast<size_t>(length);
    if (size == 0) return false;
    out.reserve(size);
    for (size_t i = 0; i < size; ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        // A wide text that carries UTF-16 surrogate pairs is joined back into one character.
        if (IsHighSurrogate(c) && i + 1 < size && IsLowSurrogate(static_cast<char32_t>(text[i + 1]))) {
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            ++i;
        }
        // An unpaired surrogate reaches AppendUtf8 unchanged and is written there as U+FFFD.
        AppendUtf8(c, out);
    }
    return true;
}

std::string& WideToUtf8(const wchar_t* text, int length, std::string& out) {
    out.clear();
    std::vector<char> buffer;
    if (WideToUtf8Buffer(text, length, buffer)) out.assign(buffer.begin(), buffer.end());
    return out;
}

std::string WideToUtf8(const std::wstring& text) {
    std::string out;
    return WideToUtf8(text.data(), static_cast<int>(text.size()), out);
}

std::string WideToUtf8(const wchar_t* text) {
    std::string out;
    return WideToUtf8(text, -1, out);
}

int Utf8Length(const wchar_t* text) {
    // Null counts as the empty text, whose only byte is the terminator.
    if (text == nullptr) return 1;
    std::vector<char> bytes;
    WideToUtf8Buffer(text, -1, bytes);
    return static_cast<int>(bytes.size()) + 1;
}

std::u16string WideToUtf16(const std::wstring& text) {
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t w : text) {
        char32_t c = static_cast<char32_t>(w);
        // Values past 10FFFF become U+FFFD; lone surrogates below 10000 pass through as single
        // units.
        if (c > 0x10FFFF) c = kReplacement;
        if (c >= 0x10000) {
            // Example: 1F600 − 10000 = F600, giving D800 + 3D = D83D and DC00 + 200 = DE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::wstring Utf16ToWide(const char16_t* units, size_t count) {
    std::wstring out;
    if (units == nullptr) return out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        char32_t c = units[i];
        if (IsHighSurrogate(c) && i + 1 < count && IsLowSurrogate(units[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            c = kReplacement;
        }
        out.push_back(static_cast<wchar_t>(c));
    }
    return out;
}

size_t Utf16Length(const std::wstring& text) {
    size_t units = 0;
    // Counts two units for each astral character, as many as WideToUtf16 writes; values past
    // 10FFFF count one, as their replacement does.
    for (wchar_t w : text) units += static_cast<char32_t>(w) >= 0x10000 && static_cast<char32_t>(w) <= 0x10FFFF ? 2 : 1;
    return units;
}

} // namespace korvex
