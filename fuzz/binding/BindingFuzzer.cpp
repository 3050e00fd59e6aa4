// libFuzzer entry: print data of any shape read the way a print call reads it and bound,
// cell by cell, into a small label's text, barcode, code and picture elements.
//
// Input: the print data, optionally followed by a NUL and the template text of the
// label's template elements (a label shared by others carries any template).

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "base/TextConvert.h"
#include "core/print/binding/ElementBinding.h"
#include "core/print/binding/FillTemplate.h"
#include "core/print/binding/PrintData.h"
#include "core/print/binding/SheetData.h"
#include "core/print/model/KBarcode.h"
#include "core/print/model/KBarcode2D.h"
#include "core/print/model/KFigure.h"
#include "core/print/model/KImage.h"
#include "core/print/model/KLabel.h"
#include "core/print/model/QZFParser.h"

namespace {

using namespace korvex;

template <class Element>
Element& Add(QZFParser& parser) {
    auto element = std::make_unique<Element>();
    Element& added = *element;
    parser.Elements().push_back(std::move(element));
    return added;
}

template <class Element>
void SetText(Element& element, const wchar_t* field, const std::wstring& stored) {
    element.dataField = field;
    element.storedText = stored;
    element.text = stored;
}

// A sheet of two rows and three columns with one element of each bound kind.
void MakeLabel(QZFParser& parser, const std::wstring& templateText) {
    parser.Paper().rows = 2;
    parser.Paper().columns = 3;
    SetText(Add<KLabel>(parser), L"a", L"stored");
    KLabel& filled = Add<KLabel>(parser);
    SetText(filled, L"t", templateText);
    filled.templateFlag = 1;
    SetText(Add<KLabel>(parser), L"", L"fixed");
    SetText(Add<KBarcode>(parser), L"b", L"12345678");
    KBarcode2D& code = Add<KBarcode2D>(parser);
    SetText(code, L"q", templateText);
    code.templateFlag = 1;
    KImage& image = Add<KImage>(parser);
    image.dataField = L"p";
    image.storedPicture = {0x89, 'P', 'N', 'G'};
    image.UseStoredPicture();
    Add<KBox>(parser);
}

// What the encode loop reads of a bound element.
size_t BoundSize(const KElement& element) {
    switch (element.GetKind()) {
    case kKindText: return static_cast<const KLabel&>(element).text.size();
    case kKindBarcode: return static_cast<const KBarcode&>(element).text.size();
    case kKindBarcode2D: return static_cast<const KBarcode2D&>(element).text.size();
    case kKindImage: {
        size_t sum = 0;
        for (uint8_t byte : static_cast<const KImage&>(element).currentPicture) sum += byte;
        return sum;
    }
    default: return 0;
    }
}

void BindCells(QZFParser& parser, const Json::Value& root, bool useDefaults) {
    CellBinder binder(useDefaults);
    for (unsigned cell = 0; cell <= 6; ++cell) {
        const Json::Value* record = CellRecord(root, cell);
        for (auto& element : parser.Elements()) {
            binder.Bind(*element, record);
            volatile size_t size = BoundSize(*element);
            (void)size;
            binder.Release(*element);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t end = input.find('\0');
    const std::string printData = input.substr(0, end);
    const std::wstring templateText =
        end == std::string::npos ? std::wstring(L"No {0} Qty { 1 } of {0}") : Utf8ToWide(input.substr(end + 1));

    QZFParser parser;
    MakeLabel(parser, templateText);
    Json::Value root;
    const int result = ReadSheetData(parser, printData.c_str(), root);
    Json::Value again;
    // The print call and a direct parse agree on what is JSON.
    if (ParsePrintData(printData, again) != (result != kSheetBadJson)) std::abort();
    if (result != kSheetOk) return 0;
    CheckSheetData(root, 1);
    CheckSheetData(root, INT_MAX);
    BindCells(parser, root, false);
    BindCells(parser, root, true);
    return 0;
}
