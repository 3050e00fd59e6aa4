#pragma once
// The canvas's element dialogs as wx windows: the text and table wizards and editors, the
// paper wizard, the line, rectangle, ellipse, diamond, picture and icon editors and the
// picture file chooser. Kinds without a dialog yet (barcode, two-dimensional code) answer
// as if cancelled.

#include "core/ui/ElementDialogs.h"

class wxWindow;

namespace dialogs {

class WxElementDialogs : public korvex::ElementDialogFactory {
public:
    // parent: the window the dialogs are modal to (borrowed; may be null).
    explicit WxElementDialogs(wxWindow* parent) : parent_(parent) {}

    std::optional<korvex::TableDialogResult> NewTable(int32_t pageWidth, int32_t pageHeight) override;
    std::optional<korvex::TextDialogResult> NewText(bool multiline, const korvex::DataItemNames& names) override;
    std::optional<korvex::BarcodeDialogResult> NewBarcode(const korvex::DataItemNames& names, int32_t dpi) override;
    std::optional<korvex::Barcode2DDialogResult> NewBarcode2D(const korvex::DataItemNames& names) override;
    std::optional<std::wstring> ChoosePictureFile() override;
    std::optional<korvex::PaperDialogResult> EditPaper(bool offlineCatalogue, const korvex::DPaper& page) override;

    std::optional<korvex::LineDialogResult> EditLine(const korvex::DLine& line) override;
    std::optional<korvex::ShapeDialogResult> EditBox(const korvex::DBox& box) override;
    std::optional<korvex::ShapeDialogResult> EditEllipse(const korvex::DEllipse& ellipse) override;
    std::optional<korvex::ShapeDialogResult> EditDiamond(const korvex::DDiamond& diamond) override;
    std::optional<korvex::TableEditResult> EditTable(const korvex::DTable& table) override;
    std::optional<korvex::TextDialogResult> EditText(bool multiline, const korvex::DataItemNames& names,
                                                     const korvex::DLabel& text) override;
    std::optional<korvex::ImageDialogResult> EditImage(const korvex::DataItemNames& names,
                                                       const korvex::DImage& image) override;
    std::optional<korvex::BarcodeDialogResult> EditBarcode(const korvex::DataItemNames& names,
                                                           const korvex::DBarcode& barcode) override;
    std::optional<korvex::Barcode2DDialogResult> EditBarcode2D(const korvex::DataItemNames& names,
                                                               const korvex::DBarcode2D& code) override;
    std::optional<korvex::PathDialogResult> EditPath(const korvex::DPath& path) override;

private:
    wxWindow* parent_;
};

} // namespace dialogs
