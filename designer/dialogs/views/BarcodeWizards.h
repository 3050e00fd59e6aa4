#pragma once
// The barcode wizard CBarcodeWizard, its content edit CBarcodeEdit and its symbology
// dialog CBarcodeEditor with the pages on a notebook, over the forms of
// BarcodeWizardForms. After wxID_OK the caller reads the wizard's Form().

#include <wx/panel.h>

#include <string>
#include <vector>

#include "designer/dialogs/BarcodeWizardForms.h"
#include "designer/dialogs/views/FilteringEdit.h"
#include "designer/dialogs/views/SymbolWizards.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxTextCtrl;
class CFloatEdit;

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

class CBarcodeWizard : public dialogs::SymbolWizard {
public:
    CBarcodeWizard(const std::vector<std::wstring>* names, int32_t dpi, wxWindow* parent = nullptr);
    CBarcodeWizard(const std::vector<std::wstring>* names, const korvex::DBarcode* barcode, wxWindow* parent = nullptr);
    dialogs::BarcodeWizardForm& Form() { return form_; }

    // A new symbology also goes to the content edit, which clears a content it refuses.
    void Define() override;

private:
    wxTextCtrl* CreateContentEdit(wxWindow* box) override;

    dialogs::BarcodeWizardForm form_;
    CBarcodeEdit* contentEdit_ = nullptr;
};

class CBarcodeGeneral;
class CBarcodeText;

class CBarcodeEditor : public dialogs::SymbologyDialog {
public:
    explicit CBarcodeEditor(const dialogs::BarcodeWizardForm& wizard, wxWindow* parent = nullptr);
    dialogs::BarcodeEditorForm& Form() { return form_; }

    wxChoice* RatioList() const;
    // The text page's controls in the order of its enable table.
    std::vector<wxWindow*> TextPageControls() const;

private:
    void AddPages(wxNotebook* pages) override;

    dialogs::BarcodeEditorForm form_;
    CBarcodeGeneral* general_ = nullptr;
    CBarcodeText* text_ = nullptr;
};

// "基本": bar height, narrow bar width and ratio; each change redraws the preview.
class CBarcodeGeneral : public dialogs::EditorGroupPage<CBarcodeEditor> {
public:
    CBarcodeGeneral(wxWindow* parent, CBarcodeEditor& editor);
    void EnableForSymbology() override;
    void HandOver() override;
    wxChoice* RatioList() const { return ratio_; }

private:
    CFloatEdit* barHeight_ = nullptr;
    wxTextCtrl* narrowWidth_ = nullptr;
    wxChoice* ratio_ = nullptr;
};

// "文字": where the human-readable text goes, its alignment and font.
class CBarcodeText : public wxPanel, public dialogs::SymbolPage {
public:
    CBarcodeText(wxWindow* parent, CBarcodeEditor& editor);
    void EnableForSymbology() override;
    void HandOver() override;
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
class CBarcodeCheck : public dialogs::GroupPage {
public:
    CBarcodeCheck(wxWindow* parent, const dialogs::BarcodeEditorForm& form);
};
