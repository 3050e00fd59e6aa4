/*
 * Dialog views for editing a picture element and a path element, plus a helper that turns a
 * graphics-layer bitmap into a wxImage for display. CImageEditor lays out a data-source row, a
 * button for choosing a new picture, a rotation group and a PicturePreview; a chosen file goes
 * through the form's LoadPicture and, when it loads, the form's new picture is shown in the
 * preview. CPathEditor lays out two colour buttons and a rotation group, all bound to fields of
 * its form. Each dialog answers DialogBase's AcceptForm from its form, so the forms hold the
 * edited state.
 */
#include "designer/dialogs/views/PictureEditors.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <cstring>

#include "core/model/elements/Image.h"
#include "core/model/elements/Path.h"
#include "designer/dialogs/ControlIds.h"
#include "designer/dialogs/views/ColourButton.h"
#include "designer/dialogs/views/RotationGroup.h"
#include "designer/dialogs/views/WizardControls.h"
#include "designer/dialogs/views/WxText.h"
#include "platform/graphics/Bitmap.h"

namespace dialogs {

wxImage ToWxImage(const gfx::Bitmap& picture) {
    // The locking is done on a clone, so the caller's const bitmap is never locked; a failed clone
    // or lock yields an invalid wxImage, which the preview treats as nothing to draw.
    std::unique_ptr<gfx::Bitmap> copy = picture.Clone();
    gfx::BitmapData data;
    if (!copy || copy->LockBits(nullptr, gfx::ImageLockModeRead, gfx::PixelFormat32bppARGB, &data) != gfx::Ok)
        return {};
    wxImage image(data.Width, data.Height);
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (int y = 0; y < data.Height; ++y) {
        // Rows are addressed by Stride, which can be larger than four bytes times the width, not
        // by the width itself.
        const auto* row = static_cast<const unsigned char*>(data.Scan0) + size_t(y) * data.Stride;
        for (int x = 0; x < data.Width; ++x) {
            size_t i = size_t(y) * data.Width + x;
            // Each locked pixel is four bytes with blue first and alpha last, as the offsets show;
            // wxImage keeps red, green and blue in one array and alpha in a separate one, so the
            // bytes are reordered and split.
            rgb[3 * i] = row[4 * x + 2];
            rgb[3 * i + 1] = row[4 * x + 1];
            rgb[3 * i + 2] = row[4 * x];
            alpha[i] = row[4 * x + 3];
        }
    }
    copy->UnlockBits(&data);
    return image;
}

// The held new picture, stretched into a square without keeping its aspect ratio.
class PicturePreview : public wxWindow {
public:
    explicit PicturePreview(wxWindow* parent) : wxWindow(parent, wxID_ANY) {
        SetMinSize(wxSize(kPicturePreviewSide, kPicturePreviewSide));
        // The paint style tells wx the handler paints the whole background itself, which
        // wxAutoBufferedPaintDC expects.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
            dc.Clear();
            if (picture_.IsOk())
                dc.DrawBitmap(wxBitmap(picture_.Scale(kPicturePreviewSide, kPicturePreviewSide)), 0, 0);
        });
    }
    void Show(const gfx::Bitmap* picture) {
        // The conversion happens once here so that painting only scales; a null picture clears the
        // preview.
        picture_ = picture != nullptr ? ToWxImage(*picture) : wxImage();
        Refresh();
    }

private:
    wxImage picture_;
};

} // namespace dialogs

using namespace dialogs;

// image is dereferenced at once and must not be null; names is handed to the form and the
// data-source row.
CImageEditor::CImageEditor(const std::vector<std::wstring>* names, const korvex::DImage* image, wxWindow* parent)
    : DialogBase(parent, kImageEditorLook), form_(names, *image) {
    auto* source = new wxStaticBoxSizer(wxVERTICAL, this, L"数据源(S)");
    wxWindow* box = source->GetStaticBox();
    // UpdateSourceInputs is the row's callback and is also run once below, so the row's enabled
    // state follows the form from the start.
    source_ = new DataSourceRow(box, kIdImageDataSourceCheck, kIdImageDataSourceName, form_.sourceChecked,
                                form_.sourceText, form_.names, [this] { UpdateSourceInputs(); });
    source->Add(source_, 0, wxEXPAND | wxALL, 4);
    Content()->Add(source, 0, wxEXPAND | wxBOTTOM, 8);

    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxButton(this, kIdChooseNewPicture, L"选择新图片"), 0, wxBOTTOM, 8);
    left->Add(CreateRotationGroup(this, form_.rotation), 0, wxEXPAND);
    lower->Add(left, 1, wxEXPAND | wxRIGHT, 8);
    preview_ = new PicturePreview(this);
    lower->Add(preview_, 0);
    Content()->Add(lower, 0, wxEXPAND);

    Bind(wxEVT_BUTTON, &CImageEditor::OnChooseNewPicture, this, kIdChooseNewPicture);
    UpdateSourceInputs();
    Finish();
}

void CImageEditor::UpdateSourceInputs() { source_->Enable(form_.SourceInputsEnabled()); }

bool CImageEditor::LoadPicture(const std::wstring& path) {
    // On failure false is returned and the preview keeps whatever it showed before.
    if (!form_.LoadPicture(std::filesystem::path(path), CurrentFeedback())) return false;
    preview_->Show(form_.NewPicture());
    return true;
}

void CImageEditor::OnChooseNewPicture(wxCommandEvent&) {
    wxFileDialog dialog(this, wxEmptyString, wxEmptyString, wxEmptyString, ToWx(kPictureFileFilter),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // Cancelling the file dialog leaves the form and the preview untouched.
    if (dialog.ShowModal() != wxID_OK) return;
    LoadPicture(FromWx(dialog.GetPath()));
}

bool CImageEditor::AcceptForm() { return form_.Accept(CurrentFeedback()); }

// path is dereferenced at once and must not be null.
CPathEditor::CPathEditor(const korvex::DPath* path, wxWindow* parent)
    : DialogBase(parent, kPathEditorLook), form_(*path) {
    auto colours = new wxBoxSizer(wxHORIZONTAL);
    auto* drawing = new wxStaticBoxSizer(wxVERTICAL, this, L"边框颜色(B)");
    drawing->Add(new ColourButton(drawing->GetStaticBox(), kIdColour, form_.drawingButton), 0, wxEXPAND | wxALL, 4);
    auto* background = new wxStaticBoxSizer(wxVERTICAL, this, L"填充颜色(F)");
    background->Add(new ColourButton(background->GetStaticBox(), kIdFillColour, form_.backgroundButton), 0,
                    wxEXPAND | wxALL, 4);
    colours->Add(drawing, 1, wxEXPAND | wxRIGHT, 8);
    colours->Add(background, 1, wxEXPAND);
    Content()->Add(colours, 0, wxEXPAND | wxBOTTOM, 8);
    Content()->Add(CreateRotationGroup(this, form_.rotation), 0, wxEXPAND);
    Finish();
}

// The path form has no check to fail, so OK always closes this dialog.
bool CPathEditor::AcceptForm() {
    form_.Accept();
    return true;
}
