/*
 * Opens each canvas element dialog as a modal wx window over the borrowed parent_ and turns what
 * the user confirmed into the core's result types. Every method follows one pattern. It builds the
 * dialog on the stack and runs ShowModal. Any answer other than wxID_OK gives std::nullopt;
 * otherwise the dialog's Form() is converted through a result helper such as TableResult or
 * BarcodeResult. The New methods build dialogs without an element, while the Edit methods pass a
 * pointer to the caller's element, which stays valid because the dialog is local and dies before
 * the method returns.
 */
#include "designer/dialogs/views/WxElementDialogs.h"

#include <wx/filedlg.h>

#include "designer/dialogs/ElementDialogResults.h"
#include "designer/dialogs/views/Barcode2DWizards.h"
#include "designer/dialogs/views/BarcodeWizards.h"
#include "designer/dialogs/TableForms.h"
#include "designer/dialogs/TextWizardForm.h"
#include "designer/dialogs/views/PaperWizard.h"
#include "designer/dialogs/views/PictureEditors.h"
#include "designer/dialogs/views/ShapeEditors.h"
#include "designer/dialogs/views/TableDialogs.h"
#include "designer/dialogs/views/TextWizards.h"
#include "designer/dialogs/views/WxText.h"
#include "platform/graphics/Bitmap.h"

namespace dialogs {

// The page size goes straight to the table wizard, and the form is converted only after OK, so a
// cancelled wizard leaves nothing to build a result from.
std::optional<korvex::TableDialogResult> WxElementDialogs::NewTable(int32_t pageWidth, int32_t pageHeight) {
    CTableWizard dialog(pageWidth, pageHeight, parent_);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return TableResult(dialog.Form());
}

std::optional<korvex::TextDialogResult> WxElementDialogs::NewText(bool multiline, const korvex::DataItemNames& names) {
    // multiline picks between two dialog classes, but both feed the same TextResult conversion, so
    // the caller gets one result type whichever dialog ran.
    if (multiline) {
        CLabelMultiline dialog(&names, parent_);
        if (dialog.ShowModal() != wxID_OK) return std::nullopt;
        return TextResult(dialog.Form());
    }
    CLabelWizard dialog(&names, parent_);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return TextResult(dialog.Form());
}

std::optional<korvex::BarcodeDialogResult> WxElementDialogs::NewBarcode(const korvex::DataItemNames& names,
                                                                        int32_t dpi) {
    // dpi reaches the barcode wizard only when creating; EditBarcode builds the same wizard from
    // the existing barcode without it.
    CBarcodeWizard dialog(&names, dpi, parent_);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return BarcodeResult(dialog.Form());
}

std::optional<korvex::Barcode2DDialogResult> WxElementDialogs::NewBarcode2D(const korvex::DataItemNames& names) {
    // Creating and editing a two-dimensional code use the same wizard class and the same
    // Barcode2DResult conversion.
    CBarcode2DWizard dialog(&names, parent_);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return Barcode2DResult(dialog.Form());
}

std::optional<std::wstring> WxElementDialogs::ChoosePictureFile() {
    // No title, start folder or default name is given, and kPictureFileFilter limits what is
    // listed; wxFD_FILE_MUST_EXIST keeps the dialog from accepting a name of a file that does not
    // exist.
    wxFileDialog dialog(parent_, wxEmptyString, wxEmptyString, wxEmptyString, ToWx(kPictureFileFilter),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    // GetPath gives the full path of the chosen file, converted to the wide string the core works
    // with.
    return FromWx(dialog.GetPath());
}

std::optional<korvex::PaperDialogResult> WxElementDialogs::EditPaper(bool offlineCatalogue,
                                                                     const korvex::DPaper& page) {
    // offlineCatalogue is handed to the wizard unchanged along with the page being edited.
    CPaperWizard dialog(offlineCatalogue, page, parent_);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    // Unlike the other methods, the result is built directly from the wizard's Page() instead of
    // through a form conversion helper.
    return korvex::PaperDialogResult{dialog.Page()};
}

std::optional<korvex::LineDialogResult> WxElementDialogs::EditLine(const korvex::DLine& line) {
    // The line editor returns its own LineDialogResult, separate from the ShapeDialogResult of the
    // box, ellipse and diamond.
    CLineEditor dialog(&line, parent_);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return LineResult(dialog.Form());
}

std::optional<korvex::ShapeDialogResult> WxElementDialogs::EditBox(const korvex::DBox& box) {
    // The box uses BoxResult while the ellipse and diamond share OutlineResult, yet all three give
    // the caller a ShapeDialogResult.
    CBoxEditor dialog(&box, parent_);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return BoxResult(dialog.Form());
}

std::optional<korvex::ShapeDialogResult> WxElementDialogs::EditEllipse(const korvex::DEllipse& ellipse) {
    CEllipseEditor dialog(&ellipse, parent_);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return OutlineResult(dialog.Form());
}

std::optional<korvex::ShapeDialogResult> WxElementDialogs::EditDiamond(const korvex::DDiamond& diamond) {
    CDiamondEditor dialog(&diamond, parent_);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return OutlineResult(dialog.Form());
}

// Editing a table yields TableEditResult, a different type from the TableDialogResult that
// NewTable returns for a new table.
std::optional<korvex::TableEditResult> WxElementDialogs::EditTable(const korvex::DTable& table) {
    CTableEditor dialog(&table, parent_);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return TableEditResult(dialog.Form());
}

std::optional<korvex::TextDialogResult> WxElementDialogs::EditText(bool multiline, const korvex::DataItemNames& names,
                                                                   const korvex::DLabel& text) {
    // Mirrors NewText, except each dialog also gets a pointer to the existing text to edit.
    if (multiline) {
        CLabelMultiline dialog(&names, &text, parent_);
        if (dialog.ShowModal() != wxID_OK) return std::nullopt;
        return TextResult(dialog.Form());
    }
    CLabelWizard dialog(&names, &text, parent_);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return TextResult(dialog.Form());
}

std::optional<korvex::ImageDialogResult> WxElementDialogs::EditImage(const korvex::DataItemNames& names,
                                                                     const korvex::DImage& image) {
    // The picture editor also receives the data item names along with the image being edited.
    CImageEditor dialog(&names, &image, parent_);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return ImageResult(dialog.Form());
}

std::optional<korvex::BarcodeDialogResult> WxElementDialogs::EditBarcode(const korvex::DataItemNames& names,
                                                                         const korvex::DBarcode& barcode) {
    CBarcodeWizard dialog(&names, &barcode, parent_);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return BarcodeResult(dialog.Form());
}

std::optional<korvex::Barcode2DDialogResult> WxElementDialogs::EditBarcode2D(const korvex::DataItemNames& names,
                                                                             const korvex::DBarcode2D& code) {
    CBarcode2DWizard dialog(&names, &code, parent_);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return Barcode2DResult(dialog.Form());
}

std::optional<korvex::PathDialogResult> WxElementDialogs::EditPath(const korvex::DPath& path) {
    // Same pattern for paths: a pointer to the caller's path, and the form converted only on OK.
    CPathEditor dialog(&path, parent_);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return PathResult(dialog.Form());
}

} // namespace dialogs
