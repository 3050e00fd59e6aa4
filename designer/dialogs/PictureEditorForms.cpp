/*
 * Backs the picture and icon editor dialogs with forms that copy an element's values in when
 * built, read their inputs back on OK and write them into the element on ApplyTo. The picture form
 * starts its data-source box from the element's bound field name. It can decode a new picture file
 * into a held bitmap, which ApplyTo hands to the element, sizing the element from the bitmap's
 * pixels through the caller's conversion. The icon form carries two colours and an angle through
 * colour buttons and a rotation spin.
 */
#include "designer/dialogs/PictureEditorForms.h"

#include <fstream>
#include <iterator>

#include "core/model/elements/Image.h"
#include "core/model/elements/Path.h"
#include "designer/dialogs/ControlIds.h"
#include "designer/dialogs/DataBindingRules.h"
#include "platform/graphics/Bitmap.h"

namespace dialogs {

const DialogLook kImageEditorLook{kDialogImage, L"图片向导", L"图片对象", L"定义图片对象数据源。"};
const DialogLook kPathEditorLook{kDialogPath, L"符号向导", L"符号对象", L"定义符号对象的内容和样式。"};

const wchar_t kPictureLoadFailed[] = L"图片加载失败！";
// GTK matches patterns with letter case, so the upper-case forms are listed too.
const wchar_t kPictureFileFilter[] =
    L"图片(*.bmp;*.jpg;*.jpeg;*.png;*.gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.BMP;*.JPG;*.JPEG;*.PNG;*.GIF";

ImageEditorForm::ImageEditorForm(const std::vector<std::wstring>* names, const korvex::DImage& image)
    : names(names), dataSourceName(image.dataField), angle(image.angle) {
    // An element bound to a data field opens with the box set and the field's name in the edit; an
    // unbound one leaves the box clear and the edit empty.
    if (!dataSourceName.empty()) {
        sourceChecked = true;
        sourceText = dataSourceName;
    }
    rotation.SetPosition(angle);
}

ImageEditorForm::~ImageEditorForm() = default;

std::unique_ptr<gfx::Bitmap> DecodePictureFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    // Reads the whole file into memory so that the bitmap layer decodes from a buffer rather than
    // from the path.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return nullptr;
    std::unique_ptr<gfx::Bitmap> picture = gfx::Bitmap::FromMemory(bytes.data(), bytes.size());
    // A bitmap that decodes with an error status, or to a zero width or height, counts as
    // unreadable, so the form never holds an empty picture.
    if (picture->GetLastStatus() != gfx::Ok || picture->GetWidth() <= 0 || picture->GetHeight() <= 0) return nullptr;
    return picture;
}

bool ImageEditorForm::LoadPicture(const std::filesystem::path& file, Feedback& feedback) {
    // Decoding finishes before the held picture is replaced, so a failed load leaves any
    // previously chosen picture in place.
    std::unique_ptr<gfx::Bitmap> picture = DecodePictureFile(file);
    if (!picture) {
        ShowMessage(feedback, kPictureLoadFailed);
        return false;
    }
    newPicture_ = std::move(picture);
    return true;
}

bool ImageEditorForm::Accept(Feedback& feedback) {
    // The binding rule judges the box and the typed name together with dataSourceName; any result
    // other than None is shown as its text and stops OK before the angle is read.
    BindingRefusal refusal = ApplyDataSourceNameRule(sourceChecked, sourceText, dataSourceName);
    if (refusal != BindingRefusal::None) {
        ShowMessage(feedback, BindingRefusalText(refusal));
        return false;
    }
    angle = rotation.ReadPosition();
    return true;
}

void ImageEditorForm::ApplyTo(korvex::DImage& image, const PixelsToLength& pixelsToLength) {
    image.dataField = dataSourceName;
    image.angle = angle;
    // Name and angle are written every time; size and bitmap change only while a new picture is
    // held.
    if (!newPicture_) return;
    // Example: a 300×200-pixel picture gets width pixelsToLength(300) and height
    // pixelsToLength(200), in the canvas's 0.01 mm units.
    image.width = pixelsToLength(newPicture_->GetWidth());
    image.height = pixelsToLength(newPicture_->GetHeight());
    // TakeNewPicture empties the form's slot, so a second ApplyTo writes only name and angle and
    // keeps the element's bitmap.
    image.bitmap = korvex::SharedPicture(TakeNewPicture());
}

PathEditorForm::PathEditorForm(const korvex::DPath& path)
    : angle(path.angle), drawingColour(path.fillColour), backgroundColour(path.backColour) {
    drawingButton.Load(drawingColour);
    backgroundButton.Load(backgroundColour);
    rotation.SetPosition(angle);
}

void PathEditorForm::Accept() {
    drawingColour = drawingButton.Value();
    backgroundColour = backgroundButton.Value();
    angle = rotation.ReadPosition();
}

void PathEditorForm::ApplyTo(korvex::DPath& path) const {
    path.angle = angle;
    path.fillColour = drawingColour;
    path.backColour = backgroundColour;
}

} // namespace dialogs
