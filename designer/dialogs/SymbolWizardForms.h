#pragma once
// What the barcode wizard and the two-dimensional-code wizard share, and their symbology
// dialogs: the data-source inputs, the content, the shown symbology name and the rotation
// of a wizard, and the symbology tree, the print-as-graphic box and the fitted preview of
// a symbology dialog. Each wizard's form adds its own symbol values and rules.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/WinTypes.h"
#include "designer/dialogs/Feedback.h"
#include "designer/dialogs/RotationSpin.h"

namespace gfx {
class Bitmap;
class GraphicsPath;
} // namespace gfx

namespace dialogs {

// Controls of both wizards and both symbology dialogs.
enum SymbolWizardControlId : int {
    kIdBarcodeSymbologyName = 13219,
    kIdBarcodeSourceCheck = 13220,
    kIdBarcodeContent = 13221,
    kIdBarcodeSourceName = 13222,
    kIdSymbologyTree = 13209,
    kIdPrintAsGraphic = 13262,
    kIdSymbolPreview = 14104,
    // The general pages: the narrow width and bar height, or the horizontal and vertical
    // module factors.
    kIdNarrowWidth = 14107,
    kIdBarHeight = 14108,
    kIdNarrowWidthSpin = 14111,
};

// A whole number typed into an up-down control's edit: optional spaces and sign, then
// digits; none for anything else or a value beyond the int32 range.
std::optional<int32_t> ParseSpinNumber(std::wstring_view text);

// An arrow of an up-down control beside such an edit: from the typed number when it lies
// in the range, else from the last position, one step within the range.
int32_t StepSpinNumber(std::wstring_view text, int32_t last, int delta, int32_t minimum, int32_t maximum);

class SymbolWizardForm {
public:
    virtual ~SymbolWizardForm();

    bool SourceInputsEnabled() const { return sourceChecked; }

    // The text of the content edit, as the view puts it before OK.
    virtual std::wstring& ContentText() = 0;

    // OK: an empty content is refused with a balloon on the content edit, then the
    // wizard's own rules; once all pass, content and angle take the inputs' values.
    bool Accept(Feedback& feedback);

    const std::vector<std::wstring>* names;
    uint8_t printable = 1;
    int32_t angle = 0;
    std::wstring content;
    std::wstring dataSourceName;

    bool sourceChecked = false; // kIdBarcodeSourceCheck
    std::wstring sourceText;    // kIdBarcodeSourceName
    std::wstring symbologyText; // kIdBarcodeSymbologyName
    RotationSpin rotation;      // kIdRotationEdit with kIdRotationSpin

protected:
    SymbolWizardForm(const std::vector<std::wstring>* names, const wchar_t* emptyContentRefusal);

    // The inputs from the values: the symbology's name, a bound data source checked with
    // its name, the rotation's position.
    void OpenInputs(const std::wstring& symbology);

    // The wizard's rules on OK after the content check, in its order; each refusal a
    // balloon on its field and false. On true the wizard has taken its own values.
    virtual bool AcceptRules(const std::wstring& text, Feedback& feedback) = 0;

private:
    const wchar_t* emptyContentRefusal_;
};

class SymbologyDialogForm {
public:
    virtual ~SymbologyDialogForm();

    // The tree's items, and the item of the symbology or -1.
    std::span<const wchar_t* const> TreeNames() const { return treeNames_; }
    int TreeSelection() const { return treeSelection_; }
    // A tree item was selected; true when the preview is to be drawn again.
    bool SelectTreeItem(int index);

    // OK: each refusal tells the user and gives false; otherwise the values to hand back
    // are taken.
    virtual bool Accept(Feedback& feedback) = 0;

    // The sample symbol with the current values fitted to the area; null when the engine
    // refuses (the preview then keeps its picture).
    std::unique_ptr<gfx::Bitmap> Preview(korvex::SIZE area) const;

    bool printAsGraphicChecked = false; // kIdPrintAsGraphic

protected:
    SymbologyDialogForm(std::span<const wchar_t* const> treeNames, const std::wstring& symbology, bool printAsGraphic);

    // The selected tree item's name becomes the symbology.
    virtual void TakeSymbology(const std::wstring& name) = 0;
    // The sample symbol into the path with its size in device units; false when it
    // cannot be drawn.
    virtual bool DrawSample(gfx::GraphicsPath& path, korvex::SIZE& size) const = 0;

private:
    std::span<const wchar_t* const> treeNames_;
    int treeSelection_ = -1;
};

} // namespace dialogs
