/*
 * Builds the print data as a JSON array of one object per row, converting each name and value to
 * UTF-8. Set is called in column order, and the commands test shows a repeated name ending up with
 * the right-hand column's value.
 */
#include "addin/core/PrintData.h"

#include "base/TextConvert.h"
#include "core/model/labelfile/StyledJson.h"

namespace addin {

using korvex::labelfile::StyledValue;

std::string PrintDataBytes(const std::vector<PrintRow>& rows) {
    StyledValue array = StyledValue::Array();
    for (const PrintRow& row : rows) {
        StyledValue object = StyledValue::Object();
        for (const auto& [name, value] : row)
            object.Set(korvex::WideToUtf8(name), StyledValue::String(korvex::WideToUtf8(value)));
        array.Append(std::move(object));
    }
    return korvex::labelfile::StyledJsonText(array);
}

} // namespace addin
