/*
 * Declares a text-wizard dialog base that keeps its own copy of a TextWizardForm, taken by value
 * in the constructor and exposed through Form(). It also declares two wizards that derive from it
 * and differ only in how they are constructed: from the list of data-item names alone, or from
 * those names plus an existing label to edit.
 */
#pragma once
// The single-line and multi-line text wizards over the text wizard form. After wxID_OK
// the caller reads Form() (or TextResult(Form())).

#include <string>
#include <vector>

#include "designer/dialogs/TextWizardForm.h"
#include "designer/dialogs/views/DialogBase.h"

class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;
class wxButton;

namespace dialogs {

class DataSourceRow;

class TextWizardDialog : public DialogBase {
public:
    // Returns a mutable reference to the dialog's own form copy, so a caller that got wxID_OK
    // reads the edited values straight from the closed dialog.
    dialogs::TextWizardForm& Form() { return form_; }

protected:
    // Only the derived wizards can construct the base, and the form moves into form_.
    TextWizardDialog(wxWindow* parent, TextWizardForm form);

private:
    bool AcceptForm() override;
    void UpdateEnabled();
    void ChooseFont();

    TextWizardForm form_;
    DataSourceRow* source_ = nullptr;
    wxCheckBox* formatCheck_ = nullptr;
    wxTextCtrl* fontDisplay_ = nullptr;
    wxCheckBox* autoSizeCheck_ = nullptr;
    wxCheckBox* invertCheck_ = nullptr;
    wxCheckBox* areaInvertCheck_ = nullptr;
    std::vector<wxRadioButton*> alignButtons_;
};

} // namespace dialogs

class CLabelWizard : public dialogs::TextWizardDialog {
public:
    CLabelWizard(const std::vector<std::wstring>* names, wxWindow* parent = nullptr);
    CLabelWizard(const std::vector<std::wstring>* names, const korvex::DLabel* text, wxWindow* parent = nullptr);
};

class CLabelMultiline : public dialogs::TextWizardDialog {
public:
    CLabelMultiline(const std::vector<std::wstring>* names, wxWindow* parent = nullptr);
    CLabelMultiline(const std::vector<std::wstring>* names, const korvex::DLabel* text, wxWindow* parent = nullptr);
};
