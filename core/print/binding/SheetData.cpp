/*
 * Gates each print of a loaded label. TextFieldNames collects the distinct data fields that feed
 * visible text-bearing elements, and ReadSheetData uses them to refuse over-long values in the raw
 * print-data text. It then checks, in turn, that the text is JSON and that its shape fits the
 * sheet's cell count. The first failure stores its message in the parser and returns its negative
 * code.
 */
#include "core/print/binding/SheetData.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "base/TextConvert.h"
#include "core/print/binding/ElementBinding.h"
#include "core/print/binding/FillTemplate.h"
#include "core/print/binding/PrintData.h"
#include "core/print/binding/PrintRecords.h"
#include "core/print/model/SheetLayout.h"
#include "core/print/model/QZFParser.h"

namespace korvex {

std::vector<std::string> TextFieldNames(const QZFParser& parser) {
    std::vector<std::string> names;
    for (const std::unique_ptr<KElement>& element : parser.Elements()) {
        if (element->visible == 0) continue;
        const std::wstring* field = TextFieldOf(*element);
        if (field == nullptr || field->empty()) continue;
        std::string name = WideToUtf8(*field);
        // Duplicates are dropped, so the names keep the order in which their elements first
        // appear.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

int ReadSheetData(QZFParser& parser, const char* printData, Json::Value& root) {
    if (parser.Elements().empty()) {
        parser.SetErrorText(binding_message::kNoElements);
        return kSheetNoElements;
    }
    // The binding refuses such a value as well, but only after the reader has copied it.
    if (printData != nullptr && SheetHoldsLongerValue(printData, SheetCellCount(parser.Paper()),
                                                      TextFieldNames(parser), kMaxFilledLength)) {
        parser.SetErrorText(binding_message::kFilledTextTooLong);
        return kSheetTextTooLong;
    }
    if (!ParsePrintData(printData, root)) {
        parser.SetErrorText(binding_message::kBadJson);
        return kSheetBadJson;
    }
    // An empty optional means the data fits the sheet's cell count.
    if (std::optional<std::wstring> error = CheckSheetData(root, SheetCellCount(parser.Paper()))) {
        parser.SetErrorText(std::move(*error));
        return kSheetBadShape;
    }
    return kSheetOk;
}

} // namespace korvex
