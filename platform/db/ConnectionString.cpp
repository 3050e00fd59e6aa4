#include "platform/db/ConnectionString.h"

#include <algorithm>
#include <cwctype>

namespace db {

namespace {

bool EqualNoCase(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    }
    return true;
}

// Blanks a line break in a data-link file may leave around a key or a value.
const wchar_t kBlanks[] = L" \t\r\n\f\v";

std::wstring Trim(const std::wstring& text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::wstring::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

} // namespace

std::vector<ConnectionPiece> SplitConnectionString(const std::wstring& text) {
    std::vector<ConnectionPiece> pieces;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto equals = text.find(L'=', at);
        const auto semicolon = text.find(L';', at);
        if (equals == std::wstring::npos || (semicolon != std::wstring::npos && semicolon < equals)) {
            // A piece without '=' carries nothing.
            if (semicolon == std::wstring::npos) break;
            at = semicolon + 1;
            continue;
        }
        ConnectionPiece piece{at, equals, equals + 1, 0, false};
        piece.valueBegin = std::min(text.find_first_not_of(kBlanks, piece.valueBegin), text.size());
        if (piece.valueBegin < text.size() && text[piece.valueBegin] == L'{') {
            piece.braced = true;
            std::size_t i = ++piece.valueBegin;
            for (; i < text.size(); ++i) {
                if (text[i] != L'}') continue;
                if (i + 1 < text.size() && text[i + 1] == L'}') {
                    ++i;
                    continue;
                }
                break;
            }
            piece.valueEnd = i;
            const auto next = text.find(L';', i);
            if (i == text.size()) {
                piece.fault = BraceFault::Unclosed;
            } else if (text.find_first_not_of(kBlanks, i + 1) < std::min(next, text.size())) {
                piece.fault = BraceFault::TextAfterClosing;
            }
            at = next == std::wstring::npos ? text.size() : next + 1;
        } else {
            const auto end = text.find(L';', piece.valueBegin);
            piece.valueEnd = end == std::wstring::npos ? text.size() : end;
            at = end == std::wstring::npos ? text.size() : end + 1;
        }
        pieces.push_back(piece);
    }
    return pieces;
}

ConnectionPairs ParseConnectionString(const std::wstring& text) {
    ConnectionPairs pairs;
    for (const ConnectionPiece& piece : SplitConnectionString(text)) {
        std::wstring key = Trim(text.substr(piece.keyBegin, piece.keyEnd - piece.keyBegin));
        if (key.empty()) continue;
        const std::wstring written = text.substr(piece.valueBegin, piece.valueEnd - piece.valueBegin);
        std::wstring value;
        if (piece.braced) {
            for (std::size_t i = 0; i < written.size(); ++i) {
                value += written[i];
                if (written[i] == L'}') ++i; // "}}" stands for one
            }
        } else {
            value = Trim(written);
        }
        pairs.emplace_back(std::move(key), std::move(value));
    }
    return pairs;
}

std::wstring QuoteConnectionValue(const std::wstring& value) {
    const bool needsBraces = value.find_first_of(L";{}") != std::wstring::npos ||
                             (!value.empty() && (value.front() == L' ' || value.back() == L' '));
    if (!needsBraces) return value;
    std::wstring quoted = L"{";
    for (wchar_t c : value) {
        quoted += c;
        if (c == L'}') quoted += L'}';
    }
    return quoted + L"}";
}

std::wstring BuildConnectionString(const ConnectionPairs& pairs) {
    std::wstring text;
    for (const auto& [key, value] : pairs) {
        if (!text.empty()) text += L';';
        text += key + L'=' + QuoteConnectionValue(value);
    }
    return text;
}

bool IsSecretKey(const std::wstring& key) { return EqualNoCase(key, L"PWD") || EqualNoCase(key, L"Password"); }

std::wstring ConnectionValue(const ConnectionPairs& pairs, const std::wstring& key) {
    for (const auto& [k, v] : pairs) {
        if (EqualNoCase(k, key)) return v;
    }
    return {};
}

std::wstring MaskedConnectionString(const std::wstring& text) {
    ConnectionPairs pairs = ParseConnectionString(text);
    bool secret = false;
    for (auto& [key, value] : pairs) {
        if (IsSecretKey(key)) {
            value = L"******";
            secret = true;
        }
    }
    // Untouched text keeps its own spelling; a text holding a secret is rebuilt.
    return secret ? BuildConnectionString(pairs) : text;
}

} // namespace db
