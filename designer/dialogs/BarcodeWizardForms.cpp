/*
 * Holds the linear-barcode wizard and its symbology dialog. It supplies the tree names, the fixed
 * length rules, a content edit that filters keys by symbology, and the wizard built either from
 * defaults or from an existing element. It also runs the wizard's OK checks and the dialog
 * handlers that edit a copy of the settings. The editor copies the wizard's settings when it is
 * made, each handler returns whether the preview must be drawn again, and TakeBack copies the
 * settings back after an accepted OK. The engine check and the preview both clamp the narrow width
 * and bar height into range and convert the height to dots at the wizard's dpi.
 */
#include "designer/dialogs/BarcodeWizardForms.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwctype>

#include "base/TextCase.h"
#include "core/barcode/engine/Barcode.h"
#include "core/barcode/engine/SymbologyTable.h"
#include "core/drawing/TextStyle.h"
#include "core/model/elements/Barcode.h"
#include "designer/dialogs/BarcodePreview.h"
#include "designer/dialogs/DataBindingRules.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsPath.h"

namespace dialogs {

const DialogLook kBarcodeWizardLook{13251, L"一维码向导", L"条码对象", L"定义条码对象的内容和样式。"};
const DialogLook kBarcodeEditorLook{13254, L"编辑条码", L"", L""};

const wchar_t kBarcodeContentEmpty[] = L"内容不能为空";
const wchar_t kBarHeightOutOfRange[] = L"条码高度必须在0.01到300.00毫米之间";
const wchar_t kNarrowWidthOutOfRange[] = L"窄条宽度必须是1到100之间的整数";

namespace {

// The tree shows these names in this order, so a tree selection index picks the name at that
// position.
constexpr const wchar_t* kLinearNames[] = {
    L"Codabar",
    L"Code 11",
    L"Code 39",
    L"Code 39 Extended",
    L"Code 93",
    L"Code 93 Extended",
    L"Code 128",
    L"Code 128 A",
    L"Code 128 B",
    L"Code 128 C",
    L"EAN 8",
    L"EAN 13",
    L"Interleaved 2 of 5",
    L"Standard 2 of 5",
    L"Plessey",
    L"UPC A",
    L"UPC E",
    L"Postnet",
};

// Case-insensitive, unlike BarcodeLengthRefusal, which compares names exactly.
bool IsOneOfNoCase(const std::wstring& name, std::initializer_list<const wchar_t*> names) {
    for (const wchar_t* n : names)
        if (korvex::EqualsNoCase(name, n)) return true;
    return false;
}

} // namespace

std::span<const wchar_t* const> LinearSymbologyNames() { return kLinearNames; }

// Null means the length is acceptable. Names must match exactly, and empty content fails every
// fixed-length rule. For example, "Code 128 C" refuses "12345" because the length is odd but takes
// "1234", and an unlisted symbology is never refused here.
const wchar_t* BarcodeLengthRefusal(const std::wstring& symbology, const std::wstring& content) {
    const size_t length = content.size();
    if (symbology == L"EAN 8" && length != 7) return L"[EAN 8]内容长度必须等于7";
    if (symbology == L"EAN 13" && length != 12) return L"[EAN 13]内容长度必须等于12";
    if (symbology == L"UPC A" && length != 11) return L"[UPC A]内容长度必须等于11";
    if (symbology == L"UPC E" && length != 7) return L"[UPC E]内容长度必须等于7";
    if (symbology == L"Code 128 C" && length % 2 != 0) return L"[Code 128 C]内容长度必须为偶数";
    return nullptr;
}

// Switching symbology empties content the engine would reject for the new type, so the edit never
// holds text that is invalid for its symbology.
void BarcodeContentEdit::SetType(const std::wstring& symbology) {
    symbology_ = symbology;
    if (!korvex::IsValidBarcodeText(symbology_.c_str(), text.c_str())) text.clear();
}

bool BarcodeContentEdit::AcceptsChar(wchar_t c) const {
    // Characters below 32, such as backspace, always pass so editing keys are never blocked.
    if (c < 32) return true;
    // The current text length is the position at which the engine judges the new character.
    return korvex::IsValidBarcodeChar(symbology_.c_str(), int(text.size()), c);
}

// The probe carries only the symbology and takes the joined text for each call, so filtering
// leaves this edit's own text untouched.
FilteredText BarcodeContentEdit::FilterChange(const std::wstring& before, const std::wstring& after) const {
    BarcodeContentEdit probe;
    probe.symbology_ = symbology_;
    return FilterInserted(before, after, [&probe](wchar_t c, std::wstring_view joined) {
        probe.text = std::wstring(joined);
        return probe.AcceptsChar(c);
    });
}

korvex::LOGFONTW DefaultBarcodeFont() { return korvex::DBarcode::DefaultFont(); }

// A new element starts from the engine's default font at the dpi the caller gives.
BarcodeWizardForm::BarcodeWizardForm(const std::vector<std::wstring>* names, int32_t dpi)
    : SymbolWizardForm(names, kBarcodeContentEmpty), dpi(dpi) {
    settings.font = DefaultBarcodeFont();
    OpenInputs();
}

// The dpi comes from the element's paper, or 203 when the element has none.
BarcodeWizardForm::BarcodeWizardForm(const std::vector<std::wstring>* names, const korvex::DBarcode& barcode)
    : SymbolWizardForm(names, kBarcodeContentEmpty), dpi(barcode.paper != nullptr ? barcode.paper->dpi : 203),
      spare(barcode.reserved) {
    printable = barcode.barcodePrintable;
    angle = barcode.angle;
    content = barcode.content;
    dataSourceName = barcode.dataField;
    settings.symbology = barcode.symbology;
    settings.printAsGraphic = barcode.printAsGraphic;
    settings.narrowWidth = barcode.narrowWidth;
    settings.barHeight = barcode.barHeight;
    settings.ratio = barcode.ratio;
    settings.showText = barcode.showText;
    settings.textAbove = barcode.textAbove;
    settings.customFont = barcode.customFont;
    settings.textAlign = barcode.textAlign;
    settings.font = barcode.font;
    // A positive height is a cell height in 0.01 mm; the wizard holds points.
    if (settings.font.lfHeight > 0) settings.font.lfHeight = -korvex::FontPointsFromHeight(settings.font.lfHeight);
    settings.includeCheckDigit = barcode.includeCheckDigit;
    settings.autoCheckDigit = barcode.autoCheckDigit;
    OpenInputs();
}

// SetType runs before the stored content is assigned, so content loaded from an element is never
// cleared by the type check.
void BarcodeWizardForm::OpenInputs() {
    contentEdit.SetType(settings.symbology);
    contentEdit.text = content;
    SymbolWizardForm::OpenInputs(settings.symbology);
}

// The content edit is retyped only when the symbology changed; that may clear content the new type
// rejects.
void BarcodeWizardForm::TakeBack(const BarcodeEditorForm& editor) {
    settings = editor.settings;
    if (symbologyText != settings.symbology) {
        symbologyText = settings.symbology;
        contentEdit.SetType(settings.symbology);
    }
}

namespace {

// Whether the engine encodes the content with these settings; its message when not.
std::optional<std::wstring> EngineRefusal(const BarcodeSymbolSettings& s, const std::wstring& content, int32_t dpi) {
    gfx::GraphicsPath path;
    korvex::SIZE size;
    // Clamped as the preview does, so a width or height out of range does not itself make the
    // engine refuse.
    const int32_t narrowWidth = std::clamp(s.narrowWidth, kMinNarrowWidth, kMaxNarrowWidth);
    const int32_t barHeight = std::clamp(s.barHeight, kMinBarHeight, kMaxBarHeight);
    const bool drawn = korvex::DrawBarcode(path, size, s.symbology.c_str(), content.c_str(), narrowWidth,
                                           BarHeightDots(barHeight, dpi), s.textAlign, s.showText != 0,
                                           s.textAbove != 0, s.ratio, s.customFont ? &s.font : nullptr);
    // Drawing is not enough: the text must also be valid for the symbology.
    if (drawn && korvex::IsValidBarcodeText(s.symbology.c_str(), content.c_str())) return std::nullopt;
    // The engine's message is used only when drawing failed. A drawn symbol with invalid text, or
    // a failure without a message, gets the generic unsupported-character text.
    std::wstring message = drawn ? std::wstring() : korvex::BarcodeLastError();
    if (message.empty()) message = L"[" + s.symbology + L"]内容包含条码类型不支持的字符";
    return message;
}

} // namespace

// The checks run in order: length, engine, then data-source name, and the first failure shows its
// balloon and stops. dataSourceName changes only when every check passes.
bool BarcodeWizardForm::AcceptRules(const std::wstring& text, Feedback& feedback) {
    if (const wchar_t* refusal = BarcodeLengthRefusal(settings.symbology, text)) {
        feedback.BalloonTip(kIdBarcodeContent, refusal);
        return false;
    }
    // Pasted text skips the key filter: an element the engine cannot draw would have no
    // size at all, so the content is checked as the element will encode it.
    if (std::optional<std::wstring> refusal = EngineRefusal(settings, text, dpi)) {
        feedback.BalloonTip(kIdBarcodeContent, *refusal);
        return false;
    }
    // A copy, so a refused name rule leaves the stored name unchanged.
    std::wstring name = dataSourceName;
    if (ApplyDataSourceNameRule(sourceChecked, sourceText, name) != BindingRefusal::None) {
        feedback.BalloonTip(kIdBarcodeSourceName, kDataSourceNameEmpty);
        return false;
    }
    dataSourceName = name;
    return true;
}

// Postnet turns off all six flags. EAN and UPC keep the first two on, turn the third and fourth
// off, and make the fifth follow showText. Every symbology except Postnet ties the sixth to
// showText together with customFont.
BarcodeTextEnables TextPageEnables(const std::wstring& symbology, bool showText, bool customFont) {
    if (korvex::EqualsNoCase(symbology, L"Postnet")) return {false, false, false, false, false, false};
    const bool fontButton = showText && customFont;
    if (IsOneOfNoCase(symbology, {L"EAN 8", L"EAN 13", L"UPC A", L"UPC E"}))
        return {true, true, false, false, showText, fontButton};
    return {true, true, true, showText, showText, fontButton};
}

// Only these five symbologies, matched without case, offer a ratio choice.
bool RatioEnabled(const std::wstring& symbology) {
    return IsOneOfNoCase(symbology,
                         {L"Codabar", L"Code 39", L"Code 39 Extended", L"Interleaved 2 of 5", L"Standard 2 of 5"});
}

// Any stored ratio collapses to one of two entries: 2.8 selects entry 1, which Accept turns back
// into 3.0, while 2.2 gives entry 0 and 2.0.
int RatioSelection(float ratio) { return ratio < 2.5f ? 0 : 1; }
float RatioOfSelection(int selection) { return selection == 1 ? 3.0f : 2.0f; }

// Any value other than 0, 2 or 3 opens as centre, which TextAlignOf writes back as 1, so a stored
// 7 becomes 1 after OK.
TextAlignRadio AlignRadioOf(int32_t textAlign) {
    switch (textAlign) {
    case 0:
        return TextAlignRadio::Left;
    case 2:
        return TextAlignRadio::Right;
    case 3:
        return TextAlignRadio::Justified;
    default:
        return TextAlignRadio::Centre;
    }
}

int32_t TextAlignOf(TextAlignRadio radio) {
    switch (radio) {
    case TextAlignRadio::Left:
        return 0;
    case TextAlignRadio::Right:
        return 2;
    case TextAlignRadio::Justified:
        return 3;
    case TextAlignRadio::Centre:
        break;
    }
    return 1;
}

BarcodeEditorForm::BarcodeEditorForm(const BarcodeWizardForm& wizard)
    : SymbologyDialogForm(LinearSymbologyNames(), wizard.settings.symbology, wizard.settings.printAsGraphic != 0),
      dpi(wizard.dpi), settings(wizard.settings) {
    barHeightField.SetScale(100);
    barHeightField.SetStep(10);
    barHeightField.SetRange(kMinBarHeight, kMaxBarHeight);
    barHeightField.SetValue(settings.barHeight);
    // A stored width out of range opens as the nearest valid one (0 shows "1"), while the settings
    // keep the stored value until a valid number is typed.
    narrowWidthPosition = std::clamp(settings.narrowWidth, kMinNarrowWidth, kMaxNarrowWidth);
    narrowWidthText = std::to_wstring(narrowWidthPosition);
    ratioSelection = RatioSelection(settings.ratio);
    alignRadio = AlignRadioOf(settings.textAlign);
}

bool BarcodeEditorForm::RatioEnabled() const { return dialogs::RatioEnabled(settings.symbology); }

// Text that is not a number or is out of range is kept for Accept to refuse, but the settings keep
// the last valid width so the preview still draws. "3" typed over a width of 2 returns true, and
// "abc" returns false.
bool BarcodeEditorForm::NarrowWidthTextChanged(const std::wstring& text) {
    narrowWidthText = text;
    const std::optional<int32_t> typed = ParseSpinNumber(text);
    if (!typed || *typed < kMinNarrowWidth || *typed > kMaxNarrowWidth) return false;
    narrowWidthPosition = *typed;
    if (narrowWidthPosition == settings.narrowWidth) return false;
    settings.narrowWidth = narrowWidthPosition;
    return true;
}

// No range check here: the preview clamps the height and Accept refuses it.
bool BarcodeEditorForm::BarHeightTextChanged(const std::wstring& text) {
    barHeightField.SetText(text);
    const int32_t value = barHeightField.GetValue();
    if (value == settings.barHeight) return false;
    settings.barHeight = value;
    return true;
}

// Returns true only when the mapped ratio changes; choosing entry 1 while the ratio is 3.0 returns
// false.
bool BarcodeEditorForm::RatioSelected(int selection) {
    ratioSelection = selection;
    const float ratio = RatioOfSelection(selection);
    if (ratio == settings.ratio) return false;
    settings.ratio = ratio;
    return true;
}

BarcodeTextEnables BarcodeEditorForm::TextEnables() const {
    return TextPageEnables(settings.symbology, settings.showText != 0, settings.customFont != 0);
}

TextPosition BarcodeEditorForm::Position() const {
    if (!settings.showText) return TextPosition::None;
    return settings.textAbove ? TextPosition::Above : TextPosition::Below;
}

// Each position choice returns true only when the shown position actually changes.
bool BarcodeEditorForm::ChooseNoText() {
    if (!settings.showText) return false;
    settings.showText = 0;
    return true;
}

bool BarcodeEditorForm::ChooseAbove() {
    if (settings.showText && settings.textAbove) return false;
    settings.showText = 1;
    settings.textAbove = 1;
    return true;
}

bool BarcodeEditorForm::ChooseBelow() {
    if (settings.showText && !settings.textAbove) return false;
    settings.showText = 1;
    settings.textAbove = 0;
    return true;
}

bool BarcodeEditorForm::ChooseAlignment(TextAlignRadio radio) {
    alignRadio = radio;
    const int32_t align = TextAlignOf(radio);
    if (align == settings.textAlign) return false;
    settings.textAlign = align;
    // Alignment affects only the text, so a redraw is needed only while text is shown.
    return settings.showText != 0;
}

bool BarcodeEditorForm::SetCustomFont(bool checked) {
    settings.customFont = checked ? 1 : 0;
    // Always redraws, whatever the previous state.
    return true;
}

bool BarcodeEditorForm::SetFont(const korvex::LOGFONTW& font) {
    settings.font = font;
    // A font change shows only while the custom font is in use.
    return settings.customFont != 0;
}

// The bar height is checked before the narrow width. A refusal leaves the settings untouched, and
// only an accepted OK writes the control values back.
bool BarcodeEditorForm::Accept(Feedback& feedback) {
    const int32_t barHeight = barHeightField.GetValue();
    if (barHeight < kMinBarHeight || barHeight > kMaxBarHeight) {
        feedback.BalloonTip(kIdBarHeight, kBarHeightOutOfRange);
        return false;
    }
    const std::optional<int32_t> narrow = ParseSpinNumber(narrowWidthText);
    if (!narrow || *narrow < kMinNarrowWidth || *narrow > kMaxNarrowWidth) {
        feedback.BalloonTip(kIdNarrowWidth, kNarrowWidthOutOfRange);
        return false;
    }
    // With no tree item selected (-1), the earlier symbology stays.
    if (TreeSelection() >= 0) settings.symbology = TreeNames()[size_t(TreeSelection())];
    settings.printAsGraphic = printAsGraphicChecked ? 1 : 0;
    settings.barHeight = barHeight;
    settings.narrowWidth = *narrow;
    // Ratio and alignment are rebuilt from the controls, so values outside the offered choices are
    // normalised here.
    settings.ratio = RatioOfSelection(ratioSelection);
    settings.textAlign = TextAlignOf(alignRadio);
    return true;
}

bool BarcodeEditorForm::DrawSample(gfx::GraphicsPath& path, korvex::SIZE& size) const {
    const BarcodeSymbolSettings& s = settings;
    // Values typed out of range are refused on OK; the preview draws the nearest valid.
    const int32_t barHeight = std::clamp(s.barHeight, kMinBarHeight, kMaxBarHeight);
    const int32_t narrowWidth = std::clamp(s.narrowWidth, kMinNarrowWidth, kMaxNarrowWidth);
    // The preview always draws the symbology's sample text, never the user's content, so it cannot
    // fail on content.
    const wchar_t* sample = korvex::GetBarcodeSampleText(s.symbology.c_str());
    return korvex::DrawBarcode(path, size, s.symbology.c_str(), sample, narrowWidth, BarHeightDots(barHeight, dpi),
                               s.textAlign, s.showText != 0, s.textAbove != 0, s.ratio,
                               s.customFont ? &s.font : nullptr);
}

} // namespace dialogs
