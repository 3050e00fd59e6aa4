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

extern const DialogLook kPaperWizardLook; // 13259 "标签设置向导"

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

    LengthInput width;         // 14107 with spin 14111
    LengthInput height;        // 14108 with spin 14112
    LengthInput columnSpacing; // 13236 with spin 13238
    LengthInput rowSpacing;    // 13239 with spin 13240
    LengthInput marginTop;     // 13228 with spin 13227
    LengthInput marginBottom;  // 13230 with spin 13231
    LengthInput marginLeft;    // 13232 with spin 13233
    LengthInput marginRight;   // 13234 with spin 13235
    LengthInput radius;        // 14052 with spin 14053
    LengthInput horizontalOffset; // 13241 with spin 13242, hidden
    LengthInput verticalOffset;   // 13243 with spin 13244, hidden
    CountSpin columns{korvex::labelfile::kMinSheetCount, korvex::labelfile::kMaxSheetCount}; // 13223, spin 13225
    CountSpin rows{korvex::labelfile::kMinSheetCount, korvex::labelfile::kMaxSheetCount};    // 14105, spin 14109
    CountSpin dpi{1, 1000};       // 13218 with spin 13219
    ColourChoice background;      // 13220: "默认" showing white
    std::vector<std::wstring> languages; // 13248
    int languageSelection = -1;
    int textureChoice = 0; // 0 "无", 1 "箱纹", 2 "布纹", 3 "墙纹", -1 none

private:
    void LoadInputs();
};

} // namespace dialogs
