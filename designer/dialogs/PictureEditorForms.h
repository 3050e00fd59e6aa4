#pragma once
// Forms of the picture and icon editors. The picture editor binds a picture element to
// a data field, turns it, and can hold a newly chosen picture that replaces the
// element's; the icon editor sets an icon's two colours and its angle.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/dialogs/ColourChoice.h"
#include "designer/dialogs/DialogLook.h"
#include "designer/dialogs/Feedback.h"
#include "designer/dialogs/RotationSpin.h"

namespace gfx {
class Bitmap;
}

namespace korvex {
class DImage;
class DPath;
} // namespace korvex

namespace dialogs {

extern const DialogLook kImageEditorLook;
extern const DialogLook kPathEditorLook;

extern const wchar_t kPictureLoadFailed[]; // "图片加载失败！"
extern const wchar_t kPictureFileFilter[]; // the file dialog's filter
// Where the held picture is previewed, stretched, in client pixels.
constexpr int kPicturePreviewLeft = 165;
constexpr int kPicturePreviewTop = 155;
constexpr int kPicturePreviewSide = 150;

// A picture file decoded through the bitmap layer; null when it cannot be read or decoded.
std::unique_ptr<gfx::Bitmap> DecodePictureFile(const std::filesystem::path& file);

// The canvas's conversion of window pixels to lengths in 0.01 mm.
using PixelsToLength = std::function<int32_t(int pixels)>;

class ImageEditorForm {
public:
    // names: the open label's data-item names, borrowed for the picker (null: none).
    ImageEditorForm(const std::vector<std::wstring>* names, const korvex::DImage& image);
    ~ImageEditorForm();

    // The name edit and the picker button are enabled exactly while the box is set.
    bool SourceInputsEnabled() const { return sourceChecked; }

    // Loads a picture file; on failure a message box and the held picture stays.
    bool LoadPicture(const std::filesystem::path& file, Feedback& feedback);
    const gfx::Bitmap* NewPicture() const { return newPicture_.get(); }
    // Hands the held picture over; the form no longer owns it.
    std::unique_ptr<gfx::Bitmap> TakeNewPicture() { return std::move(newPicture_); }

    // "选择(S)...": the picker's result replaces the name edit's text after its OK.
    template <typename RunPicker>
    void PickDataItem(RunPicker&& run);

    // OK: with the box set the name must not be empty (a message box, false).
    bool Accept(Feedback& feedback);
    // Writes name and angle; a held picture becomes the element's, sized by its pixels.
    void ApplyTo(korvex::DImage& image, const PixelsToLength& pixelsToLength);

    const std::vector<std::wstring>* names;
    std::wstring dataSourceName;
    int32_t angle = 0;

    bool sourceChecked = false; // kIdImageDataSourceCheck
    std::wstring sourceText;    // kIdImageDataSourceName
    RotationSpin rotation;      // kIdRotationEdit with kIdRotationSpin

private:
    std::unique_ptr<gfx::Bitmap> newPicture_;
};

class PathEditorForm {
public:
    explicit PathEditorForm(const korvex::DPath& path);

    void Accept();
    void ApplyTo(korvex::DPath& path) const;

    int32_t angle = 0;
    int32_t drawingColour = 0;
    int32_t backgroundColour = -1;

    ColourChoice drawingButton = ColourChoice::PlainColour();   // kIdColour
    ColourChoice backgroundButton = ColourChoice::FillColour(); // kIdFillColour
    RotationSpin rotation;                                      // kIdRotationEdit with kIdRotationSpin
};

} // namespace dialogs

#include "designer/dialogs/DataItemForm.h"

template <typename RunPicker>
void dialogs::ImageEditorForm::PickDataItem(RunPicker&& run) {
    sourceText = dialogs::PickDataItem(names, sourceText, std::forward<RunPicker>(run));
}
