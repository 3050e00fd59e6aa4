#pragma once
// Forms of the catalogue dialogs: the printer list (pick a model from a category), the
// model report editor and the category chooser. The views feed them clicks and texts.

#include <string>
#include <vector>

#include "designer/dialogs/DialogLook.h"
#include "designer/dialogs/Feedback.h"
#include "designer/printing/catalogue/PrinterCatalogue.h"

namespace korvex {

// The printer list's, the printer editor's and the class tree's controls.
namespace catalogue_ids {
enum ControlId : int {
    kIdCategoryTree = 14028,
    kIdModelList = 13236,
    kIdReport = 13238,
    kIdModel = 13210,
    kIdCategory = 13211,
    kIdDpi = 13212,
    kIdPort = 13214,
    kIdPrice = 13215,
    kIdDetail = 13239,
    kIdDpiSpin = 13240,
    kIdZpl = 13245,
    kIdPpla = 13246,
    kIdPplb = 13247,
    kIdChooseCategory = 14029,
};
} // namespace catalogue_ids

extern const dialogs::DialogLook kPrinterListLook;      // "打印机"
extern const dialogs::DialogLook kPrinterEditorLook;    // "上报机型"
extern const dialogs::DialogLook kPrinterClassTreeLook; // "选择分类"

extern const wchar_t kPrinterListNoRowCaption[]; // "打印机-请选择打印机"
extern const wchar_t kChooseACategory[];         // "请选择一个分类！"
extern const wchar_t kLoadingPrinters[];         // "正在加载打印机列表..."
extern const wchar_t kLoadingCategories[];       // "正在加载打印机类别..."
extern const wchar_t kReportingPrinter[];        // "正在上报打印机型号..."

class PrinterListForm {
public:
    // offline: the built-in catalogue; dpiText: the DPI result until a row is confirmed.
    PrinterListForm(bool offline, std::wstring dpiText) : offline(offline), dpiText(std::move(dpiText)) {}

    // Reads a catalogue document and places its categories; the model list empties.
    bool Load(const char* bytes, size_t length, dialogs::Feedback& feedback);
    bool LoadBuiltIn(dialogs::Feedback& feedback);

    // A click on a tree item: the list shows that category's printers.
    void CategoryClicked(const PrinterClass* category);
    // The row a click or the keyboard selected (-1 none).
    void SelectRow(int row) { selectedRow = row >= 0 && row < int(rows.size()) ? row : -1; }

    // OK: without a row the caption asks for one and false; else the results are the
    // row's model, DPI and language texts.
    bool Accept();

    // The four columns of a model row: "型号", "DPI", "语言", "默认端口".
    static std::vector<std::wstring> RowTexts(const PrinterInfo& printer);

    bool offline;
    Catalogue catalogue;
    std::vector<CategoryPlacement> tree;
    std::vector<const PrinterInfo*> rows;
    int selectedRow = -1;
    std::wstring caption = L"打印机";
    std::wstring model;
    std::wstring dpiText;
    std::wstring languageText;
};

class PrinterEditorForm {
public:
    // "ZPLII;" "PPLA;" "PPLB;" for the ticked boxes, without the last ';'.
    std::wstring LanguageText() const;
    // OK: the language is taken from the boxes; nothing is validated.
    void Accept() { language = LanguageText(); }
    // The category chooser's result.
    void CategoryChosen(std::wstring fid, std::wstring name);

    // What AddPrinter sends: FID stays empty.
    PrinterInfo Report() const;

    std::wstring model;
    std::wstring categoryFid;
    std::wstring categoryName;
    std::wstring dpi = L"203";
    bool zplChecked = false;
    bool pplaChecked = false;
    bool pplbChecked = false;
    std::wstring language;
    std::wstring port;
    std::wstring price;
    std::wstring detail;
};

class PrinterClassTreeForm {
public:
    explicit PrinterClassTreeForm(std::wstring fid) : chosenFid(std::move(fid)) {}

    bool Load(const char* bytes, size_t length, dialogs::Feedback& feedback);
    // The tree's selected item, chosen with the mouse or the keyboard.
    void CategorySelected(const PrinterClass* category);
    // OK: an empty FID shows "请选择一个分类！" and false.
    bool Accept(dialogs::Feedback& feedback);

    Catalogue catalogue;
    std::vector<CategoryPlacement> tree;
    std::wstring chosenFid;
    std::wstring chosenName;
};

} // namespace korvex
