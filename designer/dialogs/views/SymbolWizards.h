#pragma once
// The views the barcode wizard and the two-dimensional-code wizard share: the wizard's
// data, type and rotation groups over a SymbolWizardForm, and the symbology dialog's tree,
// notebook, print-as-graphic box and preview over a SymbologyDialogForm. Each wizard adds
// its content edit, what stands beside the type group and its symbology dialog's pages.

#include <wx/notebook.h>
#include <wx/panel.h>

#include <vector>

#include "base/WinTypes.h"
#include "designer/dialogs/SymbolWizardForms.h"
#include "designer/dialogs/views/DialogBase.h"

class wxButton;
class wxCheckBox;
class wxNotebook;
class wxStaticBoxSizer;
class wxTextCtrl;
class wxTreeCtrl;

namespace dialogs {

class DataSourceRow;
class SymbolPreview;

class SymbolWizard : public DialogBase {
public:
    // "定义(D)...": runs the symbology dialog and takes its values back after its OK.
    virtual void Define() = 0;

protected:
    // The form is the derived wizard's, built before Build() is called.
    SymbolWizard(wxWindow* parent, const DialogLook& look, SymbolWizardForm& form, int defineId);

    // Lays the dialog out and binds the shared inputs; the derived constructor calls it.
    void Build();
    // The content edit, a child of the data group's box.
    virtual wxTextCtrl* CreateContentEdit(wxWindow* box) = 0;
    // Controls below the content edit in the data group.
    virtual void AddBelowContent(wxStaticBoxSizer* data) {}
    // Groups left of the type group, in the row it stands in.
    virtual void AddBesideType(wxSizer* row) {}
    // The inputs that follow the data-source box.
    virtual void UpdateSourceInputs();

    wxTextCtrl* SymbologyEdit() const { return symbologyEdit_; }

private:
    bool AcceptForm() override;

    SymbolWizardForm& form_;
    const int defineId_;
    DataSourceRow* source_ = nullptr;
    wxTextCtrl* contentEdit_ = nullptr;
    wxTextCtrl* symbologyEdit_ = nullptr;
};

// How a symbology dialog is laid out: its tree's size, its notebook's id, its preview
// area, and whether the tree and pages take the height the dialog has to spare.
struct SymbologyDialogLayout {
    wxSize treeSize;
    int pagesId;
    korvex::SIZE previewArea;
    bool pagesStretch;
};

// What a symbology dialog's page does besides showing its controls: it follows the chosen
// symbology and hands its values to the form before the dialog's OK.
class SymbolPage {
public:
    virtual ~SymbolPage() = default;
    virtual void EnableForSymbology() = 0;
    virtual void HandOver() {}
};

class SymbologyDialog : public DialogBase {
public:
    // Draws the preview again; the pages call it after their changes.
    void UpdatePreview();
    SymbolPreview* Preview() const { return preview_; }
    wxTreeCtrl* Tree() const { return tree_; }
    wxNotebook* Pages() const { return pages_; }

protected:
    // The form is the derived dialog's, built before Build() is called.
    SymbologyDialog(wxWindow* parent, const DialogLook& look, SymbologyDialogForm& form);

    // Lays the dialog out, enables the pages for the symbology and draws the preview;
    // the derived constructor calls it.
    void Build(const SymbologyDialogLayout& layout);
    // The notebook's pages, the first one shown.
    virtual void AddPages(wxNotebook* pages) = 0;
    // Adds a page that follows the symbology; the pages are told in the order added.
    template <typename Page>
    Page* AddSymbolPage(wxNotebook* pages, Page* page, const wchar_t* caption, bool select = false) {
        pages->AddPage(page, caption, select);
        symbolPages_.push_back(page);
        return page;
    }

private:
    bool AcceptForm() override;
    void EnableForSymbology();
    // The pages' values into the form, before the form's OK.
    void HandOver();

    SymbologyDialogForm& form_;
    wxTreeCtrl* tree_ = nullptr;
    wxNotebook* pages_ = nullptr;
    SymbolPreview* preview_ = nullptr;
    wxCheckBox* printAsGraphic_ = nullptr;
    std::vector<SymbolPage*> symbolPages_;
};

// A symbology dialog's page: one titled group, filled by the page.
class GroupPage : public wxPanel {
protected:
    GroupPage(wxWindow* parent, const wchar_t* title);

    wxWindow* Box() const;
    wxStaticBoxSizer* Group() const { return group_; }

private:
    wxStaticBoxSizer* group_;
};

// A titled page that follows the symbology of its dialog, Editor, whose form it reads.
template <typename Editor>
class EditorGroupPage : public GroupPage, public SymbolPage {
protected:
    EditorGroupPage(wxWindow* parent, const wchar_t* title, Editor& editor) : GroupPage(parent, title), editor_(editor) {}

    Editor& editor_;
};

} // namespace dialogs
