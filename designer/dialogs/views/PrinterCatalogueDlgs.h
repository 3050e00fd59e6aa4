#pragma once
// The printer catalogue dialogs: CPrinterList (pick a model from the built-in catalogue
// or the web service), CPrinterEditor (describe a model to report) and CPrinterClassTree
// (choose a category of the service). Service calls run behind the busy dialog; their
// messages and results reach these windows through the user-interface bridge.

#include <string>

#include "designer/dialogs/views/DialogBase.h"
#include "designer/printing/catalogue/CatalogueForms.h"

class wxTreeCtrl;
class wxListCtrl;
class wxTreeEvent;

class CPrinterList : public dialogs::DialogBase {
public:
    // offline: the built-in catalogue; reserved is not used; dpiText: the DPI result
    // until a row is confirmed.
    CPrinterList(bool offline, int reserved, const wchar_t* dpiText, wxWindow* parent = nullptr);
    int DoModal() { return ShowModal(); }

    korvex::PrinterListForm& Form() { return form_; }
    const std::wstring& Model() const { return form_.model; }
    const std::wstring& DpiText() const { return form_.dpiText; }
    const std::wstring& LanguageText() const { return form_.languageText; }

private:
    bool AcceptForm() override;
    void LoadOnline();
    void Report();
    void ShowTree();
    void ShowRows();
    void OnCategory(wxTreeEvent& event);

    korvex::PrinterListForm form_;
    wxTreeCtrl* tree_ = nullptr;
    wxListCtrl* list_ = nullptr;
    wxWindow* reportButton_ = nullptr;
};

class CPrinterEditor : public dialogs::DialogBase {
public:
    explicit CPrinterEditor(wxWindow* parent = nullptr);
    korvex::PrinterEditorForm& Form() { return form_; }

private:
    bool AcceptForm() override;
    korvex::PrinterEditorForm form_;
};

class CPrinterClassTree : public dialogs::DialogBase {
public:
    CPrinterClassTree(const wchar_t* categoryFid, wxWindow* parent = nullptr);
    korvex::PrinterClassTreeForm& Form() { return form_; }

private:
    bool AcceptForm() override;
    void Load();
    korvex::PrinterClassTreeForm form_;
    wxTreeCtrl* tree_ = nullptr;
};
