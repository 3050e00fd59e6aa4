#pragma once
// Forms of the barcode wizard CBarcodeWizard and its symbology dialog CBarcodeEditor with
// the pages CBarcodeGeneral, CBarcodeText and CBarcodeCheck. The wizard holds the
// element's values; the symbology dialog works on a copy of the symbol settings and hands
// them back only on its OK.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/WinTypes.h"
#include "designer/dialogs/DialogLook.h"
#include "designer/dialogs/Feedback.h"
#include "designer/dialogs/FixedPointField.h"
#include "designer/dialogs/SymbolWizardForms.h"
#include "designer/dialogs/TextChange.h"

namespace korvex {
class DBarcode;
}

namespace dialogs {

extern const DialogLook kBarcodeWizardLook;
extern const DialogLook kBarcodeEditorLook;

enum BarcodeControlId : int {
    kIdBarcodeDefine = 13000,
    kIdBarcodeTabs = 13208,
    kIdRatioList = 15038,
};

extern const wchar_t kBarcodeContentEmpty[]; // "内容不能为空"
extern const wchar_t kBarHeightOutOfRange[];
extern const wchar_t kNarrowWidthOutOfRange[];

constexpr int32_t kMinNarrowWidth = 1;
constexpr int32_t kMaxNarrowWidth = 100;
constexpr int32_t kMinBarHeight = 1;     // 0.01 mm
constexpr int32_t kMaxBarHeight = 30000; // 300.00 mm

// The eighteen one-dimensional names in the order of the symbology tree.
std::span<const wchar_t* const> LinearSymbologyNames();

// The content length rules, matched by the exact name: the balloon text of the rule the
// content breaks, or null.
const wchar_t* BarcodeLengthRefusal(const std::wstring& symbology, const std::wstring& content);

// The content edit CBarcodeEdit: typed characters pass only when the symbology accepts
// them at the text's current length; text set or pasted is not filtered.
class BarcodeContentEdit {
public:
    // Stores the name; a text that the name does not accept as a whole is cleared.
    void SetType(const std::wstring& symbology);
    const std::wstring& Type() const { return symbology_; }
    // A typed character code: control characters always pass.
    bool AcceptsChar(wchar_t c) const;
    // A change that came without key presses (an input method): each inserted character
    // passes the key filter against the text as it grows; the others are dropped.
    FilteredText FilterChange(const std::wstring& before, const std::wstring& after) const;

    std::wstring text;

private:
    std::wstring symbology_;
};

// Everything about the symbol that the symbology dialog edits.
struct BarcodeSymbolSettings {
    std::wstring symbology = L"Code 128";
    uint8_t printAsGraphic = 0;
    int32_t narrowWidth = 2; // printer dots
    int32_t barHeight = 500; // 0.01 mm
    float ratio = 2.0f;
    uint8_t showText = 1;
    uint8_t textAbove = 0;
    uint8_t customFont = 0;
    int32_t textAlign = 1;
    korvex::LOGFONTW font{};
    uint8_t includeCheckDigit = 1;
    uint8_t autoCheckDigit = 1;
};

// The wizard's default font: Arial, regular, lfHeight -12.
korvex::LOGFONTW DefaultBarcodeFont();

class BarcodeEditorForm;

// OK checks the content, then its length rule, the engine's own check of the content and
// the data-source name.
class BarcodeWizardForm : public SymbolWizardForm {
public:
    // A new barcode on a page of this resolution.
    BarcodeWizardForm(const std::vector<std::wstring>* names, int32_t dpi);
    // An existing barcode; the resolution is its page's.
    BarcodeWizardForm(const std::vector<std::wstring>* names, const korvex::DBarcode& barcode);

    std::wstring& ContentText() override { return contentEdit.text; }
    // The symbology dialog ended with OK: its settings replace the wizard's, and a new
    // symbology clears a content it does not accept.
    void TakeBack(const BarcodeEditorForm& editor);

    int32_t dpi = 203;
    uint8_t spare = 0;
    BarcodeSymbolSettings settings;

    BarcodeContentEdit contentEdit; // kIdBarcodeContent

private:
    void OpenInputs();
    bool AcceptRules(const std::wstring& text, Feedback& feedback) override;
};

// Which controls of the text page are enabled.
struct BarcodeTextEnables {
    bool noText = true;
    bool below = true;
    bool above = true;
    bool alignment = true;
    bool customFont = true;
    bool fontButton = true;
    friend bool operator==(const BarcodeTextEnables&, const BarcodeTextEnables&) = default;
};

BarcodeTextEnables TextPageEnables(const std::wstring& symbology, bool showText, bool customFont);
// The ratio list is enabled only for the symbologies with wide and narrow elements.
bool RatioEnabled(const std::wstring& symbology);

// The ratio list: entry 0 "2:1", entry 1 "3:1".
int RatioSelection(float ratio);
float RatioOfSelection(int selection);

// The position radios and alignment radios of the text page.
enum class TextPosition { None, Below, Above };
enum class TextAlignRadio { Centre, Justified, Left, Right };
TextAlignRadio AlignRadioOf(int32_t textAlign);
int32_t TextAlignOf(TextAlignRadio radio);

class BarcodeEditorForm : public SymbologyDialogForm {
public:
    explicit BarcodeEditorForm(const BarcodeWizardForm& wizard);

    // General page. Each change handler answers whether the preview is to be drawn
    // again. The narrow width follows its edit whether typed or stepped.
    bool RatioEnabled() const;
    bool NarrowWidthTextChanged(const std::wstring& text);
    bool BarHeightTextChanged(const std::wstring& text);
    bool RatioSelected(int selection);

    // Text page.
    BarcodeTextEnables TextEnables() const;
    TextPosition Position() const;
    bool ChooseNoText();
    bool ChooseAbove();
    bool ChooseBelow();
    bool ChooseAlignment(TextAlignRadio radio);
    bool SetCustomFont(bool checked);
    bool SetFont(const korvex::LOGFONTW& font);

    // OK: refuses a bar height or a narrow width outside its range with a balloon on
    // the field; otherwise the settings take the pages' values.
    bool Accept(Feedback& feedback) override;

    int32_t dpi;
    // Working values; the wizard reads them after an accepted OK. The preview draws the
    // sample text of the symbology with them.
    BarcodeSymbolSettings settings;

    FixedPointField barHeightField;  // kIdBarHeight
    std::wstring narrowWidthText;    // kIdNarrowWidth
    int32_t narrowWidthPosition = 2; // kIdNarrowWidthSpin
    int ratioSelection = 0;          // kIdRatioList
    TextAlignRadio alignRadio = TextAlignRadio::Centre;

private:
    void TakeSymbology(const std::wstring& name) override { settings.symbology = name; }
    bool DrawSample(gfx::GraphicsPath& path, korvex::SIZE& size) const override;
};

} // namespace dialogs
