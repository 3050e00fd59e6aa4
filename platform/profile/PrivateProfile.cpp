#include "PrivateProfile.h"

#include "base/FileUtil.h"
#include "base/TextCase.h"
#include "base/TextConvert.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace platform {
namespace {

using korvex::EqualsNoCase;

// One line of the file, kept verbatim so that a write changes only what it must.
struct Line {
    std::wstring text;
    enum Kind { Other, Section, Entry } kind = Other;
    std::wstring name;  // section name or key, trimmed
    std::wstring value; // entry value, trimmed, without enclosing quotes
};

std::wstring Trim(const std::wstring& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::iswspace(static_cast<wint_t>(text[begin]))) ++begin;
    while (end > begin && std::iswspace(static_cast<wint_t>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

std::wstring Unquote(const std::wstring& value) {
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

Line ParseLine(const std::wstring& text) {
    Line line;
    line.text = text;
    const std::wstring trimmed = Trim(text);
    if (trimmed.empty() || trimmed[0] == L';') return line;
    if (trimmed[0] == L'[') {
        const size_t close = trimmed.find(L']');
        line.kind = Line::Section;
        line.name = Trim(trimmed.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1));
        return line;
    }
    const size_t equals = trimmed.find(L'=');
    if (equals == std::wstring::npos || equals == 0) return line;
    line.kind = Line::Entry;
    line.name = Trim(trimmed.substr(0, equals));
    line.value = Unquote(Trim(trimmed.substr(equals + 1)));
    return line;
}

std::optional<std::vector<Line>> LoadLines(const std::wstring& file) {
    // A folder opens as a stream but throws on the first read: it is no settings file.
    std::error_code error;
    if (std::filesystem::is_directory(korvex::WideToPath(file), error)) return std::nullopt;
    std::ifstream in(korvex::WideToPath(file), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    std::vector<Line> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.push_back(ParseLine(korvex::Utf8ToWide(bytes.substr(start, stop - start))));
        start = end + 1;
    }
    return lines;
}

bool SaveLines(const std::wstring& file, const std::vector<Line>& lines) {
    std::string bytes;
    for (const Line& line : lines) {
        bytes += korvex::WideToUtf8(line.text);
        bytes += "\r\n";
    }
    return korvex::WriteFileAtomically(korvex::WideToPath(file), bytes.data(), bytes.size());
}

// Index of the first header of the section, or lines.size(). Names are stored trimmed, so
// they are looked up trimmed too.
size_t FindSection(const std::vector<Line>& lines, const wchar_t* section) {
    const std::wstring name = Trim(section);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == Line::Section && EqualsNoCase(lines[i].name, name)) return i;
    }
    return lines.size();
}

// End of the section that starts at header: the next header or the end of the file.
size_t SectionEnd(const std::vector<Line>& lines, size_t header) {
    size_t i = header + 1;
    while (i < lines.size() && lines[i].kind != Line::Section) ++i;
    return i;
}

const Line* FindEntry(const std::vector<Line>& lines, const wchar_t* section, const wchar_t* key) {
    const size_t header = FindSection(lines, section);
    if (header == lines.size()) return nullptr;
    const size_t end = SectionEnd(lines, header);
    const std::wstring name = Trim(key);
    for (size_t i = header + 1; i < end; ++i) {
        if (lines[i].kind == Line::Entry && EqualsNoCase(lines[i].name, name)) return &lines[i];
    }
    return nullptr;
}

bool HasLineBreak(const wchar_t* text) {
    for (; text != nullptr && *text != 0; ++text) {
        if (*text == L'\r' || *text == L'\n') return true;
    }
    return false;
}

} // namespace

bool IsWritableProfileEntry(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
    if (section == nullptr || Trim(section).empty() || HasLineBreak(section) || HasLineBreak(key) ||
        HasLineBreak(value)) {
        return false;
    }
    if (std::wstring(section).find(L']') != std::wstring::npos) return false;
    if (key == nullptr) return true;
    // A key line that starts like a section header or a comment would be read back as one.
    const std::wstring name = Trim(key);
    return !name.empty() && name[0] != L'[' && name[0] != L';' && name.find(L'=') == std::wstring::npos;
}

bool IsWritableProfileSection(const wchar_t* section,
                              const std::vector<std::pair<std::wstring, std::wstring>>& entries) {
    if (!IsWritableProfileEntry(section, nullptr, nullptr)) return false;
    return std::all_of(entries.begin(), entries.end(), [section](const auto& entry) {
        return IsWritableProfileEntry(section, entry.first.c_str(), entry.second.c_str());
    });
}

unsigned GetPrivateProfileString(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue,
                                 std::wstring& out, unsigned bufferSize, const std::wstring& file) {
    out.clear();
    if (bufferSize == 0) return 0;
    const Line* entry = nullptr;
    std::optional<std::vector<Line>> lines;
    if (section != nullptr && key != nullptr) {
        lines = LoadLines(file);
        if (lines) entry = FindEntry(*lines, section, key);
    }
    const std::wstring value = entry ? entry->value : std::wstring(defaultValue ? defaultValue : L"");
    // The limit counts UTF-16 units; a character that would be split is left out whole.
    unsigned units = 0;
    for (wchar_t c : value) {
        const unsigned width = static_cast<unsigned long>(c) >= 0x10000 ? 2 : 1;
        if (units + width > bufferSize - 1) break;
        out += c;
        units += width;
    }
    return units;
}

int GetPrivateProfileInt(const wchar_t* section, const wchar_t* key, int defaultValue, const std::wstring& file) {
    const auto lines = LoadLines(file);
    const Line* entry = lines && section && key ? FindEntry(*lines, section, key) : nullptr;
    return entry == nullptr ? defaultValue : ProfileIntOf(entry->value);
}

int ProfileIntOf(const std::wstring& text) {
    size_t i = 0;
    while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    unsigned base = 10;
    if (i + 1 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X')) {
        base = 16;
        i += 2;
    }
    // Accumulate in 32 bits and wrap as the Windows call does for oversized numbers.
    uint32_t value = 0;
    for (; i < text.size(); ++i) {
        unsigned digit;
        const wchar_t c = text[i];
        if (c >= L'0' && c <= L'9') digit = c - L'0';
        else if (base == 16 && c >= L'a' && c <= L'f') digit = c - L'a' + 10;
        else if (base == 16 && c >= L'A' && c <= L'F') digit = c - L'A' + 10;
        else break;
        value = value * base + digit;
    }
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

bool WritePrivateProfileString(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                               const std::wstring& file) {
    if (!IsWritableProfileEntry(section, key, value)) return false;
    std::vector<Line> lines = LoadLines(file).value_or(std::vector<Line>{});
    const size_t header = FindSection(lines, section);

    if (key == nullptr) {
        if (header == lines.size()) return true;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(header),
                    lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(lines, header)));
        return SaveLines(file, lines);
    }

    const std::wstring keyName = Trim(key);
    const Line newEntry = value ? ParseLine(keyName + L"=" + value) : Line{};
    if (header == lines.size()) {
        if (value == nullptr) return true;
        lines.push_back(ParseLine(L"[" + Trim(section) + L"]"));
        lines.push_back(newEntry);
        return SaveLines(file, lines);
    }

    const size_t end = SectionEnd(lines, header);
    for (size_t i = header + 1; i < end; ++i) {
        if (lines[i].kind != Line::Entry || !EqualsNoCase(lines[i].name, keyName)) continue;
        if (value == nullptr) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        else lines[i] = ParseLine(lines[i].name + L"=" + value);
        return SaveLines(file, lines);
    }
    if (value == nullptr) return true;
    // New keys go after the section's last entry, before any blank lines that separate it
    // from the next section.
    size_t at = end;
    while (at > header + 1 && lines[at - 1].kind == Line::Other && Trim(lines[at - 1].text).empty()) --at;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), newEntry);
    return SaveLines(file, lines);
}

bool WritePrivateProfileSection(const wchar_t* section,
                                const std::vector<std::pair<std::wstring, std::wstring>>& entries,
                                const std::wstring& file) {
    if (!IsWritableProfileSection(section, entries)) return false;
    std::vector<Line> lines = LoadLines(file).value_or(std::vector<Line>{});
    std::vector<Line> body;
    for (const auto& [key, value] : entries) body.push_back(ParseLine(Trim(key.c_str()) + L"=" + value));
    const size_t header = FindSection(lines, section);
    if (header == lines.size()) {
        lines.push_back(ParseLine(L"[" + Trim(section) + L"]"));
        lines.insert(lines.end(), body.begin(), body.end());
        return SaveLines(file, lines);
    }
    // The header keeps its spelling; blank lines that part the section from the next one stay.
    size_t end = SectionEnd(lines, header);
    while (end > header + 1 && lines[end - 1].kind == Line::Other && Trim(lines[end - 1].text).empty()) --end;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(header + 1),
                lines.begin() + static_cast<std::ptrdiff_t>(end));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(header + 1), body.begin(), body.end());
    return SaveLines(file, lines);
}

unsigned GetPrivateProfileSectionNames(std::vector<std::wstring>& names, unsigned bufferSize, const std::wstring& file) {
    names.clear();
    const auto lines = LoadLines(file);
    if (!lines || bufferSize < 2) return 0;
    unsigned used = 0;
    for (const Line& line : *lines) {
        if (line.kind != Line::Section || line.name.empty()) continue;
        // Each name takes its characters and a NUL; one more NUL ends the list.
        const unsigned needed = static_cast<unsigned>(korvex::Utf16Length(line.name)) + 1;
        if (used + needed > bufferSize - 1) break;
        names.push_back(line.name);
        used += needed;
    }
    return used;
}

std::vector<std::pair<std::wstring, std::wstring>> GetPrivateProfileSection(const wchar_t* section,
                                                                            const std::wstring& file) {
    return FindPrivateProfileSection(section, file).value_or(std::vector<std::pair<std::wstring, std::wstring>>{});
}

std::optional<std::vector<std::pair<std::wstring, std::wstring>>> FindPrivateProfileSection(const wchar_t* section,
                                                                                           const std::wstring& file) {
    const auto lines = LoadLines(file);
    if (!lines || section == nullptr) return std::nullopt;
    const size_t header = FindSection(*lines, section);
    if (header == lines->size()) return std::nullopt;
    std::vector<std::pair<std::wstring, std::wstring>> entries;
    const size_t end = SectionEnd(*lines, header);
    for (size_t i = header + 1; i < end; ++i) {
        if ((*lines)[i].kind == Line::Entry) entries.emplace_back((*lines)[i].name, (*lines)[i].value);
    }
    return entries;
}

} // namespace platform
