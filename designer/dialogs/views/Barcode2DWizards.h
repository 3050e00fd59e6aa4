#pragma once
// The two-dimensional-code wizard CBarcode2DWizard with its logo frame, and its symbology
// dialog CBarcode2DEditor with the pages CBarcode2DGeneral and CBarcode2DDetail, over the forms of
// Barcode2DWizardForms. After wxID_OK the caller reads the wizard's Form(); a new logo
// the caller does not take goes with the dialog.

#include <wx/panel.h>

#include <string>
#include <vector>

#include "designer/dialogs/Barcode2DWizardForms.h"
#include "designer/dialogs/views/SymbolWizards.h"

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

namespace dialogs {
class LogoFrame;
} // namespace dialogs

class CBarcode2DWizard : public dialogs::SymbolWizard {
public:
    explicit CBarcode2DWizard(const std::vector<std::wstring>* names, wxWindow* parent = nullptr);
    CBarcode2DWizard(const std::vector<std::wstring>* names, const korvex::DBarcode2D* code,
                     wxWindow* parent = nullptr);
    dialogs::Barcode2DWizardForm& Form() { return form_; }

    void Define() override;
    // Loads a logo as "选择(D)..." does after its file dialog.
    bool LoadLogo(const std::wstring& path);
    dialogs::LogoFrame* Logo() const { return logo_; }

private:
    wxTextCtrl* CreateContentEdit(wxWindow* box) override;
    // The format-string box.
    void AddBelowContent(wxStaticBoxSizer* data) override;
    // The logo group.
    void AddBesideType(wxSizer* row) override;
    void UpdateSourceInputs() override;

    dialogs::Barcode2DWizardForm form_;
    wxCheckBox* formatCheck_ = nullptr;
    dialogs::LogoFrame* logo_ = nullptr;
};

class CBarcode2DGeneral;
class CBarcode2DDetail;

class CBarcode2DEditor : public dialogs::SymbologyDialog {
public:
    CBarcode2DEditor(const dialogs::Barcode2DWizardForm& wizard, wxWindow* parent);
    dialogs::Barcode2DEditorForm& Form() { return form_; }

    wxChoice* VersionList() const;
    wxChoice* LevelList() const;
    wxChoice* MaskList() const;
    wxTextCtrl* HorizontalEdit() const;
    wxTextCtrl* VerticalEdit() const;

private:
    void AddPages(wxNotebook* pages) override;

    dialogs::Barcode2DEditorForm form_;
    CBarcode2DGeneral* general_ = nullptr;
    CBarcode2DDetail* detail_ = nullptr;
};

// "基本": the module factors, read by the dialog's OK; the preview keeps the factors the
// dialog opened with.
class CBarcode2DGeneral : public dialogs::EditorGroupPage<CBarcode2DEditor> {
public:
    CBarcode2DGeneral(wxWindow* parent, CBarcode2DEditor& editor);
    void EnableForSymbology() override;
    void HandOver() override;
    wxTextCtrl* HorizontalEdit() const { return horizontal_; }
    wxTextCtrl* VerticalEdit() const { return vertical_; }

private:
    wxTextCtrl* horizontal_ = nullptr;
    wxTextCtrl* vertical_ = nullptr;
    wxWindow* verticalArrows_ = nullptr;
};

// "细节": version, error-correction level and mask; each change redraws the preview.
class CBarcode2DDetail : public dialogs::EditorGroupPage<CBarcode2DEditor> {
public:
    CBarcode2DDetail(wxWindow* parent, CBarcode2DEditor& editor);
    void EnableForSymbology() override;
    wxChoice* VersionList() const { return version_; }
    wxChoice* LevelList() const { return level_; }
    wxChoice* MaskList() const { return mask_; }

private:
    wxChoice* version_ = nullptr;
    wxChoice* level_ = nullptr;
    wxChoice* mask_ = nullptr;
};
