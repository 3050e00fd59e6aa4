// libFuzzer entry: any bytes read as print data both ways, the compact form (PrintRecords)
// and the JSON library's values as the preview read them before, and as a logged sheet
// both ways (SheetRecords and the binding's ParsePrintData). The two must agree on what
// reads, and for each record on its styled text and its values.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/print/binding/PrintData.h"
#include "core/print/binding/PrintRecords.h"
#include "core/print/binding/testing/PrintDataGenerator.h"
#include "core/print/binding/testing/TreePrintData.h"

namespace {

void SameRecord(std::string_view record, const Json::Value& value) {
    if (korvex::labelfile::StyledJsonText(korvex::StyledRecord(record)) != treedata::TreeStyledText(value))
        std::abort();
    for (const std::string& name : treedata::PrintDataGenerator::Names()) {
        if (korvex::RecordValueText(record, name) != korvex::PrintValueText(&value, name)) std::abort();
    }
}

void AsPrintData(const std::string& text) {
    korvex::PrintRecords records;
    const korvex::PrintRecordsError error =
        korvex::PrintRecords::Read(std::make_shared<const std::string>(text), records);
    const treedata::TreeRead tree = treedata::ReadTree(text);
    if (error != tree.error || records.size() != tree.records.size()) std::abort();
    for (size_t i = 0; i < records.size(); ++i) SameRecord(records[i], tree.records[i]);
}

void AsLoggedSheet(const std::string& text) {
    if (text.empty()) return; // no data for the binding, left out by a reprint
    const auto records = korvex::SheetRecords(text);
    Json::Value root;
    if (records.has_value() != korvex::ParsePrintData(std::string_view(text), root)) std::abort();
    if (!records) return;
    if (!root.isArray()) {
        if (records->size() != 1) std::abort();
        SameRecord((*records)[0], root);
        return;
    }
    if (records->size() != root.size()) std::abort();
    for (Json::ArrayIndex i = 0; i < root.size(); ++i) SameRecord((*records)[i], root[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    AsPrintData(text);
    AsLoggedSheet(text);
    return 0;
}
