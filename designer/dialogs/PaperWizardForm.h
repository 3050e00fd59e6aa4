#pragma once
// The form of the paper set-up wizard: a copy of the page set-up, the inputs it is shown
// in, the printer-language list and what a printer chosen in the catalogue changes.

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/elements/Paper.h"
#include "core/model/labelfile/LabelFileLayout.h"
#include "designer/dialogs/ColourChoice.h"
#include "designer/dialogs/CountSpin.h"
#include "designer/dialogs/DialogLook.h"
#include "designer/dialogs/EditorInputs.h"
#include "designer/dialogs/Feedback.h"

namespace dialogs {

// The paper wizard's controls.
namespace paper_wizard_ids {
enum ControlId : int {
    kIdWidth = 14107,
    kIdWidthSpin = 14111,
    kIdHeight = 14108,
    kIdHeightSpin = 14112,
    kIdColumns = 13223,
    kIdColumnsSpin = 13225,
    kIdRows = 14105,
    kIdRowsSpin = 14109,
    kIdColumnSpacing = 13236,
    kIdColumnSpacingSpin = 13238,
    kIdRowSpacing = 13239,
    kIdRowSpacingSpin = 13240,
    kIdMarginTop = 13228,
    kIdMarginTopSpin = 13227,
    kIdMarginBottom = 13230,
    kIdMarginBottomSpin = 13231,
    kIdMarginLeft = 13232,
    kIdMarginLeftSpin = 13233,
    kIdMarginRight = 13234,
    kIdMarginRightSpin = 13235,
    kIdTextureNone = 13003,
    kIdTextureBox = 13004,
    kIdTextureCloth = 13005,
    kIdTextureWall = 13252,
    kIdBackground = 13220,
    kIdDpi = 13218,
    kIdDpiSpin = 13219,
    kIdChoosePrinter = 13237,
    kIdLanguage = 13248,
    kIdHorizontalOffset = 13241,
    kIdHorizontalOffsetSpin = 13242,
    kIdVerticalOffset = 13243,
    kIdVerticalOffsetSpin = 13244,
};
} // namespace paper_wizard_ids

extern const DialogLook kPaperWizardLook; // "标签设置向导"

extern const wchar_t kRowsBelowOne[];    // "行数不能小于1！"
extern const wchar_t kColumnsBelowOne[]; // "列数不能小于1！"
extern const wchar_t kRowsAboveMax[];    // "行数不能大于100！"
extern const wchar_t kColumnsAboveMax[]; // "列数不能大于100！"
extern const wchar_t kDpiBelowOne[];     // "DPI不能小于1！"

// The three printer languages, in list order.
extern const wchar_t* const kPrinterLanguages[3];

// Fills list from a printer's language text cut at separator: the pieces that name one of
// the three languages (letter case of A-Z ignored), spelled as in the text, duplicates
// kept; a text without the separator gives itself when it names a language, else the
// three defaults. The list is emptied first.
void FillLanguages(std::vector<std::wstring>& list, const std::wstring& text, wchar_t separator);

// The whole language fill of a chosen printer: ";" then "/", "\", ",", "|" while the list
// stays empty, and the three defaults when it is still empty (or the text is).
std::vector<std::wstring> LanguagesOfPrinter(const std::wstring& text);

class PaperWizardForm {
public:
    // New label: 65.00 × 45.00 mm, 1 × 1, 203 dpi, white, "ZPLII" and a new identity.
    explicit PaperWizardForm(bool offlineCatalogue);
    PaperWizardForm(bool offlineCatalogue, const korvex::DPaper& page);

    // "选择(S)...": the chosen printer's DPI text goes into the DPI edit unchanged and its
    // language text rebuilds the language list, first entry selected.
    void PrinterChosen(const std::wstring& dpiText, const std::wstring& languageText);

    // OK: reads every input into the page copy. Rows, columns or a dpi below 1, and rows or
    // columns above 100, are refused with a message box; no selected language keeps the
    // stored one.
    bool Accept(Feedback& feedback);

    bool offlineCatalogue;
    korvex::DPaper page;

    LengthInput width;         // kIdWidth with kIdWidthSpin
    LengthInput height;        // kIdHeight with kIdHeightSpin
    LengthInput columnSpacing; // kIdColumnSpacing with kIdColumnSpacingSpin
    LengthInput rowSpacing;    // kIdRowSpacing with kIdRowSpacingSpin
    LengthInput marginTop;     // kIdMarginTop with kIdMarginTopSpin
    LengthInput marginBottom;  // kIdMarginBottom with kIdMarginBottomSpin
    LengthInput marginLeft;    // kIdMarginLeft with kIdMarginLeftSpin
    LengthInput marginRight;   // kIdMarginRight with kIdMarginRightSpin
    LengthInput radius;        // kIdRadius with kIdRadiusSpin
    LengthInput horizontalOffset; // kIdHorizontalOffset with kIdHorizontalOffsetSpin, hidden
    LengthInput verticalOffset;   // kIdVerticalOffset with kIdVerticalOffsetSpin, hidden
    // kIdColumns with kIdColumnsSpin
    CountSpin columns{korvex::labelfile::kMinSheetCount, korvex::labelfile::kMaxSheetCount};
    // kIdRows with kIdRowsSpin
    CountSpin rows{korvex::labelfile::kMinSheetCount, korvex::labelfile::kMaxSheetCount};
    CountSpin dpi{1, 1000};       // kIdDpi with kIdDpiSpin
    ColourChoice background;      // kIdBackground: "默认" showing white
    std::vector<std::wstring> languages; // kIdLanguage
    int languageSelection = -1;
    int textureChoice = 0; // 0 "无", 1 "箱纹", 2 "布纹", 3 "墙纹", -1 none

private:
    void LoadInputs();
};

} // namespace dialogs
