#include "designer/dialogs/views/WxElementDialogs.h"

#include <wx/filedlg.h>

#include "designer/dialogs/ElementDialogResults.h"
#include "designer/dialogs/views/Barcode2DWizards.h"
#include "designer/dialogs/views/BarcodeWizards.h"
#include "designer/dialogs/views/PictureEditors.h"
#include "designer/dialogs/views/ShapeEditors.h"
#include "designer/dialogs/views/WxText.h"
#include "platform/graphics/Bitmap.h"

namespace dialogs {

std::optional<korvex::TableDialogResult> WxElementDialogs::NewTable(int32_t, int32_t) { return std::nullopt; }

std::optional<korvex::TextDialogResult> WxElementDialogs::NewText(bool, const korvex::DataItemNames&) {
    return std::nullopt;
}

std::optional<korvex::BarcodeDialogResult> WxElementDialogs::NewBarcode(const korvex::DataItemNames& names,
                                                                        int32_t dpi) {
    CBarcodeWizard dialog(&names, dpi, parent_);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return BarcodeResult(dialog.Form());
}

std::optional<korvex::Barcode2DDialogResult> WxElementDialogs::NewBarcode2D(const korvex::DataItemNames& names) {
    CBarcode2DWizard dialog(&names, parent_);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return Barcode2DResult(dialog.Form());
}

std::optional<std::wstring> WxElementDialogs::ChoosePictureFile() {
    wxFileDialog dialog(parent_, wxEmptyString, wxEmptyString, wxEmptyString, ToWx(kPictureFileFilter),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return FromWx(dialog.GetPath());
}

std::optional<korvex::PaperDialogResult> WxElementDialogs::EditPaper(bool, const korvex::DPaper&) {
    return std::nullopt;
}

std::optional<korvex::LineDialogResult> WxElementDialogs::EditLine(const korvex::DLine& line) {
    CLineEditor dialog(&line, parent_);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return LineResult(dialog.Form());
}

std::optional<korvex::ShapeDialogResult> WxElementDialogs::EditBox(const korvex::DBox& box) {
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

std::optional<korvex::TableEditResult> WxElementDialogs::EditTable(const korvex::DTable&) { return std::nullopt; }

std::optional<korvex::TextDialogResult> WxElementDialogs::EditText(bool, const korvex::DataItemNames&,
                                                                   const korvex::DLabel&) {
    return std::nullopt;
}

std::optional<korvex::ImageDialogResult> WxElementDialogs::EditImage(const korvex::DataItemNames& names,
                                                                     const korvex::DImage& image) {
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
    CPathEditor dialog(&path, parent_);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return PathResult(dialog.Form());
}

} // namespace dialogs
