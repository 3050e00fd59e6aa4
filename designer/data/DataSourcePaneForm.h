#pragma once
// The logic of the data-item pane CDataSourceWnd: one row per bound element of the active
// label, each mapped to a field of the label's data set; the data set and mapping come from
// the label's solution file and go back to it through the document. Messages through the
// Feedback hook.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/data/DataSetFile.h"
#include "designer/dialogs/Feedback.h"

namespace filter {

inline constexpr const wchar_t* kNoMapping = L"请至少配置一个数据源映射！";
inline constexpr const wchar_t* kDataSetLoadError = L"数据集信息加载出错！";
inline constexpr const wchar_t* kChooseOneDataSet = L"请选择一个数据集！";

// A bound element of the label: its data-source name and its kind (1 text, 2 image,
// 3 barcode, 4 two-dimensional code).
struct DataItem {
    std::wstring name;
    int kind = 0;
};

struct DataItemRow {
    std::wstring name;
    int kind = 0;
    std::wstring field; // column 1; empty when unmapped
    friend bool operator==(const DataItemRow&, const DataItemRow&) = default;
};

// What the save button hands the document.
struct MappingToSave {
    std::wstring dataSetName;
    std::map<std::wstring, std::wstring> mapping;
};

class DataSourcePaneForm {
public:
    DataSourcePaneForm(std::filesystem::path dataSetFolder, dialogs::Feedback& feedback);

    // Rows from the items; with a label identity, the mapping, data set and field map from
    // the label's solution file when it and its data-set file exist.
    void Reload(const std::vector<DataItem>& items, const std::wstring* labelIdentity);

    const std::vector<DataItemRow>& Rows() const { return rows_; }
    const std::wstring& DataSetName() const { return dataSetName_; }
    // Column 1 offers the field names while a data set is bound.
    bool FieldColumnEditable() const { return editable_; }
    const std::vector<korvex::dataset::DataSetField>& FieldMap() const { return fields_; }

    // A data set chosen in the data-set dialog: its fields, in its column order, become the
    // field map and mapped fields it lacks are dropped.
    void ChooseDataSet(const std::wstring& name, const std::vector<korvex::dataset::DataSetField>& fields);
    // The drop-down's entries for a column: the field names for column 1, none elsewhere.
    std::vector<std::wstring> ChoicesFor(int column) const;
    void SetField(int row, const std::wstring& field);

    // The data set and mapping to write, or nothing after a message.
    std::optional<MappingToSave> Save();
    // The sample print data: "示例数据 n" for each row's name, as styled JSON.
    std::string SampleJson() const;

private:
    std::filesystem::path dataSetFolder_;
    dialogs::Feedback& feedback_;
    std::vector<DataItemRow> rows_;
    std::wstring dataSetName_;
    bool editable_ = false;
    std::vector<korvex::dataset::DataSetField> fields_;
};

} // namespace filter
