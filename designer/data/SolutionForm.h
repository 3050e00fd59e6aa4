#pragma once
// The logic of the condition-filter dialog CSolutionDlg: the label's mapping and data set
// read from its solution file, the condition inputs and list, the filter schemes (load,
// save, delete) and the query that turns the conditions into print data. The name prompt
// and the set editor come through SolutionPrompts, messages through the Feedback hook.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/data/ConditionQuery.h"
#include "core/data/SolutionFile.h"
#include "designer/dialogs/Feedback.h"

namespace filter {

inline constexpr const wchar_t* kDataSourceMissing = L"注意：当前数据集所绑定的数据源不存在！";
inline constexpr const wchar_t* kChooseField = L"请选择查询项目！";
inline constexpr const wchar_t* kChooseCompare = L"请选择比较关系！";
inline constexpr const wchar_t* kSetValueMissing = L"请设置比较值！";
inline constexpr const wchar_t* kValueMissing = L"请输入比较值！";
// Filled with the scheme's name.
inline constexpr const wchar_t* kConfirmDeleteScheme = L"您确定要删除方案【%s】？";

// The fixed entries of the parenthesis and connector lists, the empty entry first.
const std::vector<std::wstring>& LeftParentheses();
const std::vector<std::wstring>& RightParentheses();
const std::vector<std::wstring>& Connectors();

// The data-set file a stored path stands for: its file name inside the data-set folder;
// empty for a name that is no plain file name.
std::filesystem::path ResolveDataSetFile(const std::filesystem::path& dataSetFolder, const std::wstring& storedPath);

class SolutionPrompts {
public:
    virtual ~SolutionPrompts() = default;
    // The name prompt with the names in use; true with a name on OK.
    virtual bool AskSchemeName(const std::vector<std::wstring>& namesInUse, std::wstring& name) = 0;
    // The set editor on a JSON array text; true with the new text on OK.
    virtual bool EditSet(std::wstring& text) = 0;
};

// Runs the query for the conditions, which are built for the driver once connected.
using QueryRunner = std::function<korvex::solution::QueryResult(
    const std::wstring& connectionString, const std::wstring& sql,
    const std::vector<korvex::solution::Condition>& conditions,
    const std::vector<korvex::dataset::DataSetField>& fields, const korvex::solution::Mapping& mapping,
    const korvex::solution::ContinueQuestion& continueUnmapped)>;

// What the value inputs show for the chosen compare word.
enum class ValueMode { Text, Set, None };

class SolutionForm {
public:
    // The data-set file and its data source are looked up by file name in their folders.
    SolutionForm(std::wstring solutionPath, std::filesystem::path dataSetFolder, std::filesystem::path dataSourceFolder,
                 SolutionPrompts& prompts, dialogs::Feedback& feedback);

    // Loads the mapping and the data set, then fills the scheme list.
    void Open();

    const korvex::solution::Mapping& Mapping() const { return mapping_; }
    const std::vector<korvex::dataset::DataSetField>& Fields() const { return fields_; }
    const std::wstring& Sql() const { return sql_; }
    const std::wstring& ConnectionString() const { return connectionString_; }

    // The condition inputs. Indexes are -1 for no choice.
    int left = -1;
    int field = -1;
    int compare = -1;
    int right = -1;
    int connector = -1;
    std::wstring valueText;
    std::wstring setText;
    const std::vector<std::wstring>& CompareWords() const { return compareWords_; }
    ValueMode Mode() const { return mode_; }

    void ChooseField(int index);
    void ChooseCompare(int index);
    // Opens the set editor on setText.
    void EditSet();
    bool AddCondition();

    // The conditions list.
    std::vector<korvex::solution::Condition> rows;
    // Column 3 of a set comparison is edited through the set editor.
    bool IsButtonCell(int row, int column) const;
    void DeleteRows(std::vector<int> selected);
    void ClearRows();
    // An in-place edit of column 3; other columns are read-only.
    void SetCell(int row, int column, const std::wstring& text);
    // The set editor on a row's set value.
    void EditRowSet(int row);

    // The scheme list and the current scheme.
    const std::vector<std::wstring>& Schemes() const { return schemes_; }
    const std::wstring& CurrentScheme() const { return currentScheme_; }
    void FillSchemeList();
    // -1 for a click beside the rows.
    void ChooseScheme(int index);
    void SaveScheme();
    void DeleteScheme(int index);

    // OK: true when the dialog ends, with the print data in result.
    bool RunQuery();
    std::string result;

    void SetQueryRunner(QueryRunner runner) { runner_ = std::move(runner); }

private:
    void LoadDefaultScheme();
    int FieldType(const std::wstring& name) const;

    korvex::solution::SolutionFile file_;
    std::filesystem::path dataSetFolder_;
    std::filesystem::path dataSourceFolder_;
    SolutionPrompts& prompts_;
    dialogs::Feedback& feedback_;
    QueryRunner runner_;

    korvex::solution::Mapping mapping_;
    std::vector<korvex::dataset::DataSetField> fields_;
    std::wstring sql_;
    std::wstring connectionString_;
    std::vector<std::wstring> compareWords_;
    ValueMode mode_ = ValueMode::Text;
    std::vector<std::wstring> schemes_;
    std::wstring currentScheme_;
};

} // namespace filter
