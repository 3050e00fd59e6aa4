#include "core/print/binding/ElementBinding.h"

#include <optional>
#include <span>
#include <string>

#include "base/Encoding.h"
#include "base/TextConvert.h"
#include "core/print/binding/FillTemplate.h"
#include "core/print/binding/PrintData.h"
#include "core/print/model/KBarcode.h"
#include "core/print/model/KBarcode2D.h"
#include "core/print/model/KImage.h"
#include "core/print/model/KLabel.h"

namespace korvex {

namespace {

// The bound text of a text-like element: the filled template, or the value (the stored
// text in its place when it is missing or empty and defaults are on). False for a value
// or a filled template longer than the longest text a label takes; such a value is not
// converted.
bool BoundText(const std::wstring& field, bool isTemplate, const std::wstring& storedText, const Json::Value* record,
               bool useDefaults, std::wstring& text) {
    const std::optional<std::string_view> value = PrintValueView(record, WideToUtf8(field));
    if (value && !FitsLongestText(*value)) return false;
    if (isTemplate) return FillTemplate(storedText, value.value_or(std::string_view()), text) != TemplateFill::kTooLong;
    if (value) {
        Utf8ToWide(value->data(), int(value->size()), text);
    } else {
        text.clear();
    }
    if (text.empty() && useDefaults) text = storedText;
    return true;
}

template <class Element>
bool BindText(Element& element, bool isTemplate, const Json::Value* record, bool useDefaults, bool& refused) {
    if (!element.dataField.empty() &&
        !BoundText(element.dataField, isTemplate, element.storedText, record, useDefaults, element.text)) {
        refused = true;
        return false;
    }
    return !element.text.empty();
}

} // namespace

const std::wstring* TextFieldOf(const KElement& element) {
    switch (element.GetKind()) {
    case kKindText: return &static_cast<const KLabel&>(element).dataField;
    case kKindBarcode: return &static_cast<const KBarcode&>(element).dataField;
    case kKindBarcode2D: return &static_cast<const KBarcode2D&>(element).dataField;
    case kKindPaper:
    case kKindLine:
    case kKindImage:
    case kKindEllipse:
    case kKindBox:
    case kKindTable:
    case kKindDiamond:
    case kKindPath: return nullptr;
    }
    return nullptr;
}

bool CellBinder::Bind(KElement& element, const Json::Value* record) {
    switch (element.GetKind()) {
    case kKindText: {
        auto& label = static_cast<KLabel&>(element);
        return BindText(label, label.templateFlag != 0, record, useDefaults_, refused_);
    }
    case kKindBarcode: return BindText(static_cast<KBarcode&>(element), false, record, useDefaults_, refused_);
    case kKindBarcode2D: {
        auto& code = static_cast<KBarcode2D&>(element);
        return BindText(code, code.templateFlag != 0, record, useDefaults_, refused_);
    }
    case kKindImage: {
        auto& image = static_cast<KImage&>(element);
        picture_.clear();
        image.UseStoredPicture();
        if (image.dataField.empty()) return !image.currentPicture.empty();
        const std::optional<std::string> value = PrintValueText(record, WideToUtf8(image.dataField));
        if (value && !value->empty()) {
            // A value is the record's picture even when it decodes to no bytes; the stored
            // picture stands in for a missing value only.
            Base64Decode(value->data(), int(value->size()), picture_);
            image.currentPicture = std::span(reinterpret_cast<const uint8_t*>(picture_.data()), picture_.size());
        } else if (!useDefaults_) {
            image.currentPicture = {};
        }
        return !image.currentPicture.empty();
    }
    case kKindPaper:
    case kKindLine:
    case kKindEllipse:
    case kKindBox:
    case kKindTable:
    case kKindDiamond:
    case kKindPath: return true;
    }
    return true;
}

void CellBinder::Release(KElement& element) {
    if (element.GetKind() == kKindImage) static_cast<KImage&>(element).UseStoredPicture();
    picture_.clear();
}

} // namespace korvex
