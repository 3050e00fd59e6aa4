/*
 * Supplies the number parsing used beside up-down edits and the shared halves of the symbol
 * wizards and symbology dialogs. A wizard's OpenInputs fills the inputs from values the derived
 * form has already set. Its Accept checks the content before the derived AcceptRules and commits
 * content and angle only after every check passes. A symbology dialog maps tree indices to names,
 * lets the derived form take a selected name, and builds the preview from the sample it draws.
 */
#include "designer/dialogs/SymbolWizardForms.h"

#include <algorithm>

#include "designer/dialogs/BarcodePreview.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsPath.h"

namespace dialogs {

std::optional<int32_t> ParseSpinNumber(std::wstring_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == L' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    if (i == text.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < text.size() && text[i] != L' '; ++i) {
        if (text[i] < L'0' || text[i] > L'9') return std::nullopt;
        value = value * 10 + (text[i] - L'0');
        // Checked after every digit, so a long run stops before the int64 could overflow:
        // "2147483647" parses, while "2147483648" and even "-2147483648" are refused.
        if (value > INT32_MAX) return std::nullopt;
    }
    while (i < text.size() && text[i] == L' ') ++i;
    if (i != text.size()) return std::nullopt;
    return int32_t(negative ? -value : value);
}

int32_t StepSpinNumber(std::wstring_view text, int32_t last, int delta, int32_t minimum, int32_t maximum) {
    const std::optional<int32_t> typed = ParseSpinNumber(text);
    // Example: text "500" with range 0..100 and last 40 steps from 40, giving 41 for delta 1;
    // int64 arithmetic keeps from + delta from overflowing before the clamp.
    const int32_t from = typed && *typed >= minimum && *typed <= maximum ? *typed : last;
    return int32_t(std::clamp<int64_t>(int64_t(from) + delta, minimum, maximum));
}

SymbolWizardForm::SymbolWizardForm(const std::vector<std::wstring>* names, const wchar_t* emptyContentRefusal)
    : names(names), emptyContentRefusal_(emptyContentRefusal) {}

SymbolWizardForm::~SymbolWizardForm() = default;

void SymbolWizardForm::OpenInputs(const std::wstring& symbology) {
    symbologyText = symbology;
    // Reads dataSourceName and angle as they stand, so both must be set before this is called.
    if (!dataSourceName.empty()) {
        sourceChecked = true;
        sourceText = dataSourceName;
    }
    rotation.SetPosition(angle);
}

bool SymbolWizardForm::Accept(Feedback& feedback) {
    const std::wstring text = ContentText();
    if (text.empty()) {
        feedback.BalloonTip(kIdBarcodeContent, emptyContentRefusal_);
        return false;
    }
    if (!AcceptRules(text, feedback)) return false;
    content = text;
    angle = rotation.ReadPosition();
    return true;
}

SymbologyDialogForm::SymbologyDialogForm(std::span<const wchar_t* const> treeNames, const std::wstring& symbology,
                                         bool printAsGraphic)
    : printAsGraphicChecked(printAsGraphic), treeNames_(treeNames) {
    // There is no break, so with duplicate names the last match is selected; no match leaves -1.
    for (size_t i = 0; i < treeNames_.size(); ++i)
        if (symbology == treeNames_[i]) treeSelection_ = int(i);
}

SymbologyDialogForm::~SymbologyDialogForm() = default;

bool SymbologyDialogForm::SelectTreeItem(int index) {
    if (index < 0 || size_t(index) >= treeNames_.size()) return false;
    treeSelection_ = index;
    TakeSymbology(treeNames_[size_t(index)]);
    return true;
}

std::unique_ptr<gfx::Bitmap> SymbologyDialogForm::Preview(korvex::SIZE area) const {
    gfx::GraphicsPath path;
    korvex::SIZE size;
    if (!DrawSample(path, size)) return nullptr;
    return DrawPreviewBitmap(path, size, area);
}

} // namespace dialogs
