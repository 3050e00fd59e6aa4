#pragma once
// The two-dimensional-code wizard CBarcode2DWizard with its logo frame, and its symbology
// dialog CBarcode2DEditor with the pages CBarcode2DGeneral and CBarcode2DDetail, over the forms of
// Barcode2DWizardForms. After wxID_OK the caller reads the wizard's Form(); a new logo
// the caller does not take goes with the dialog.

#include <wx/panel.h>

#include <string>
#include <vector>

#include "designer/dialogs/Barcode2DWizardForms.h"
#include "designer/dialogs/views/DialogBase.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxTextCtrl;
class wxTreeCtrl;

namespace dialogs {
class LogoFrame;
class SymbolPreview;
} // namespace dialogs

class CBarcode2DWizard : public dialogs::DialogBase {
public:
    explicit CBarcode2DWizard(const std::vector<std::wstring>* names, wxWindow* parent = nullptr);
    CBarcode2DWizard(const std::vector<std::wstring>* names, const korvex::DBarcode2D* code,
                     wxWindow* parent = nullptr);
    dialogs::Barcode2DWizardForm& Form() { return form_; }

    // "定义(D)...": runs the symbology dialog and takes its values back after its OK.
    void Define();
    // Loads a logo as "选择(D)..." does after its file dialog.
    bool LoadLogo(const std::wstring& path);
    dialogs::LogoFrame* Logo() const { return logo_; }

private:
    void Build();
    bool AcceptForm() override;
    void UpdateSourceInputs();

    dialogs::Barcode2DWizardForm form_;
    wxCheckBox* sourceCheck_ = nullptr;
    wxTextCtrl* sourceEdit_ = nullptr;
    wxButton* pickButton_ = nullptr;
    wxCheckBox* formatCheck_ = nullptr;
    wxTextCtrl* contentEdit_ = nullptr;
    wxTextCtrl* symbologyEdit_ = nullptr;
    dialogs::LogoFrame* logo_ = nullptr;
};

class CBarcode2DGeneral;
class CBarcode2DDetail;

class CBarcode2DEditor : public dialogs::DialogBase {
public:
    CBarcode2DEditor(const dialogs::Barcode2DWizardForm& wizard, wxWindow* parent);
    dialogs::Barcode2DEditorForm& Form() { return form_; }

    // Draws the preview again; the detail page calls it after its changes.
    void UpdatePreview();
    dialogs::SymbolPreview* Preview() const { return preview_; }
    wxTreeCtrl* Tree() const { return tree_; }
    wxNotebook* Pages() const { return pages_; }
    wxChoice* VersionList() const;
    wxChoice* LevelList() const;
    wxChoice* MaskList() const;
    wxTextCtrl* HorizontalEdit() const;
    wxTextCtrl* VerticalEdit() const;

private:
    void EnableForSymbology();
    bool AcceptForm() override;

    dialogs::Barcode2DEditorForm form_;
    wxTreeCtrl* tree_ = nullptr;
    wxNotebook* pages_ = nullptr;
    CBarcode2DGeneral* general_ = nullptr;
    CBarcode2DDetail* detail_ = nullptr;
    dialogs::SymbolPreview* preview_ = nullptr;
    wxCheckBox* printAsGraphic_ = nullptr;
};

// "基本": the module factors, read by the dialog's OK; the preview keeps the factors the
// dialog opened with.
class CBarcode2DGeneral : public wxPanel {
public:
    CBarcode2DGeneral(wxWindow* parent, CBarcode2DEditor& editor);
    void EnableForSymbology();
    // The edits' texts into the form, before the dialog's OK.
    void HandOver();
    wxTextCtrl* HorizontalEdit() const { return horizontal_; }
    wxTextCtrl* VerticalEdit() const { return vertical_; }

private:
    CBarcode2DEditor& editor_;
    wxTextCtrl* horizontal_ = nullptr;
    wxTextCtrl* vertical_ = nullptr;
    wxWindow* verticalArrows_ = nullptr;
};

// "细节": version, error-correction level and mask; each change redraws the preview.
class CBarcode2DDetail : public wxPanel {
public:
    CBarcode2DDetail(wxWindow* parent, CBarcode2DEditor& editor);
    void EnableForSymbology();
    wxChoice* VersionList() const { return version_; }
    wxChoice* LevelList() const { return level_; }
    wxChoice* MaskList() const { return mask_; }

private:
    CBarcode2DEditor& editor_;
    wxChoice* version_ = nullptr;
    wxChoice* level_ = nullptr;
    wxChoice* mask_ = nullptr;
};
