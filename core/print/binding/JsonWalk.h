#pragma once
// A walk over JSON text that accepts exactly what the JSON library's reader accepts with
// the settings print data has always been read with (comments allowed and dropped, a comma
// before a closing bracket or brace, anything after the value ignored, a byte order mark
// skipped, no single quotes, no special floats, 1,000 levels of nesting), without building
// values: a sink hears where each value, member name, string and number lies in the text.
// Only the readers of print data (PrintRecords.cpp) use it.
//
// The library's own quirks are kept on purpose, because texts it read must keep reading
// and texts it refused must keep being refused: numbers may start with '+' or with zeros
// and may end in '.'; a lone '-' is 0; strings take raw control characters and any bytes;
// after a comment that follows a member's value, one token of any kind is passed over.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvex::jsonwalk {

// How a walk ended.
enum class WalkEnd {
    Read,
    NotJson,
    // The library threw instead of failing: nesting deeper than 1,000 levels, or a member
    // name of 1 GiB or more.
    PastLimits,
};

// What may follow the value.
enum class Trailing { Ignored, Refused };

// The kind of a value, as a sink hears of it.
enum class ValueKind { Object, Array, String, Number, True, False, Null };

// Depth of the root value; the library refuses to read a value nested deeper than 1,000.
inline constexpr int kRootDepth = 1;
inline constexpr int kMaxDepth = 1000;

// Whether a string token's text (between its quotes) decodes, and its decoded bytes: the
// library's escapes, \u escapes as UTF-8 (a high surrogate takes the next \u escape as its
// second half, whatever it holds), every other byte as it stands.
bool DecodeString(std::string_view raw, std::string* out);

// The start of a string token's decoded bytes: the first `bytes` of them, or a few more to
// the end of an escape, or the whole string when it decodes to fewer. False when the part
// read does not decode.
bool DecodeStringStart(std::string_view raw, size_t bytes, std::string* out);

// The length of a string token's decoded bytes; raw must decode.
size_t DecodedStringLength(std::string_view raw);

// The library refuses member names of this many bytes and more.
inline constexpr size_t kMaxNameBytes = size_t(1) << 30;

// Whether a number token's text reads: an integer, or a floating-point number that
// std::istream reads to a finite value (the library's test).
bool NumberReads(std::string_view token);

// The number as the library's writer writes it: integers in decimal, other numbers with
// 17 significant digits and always a '.' or an exponent. token must read.
std::string NumberText(std::string_view token);

// The first '"' or '\\' from p on, or end.
inline const char* FindQuoteOrBackslash(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int hits =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)));
        if (hits != 0) return p + __builtin_ctz(unsigned(hits));
        p += 16;
    }
#endif
    while (p != end && *p != '"' && *p != '\\') ++p;
    return p;
}

// Sink: a class with these members, called in text order.
//   void Begin(int depth, ValueKind kind, const char* at);  // at: the value's first byte
//   void End(int depth, const char* after);                 // after the value's last byte
//   void Name(int depth, std::string_view raw);             // a member of the object at depth
//   void String(int depth, std::string_view raw);           // raw: the text between the quotes
//   void Number(int depth, std::string_view token);
// End follows every Begin; String and Number come between their Begin and End.
template <class Sink>
class Walk {
public:
    Walk(std::string_view text, Sink& sink) : cur_(text.data()), end_(text.data() + text.size()), sink_(sink) {}

    // trailing: whether anything but spacing and comments may follow the value (it is
    // then ignored); a NUL byte counts as the end of the text, as for the library.
    WalkEnd Run(Trailing trailing = Trailing::Ignored) {
        constexpr std::string_view kBom = "\xEF\xBB\xBF";
        if (size_t(end_ - cur_) >= kBom.size() && std::string_view(cur_, kBom.size()) == kBom) cur_ += kBom.size();
        const bool ok = ReadValue(kRootDepth);
        if (pastLimits_) return WalkEnd::PastLimits;
        if (!ok) return WalkEnd::NotJson;
        if (trailing == Trailing::Refused) {
            Span after;
            SkipCommentTokens(after);
            if (after.type != Token::EndOfStream) return WalkEnd::NotJson;
        }
        return WalkEnd::Read;
    }

private:
    enum class Token {
        ObjectBegin,
        ObjectEnd,
        ArrayBegin,
        ArrayEnd,
        String,
        Number,
        True,
        False,
        Null,
        ArraySeparator,
        MemberSeparator,
        Comment,
        EndOfStream,
        Error,
    };

    struct Span {
        Token type = Token::Error;
        const char* start = nullptr;
        const char* end = nullptr;
        std::string_view Inner() const { return {start + 1, size_t(end - start - 2)}; }
        std::string_view Text() const { return {start, size_t(end - start)}; }
    };

    // The next byte, or 0 at the end (where the position stays).
    char Next() { return cur_ == end_ ? '\0' : *cur_++; }

    void SkipSpaces() {
        while (cur_ != end_ && (*cur_ == ' ' || *cur_ == '\t' || *cur_ == '\r' || *cur_ == '\n')) ++cur_;
    }

    bool Match(std::string_view rest) {
        if (size_t(end_ - cur_) < rest.size() || std::string_view(cur_, rest.size()) != rest) return false;
        cur_ += rest.size();
        return true;
    }

    // False for a token that is an error (its type is then Error).
    bool ReadToken(Span& token) {
        SkipSpaces();
        token.start = cur_;
        bool ok = true;
        switch (Next()) {
        case '{':
            token.type = Token::ObjectBegin;
            break;
        case '}':
            token.type = Token::ObjectEnd;
            break;
        case '[':
            token.type = Token::ArrayBegin;
            break;
        case ']':
            token.type = Token::ArrayEnd;
            break;
        case '"':
            token.type = Token::String;
            ok = ReadString();
            break;
        case '/':
            token.type = Token::Comment;
            ok = ReadComment();
            break;
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            token.type = Token::Number;
            ReadNumber();
            break;
        case '-':
        case '+':
            token.type = Token::Number;
            // "-I" and "+I" would start an infinity, which these settings refuse.
            if (cur_ != end_ && *cur_ == 'I') {
                ++cur_;
                ok = false;
            } else {
                ReadNumber();
            }
            break;
        case 't':
            token.type = Token::True;
            ok = Match("rue");
            break;
        case 'f':
            token.type = Token::False;
            ok = Match("alse");
            break;
        case 'n':
            token.type = Token::Null;
            ok = Match("ull");
            break;
        case ',':
            token.type = Token::ArraySeparator;
            break;
        case ':':
            token.type = Token::MemberSeparator;
            break;
        case '\0':
            token.type = Token::EndOfStream;
            break; // also a NUL byte in the text
        default:
            ok = false;
            break;
        }
        if (!ok) token.type = Token::Error;
        token.end = cur_;
        return ok;
    }

    void SkipCommentTokens(Span& token) {
        do {
            ReadToken(token);
        } while (token.type == Token::Comment);
    }

    bool ReadString() {
        escaped_ = false;
        while (cur_ != end_) {
            cur_ = FindQuoteOrBackslash(cur_, end_);
            if (cur_ == end_) break;
            if (*cur_++ == '"') return true;
            escaped_ = true;
            if (cur_ != end_) ++cur_;
        }
        return false;
    }

    // Whether the string token just read decodes; one without escapes always does.
    bool StringDecodes(const Span& token) const { return !escaped_ || DecodeString(token.Inner(), nullptr); }

    bool ReadComment() {
        const char c = Next();
        if (c == '*') return ReadCStyleComment();
        if (c == '/') {
            ReadCppStyleComment();
            return true;
        }
        return false;
    }

    // Ends at "*/", or when one byte is left, which must then be '/'.
    bool ReadCStyleComment() {
        while (end_ - cur_ > 1) {
            const char c = *cur_++;
            if (c == '*' && *cur_ == '/') break;
        }
        return Next() == '/';
    }

    void ReadCppStyleComment() {
        while (cur_ != end_) {
            const char c = *cur_++;
            if (c == '\n') break;
            if (c == '\r') {
                if (cur_ != end_ && *cur_ == '\n') ++cur_;
                break;
            }
        }
    }

    void SkipDigits() {
        while (cur_ != end_ && *cur_ >= '0' && *cur_ <= '9') ++cur_;
    }

    void ReadNumber() {
        SkipDigits();
        if (cur_ != end_ && *cur_ == '.') {
            ++cur_;
            SkipDigits();
        }
        if (cur_ != end_ && (*cur_ == 'e' || *cur_ == 'E')) {
            ++cur_;
            if (cur_ != end_ && (*cur_ == '+' || *cur_ == '-')) ++cur_;
            SkipDigits();
        }
    }

    bool ReadValue(int depth) {
        if (depth > kMaxDepth) {
            pastLimits_ = true;
            return false;
        }
        Span token;
        SkipCommentTokens(token);
        switch (token.type) {
        case Token::ObjectBegin:
            sink_.Begin(depth, ValueKind::Object, token.start);
            if (!ReadObject(depth)) return false;
            break;
        case Token::ArrayBegin:
            sink_.Begin(depth, ValueKind::Array, token.start);
            if (!ReadArray(depth)) return false;
            break;
        case Token::String:
            if (!StringDecodes(token)) return false;
            sink_.Begin(depth, ValueKind::String, token.start);
            sink_.String(depth, token.Inner());
            break;
        case Token::Number:
            if (!NumberReads(token.Text())) return false;
            sink_.Begin(depth, ValueKind::Number, token.start);
            sink_.Number(depth, token.Text());
            break;
        case Token::True:
            sink_.Begin(depth, ValueKind::True, token.start);
            break;
        case Token::False:
            sink_.Begin(depth, ValueKind::False, token.start);
            break;
        case Token::Null:
            sink_.Begin(depth, ValueKind::Null, token.start);
            break;
        default:
            return false;
        }
        sink_.End(depth, cur_);
        return true;
    }

    bool ReadObject(int depth) {
        Span name;
        while (ReadToken(name)) {
            bool nameOk = true;
            while (name.type == Token::Comment && nameOk) nameOk = ReadToken(name);
            if (!nameOk) break;
            if (name.type == Token::ObjectEnd) return true; // empty, or after a trailing comma
            if (name.type != Token::String) break;
            std::string_view raw = name.Inner();
            if (!StringDecodes(name)) return false;
            // The library throws for names of 2^30 bytes; a decoded name is never longer
            // than its text, so only such long texts are measured.
            if (raw.size() >= kMaxNameBytes && DecodedStringLength(raw) >= kMaxNameBytes) {
                pastLimits_ = true;
                return false;
            }
            Span colon;
            if (!ReadToken(colon) || colon.type != Token::MemberSeparator) return false;
            sink_.Name(depth, raw);
            if (!ReadValue(depth + 1)) return false;
            Span comma;
            if (!ReadToken(comma) ||
                (comma.type != Token::ObjectEnd && comma.type != Token::ArraySeparator && comma.type != Token::Comment))
                return false;
            // After comments the next token ends the object when it is a '}'; any other
            // token, even an error, is passed over as if it were the comma.
            bool afterCommentOk = true;
            while (comma.type == Token::Comment && afterCommentOk) afterCommentOk = ReadToken(comma);
            if (comma.type == Token::ObjectEnd) return true;
        }
        return false;
    }

    bool ReadArray(int depth) {
        for (;;) {
            SkipSpaces();
            if (cur_ != end_ && *cur_ == ']') { // empty, or after a trailing comma
                ++cur_;
                return true;
            }
            if (!ReadValue(depth + 1)) return false;
            Span next;
            bool ok = ReadToken(next);
            while (next.type == Token::Comment && ok) ok = ReadToken(next);
            if (!ok || (next.type != Token::ArraySeparator && next.type != Token::ArrayEnd)) return false;
            if (next.type == Token::ArrayEnd) return true;
        }
    }

    const char* cur_;
    const char* end_;
    Sink& sink_;
    bool pastLimits_ = false;
    bool escaped_ = false; // the last string token holds a backslash
};

} // namespace korvex::jsonwalk
