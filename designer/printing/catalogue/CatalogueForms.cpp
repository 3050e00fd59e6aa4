/*
 * Holds the state of three catalogue dialogs as plain fields that their views read and write. The
 * printer list parses a catalogue, places its categories into a tree and lists the printers of the
 * category clicked. The editor turns its inputs into a PrinterInfo to report. The class tree keeps
 * the FID and name of the category chosen, and each Accept decides whether its dialog may close.
 */
#include "designer/printing/catalogue/CatalogueForms.h"

namespace korvex {

const dialogs::DialogLook kPrinterListLook{13336, L"打印机", L"", L""};
const dialogs::DialogLook kPrinterEditorLook{13337, L"上报机型", L"", L""};
const dialogs::DialogLook kPrinterClassTreeLook{13451, L"选择分类", L"", L""};

const wchar_t kPrinterListNoRowCaption[] = L"打印机-请选择打印机";
const wchar_t kChooseACategory[] = L"请选择一个分类！";
const wchar_t kLoadingPrinters[] = L"正在加载打印机列表...";
const wchar_t kLoadingCategories[] = L"正在加载打印机类别...";
const wchar_t kReportingPrinter[] = L"正在上报打印机型号...";

bool PrinterListForm::Load(const char* bytes, size_t length, dialogs::Feedback& feedback) {
    // Rows and selection are cleared before parsing, because rows point into category data that
    // the parse writes over.
    rows.clear();
    selectedRow = -1;
    tree.clear();
    // A parse that broke off shows no tree, whatever it read before.
    bool ok = ParseCatalogue(bytes, length, catalogue, feedback);
    if (ok) tree = PlaceCategories(catalogue);
    return ok;
}

bool PrinterListForm::LoadBuiltIn(dialogs::Feedback& feedback) {
    std::vector<char> bytes = BuiltInCatalogue();
    // A missing resource leaves the tree empty without a message.
    if (bytes.empty()) return false;
    return Load(bytes.data(), bytes.size(), feedback);
}

void PrinterListForm::CategoryClicked(const PrinterClass* category) {
    if (category == nullptr) return;
    rows.clear();
    selectedRow = -1;
    // Rows hold pointers into category->printers, valid as long as that vector stays unchanged;
    // each click resets the selection.
    for (size_t i = 0; i < category->printers.size(); ++i) rows.push_back(&category->printers[i]);
}

bool PrinterListForm::Accept() {
    // The bounds check also rejects an index left over from an earlier row list.
    if (selectedRow < 0 || selectedRow >= int(rows.size())) {
        caption = kPrinterListNoRowCaption;
        return false;
    }
    const PrinterInfo& printer = *rows[size_t(selectedRow)];
    model = printer.FModel;
    dpiText = printer.FDPI;
    languageText = printer.FLanguage;
    // Only model, DPI and language become results; the printer's interface is not carried over.
    return true;
}

std::vector<std::wstring> PrinterListForm::RowTexts(const PrinterInfo& printer) {
    return {printer.FModel, printer.FDPI, printer.FLanguage, printer.FInterface};
}

std::wstring PrinterEditorForm::LanguageText() const {
    std::wstring text;
    // For example, ZPL and PPLB ticked give "ZPLII;PPLB;", and the last ';' is then removed to
    // give "ZPLII;PPLB"; with nothing ticked the text stays empty.
    if (zplChecked) text += L"ZPLII;";
    if (pplaChecked) text += L"PPLA;";
    if (pplbChecked) text += L"PPLB;";
    if (!text.empty()) text.pop_back();
    return text;
}

void PrinterEditorForm::CategoryChosen(std::wstring fid, std::wstring name) {
    categoryFid = std::move(fid);
    categoryName = std::move(name);
}

PrinterInfo PrinterEditorForm::Report() const {
    PrinterInfo info;
    info.FModel = model;
    // The category is sent as its FID; categoryName is not part of the report.
    info.FClass = categoryFid;
    info.FDPI = dpi;
    info.FLanguage = language;
    info.FInterface = port;
    info.FPrice = price;
    info.FDetail = detail;
    return info;
}

bool PrinterClassTreeForm::Load(const char* bytes, size_t length, dialogs::Feedback& feedback) {
    tree.clear();
    bool ok = ParseCategories(bytes, length, catalogue, feedback);
    if (ok) tree = PlaceCategories(catalogue);
    return ok;
}

void PrinterClassTreeForm::CategorySelected(const PrinterClass* category) {
    if (category == nullptr) return;
    // A null category keeps the earlier choice.
    chosenFid = category->FID;
    chosenName = category->FName;
}

bool PrinterClassTreeForm::Accept(dialogs::Feedback& feedback) {
    // chosenFid starts as the constructor's FID, so a preset category passes without any click.
    if (chosenFid.empty()) {
        dialogs::ShowMessage(feedback, kChooseACategory);
        return false;
    }
    return true;
}

} // namespace korvex
