#pragma once
// A label's solution file ("Solution/<label identity>.ini"): the default scheme, which ties
// the label's data-source names to the fields of one data set, and any number of named
// filter schemes. The one reader and writer of the format. Every write is checked whole
// before the first line changes, so refused input leaves the file as it was.

#include <optional>
#include <string>
#include <vector>

#include "core/data/ConditionQuery.h"

namespace korvex::solution {

inline constexpr const wchar_t* kDefaultScheme = L"默认方案";
inline constexpr const wchar_t* kNameTaken = L"名称已存在！";
inline constexpr const wchar_t* kNameUnusable = L"名称不能包含“]”或换行！";

struct DefaultScheme {
    std::wstring dataSet; // full path of the data-set file
    Mapping mapping;      // data-source name to field name, in file order
    friend bool operator==(const DefaultScheme&, const DefaultScheme&) = default;
};

class SolutionFile {
public:
    explicit SolutionFile(std::wstring path) : path_(std::move(path)) {}
    // The file of a label identity; nothing when the identity is not a GUID text.
    static std::optional<SolutionFile> ForLabel(const std::wstring& identity);

    const std::wstring& Path() const { return path_; }
    bool Exists() const;

    // Nothing when the file or its default scheme is missing.
    std::optional<DefaultScheme> ReadDefaultScheme() const;
    // False, with nothing written, when a name or the path would not read back as written.
    bool WriteDefaultScheme(const DefaultScheme& scheme) const;
    // Whether every entry of the scheme can be written, checked before anything is made.
    static bool CanWriteDefaultScheme(const DefaultScheme& scheme);

    // Every section name in file order, as many as there are.
    std::vector<std::wstring> SectionNames() const;
    // "默认方案" first, then every other section in file order.
    std::vector<std::wstring> SchemeNames() const;

    // The conditions of a filter scheme, bounded by its Count and by the rows present; values
    // are read whole, from one read of the file.
    std::vector<Condition> ReadScheme(const std::wstring& name) const;
    // Count and keys 0 to n-1; keys of higher numbers stay. Set values are written as
    // one-line JSON. A row whose value cannot be stored is refused with nothing written.
    bool WriteScheme(const std::wstring& name, const std::vector<Condition>& rows, ConditionError& error) const;
    bool DeleteScheme(const std::wstring& name) const;

private:
    std::wstring path_;
};

// Why a new scheme name is refused, or empty: a ']' or a line break, or the name of a
// section already in the file (letter case aside; names are compared as the file trims them).
std::wstring NewSchemeNameProblem(const std::wstring& name, const std::vector<std::wstring>& sections);

} // namespace korvex::solution
