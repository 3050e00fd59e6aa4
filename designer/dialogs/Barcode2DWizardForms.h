#pragma once
// Forms of the two-dimensional-code wizard CBarcode2DWizard and its symbology dialog
// CBarcode2DEditor with the pages CBarcode2DGeneral (module factors) and
// CBarcode2DDetail (version, error-correction level, mask). The wizard may hold a newly
// chosen logo, which it owns until the caller takes it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/WinTypes.h"
#include "designer/dialogs/DialogLook.h"
#include "designer/dialogs/Feedback.h"
#include "designer/dialogs/SymbolWizardForms.h"

namespace gfx {
class Bitmap;
class GraphicsPath;
} // namespace gfx

namespace korvex {
class DBarcode2D;
}

namespace dialogs {

extern const DialogLook kBarcode2DWizardLook;
extern const DialogLook kBarcode2DEditorLook;

enum Barcode2DControlId : int {
    kIdFormatString = 13212,
    kIdChooseLogo = 13257,
    kIdLogoFrame = 15001,
    kIdBarcode2DDefine = 13264,
    kIdBarcode2DTabs = 13263,
    // The factor edits are the general page's kIdNarrowWidth (horizontal, with
    // kIdNarrowWidthSpin) and kIdBarHeight (vertical).
    kIdVerticalFactorSpin = 14112,
    kIdVersionList = 15002,
    kIdLevelList = 15003,
    kIdMaskList = 15004,
};

extern const wchar_t kBarcode2DContentEmpty[]; // "内容不能为空！"
extern const wchar_t kChooseSymbology[];       // "请选择条码类型！"
extern const wchar_t kHorizontalFactorOutOfRange[];
extern const wchar_t kVerticalFactorOutOfRange[];
extern const wchar_t kBarcode2DNotEncodable[];

// The preview's fixed content: short enough for a version 1 QR Code at level H.
extern const wchar_t kBarcode2DSampleText[];

constexpr int32_t kMinModuleFactor = 1;
constexpr int32_t kMaxModuleFactor = 100;

// "QR Code" and "PDF 417", the order of the tree.
std::span<const wchar_t* const> TwoDimensionalNames();

// The detail lists: entries and the entry a stored value selects (-1 for none).
std::vector<std::wstring> VersionEntries();
std::vector<std::wstring> LevelEntries();
std::vector<std::wstring> MaskEntries();
int VersionSelection(int32_t version);
int LevelSelection(int32_t level);
int MaskSelection(int32_t mask);

class Barcode2DEditorForm;

// OK checks the content, then the data-source name and format-string rules, then whether
// the symbol can hold the content at the chosen version and level.
class Barcode2DWizardForm : public SymbolWizardForm {
public:
    explicit Barcode2DWizardForm(const std::vector<std::wstring>* names);
    Barcode2DWizardForm(const std::vector<std::wstring>* names, const korvex::DBarcode2D& code);
    ~Barcode2DWizardForm() override;

    // The format-string box follows the data-source box too.
    std::wstring& ContentText() override { return contentText; }

    // "选择(D)...": a picture that decodes becomes the shown and the new logo (a new logo
    // chosen before is freed); otherwise a message box and nothing changes.
    bool LoadLogo(const std::filesystem::path& file, Feedback& feedback);
    const gfx::Bitmap* ShownLogo() const { return shownLogo_; }
    const gfx::Bitmap* NewLogo() const { return newLogo_.get(); }
    // Hands the new logo over; the form no longer owns it.
    std::unique_ptr<gfx::Bitmap> TakeNewLogo();

    // The symbology dialog ended with OK.
    void TakeBack(const Barcode2DEditorForm& editor);

    uint8_t formatFlag = 0;
    uint8_t printAsGraphic = 0;
    uint8_t autoExtent = 1;
    int32_t xFactor = 3;
    int32_t yFactor = 3;
    int32_t level = 1;
    int32_t version = 0;
    int32_t mask = -1;
    std::wstring symbology = L"QR Code";

    bool formatChecked = false; // kIdFormatString
    std::wstring contentText;   // kIdBarcodeContent

private:
    void OpenInputs();
    bool AcceptRules(const std::wstring& text, Feedback& feedback) override;

    const gfx::Bitmap* shownLogo_ = nullptr;
    std::unique_ptr<gfx::Bitmap> newLogo_;
};

class Barcode2DEditorForm : public SymbologyDialogForm {
public:
    explicit Barcode2DEditorForm(const Barcode2DWizardForm& wizard);

    // The vertical factor is enabled for "PDF 417" only, the detail lists for "QR Code"
    // only; for another name both keep the state they had.
    bool VerticalFactorEnabled() const { return verticalEnabled_; }
    bool DetailListsEnabled() const { return detailEnabled_; }

    // Detail list selections; true when the preview is to be drawn again.
    bool SelectVersion(int entry);
    bool SelectLevel(int entry);
    bool SelectMask(int entry);

    // OK: a tree item must be selected (message box); the factors must be whole numbers
    // from 1 to 100 (balloon on the field). A "QR Code" takes the horizontal factor for
    // both, as its vertical one is disabled.
    bool Accept(Feedback& feedback) override;

    // Handed back after an accepted OK. The preview draws the sample text with the
    // factors the dialog opened with and the current symbology, version, level and mask.
    std::wstring symbology;
    int32_t xFactor;
    int32_t yFactor;
    int32_t level;
    int32_t version;
    int32_t mask;

    std::wstring horizontalText; // kIdNarrowWidth
    std::wstring verticalText;   // kIdBarHeight

private:
    void EnableForSymbology();
    void TakeSymbology(const std::wstring& name) override;
    bool DrawSample(gfx::GraphicsPath& path, korvex::SIZE& size) const override;

    bool verticalEnabled_ = true;
    bool detailEnabled_ = true;
    // The factors the dialog opened with; the preview draws these.
    int32_t previewX_;
    int32_t previewY_;
};

} // namespace dialogs
