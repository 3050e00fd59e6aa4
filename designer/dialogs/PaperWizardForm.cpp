/*
 * Edits a copy of a DPaper. Each constructor fills the copy (defaults or a given page), then
 * LoadInputs spreads it over the inputs, the language list and the texture choice. PrinterChosen
 * replaces the DPI text and rebuilds the language list from a printer's text, using the helpers
 * that split and match language names ignoring A-Z case. Accept checks rows, columns and DPI first
 * and writes the inputs back into the page only if all of them pass.
 */
#include "designer/dialogs/PaperWizardForm.h"

#include "base/Guid.h"
#include "designer/dialogs/WinNumbers.h"

namespace dialogs {

const DialogLook kPaperWizardLook{13259, L"标签设置向导", L"标签尺寸", L"设置标签版面尺寸。"};

const wchar_t kRowsBelowOne[] = L"行数不能小于1！";
const wchar_t kColumnsBelowOne[] = L"列数不能小于1！";
const wchar_t kRowsAboveMax[] = L"行数不能大于100！";
const wchar_t kColumnsAboveMax[] = L"列数不能大于100！";
const wchar_t kDpiBelowOne[] = L"DPI不能小于1！";

const wchar_t* const kPrinterLanguages[3] = {L"ZPLII", L"PPLA", L"PPLB"};

namespace {

constexpr int32_t kWhite = 0xFFFFFF;

// Only A to Z are folded; every other character, Chinese included, compares as it is.
wchar_t LowerAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; }

bool EqualsIgnoringAsciiCase(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

bool StartsWithIgnoringAsciiCase(const std::wstring& text, const std::wstring& prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

bool IsLanguage(const std::wstring& text) {
    for (const wchar_t* language : kPrinterLanguages)
        if (EqualsIgnoringAsciiCase(text, language)) return true;
    return false;
}

std::vector<std::wstring> DefaultLanguages() { return {kPrinterLanguages[0], kPrinterLanguages[1], kPrinterLanguages[2]}; }

} // namespace

void FillLanguages(std::vector<std::wstring>& list, const std::wstring& text, wchar_t separator) {
    list.clear();
    // Text without the separator is judged whole. "zplii" is kept as spelled; any other text gives
    // the three defaults, so this branch never leaves the list empty.
    if (text.find(separator) == std::wstring::npos) {
        if (IsLanguage(text)) {
            list.push_back(text);
        } else {
            list = DefaultLanguages();
        }
        return;
    }
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        // When end is npos the piece runs to the end of the text. "ZPLII;PPLA" gives "ZPLII" then
        // "PPLA"; empty pieces from ";;" match no language and are dropped.
        std::wstring piece = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        if (IsLanguage(piece)) list.push_back(piece);
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
}

std::vector<std::wstring> LanguagesOfPrinter(const std::wstring& text) {
    std::vector<std::wstring> list;
    if (text.empty()) return DefaultLanguages();
    // The first separator whose fill leaves a non-empty list decides the result.
    for (wchar_t separator : {L';', L'/', L'\\', L',', L'|'}) {
        FillLanguages(list, text, separator);
        if (!list.empty()) return list;
    }
    return DefaultLanguages();
}

PaperWizardForm::PaperWizardForm(bool offlineCatalogue)
    : offlineCatalogue(offlineCatalogue), background(AutomaticEntry{L"默认", kWhite}) {
    // Lengths are in hundredths, so 6500 × 4500 shows as 65.00 × 45.00.
    page.width = 6500;
    page.height = 4500;
    page.rows = 1;
    page.columns = 1;
    page.dpi = 203;
    page.backgroundColour = kWhite;
    page.language = L"ZPLII";
    std::wstring guid;
    // If no GUID can be made, labelGuid keeps the value DPaper gives it.
    if (korvex::NewGuidString(guid)) page.labelGuid = guid;
    LoadInputs();
}

PaperWizardForm::PaperWizardForm(bool offlineCatalogue, const korvex::DPaper& page)
    : offlineCatalogue(offlineCatalogue), page(page), background(AutomaticEntry{L"默认", kWhite}) {
    LoadInputs();
}

void PaperWizardForm::LoadInputs() {
    width.Load(page.width);
    height.Load(page.height);
    rowSpacing.Load(page.rowSpacing);
    columnSpacing.Load(page.columnSpacing);
    marginLeft.Load(page.marginLeft);
    marginTop.Load(page.marginTop);
    marginRight.Load(page.marginRight);
    marginBottom.Load(page.marginBottom);
    radius.Load(page.cornerRadius);
    horizontalOffset.Load(page.horizontalOffset);
    verticalOffset.Load(page.verticalOffset);
    rows.SetValue(page.rows);
    columns.SetValue(page.columns);
    dpi.SetValue(page.dpi);
    background.Load(page.backgroundColour);
    // The list is reset to the defaults on each load. The stored language selects the first entry
    // it prefixes, ignoring A-Z case, so "zpl" selects "ZPLII". No match leaves -1, and an empty
    // language selects entry 0.
    languages = DefaultLanguages();
    languageSelection = -1;
    if (page.language.empty()) {
        languageSelection = 0;
    } else {
        for (size_t i = 0; i < languages.size(); ++i) {
            if (StartsWithIgnoringAsciiCase(languages[i], page.language)) {
                languageSelection = int(i);
                break;
            }
        }
    }
    // Any texture outside 0 to 3 shows with no radio button chosen.
    textureChoice = page.texture >= 0 && page.texture <= 3 ? page.texture : -1;
}

void PaperWizardForm::PrinterChosen(const std::wstring& dpiText, const std::wstring& languageText) {
    // The DPI text is not checked here; Accept reads and checks it.
    dpi.SetText(dpiText);
    languages = LanguagesOfPrinter(languageText);
    languageSelection = 0;
}

bool PaperWizardForm::Accept(Feedback& feedback) {
    // The checks run in a fixed order: rows low, rows high, columns low, columns high, then DPI.
    // The first failure shows its message and returns false before anything is written into page.
    const int32_t rowCount = Wtoi(rows.Text());
    const int32_t columnCount = Wtoi(columns.Text());
    const int32_t dpiValue = Wtoi(dpi.Text());
    if (rowCount < 1) {
        ShowMessage(feedback, kRowsBelowOne);
        return false;
    }
    if (rowCount > korvex::labelfile::kMaxSheetCount) {
        ShowMessage(feedback, kRowsAboveMax);
        return false;
    }
    if (columnCount < 1) {
        ShowMessage(feedback, kColumnsBelowOne);
        return false;
    }
    if (columnCount > korvex::labelfile::kMaxSheetCount) {
        ShowMessage(feedback, kColumnsAboveMax);
        return false;
    }
    if (dpiValue < 1) {
        ShowMessage(feedback, kDpiBelowOne);
        return false;
    }
    page.width = width.Read();
    page.height = height.Read();
    page.rowSpacing = rowSpacing.Read();
    page.columnSpacing = columnSpacing.Read();
    page.marginLeft = marginLeft.Read();
    page.marginTop = marginTop.Read();
    page.marginRight = marginRight.Read();
    page.marginBottom = marginBottom.Read();
    page.rows = rowCount;
    page.columns = columnCount;
    page.dpi = dpiValue;
    page.backgroundColour = background.Value();
    page.cornerRadius = radius.Read();
    page.horizontalOffset = static_cast<int16_t>(horizontalOffset.Read());
    page.verticalOffset = static_cast<int16_t>(verticalOffset.Read());
    // A selection of -1, or one past the list, keeps the stored language.
    if (languageSelection >= 0 && languageSelection < int(languages.size()))
        page.language = languages[size_t(languageSelection)];
    // The "none" choice (-1) and any out-of-range choice are written as texture 0.
    page.texture = textureChoice >= 1 && textureChoice <= 3 ? textureChoice : 0;
    return true;
}

} // namespace dialogs
