/*
 * Reads and writes data-set JSON files and maps a stored data-source path onto a file inside a
 * given folder. ParseDataSet records whether each top-level key is present separately from whether
 * its value is a string. It hands "Fields" to ReadFields, which passes each accepted element
 * through SetFieldType, so a repeated name collapses into the slot where it first appeared.
 * DataSetBytes produces the text that SaveDataSetFile stores under a checked name.
 * DataSourceFileName strips the directories for both DataSourceName and ResolveDataSource.
 */
#include "core/data/DataSetFile.h"

#include <json/value.h>

#include <fstream>
#include <iterator>
#include <limits>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "core/model/labelfile/JsonReader.h"
#include "core/model/labelfile/StyledJson.h"

namespace korvex::dataset {

namespace fs = std::filesystem;
using labelfile::StyledValue;

namespace {

// Only a number written without fraction or exponent that fits 32 bits: the library
// reads 3.0 as a real and "3" as a string, so its type is tested rather than isInt().
std::optional<int> FieldTypeOf(const Json::Value& value) {
    // Signed values are range-checked against int: -2147483648 fits and is returned, while
    // anything beyond the limits yields nothing, which drops the whole element.
    if (value.type() == Json::intValue) {
        const Json::Int64 n = value.asInt64();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
        return int(n);
    }
    // A value of unsigned type is accepted only up to INT_MAX, so 2147483648 is rejected.
    if (value.type() == Json::uintValue) {
        const Json::UInt64 n = value.asUInt64();
        if (n > Json::UInt64(std::numeric_limits<int>::max())) return std::nullopt;
        return int(n);
    }
    return std::nullopt;
}

void ReadFields(const Json::Value& fields, DataSetContent& content) {
    if (!fields.isArray()) return;
    for (const Json::Value& element : fields) {
        if (!element.isObject()) continue;
        // The begin/end overload looks the key up by its 9 characters without building a
        // std::string; the pointer is null when the key is absent.
        const Json::Value* name = element.find("FieldName", "FieldName" + 9);
        const Json::Value* type = element.find("FieldType", "FieldType" + 9);
        // A bad name or a missing type skips only this element; the rest of the array is still
        // read.
        if (name == nullptr || !name->isString() || type == nullptr) continue;
        const std::optional<int> code = FieldTypeOf(*type);
        if (!code) continue;
        // Because this goes through SetFieldType, a repeated name overwrites the earlier entry's
        // type instead of appending a second entry.
        SetFieldType(content.fields, Utf8ToWide(name->asString()), *code);
    }
}

} // namespace

// Names are compared exactly, case included. The first match takes the new type and the order is
// unchanged; otherwise the pair is appended.
void SetFieldType(std::vector<DataSetField>& fields, const std::wstring& name, int type) {
    for (DataSetField& field : fields) {
        if (field.name == name) {
            field.type = type;
            return;
        }
    }
    fields.push_back({name, type});
}

std::optional<DataSetContent> ParseDataSet(const std::string& utf8) {
    Json::Value root;
    // A failed read or a null, array or string root yields nothing, while an object lacking every
    // member still parses.
    if (!labelfile::ReadJson(utf8, root) || !root.isObject()) return std::nullopt;
    DataSetContent content;
    // Presence is recorded before the type check, so {"DataSource": null} gives hasDataSource true
    // with dataSource left empty.
    content.hasDataSource = root.isMember("DataSource");
    content.hasSql = root.isMember("SQL");
    if (content.hasDataSource && root["DataSource"].isString()) {
        content.dataSource = Utf8ToWide(root["DataSource"].asString());
    }
    if (content.hasSql && root["SQL"].isString()) content.sql = Utf8ToWide(root["SQL"].asString());
    // operator[] on the non-const root would insert a null member for a missing key, so presence
    // is tested first.
    if (root.isMember("Fields")) ReadFields(root["Fields"], content);
    return content;
}

std::optional<DataSetContent> ReadDataSetFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Binary mode hands the bytes to the parser without newline translation.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reaching end of file is expected, so only bad(), a read error, aborts.
    if (in.bad()) return std::nullopt;
    return ParseDataSet(bytes);
}

std::string DataSetBytes(const std::wstring& dataSourcePath, const std::wstring& sql,
                         const std::vector<DataSetField>& fields) {
    // The styled writer decides the layout; the golden test shows members come out as DataSource,
    // Fields, SQL whatever order they are set in.
    StyledValue root = StyledValue::Object();
    root.Set("DataSource", StyledValue::String(WideToUtf8(dataSourcePath)));
    root.Set("SQL", StyledValue::String(WideToUtf8(sql)));
    // An empty list omits the member rather than writing an empty array.
    if (!fields.empty()) {
        StyledValue array = StyledValue::Array();
        for (const DataSetField& field : fields) {
            StyledValue element = StyledValue::Object();
            element.Set("FieldName", StyledValue::String(WideToUtf8(field.name)));
            element.Set("FieldType", StyledValue::Integer(field.type));
            array.Append(std::move(element));
        }
        root.Set("Fields", std::move(array));
    }
    return labelfile::StyledJsonText(root);
}

std::wstring DataSourceFileName(const std::wstring& storedPath) {
    // Both separators count, so Windows and POSIX paths split the same way; a trailing separator
    // leaves an empty name.
    const auto slash = storedPath.find_last_of(L"/\\");
    return slash == std::wstring::npos ? storedPath : storedPath.substr(slash + 1);
}

std::wstring DataSourceName(const std::wstring& storedPath) {
    const std::wstring file = DataSourceFileName(storedPath);
    const auto dot = file.rfind(L'.');
    // dot == 0 keeps ".hidden" whole, while "a.b.udl" is cut at its last dot to "a.b".
    if (dot == std::wstring::npos || dot == 0) return file;
    return file.substr(0, dot);
}

fs::path ResolveDataSource(const fs::path& dataSourceFolder, const std::wstring& storedPath) {
    const std::wstring file = DataSourceFileName(storedPath);
    // The directory part is discarded, so "/etc/passwd" becomes folder/passwd; the test shows ".."
    // and an empty name resolve to an empty path.
    if (!IsSafeFileName(file)) return {};
    return dataSourceFolder / WideToPath(file);
}

SaveResult SaveDataSetFile(const fs::path& folder, const std::wstring& name, const std::string& bytes) {
    std::error_code error;
    // symlink_status does not follow a link, so a symlink at the folder path is not a directory;
    // because it exists, the save fails with FolderFailed.
    const auto status = fs::symlink_status(folder, error);
    if (!fs::is_directory(status)) {
        // Whatever else occupies the path is the user's and stays.
        if (fs::exists(status) || !fs::create_directories(folder, error)) return SaveResult::FolderFailed;
    }
    // This check comes after the folder may already have been created, so a refused name such as
    // "../escape" can still leave a new empty folder.
    if (!IsSafeFileName(name)) return SaveResult::WriteFailed;
    const fs::path target = folder / WideToPath(name + L".json");
    return WriteFileAtomically(target, bytes.data(), bytes.size()) ? SaveResult::Saved : SaveResult::WriteFailed;
}

} // namespace korvex::dataset
