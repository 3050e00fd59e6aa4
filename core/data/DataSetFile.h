#pragma once
// Data-set files ("DataSet/<name>.json"): the data source's data-link path, the SQL text and
// the result's fields with their ADO type codes. One reader and one writer, shared by every
// window that lists, edits, previews or binds data sets.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvex::dataset {

struct DataSetField {
    std::wstring name;
    int type = 0; // ADO type code
    friend bool operator==(const DataSetField&, const DataSetField&) = default;
};

// What a data-set file that parses into an object holds. A member is present when its key
// exists; its value is kept only when it is a string.
struct DataSetContent {
    bool hasDataSource = false;
    bool hasSql = false;
    std::optional<std::wstring> dataSource;
    std::optional<std::wstring> sql;
    // The usable elements of "Fields"; a later element of a name replaces the type of the
    // earlier one in its place.
    std::vector<DataSetField> fields;
};

// Parses the text (comments allowed); nothing when it does not parse or its root is not an
// object. "Fields" elements other than {"FieldName": string, "FieldType": 32-bit integer}
// are skipped.
std::optional<DataSetContent> ParseDataSet(const std::string& utf8);
// Reads and parses the file; nothing when it cannot be read or parsed.
std::optional<DataSetContent> ReadDataSetFile(const std::filesystem::path& path);

// Adds the field, or replaces the type of the field of that name.
void SetFieldType(std::vector<DataSetField>& fields, const std::wstring& name, int type);

// The file's bytes in the classic styled layout; "Fields" only when there are fields.
std::string DataSetBytes(const std::wstring& dataSourcePath, const std::wstring& sql,
                         const std::vector<DataSetField>& fields);

// The stored data-source path's file name: what follows the last '/' or '\'.
std::wstring DataSourceFileName(const std::wstring& storedPath);
// That file name cut before its last '.', unless the '.' is its first character.
std::wstring DataSourceName(const std::wstring& storedPath);
// The data-link file a stored path stands for: its file name inside the data-source folder,
// so a data set from elsewhere never points outside it. Empty for a name that is no plain
// file name.
std::filesystem::path ResolveDataSource(const std::filesystem::path& dataSourceFolder, const std::wstring& storedPath);

enum class SaveResult { Saved, FolderFailed, WriteFailed };
// Writes the bytes to folder/name.json through a temporary file renamed over it. A missing
// folder is created; anything else at the folder's path is left alone and fails.
SaveResult SaveDataSetFile(const std::filesystem::path& folder, const std::wstring& name, const std::string& bytes);

} // namespace korvex::dataset
