#pragma once
// The barcode wizard CBarcodeWizard, its content edit CBarcodeEdit and its symbology
// dialog CBarcodeEditor with the pages on a notebook, over the forms of
// BarcodeWizardForms. After wxID_OK the caller reads the wizard's Form().

#include <wx/panel.h>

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

class CBarcodeGeneral;
class CBarcodeText;

class CBarcodeEditor : public dialogs::DialogBase {
public:
    explicit CBarcodeEditor(const dialogs::BarcodeWizardForm& wizard, wxWindow* parent = nullptr);
    dialogs::BarcodeEditorForm& Form() { return form_; }

    // Draws the preview again; the pages call it after their changes.
    void UpdatePreview();
    dialogs::SymbolPreview* Preview() const { return preview_; }
    wxTreeCtrl* Tree() const { return tree_; }
    wxNotebook* Pages() const { return pages_; }
    wxChoice* RatioList() const;
    // The text page's controls in the order of its enable table.
    std::vector<wxWindow*> TextPageControls() const;

private:
    void EnableForSymbology();
    bool AcceptForm() override;

    dialogs::BarcodeEditorForm form_;
    wxTreeCtrl* tree_ = nullptr;
    wxNotebook* pages_ = nullptr;
    CBarcodeGeneral* general_ = nullptr;
    CBarcodeText* text_ = nullptr;
    dialogs::SymbolPreview* preview_ = nullptr;
    wxCheckBox* printAsGraphic_ = nullptr;
};

// "基本": bar height, narrow bar width and ratio; each change redraws the preview.
class CBarcodeGeneral : public wxPanel {
public:
    CBarcodeGeneral(wxWindow* parent, CBarcodeEditor& editor);
    void EnableForSymbology();
    // The controls' values into the form, before the dialog's OK.
    void HandOver();
    wxChoice* RatioList() const { return ratio_; }

private:
    CBarcodeEditor& editor_;
    CFloatEdit* barHeight_ = nullptr;
    wxTextCtrl* narrowWidth_ = nullptr;
    wxChoice* ratio_ = nullptr;
};

// "文字": where the human-readable text goes, its alignment and font.
class CBarcodeText : public wxPanel {
public:
    CBarcodeText(wxWindow* parent, CBarcodeEditor& editor);
    void EnableForSymbology();
    void HandOver();
    std::vector<wxWindow*> Controls() const;

private:
    void ChooseFont();

    CBarcodeEditor& editor_;
    wxRadioButton* noText_ = nullptr;
    wxRadioButton* below_ = nullptr;
    wxRadioButton* above_ = nullptr;
    wxRadioButton* align_[4] = {}; // centre, justified, left, right
    wxCheckBox* customFont_ = nullptr;
    wxButton* fontButton_ = nullptr;
};

// "校验": the check-digit flags, shown and never changed.
class CBarcodeCheck : public wxPanel {
public:
    CBarcodeCheck(wxWindow* parent, const dialogs::BarcodeEditorForm& form);
};
