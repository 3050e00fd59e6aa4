#pragma once
// The form of the single-line and multi-line text wizards: copies a text element's
// attributes in (or the new-text defaults), holds the controls' states with their enable
// rules, and on OK applies the data-binding rules and hands the values back. The font
// height is in points (negative) while the dialog runs and in 0.01 mm outside it.

#include <cstdint>
#include <string>
#include <vector>

#include "base/WinTypes.h"
#include "core/ui/ElementDialogs.h"
#include "designer/dialogs/ColourChoice.h"
#include "designer/dialogs/DialogLook.h"
#include "designer/dialogs/Feedback.h"
#include "designer/dialogs/RotationSpin.h"

namespace korvex {
class DLabel;
}

namespace dialogs {

// The text wizards' controls.
namespace text_wizard_ids {
enum ControlId : int {
    kIdSourceName = 13202,
    kIdSourceCheck = 13203,
    kIdSingleContent = 13204,
    kIdFontDisplay = 13205,
    kIdChooseFont = 13206,
    kIdMultiContent = 13208,
    kIdAutoSize = 13209,
    kIdNotPrintable = 13210,
    kIdInvert = 13211,
    kIdFormat = 13212,
    kIdAreaInvert = 13213,
    kIdFontColour = 13218,
    kIdBackColour = 13219,
    kIdAlignLeft = 13249,
    kIdAlignRight = 13250,
    kIdAlignCentre = 13251,
    kIdAlignTop = 13255,
    kIdAlignBottom = 13256,
    kIdAlignMiddle = 13257,
};
} // namespace text_wizard_ids

extern const DialogLook kLabelWizardLook;     // "单行文本向导"
extern const DialogLook kLabelMultilineLook;  // "多行文本向导"

// "%s(%dpt)": the face name and the size in points, |lfHeight|.
std::wstring FontDisplayText(const korvex::LOGFONTW& font);

// What the font chooser returned, as the wizard keeps it: lfHeight is -points. The chooser
// here offers neither underline nor strike-out, so those two flags stay as they were
// before the choice.
korvex::LOGFONTW FontFromChooser(const korvex::LOGFONTW& before, const std::wstring& face, int points, int weight,
                                 bool italic);

class TextWizardForm {
public:
    // New text: the defaults (printable, auto size, black on none, "宋体" of 12 points).
    TextWizardForm(bool multiline, const std::vector<std::wstring>* names);
    // Edit: the element's attributes; a height above 0 becomes its points, negative.
    TextWizardForm(bool multiline, const std::vector<std::wstring>* names, const korvex::DLabel& text);

    bool Multiline() const { return multiline_; }

    // Enable rules.
    bool AlignmentEnabled() const { return !autoSizeChecked; }
    bool AreaInvertEnabled() const { return !autoSizeChecked && invertChecked; }
    // The name edit, the picker button and the format-string box.
    bool SourceInputsEnabled() const { return sourceChecked; }

    // The font display at start-up.
    std::wstring InitialFontDisplay() const { return FontDisplayText(font); }
    // A font chosen in the dialog replaces the font; returns the new display text, empty
    // when the chosen height is not negative.
    std::wstring FontChosen(const korvex::LOGFONTW& chosen);
    bool FontWasChosen() const { return fontChosen_; }

    // "选择(S)..." of the data source: the picker's result replaces the name text.
    template <typename RunPicker>
    void PickDataItem(RunPicker&& run);

    // OK: reads the controls, applies the name and format-string rules (a refusal shows
    // its message box and returns false) and converts the font height to 0.01 mm.
    bool Accept(Feedback& feedback);

    // Values (the caller reads them after OK).
    const std::vector<std::wstring>* names;
    uint8_t printable = 1;
    uint8_t formatFlag = 0;
    uint8_t invert = 0;
    uint8_t autoSize = 1;
    uint8_t areaInvert = 0;
    int32_t hAlign = 0;
    int32_t vAlign = 0;
    int32_t angle = 0;
    int32_t fontColour = 0;
    int32_t backColour = -1;
    std::wstring content;
    std::wstring dataSourceName;
    korvex::LOGFONTW font{};

    // Control states.
    bool autoSizeChecked = true;      // kIdAutoSize
    bool notPrintableChecked = false; // kIdNotPrintable
    bool invertChecked = false;       // kIdInvert
    bool areaInvertChecked = false;   // kIdAreaInvert
    bool sourceChecked = false;       // kIdSourceCheck
    bool formatChecked = false;       // kIdFormat
    std::wstring sourceText;          // kIdSourceName
    std::wstring contentText;         // kIdSingleContent or kIdMultiContent
    int hAlignChoice = 0;             // 0 left, 1 centre, 2 right
    int vAlignChoice = 0;             // multi-line: 0 top, 1 centre, 2 bottom
    RotationSpin rotation;            // kIdRotationEdit with kIdRotationSpin
    ColourChoice fontButton = ColourChoice::PlainColour(); // kIdFontColour
    ColourChoice backButton = ColourChoice::FillColour();  // kIdBackColour

private:
    void LoadControls();

    bool multiline_;
    bool fontChosen_ = false;
    // The element's stored height, handed back unless a font is chosen: the round trip
    // through whole points would change it (400 becomes 388).
    bool keepStoredHeight_ = false;
    int32_t storedHeight_ = 0;
};

korvex::TextDialogResult TextResult(const TextWizardForm& form);

} // namespace dialogs

#include "designer/dialogs/DataItemForm.h"

template <typename RunPicker>
void dialogs::TextWizardForm::PickDataItem(RunPicker&& run) {
    sourceText = dialogs::PickDataItem(names, sourceText, std::forward<RunPicker>(run));
}
