#include "core/data/SolutionFile.h"

#include <climits>
#include <cwctype>
#include <filesystem>
#include <initializer_list>

#include "base/FileUtil.h"
#include "core/model/settings/IniFile.h"
#include "platform/profile/PrivateProfile.h"

namespace korvex::solution {

namespace {

// Reads are not cut: a value always comes back whole.
constexpr unsigned kWholeValue = UINT_MAX;

std::wstring Numbered(const wchar_t* key, size_t i) { return key + std::to_wstring(i); }

bool HasLineBreak(const std::wstring& text) { return text.find_first_of(L"\r\n") != std::wstring::npos; }

// The reader trims values and drops one pair of enclosing quotes; a value that would lose
// something that way is written inside one more pair.
std::wstring StoredValue(const std::wstring& value) {
    if (value.empty()) return value;
    const auto edge = [](wchar_t c) { return c == L'"' || c == L'\'' || std::iswspace(static_cast<wint_t>(c)); };
    return edge(value.front()) || edge(value.back()) ? L"\"" + value + L"\"" : value;
}

std::wstring Folded(const std::wstring& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::iswspace(static_cast<wint_t>(text[begin]))) ++begin;
    while (end > begin && std::iswspace(static_cast<wint_t>(text[end - 1]))) --end;
    std::wstring folded;
    for (size_t i = begin; i < end; ++i) folded += static_cast<wchar_t>(std::towlower(static_cast<wint_t>(text[i])));
    return folded;
}

struct Entry {
    std::wstring key;
    std::wstring value;
};

bool Writable(const std::wstring& section, const std::vector<Entry>& entries) {
    for (const Entry& entry : entries)
        if (!platform::IsWritableProfileEntry(section.c_str(), entry.key.c_str(), entry.value.c_str())) return false;
    return true;
}

bool WriteEntries(const std::wstring& path, const std::wstring& section, const std::vector<Entry>& entries) {
    if (!Writable(section, entries)) return false;
    const CIniFile ini(path.c_str());
    for (const Entry& entry : entries)
        if (!ini.WriteString(section.c_str(), entry.key.c_str(), entry.value.c_str())) return false;
    return true;
}

} // namespace

std::optional<SolutionFile> SolutionFile::ForLabel(const std::wstring& identity) {
    std::wstring path;
    SolutionIniExists(identity.c_str(), path);
    if (path.empty()) return std::nullopt;
    return SolutionFile(path);
}

bool SolutionFile::Exists() const {
    std::error_code error;
    return !path_.empty() && std::filesystem::is_regular_file(WideToPath(path_), error);
}

std::wstring SolutionFile::Read(const std::wstring& section, const std::wstring& key) const {
    std::wstring value;
    platform::GetPrivateProfileString(section.c_str(), key.c_str(), L"", value, kWholeValue, path_);
    return value;
}

std::optional<DefaultScheme> SolutionFile::ReadDefaultScheme() const {
    if (!Exists()) return std::nullopt;
    const auto names = SectionNames();
    if (std::find_if(names.begin(), names.end(),
                     [](const std::wstring& n) { return Folded(n) == Folded(kDefaultScheme); }) == names.end()) {
        return std::nullopt;
    }
    DefaultScheme scheme;
    scheme.dataSet = Read(kDefaultScheme, L"DataSet");
    const int count = platform::GetPrivateProfileInt(kDefaultScheme, L"MappingCount", 0, path_);
    for (int i = 0; i < count; ++i)
        scheme.mapping.emplace_back(Read(kDefaultScheme, Numbered(L"ElementName", i)),
                                    Read(kDefaultScheme, Numbered(L"FieldName", i)));
    return scheme;
}

static std::vector<Entry> DefaultSchemeEntries(const DefaultScheme& scheme) {
    std::vector<Entry> entries = {{L"DataSet", StoredValue(scheme.dataSet)},
                                  {L"MappingCount", std::to_wstring(scheme.mapping.size())}};
    for (size_t i = 0; i < scheme.mapping.size(); ++i) {
        entries.push_back({Numbered(L"ElementName", i), StoredValue(scheme.mapping[i].first)});
        entries.push_back({Numbered(L"FieldName", i), StoredValue(scheme.mapping[i].second)});
    }
    return entries;
}

bool SolutionFile::WriteDefaultScheme(const DefaultScheme& scheme) const {
    return WriteEntries(path_, kDefaultScheme, DefaultSchemeEntries(scheme));
}

bool SolutionFile::CanWriteDefaultScheme(const DefaultScheme& scheme) {
    return Writable(kDefaultScheme, DefaultSchemeEntries(scheme));
}

std::vector<std::wstring> SolutionFile::SectionNames() const {
    std::vector<std::wstring> names;
    platform::GetPrivateProfileSectionNames(names, kWholeValue, path_);
    return names;
}

std::vector<std::wstring> SolutionFile::SchemeNames() const {
    std::vector<std::wstring> names = {kDefaultScheme};
    for (auto& name : SectionNames())
        if (name != kDefaultScheme) names.push_back(std::move(name));
    return names;
}

std::vector<Condition> SolutionFile::ReadScheme(const std::wstring& name) const {
    std::vector<Condition> rows;
    if (!Exists()) return rows;
    const int count = platform::GetPrivateProfileInt(name.c_str(), L"Count", 0, path_);
    for (int i = 0; i < count; ++i) {
        Condition row;
        row.left = Read(name, Numbered(L"PrefixLeft", i));
        row.field = Read(name, Numbered(L"FieldName", i));
        row.compare = Read(name, Numbered(L"CompareType", i));
        row.value = Read(name, Numbered(L"FieldValue", i));
        row.right = Read(name, Numbered(L"PrefixRight", i));
        row.connector = Read(name, Numbered(L"ConnType", i));
        row.type = platform::GetPrivateProfileInt(name.c_str(), Numbered(L"FieldType", i).c_str(), 0, path_);
        rows.push_back(std::move(row));
    }
    return rows;
}

bool SolutionFile::WriteScheme(const std::wstring& name, const std::vector<Condition>& rows,
                               ConditionError& error) const {
    std::vector<Entry> entries = {{L"Count", std::to_wstring(rows.size())}};
    for (size_t i = 0; i < rows.size(); ++i) {
        const Condition& row = rows[i];
        const int number = static_cast<int>(i) + 1;
        std::wstring value = row.value;
        if (IsSetComparison(row.compare)) {
            const auto items = ParseStringSet(row.value);
            if (!items) {
                error = {number, L"第" + std::to_wstring(number) + L"行：集合值不是字符串数组！"};
                return false;
            }
            value = StringSetText(*items);
        }
        for (const std::wstring* text : std::initializer_list<const std::wstring*>{
                 &row.left, &row.field, &row.compare, &value, &row.right, &row.connector}) {
            if (HasLineBreak(*text)) {
                error = {number, L"第" + std::to_wstring(number) + L"行：内容不能包含换行！"};
                return false;
            }
        }
        entries.push_back({Numbered(L"PrefixLeft", i), StoredValue(row.left)});
        entries.push_back({Numbered(L"FieldName", i), StoredValue(row.field)});
        entries.push_back({Numbered(L"CompareType", i), StoredValue(row.compare)});
        entries.push_back({Numbered(L"FieldValue", i), StoredValue(value)});
        entries.push_back({Numbered(L"PrefixRight", i), StoredValue(row.right)});
        entries.push_back({Numbered(L"ConnType", i), StoredValue(row.connector)});
        entries.push_back({Numbered(L"FieldType", i), std::to_wstring(row.type)});
    }
    if (!NewSchemeNameProblem(name, {}).empty() || !WriteEntries(path_, name, entries)) {
        error = {0, L"方案保存失败！"};
        return false;
    }
    return true;
}

bool SolutionFile::DeleteScheme(const std::wstring& name) const {
    return CIniFile(path_.c_str()).DeleteSection(name.c_str());
}

std::wstring NewSchemeNameProblem(const std::wstring& name, const std::vector<std::wstring>& sections) {
    if (name.find(L']') != std::wstring::npos || HasLineBreak(name) || Folded(name).empty()) return kNameUnusable;
    const std::wstring folded = Folded(name);
    if (folded == Folded(kDefaultScheme)) return kNameTaken;
    for (const auto& section : sections)
        if (Folded(section) == folded) return kNameTaken;
    return {};
}

} // namespace korvex::solution
