#include "designer/dialogs/TextWrap.h"

#include <vector>

namespace dialogs {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\x3000'; }

// Characters that may not begin a line: they stay with the one before.
bool IsClosing(wchar_t c) {
    static const std::wstring kClosing = L"，。、；：！？）》」』】〕…％,.;:!?)]}";
    return kClosing.find(c) != std::wstring::npos;
}

// Wide-script characters (CJK and their punctuation), each a place to break.
bool IsWide(wchar_t c) { return c >= 0x2E80 && !IsBlank(c); }

// The pieces a line is filled with: a word with the blanks after it, or one wide character
// with the closing punctuation after it.
std::vector<std::wstring> Pieces(const std::wstring& line) {
    std::vector<std::wstring> pieces;
    size_t at = 0;
    while (at < line.size()) {
        size_t end = at;
        if (IsWide(line[at]) && !IsClosing(line[at])) {
            ++end;
        } else {
            while (end < line.size() && !IsBlank(line[end]) && !(IsWide(line[end]) && !IsClosing(line[end]))) ++end;
            if (end == at) ++end;
        }
        while (end < line.size() && IsClosing(line[end])) ++end;
        while (end < line.size() && IsBlank(line[end])) ++end;
        pieces.push_back(line.substr(at, end - at));
        at = end;
    }
    return pieces;
}

std::wstring TrimmedEnd(std::wstring text) {
    while (!text.empty() && IsBlank(text.back())) text.pop_back();
    return text;
}

} // namespace

std::wstring WrapText(const std::wstring& text, int maxWidth, const std::function<int(const std::wstring&)>& measure) {
    std::wstring out;
    size_t start = 0;
    for (;;) {
        const size_t feed = text.find(L'\n', start);
        const std::wstring paragraph =
            text.substr(start, feed == std::wstring::npos ? std::wstring::npos : feed - start);
        std::wstring line;
        for (const std::wstring& piece : Pieces(paragraph)) {
            if (!line.empty() && measure(TrimmedEnd(line + piece)) > maxWidth) {
                out += TrimmedEnd(line) + L'\n';
                line.clear();
            }
            line += piece;
        }
        out += TrimmedEnd(line);
        if (feed == std::wstring::npos) return out;
        out += L'\n';
        start = feed + 1;
    }
}

} // namespace dialogs
