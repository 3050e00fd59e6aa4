#pragma once
// The barcode wizard CBarcodeWizard, its content edit CBarcodeEdit and its symbology
// dialog CBarcodeEditor with the pages on a notebook, over the forms of
// BarcodeWizardForms. After wxID_OK the caller reads the wizard's Form().

#include <string>
#include <vector>

#include "designer/dialogs/BarcodeWizardForms.h"
#include "designer/dialogs/views/DialogBase.h"
#include "designer/dialogs/views/FilteringEdit.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxRadioButton;
class wxTextCtrl;
class wxTreeCtrl;
class CFloatEdit;

namespace dialogs {
class SymbolPreview;
}

// The content edit: typed characters pass the symbology's key filter; pasted text and
// line breaks are not filtered.
class CBarcodeEdit : public dialogs::FilteringEdit {
public:
    CBarcodeEdit(wxWindow* parent, wxWindowID id, dialogs::BarcodeContentEdit& model);
    void SetType(const std::wstring& symbology);

protected:
    bool AcceptsTypedChar(wchar_t c) const override { return model_.AcceptsChar(c); }
    dialogs::FilteredText FilterChange(const std::wstring& before, const std::wstring& after) const override {
        return model_.FilterChange(before, after);
    }
    void TextChanged(const std::wstring& text) override { model_.text = text; }

private:
    dialogs::BarcodeContentEdit& model_;
};

class CBarcodeWizard : public dialogs::DialogBase {
public:
    CBarcodeWizard(const std::vector<std::wstring>* names, int32_t dpi, wxWindow* parent = nullptr);
    CBarcodeWizard(const std::vector<std::wstring>* names, const korvex::DBarcode* barcode, wxWindow* parent = nullptr);
    dialogs::BarcodeWizardForm& Form() { return form_; }

    // "定义(D)...": runs the symbology dialog and takes its values back after its OK.
    void Define();

private:
    void Build();
    bool AcceptForm() override;
    void UpdateSourceInputs();

    dialogs::BarcodeWizardForm form_;
    wxCheckBox* sourceCheck_ = nullptr;
    wxTextCtrl* sourceEdit_ = nullptr;
    wxButton* pickButton_ = nullptr;
    CBarcodeEdit* contentEdit_ = nullptr;
    wxTextCtrl* symbologyEdit_ = nullptr;
};

class CBarcodeEditor : public dialogs::DialogBase {
public:
    explicit CBarcodeEditor(const dialogs::BarcodeWizardForm& wizard, wxWindow* parent = nullptr);
    dialogs::BarcodeEditorForm& Form() { return form_; }

    void UpdatePreview();
    dialogs::SymbolPreview* Preview() const { return preview_; }
    wxTreeCtrl* Tree() const { return tree_; }
    wxNotebook* Pages() const { return pages_; }
    wxChoice* RatioList() const { return ratio_; }
    // The text page's controls in the order of its enable table.
    std::vector<wxWindow*> TextPageControls() const;

private:
    wxWindow* BuildGeneralPage();
    wxWindow* BuildTextPage();
    wxWindow* BuildCheckPage();
    void EnableForSymbology();
    void ChooseFont();
    bool AcceptForm() override;

    dialogs::BarcodeEditorForm form_;
    wxTreeCtrl* tree_ = nullptr;
    wxNotebook* pages_ = nullptr;
    dialogs::SymbolPreview* preview_ = nullptr;
    wxCheckBox* printAsGraphic_ = nullptr;
    CFloatEdit* barHeight_ = nullptr;
    wxTextCtrl* narrowWidth_ = nullptr;
    wxChoice* ratio_ = nullptr;
    wxRadioButton* noText_ = nullptr;
    wxRadioButton* below_ = nullptr;
    wxRadioButton* above_ = nullptr;
    wxRadioButton* align_[4] = {}; // centre, justified, left, right
    wxCheckBox* customFont_ = nullptr;
    wxButton* fontButton_ = nullptr;
};
