#pragma once
// The paper set-up wizard over its own copy of the page set-up. New form for a new label,
// edit form for an open design; after wxID_OK the caller reads Page().
// "选择(S)..." runs the printer catalogue with the wizard's catalogue mode.

#include <string>

#include "core/model/elements/Paper.h"
#include "designer/dialogs/PaperWizardForm.h"
#include "designer/dialogs/views/DialogBase.h"

class wxChoice;

namespace dialogs {
class CountEdit;
}

class CPaperWizard : public dialogs::DialogBase {
public:
    explicit CPaperWizard(bool offlineCatalogue, wxWindow* parent = nullptr);
    CPaperWizard(bool offlineCatalogue, const korvex::DPaper& page, wxWindow* parent = nullptr);
    int DoModal() { return ShowModal(); }

    const korvex::DPaper& Page() const { return form_.page; }
    dialogs::PaperWizardForm& Form() { return form_; }

    // "选择(S)...": the catalogue dialog, then its DPI and languages.
    void ChoosePrinter();

private:
    void Build();
    void ShowLanguages();
    bool AcceptForm() override;

    dialogs::PaperWizardForm form_;
    dialogs::CountEdit* dpiEdit_ = nullptr;
    wxChoice* languages_ = nullptr;
};
