#pragma once
// The two-dimensional-code wizard CBarcode2DWizard with its logo frame, and its symbology
// dialog CBarcode2DEditor with the pages "基本" and "细节", over the forms of
// Barcode2DWizardForms. After wxID_OK the caller reads the wizard's Form(); a new logo
// the caller does not take goes with the dialog.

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

class CBarcode2DEditor : public dialogs::DialogBase {
public:
    CBarcode2DEditor(const dialogs::Barcode2DWizardForm& wizard, wxWindow* parent);
    dialogs::Barcode2DEditorForm& Form() { return form_; }

    void UpdatePreview();
    dialogs::SymbolPreview* Preview() const { return preview_; }
    wxTreeCtrl* Tree() const { return tree_; }
    wxNotebook* Pages() const { return pages_; }
    wxChoice* VersionList() const { return version_; }
    wxChoice* LevelList() const { return level_; }
    wxChoice* MaskList() const { return mask_; }
    wxTextCtrl* HorizontalEdit() const { return horizontal_; }
    wxTextCtrl* VerticalEdit() const { return vertical_; }

private:
    wxWindow* BuildGeneralPage();
    wxWindow* BuildDetailPage();
    void EnableForSymbology();
    bool AcceptForm() override;

    dialogs::Barcode2DEditorForm form_;
    wxTreeCtrl* tree_ = nullptr;
    wxNotebook* pages_ = nullptr;
    dialogs::SymbolPreview* preview_ = nullptr;
    wxCheckBox* printAsGraphic_ = nullptr;
    wxTextCtrl* horizontal_ = nullptr;
    wxTextCtrl* vertical_ = nullptr;
    wxWindow* verticalArrows_ = nullptr;
    wxChoice* version_ = nullptr;
    wxChoice* level_ = nullptr;
    wxChoice* mask_ = nullptr;
};
