#include "core/print/binding/JsonWalk.h"

#include <locale.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace korvex::jsonwalk {
namespace {

bool HexDigits(const char*& p, const char* end, unsigned& value) {
    if (end - p < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = *p++;
        value *= 16;
        if (c >= '0' && c <= '9') {
            value += unsigned(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            value += unsigned(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            value += unsigned(c - 'A' + 10);
        } else {
            return false;
        }
    }
    return true;
}

// A \u escape after its "\u": the code point, a high surrogate joined with the escape
// after it (the library takes that one's low ten bits whatever it is).
bool CodePoint(const char*& p, const char* end, unsigned& codePoint) {
    if (!HexDigits(p, end, codePoint)) return false;
    if (codePoint < 0xD800 || codePoint > 0xDBFF) return true;
    if (end - p < 6) return false;
    if (*p++ != '\\' || *p++ != 'u') return false;
    unsigned second = 0;
    if (!HexDigits(p, end, second)) return false;
    codePoint = 0x10000 + ((codePoint & 0x3FF) << 10) + (second & 0x3FF);
    return true;
}

size_t Utf8Length(unsigned codePoint) {
    if (codePoint <= 0x7F) return 1;
    if (codePoint <= 0x7FF) return 2;
    if (codePoint <= 0xFFFF) return 3;
    return 4;
}

void AppendUtf8(unsigned cp, std::string& out) {
    switch (Utf8Length(cp)) {
    case 1:
        out += char(cp);
        break;
    case 2:
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
        break;
    case 3:
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
        break;
    default:
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
        break;
    }
}

// Decodes into out when it is given, else counts the bytes into length; stops once at least
// limit bytes are decoded.
bool Decode(std::string_view raw, std::string* out, size_t* length, size_t limit = SIZE_MAX) {
    const char* p = raw.data();
    const char* end = p + raw.size();
    if (out != nullptr) out->reserve(std::min(raw.size(), limit));
    size_t count = 0;
    while (p != end && count < limit) {
        const char* run = p;
        const char* runEnd = size_t(end - p) > limit - count ? p + (limit - count) : end;
        p = FindQuoteOrBackslash(p, runEnd);
        if (out != nullptr) out->append(run, size_t(p - run));
        count += size_t(p - run);
        if (p == runEnd) continue; // the end, or the limit
        if (*p == '"') break;
        ++p; // the backslash
        if (p == end) return false;
        char escaped = 0;
        switch (*p++) {
        case '"':
            escaped = '"';
            break;
        case '/':
            escaped = '/';
            break;
        case '\\':
            escaped = '\\';
            break;
        case 'b':
            escaped = '\b';
            break;
        case 'f':
            escaped = '\f';
            break;
        case 'n':
            escaped = '\n';
            break;
        case 'r':
            escaped = '\r';
            break;
        case 't':
            escaped = '\t';
            break;
        case 'u': {
            unsigned cp = 0;
            if (!CodePoint(p, end, cp)) return false;
            if (out != nullptr) AppendUtf8(cp, *out);
            count += Utf8Length(cp);
            continue;
        }
        default:
            return false;
        }
        if (out != nullptr) *out += escaped;
        ++count;
    }
    if (length != nullptr) *length = count;
    return true;
}

// Numbers read the way std::istream reads them in the classic locale: strtod over the
// whole token, and a result out of range fails.
locale_t ClassicLocale() {
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return classic;
}

bool ReadDouble(std::string_view token, double& value) {
    const std::string text(token);
    char* stop = nullptr;
    value = strtod_l(text.c_str(), &stop, ClassicLocale());
    return stop != text.c_str() && *stop == '\0' && std::isfinite(value);
}

// The library's integer reading: digits after an optional '-', while they fit 64 bits
// (signed for negative numbers); anything else reads as a floating-point number.
struct Integer {
    bool negative = false;
    uint64_t magnitude = 0;
};

bool ReadInteger(std::string_view token, Integer& number) {
    const char* p = token.data();
    const char* end = p + token.size();
    number.negative = p != end && *p == '-';
    if (number.negative) ++p;
    // -(INT64_MIN / 10) with INT64_MIN's last digit, 8; UINT64_MAX / 10 with its last, 5.
    const uint64_t threshold = number.negative ? uint64_t(std::numeric_limits<int64_t>::max()) / 10
                                               : std::numeric_limits<uint64_t>::max() / 10;
    const unsigned lastDigit = number.negative ? 8 : 5;
    uint64_t value = 0;
    while (p != end) {
        const char c = *p++;
        if (c < '0' || c > '9') return false;
        const unsigned digit = unsigned(c - '0');
        if (value >= threshold && (value > threshold || p != end || digit > lastDigit)) return false;
        value = value * 10 + digit;
    }
    number.magnitude = value;
    return true;
}

} // namespace

bool DecodeString(std::string_view raw, std::string* out) { return Decode(raw, out, nullptr); }

bool DecodeStringStart(std::string_view raw, size_t bytes, std::string* out) {
    out->clear();
    return Decode(raw, out, nullptr, bytes);
}

size_t DecodedStringLength(std::string_view raw) {
    size_t length = 0;
    return Decode(raw, nullptr, &length) ? length : 0;
}

bool NumberReads(std::string_view token) {
    Integer integer;
    if (ReadInteger(token, integer)) return true;
    double value = 0;
    return ReadDouble(token, value);
}

std::string NumberText(std::string_view token) {
    Integer integer;
    if (ReadInteger(token, integer)) {
        if (integer.negative && integer.magnitude != 0) return "-" + std::to_string(integer.magnitude);
        return std::to_string(integer.magnitude);
    }
    double value = 0;
    ReadDouble(token, value);
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    std::string out(text);
    for (char& c : out) {
        if (c == ',') c = '.'; // a decimal comma of the C library's locale
    }
    if (out.find('.') == std::string::npos && out.find('e') == std::string::npos) out += ".0";
    return out;
}

} // namespace korvex::jsonwalk
