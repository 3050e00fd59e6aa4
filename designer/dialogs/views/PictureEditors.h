#pragma once
// The picture editor (data field, angle, a newly chosen picture with its preview) and the
// icon editor (two colours and the angle). After wxID_OK the caller writes the form back
// with Form().ApplyTo(element, ...); a new picture the caller does not take goes with
// the dialog.

#include <wx/image.h>

#include <string>
#include <vector>

#include "designer/dialogs/PictureEditorForms.h"
#include "designer/dialogs/views/DialogBase.h"

class wxCheckBox;
class wxTextCtrl;
class wxButton;

namespace dialogs {
class DataSourceRow;
class PicturePreview;
}

class CImageEditor : public dialogs::DialogBase {
public:
    CImageEditor(const std::vector<std::wstring>* names, const korvex::DImage* image, wxWindow* parent = nullptr);
    dialogs::ImageEditorForm& Form() { return form_; }

    // Loads a picture file as the button "选择新图片" does after its file dialog.
    bool LoadPicture(const std::wstring& path);

private:
    bool AcceptForm() override;
    void UpdateSourceInputs();
    void OnChooseNewPicture(wxCommandEvent& event);

    dialogs::ImageEditorForm form_;
    dialogs::DataSourceRow* source_ = nullptr;
    dialogs::PicturePreview* preview_ = nullptr;
};

class CPathEditor : public dialogs::DialogBase {
public:
    explicit CPathEditor(const korvex::DPath* path, wxWindow* parent = nullptr);
    dialogs::PathEditorForm& Form() { return form_; }

private:
    bool AcceptForm() override;
    dialogs::PathEditorForm form_;
};

namespace dialogs {
// A picture of the graphics layer as a wx image, alpha kept.
wxImage ToWxImage(const gfx::Bitmap& picture);
} // namespace dialogs
