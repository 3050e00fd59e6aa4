#include "platform/db/ConnectionString.h"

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

std::wstring Trim(const std::wstring& text) {
    const auto first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) return {};
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

} // namespace

ConnectionPairs ParseConnectionString(const std::wstring& text) {
    ConnectionPairs pairs;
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
        std::wstring key = Trim(text.substr(at, equals - at));
        std::size_t valueStart = equals + 1;
        while (valueStart < text.size() && text[valueStart] == L' ') ++valueStart;
        std::wstring value;
        if (valueStart < text.size() && text[valueStart] == L'{') {
            std::size_t i = valueStart + 1;
            for (; i < text.size(); ++i) {
                if (text[i] == L'}') {
                    if (i + 1 < text.size() && text[i + 1] == L'}') {
                        value += L'}';
                        ++i;
                        continue;
                    }
                    break;
                }
                value += text[i];
            }
            const auto next = text.find(L';', i);
            at = next == std::wstring::npos ? text.size() : next + 1;
        } else {
            const auto end = text.find(L';', valueStart);
            value = Trim(text.substr(valueStart, end == std::wstring::npos ? std::wstring::npos : end - valueStart));
            at = end == std::wstring::npos ? text.size() : end + 1;
        }
        if (!key.empty()) pairs.emplace_back(std::move(key), std::move(value));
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

bool IsSecretKey(const std::wstring& key) {
    return EqualNoCase(key, L"PWD") || EqualNoCase(key, L"Password");
}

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
