/*
 * Declares the table wizard, built from the page's width and height, and the table editor, built
 * from an existing table. Each owns its form, exposed through Form(). Each also keeps raw pointers
 * to its column-width and row-height edits so it can redraw them when the form recomputes sizes.
 */
#pragma once
// The table wizard (a new table) and the table editor over their forms.

#include "designer/dialogs/TableForms.h"
#include "designer/dialogs/views/DialogBase.h"

class CFloatEdit;

class CTableWizard : public dialogs::DialogBase {
public:
    CTableWizard(int pageWidth, int pageHeight, wxWindow* parent = nullptr);
    dialogs::TableWizardForm& Form() { return form_; }

private:
    bool AcceptForm() override;
    dialogs::TableWizardForm form_;
    CFloatEdit* columnWidth_ = nullptr;
    CFloatEdit* rowHeight_ = nullptr;
};

class CTableEditor : public dialogs::DialogBase {
public:
    explicit CTableEditor(const korvex::DTable* table, wxWindow* parent = nullptr);
    dialogs::TableEditorForm& Form() { return form_; }

private:
    bool AcceptForm() override;
    void UpdateBatchInputs();
    void ShowSizes();
    dialogs::TableEditorForm form_;
    std::vector<wxWindow*> batchInputs_;
    CFloatEdit* columnWidth_ = nullptr;
    CFloatEdit* rowHeight_ = nullptr;
};
