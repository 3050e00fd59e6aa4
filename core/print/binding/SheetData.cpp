#include "core/print/binding/SheetData.h"

#include <optional>
#include <string>

#include "core/print/binding/PrintData.h"
#include "core/print/model/SheetLayout.h"
#include "core/print/model/QZFParser.h"

namespace korvex {

int ReadSheetData(QZFParser& parser, const char* printData, Json::Value& root) {
    if (parser.Elements().empty()) {
        parser.SetErrorText(binding_message::kNoElements);
        return kSheetNoElements;
    }
    if (!ParsePrintData(printData, root)) {
        parser.SetErrorText(binding_message::kBadJson);
        return kSheetBadJson;
    }
    if (std::optional<std::wstring> error = CheckSheetData(root, SheetCellCount(parser.Paper()))) {
        parser.SetErrorText(std::move(*error));
        return kSheetBadShape;
    }
    return kSheetOk;
}

} // namespace korvex
