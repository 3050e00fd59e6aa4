#pragma once
// What the canvas asks of the element dialogs: each dialog runs modally and hands back its
// values as a plain record, or nothing when the user cancelled. The designer's factory
// builds the real dialogs; tests answer with fakes. Lengths are 0.01 mm, narrow bars in
// printer dots, colours COLORREF values (-1 none), angles degrees.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/WinTypes.h"
#include "core/model/elements/Paper.h"
#include "core/ui/DataItemNames.h"

namespace gfx {
class Bitmap;
}

namespace korvex {

class DBarcode;
class DBarcode2D;
class DBox;
class DDiamond;
class DEllipse;
class DImage;
class DLabel;
class DLine;
class DPath;
class DTable;

struct TableDialogResult {
    int32_t rows = 1;
    int32_t columns = 1;
    int32_t columnWidth = 0;
    int32_t rowHeight = 0;
    int32_t thickness = 20;
    int32_t lineColour = 0;
    int32_t fillColour = -1;
    int32_t lineStyle = 0;
    int32_t angle = 0;
};

struct TextDialogResult {
    bool printable = true;
    bool formatString = false;
    bool invert = false;
    bool autoSize = false;
    bool areaInvert = false;
    std::wstring dataSource;
    LOGFONTW font{}; // lfHeight in 0.01 mm
    int32_t fontColour = 0;
    int32_t backColour = -1;
    int32_t hAlign = 0;
    int32_t vAlign = 0;
    int32_t angle = 0;
    std::wstring content;
};

struct BarcodeDialogResult {
    // printable, the byte after it, show text, text below, automatic check digit, include
    // check digit, custom font, print as graphic
    std::array<uint8_t, 8> options{1, 0, 0, 0, 0, 0, 0, 0};
    int32_t narrowWidth = 2;
    int32_t symbolHeight = 1000;
    int32_t angle = 0;
    int32_t textAlign = 1;
    float ratio = 2.0f;
    std::wstring symbology;
    std::wstring dataSource;
    std::wstring content;
    LOGFONTW font{};
};

struct Barcode2DDialogResult {
    bool printable = true;
    bool formatString = false;
    bool printAsImage = false;
    int32_t angle = 0;
    std::wstring dataSource;
    std::wstring content;
    std::wstring symbology;
    int32_t xFactor = 1;
    int32_t yFactor = 1;
    int32_t version = 0;
    int32_t mask = -1;
    int32_t level = 1;
    bool autoExtent = true;
    std::unique_ptr<gfx::Bitmap> logo; // a newly chosen logo, or none
};

struct LineDialogResult {
    int32_t thickness = 20;
    int32_t colour = 0;
    int32_t lineStyle = 0;
};

// Rectangles, ellipses and diamonds; only rectangles have a corner radius.
struct ShapeDialogResult {
    int32_t angle = 0;
    int32_t thickness = 20;
    int32_t cornerRadius = 0;
    int32_t borderColour = 0;
    int32_t fillColour = -1;
    int32_t lineStyle = 0;
};

struct TableEditResult {
    int32_t angle = 0;
    int32_t thickness = 20;
    int32_t colour = 0;
    int32_t fillColour = -1;
    int32_t lineStyle = 0;
    bool sameCellSize = false;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
};

struct ImageDialogResult {
    std::wstring dataSource;
    int32_t angle = 0;
    std::unique_ptr<gfx::Bitmap> picture; // a newly chosen picture, or none
};

struct PathDialogResult {
    int32_t angle = 0;
    int32_t fillColour = 0;
    int32_t backColour = -1;
};

// The page set-up as the paper dialog leaves it; the canvas reads all but the identity.
struct PaperDialogResult {
    DPaper page;
};

// The filter of the picture chooser; upper-case patterns too, as file systems here match
// letter case.
inline constexpr const wchar_t* kPictureFileFilter =
    L"图片(*.bmp;*.jpg;*.jpeg;*.png;*.gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.BMP;*.JPG;*.JPEG;*.PNG;*.GIF||";
inline constexpr const wchar_t* kPictureLoadFailedMessage = L"图片加载失败！";
inline constexpr const wchar_t* kDpiChangeQuestion = L"修改DPI可能导致部分控件失真，是否继续？";

class ElementDialogFactory {
public:
    virtual ~ElementDialogFactory() = default;

    virtual std::optional<TableDialogResult> NewTable(int32_t pageWidth, int32_t pageHeight) = 0;
    virtual std::optional<TextDialogResult> NewText(bool multiline, const DataItemNames& names) = 0;
    virtual std::optional<BarcodeDialogResult> NewBarcode(const DataItemNames& names, int32_t dpi) = 0;
    virtual std::optional<Barcode2DDialogResult> NewBarcode2D(const DataItemNames& names) = 0;
    // The picture file chosen in a file-open dialog with kPictureFileFilter, default ".bmp".
    virtual std::optional<std::wstring> ChoosePictureFile() = 0;
    virtual std::optional<PaperDialogResult> EditPaper(bool offlineCatalogue, const DPaper& page) = 0;

    virtual std::optional<LineDialogResult> EditLine(const DLine& line) = 0;
    virtual std::optional<ShapeDialogResult> EditBox(const DBox& box) = 0;
    virtual std::optional<ShapeDialogResult> EditEllipse(const DEllipse& ellipse) = 0;
    virtual std::optional<ShapeDialogResult> EditDiamond(const DDiamond& diamond) = 0;
    virtual std::optional<TableEditResult> EditTable(const DTable& table) = 0;
    virtual std::optional<TextDialogResult> EditText(bool multiline, const DataItemNames& names,
                                                     const DLabel& text) = 0;
    virtual std::optional<ImageDialogResult> EditImage(const DataItemNames& names, const DImage& image) = 0;
    virtual std::optional<BarcodeDialogResult> EditBarcode(const DataItemNames& names, const DBarcode& barcode) = 0;
    virtual std::optional<Barcode2DDialogResult> EditBarcode2D(const DataItemNames& names, const DBarcode2D& code) = 0;
    virtual std::optional<PathDialogResult> EditPath(const DPath& path) = 0;
};

// Message boxes the canvas shows, installed by the designer.
class CanvasPrompts {
public:
    virtual ~CanvasPrompts() = default;
    virtual void ShowMessage(const std::wstring& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::wstring& text) = 0;
};

} // namespace korvex
