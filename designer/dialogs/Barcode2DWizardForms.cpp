/*
 * Provides the form logic behind the two-dimensional barcode wizard and its editor dialog: it
 * builds the version, level and mask choice lists, maps stored values to list selections, and
 * checks module factors and content. The wizard form copies an element's fields, can load a
 * replacement logo that it owns until TakeNewLogo hands it over, and accepts content only after
 * the binding rules pass and a trial encode succeeds. The editor form starts from the wizard's
 * values and tracks which inputs the chosen symbology enables. TakeBack then copies the editor's
 * values into the wizard.
 */
#include "designer/dialogs/Barcode2DWizardForms.h"

#include <algorithm>
#include <optional>

#include "base/TextCase.h"
#include "core/barcode/engine/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "designer/dialogs/DataBindingRules.h"
#include "designer/dialogs/PictureEditorForms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsPath.h"

namespace dialogs {

const DialogLook kBarcode2DWizardLook{13380, L"二维码向导", L"二维码对象", L"定义二维码对象的内容和样式。"};
const DialogLook kBarcode2DEditorLook{13378, L"编辑二维码", L"", L""};

const wchar_t kBarcode2DContentEmpty[] = L"内容不能为空！";
const wchar_t kChooseSymbology[] = L"请选择条码类型！";
const wchar_t kHorizontalFactorOutOfRange[] = L"横向放大因子必须是1到100之间的整数";
const wchar_t kVerticalFactorOutOfRange[] = L"纵向放大因子必须是1到100之间的整数";
const wchar_t kBarcode2DNotEncodable[] = L"内容无法用所选的条码类型、版本号和纠错等级编码";
const wchar_t kBarcode2DSampleText[] = L"ZVK-2D";

namespace {

constexpr const wchar_t* kTwoDimensionalNames[] = {L"QR Code", L"PDF 417"};
constexpr int kVersionEntries = 41;
constexpr int kMaskEntries = 9;
constexpr int kLevelEntries = 4;

// Gives nullopt when the text does not parse or falls outside kMinModuleFactor..kMaxModuleFactor.
// Accept uses it for both factors.
std::optional<int32_t> FactorOf(const std::wstring& text) {
    const std::optional<int32_t> value = ParseSpinNumber(text);
    if (!value || *value < kMinModuleFactor || *value > kMaxModuleFactor) return std::nullopt;
    return value;
}

} // namespace

std::span<const wchar_t* const> TwoDimensionalNames() { return kTwoDimensionalNames; }

// Entry 0 is "自动" and entries 1 to 40 are the version numbers, so each entry's index equals its
// version.
std::vector<std::wstring> VersionEntries() {
    std::vector<std::wstring> entries{L"自动"};
    for (int v = 1; v < kVersionEntries; ++v) entries.push_back(std::to_wstring(v));
    return entries;
}

std::vector<std::wstring> LevelEntries() { return {L"低", L"中", L"高", L"超高"}; }

// "自动" comes first, then masks 0 to 7, so an entry's index is mask + 1 and the stored mask -1
// means automatic.
std::vector<std::wstring> MaskEntries() {
    std::vector<std::wstring> entries{L"自动"};
    for (int m = 0; m < kMaskEntries - 1; ++m) entries.push_back(std::to_wstring(m));
    return entries;
}

// The version is the entry index: 40 selects entry 40, while 41 or -2 selects nothing (-1).
int VersionSelection(int32_t version) { return version >= 0 && version < kVersionEntries ? version : -1; }
// Unlike version and mask, an out-of-range level selects the last entry (index 3, "超高") instead of
// nothing.
int LevelSelection(int32_t level) { return level >= 0 && level < kLevelEntries ? level : kLevelEntries - 1; }
int MaskSelection(int32_t mask) {
    // mask + 1 in 64 bits: a stored INT32_MAX selects nothing rather than overflowing.
    const int64_t entry = int64_t(mask) + 1;
    // Examples: mask -1 gives entry 0, mask 7 gives entry 8, and mask 8 gives entry 9, which is
    // out of range, so -1.
    return entry >= 0 && entry < kMaskEntries ? int(entry) : -1;
}

Barcode2DWizardForm::Barcode2DWizardForm(const std::vector<std::wstring>* names)
    : SymbolWizardForm(names, kBarcode2DContentEmpty) {
    OpenInputs();
}

// shownLogo_ borrows the element's logo through get() without owning it.
Barcode2DWizardForm::Barcode2DWizardForm(const std::vector<std::wstring>* names, const korvex::DBarcode2D& code)
    : SymbolWizardForm(names, kBarcode2DContentEmpty), formatFlag(code.templateFlag),
      printAsGraphic(code.printAsGraphic), autoExtent(code.autoExtent), xFactor(code.xFactor), yFactor(code.yFactor),
      level(code.level), version(code.version), mask(code.mask), symbology(code.symbology),
      shownLogo_(code.logo.get()) {
    printable = code.printable;
    angle = code.angle;
    content = code.text;
    dataSourceName = code.dataField;
    OpenInputs();
}

Barcode2DWizardForm::~Barcode2DWizardForm() = default;

void Barcode2DWizardForm::OpenInputs() {
    contentText = content;
    SymbolWizardForm::OpenInputs(symbology);
    // The format box follows formatFlag only when the data-source box is checked.
    if (sourceChecked) formatChecked = formatFlag != 0;
}

bool Barcode2DWizardForm::LoadLogo(const std::filesystem::path& file, Feedback& feedback) {
    std::unique_ptr<gfx::Bitmap> picture = DecodePictureFile(file);
    // On failure the previous logo, whether new or shown, stays as it was.
    if (!picture) {
        ShowMessage(feedback, kPictureLoadFailed);
        return false;
    }
    newLogo_ = std::move(picture);
    shownLogo_ = newLogo_.get();
    return true;
}

// Leaves newLogo_ empty, so a second call returns null.
std::unique_ptr<gfx::Bitmap> Barcode2DWizardForm::TakeNewLogo() { return std::move(newLogo_); }

void Barcode2DWizardForm::TakeBack(const Barcode2DEditorForm& editor) {
    printAsGraphic = editor.printAsGraphicChecked ? 1 : 0;
    symbology = editor.symbology;
    xFactor = editor.xFactor;
    yFactor = editor.yFactor;
    level = editor.level;
    version = editor.version;
    mask = editor.mask;
    // symbologyText is refreshed so that the wizard shows the editor's choice.
    symbologyText = symbology;
}

bool Barcode2DWizardForm::AcceptRules(const std::wstring& text, Feedback& feedback) {
    // binding is a working copy. dataSourceName and formatFlag change only once every check below
    // has passed.
    Binding binding{dataSourceName, formatFlag};
    const BindingRefusal refusal = ApplyBindingRules(sourceChecked, sourceText, formatChecked, text, binding);
    if (refusal == BindingRefusal::EmptyName) {
        feedback.BalloonTip(kIdBarcodeSourceName, kDataSourceNameEmpty);
        return false;
    }
    if (refusal == BindingRefusal::NoPlaceholder) {
        feedback.BalloonTip(kIdBarcodeContent, kFormatStringInvalid);
        return false;
    }
    // The element encodes the content as it is; one that does not fit would leave a new
    // code without a symbol, or an edited one showing its old symbol.
    gfx::GraphicsPath path;
    korvex::SIZE size;
    // Encodes at 1x1 module factors with the chosen level, version, autoExtent and mask. Only
    // success matters; path and size are discarded.
    if (!korvex::DrawBarcode2D(path, size, symbology.c_str(), text.c_str(), 1, 1, level, version, autoExtent, mask)) {
        feedback.BalloonTip(kIdBarcodeContent, kBarcode2DNotEncodable);
        return false;
    }
    dataSourceName = binding.dataSourceName;
    formatFlag = binding.formatFlag;
    return true;
}

Barcode2DEditorForm::Barcode2DEditorForm(const Barcode2DWizardForm& wizard)
    : SymbologyDialogForm(TwoDimensionalNames(), wizard.symbology, wizard.printAsGraphic != 0),
      symbology(wizard.symbology), xFactor(wizard.xFactor), yFactor(wizard.yFactor), level(wizard.level),
      version(wizard.version), mask(wizard.mask), previewX_(wizard.xFactor), previewY_(wizard.yFactor) {
    // The texts are clamped so a stored factor of, say, 0 shows as the minimum. xFactor and
    // yFactor keep their raw values until Accept.
    horizontalText = std::to_wstring(std::clamp(xFactor, kMinModuleFactor, kMaxModuleFactor));
    verticalText = std::to_wstring(std::clamp(yFactor, kMinModuleFactor, kMaxModuleFactor));
    EnableForSymbology();
}

// Any other symbology name leaves both enable flags as they were.
void Barcode2DEditorForm::EnableForSymbology() {
    if (korvex::EqualsNoCase(symbology, L"QR Code")) {
        verticalEnabled_ = false;
        detailEnabled_ = true;
    } else if (korvex::EqualsNoCase(symbology, L"PDF 417")) {
        verticalEnabled_ = true;
        detailEnabled_ = false;
    }
}

void Barcode2DEditorForm::TakeSymbology(const std::wstring& name) {
    symbology = name;
    EnableForSymbology();
}

bool Barcode2DEditorForm::SelectVersion(int entry) {
    // Returns whether the value changed. Entry -1 (no selection) and re-selecting the current
    // version are ignored.
    if (entry < 0 || entry == version) return false;
    version = entry;
    return true;
}

bool Barcode2DEditorForm::SelectLevel(int entry) {
    if (entry < 0 || entry == level) return false;
    level = entry;
    return true;
}

bool Barcode2DEditorForm::SelectMask(int entry) {
    // Entry 0 stores mask -1 (automatic); entry 3 stores mask 2.
    if (entry < 0 || entry - 1 == mask) return false;
    mask = entry - 1;
    return true;
}

bool Barcode2DEditorForm::Accept(Feedback& feedback) {
    if (TreeSelection() < 0) {
        ShowMessage(feedback, kChooseSymbology);
        return false;
    }
    // The symbology comes from the tree's selection, not from a name set earlier by TakeSymbology.
    const std::wstring chosen = TreeNames()[size_t(TreeSelection())];
    const std::optional<int32_t> horizontal = FactorOf(horizontalText);
    if (!horizontal) {
        feedback.BalloonTip(kIdNarrowWidth, kHorizontalFactorOutOfRange);
        return false;
    }
    const bool square = korvex::EqualsNoCase(chosen, L"QR Code");
    // QR Code modules are square, so the vertical factor copies the horizontal one and
    // verticalText is not checked.
    std::optional<int32_t> vertical = horizontal;
    if (!square) {
        vertical = FactorOf(verticalText);
        if (!vertical) {
            feedback.BalloonTip(kIdBarHeight, kVerticalFactorOutOfRange);
            return false;
        }
    }
    symbology = chosen;
    xFactor = *horizontal;
    yFactor = *vertical;
    return true;
}

bool Barcode2DEditorForm::DrawSample(gfx::GraphicsPath& path, korvex::SIZE& size) const {
    // The preview uses the factors copied from the wizard at construction, not the edited texts,
    // and always passes 1 as the auto-extent argument.
    const int32_t moduleWidth = std::clamp(previewX_, kMinModuleFactor, kMaxModuleFactor);
    const int32_t moduleHeight = std::clamp(previewY_, kMinModuleFactor, kMaxModuleFactor);
    return korvex::DrawBarcode2D(path, size, symbology.c_str(), kBarcode2DSampleText, moduleWidth, moduleHeight, level,
                                 version, 1, mask);
}

} // namespace dialogs
