#pragma once
// Applying an edited property row to the design: the row's value goes to the canvas'
// property write under the name the canvas knows, fonts to its font write, a chosen picture
// file into the image element.

#include <cstdint>
#include <string>

#include "core/ui/UICanvas.h"
#include "designer/app/PropertyRows.h"

namespace app {

// What the pane writes through; the canvas in the program, a recorder in tests.
class PropertyTarget {
public:
    virtual ~PropertyTarget() = default;
    virtual bool SetElementProperty(int id, const wchar_t* name, const korvex::PropertyValue* value) = 0;
    virtual bool SetElementFont(int id, const wchar_t* name, const LOGFONTW* font) = 0;
    // Loads the picture file into the image element; false with a message when it cannot.
    virtual bool SetElementPicture(int id, const std::wstring& path, std::wstring& message) = 0;
};

struct EditResult {
    enum Status {
        kChanged,   // the design changed: update the views
        kUnchanged, // nothing changed (equal value, unknown element)
        kRefused,   // nothing changed and the user is told why
    };
    Status status = kUnchanged;
    std::wstring message;
};

// Applies row (as shown before the edit) with the value the user entered; elementType is
// the shown element's type code, 0 on the page. The value is checked against the row first.
EditResult ApplyEdit(PropertyTarget& target, int elementType, const PropertyRow& row, RowValue value);

// The canvas behind the pane. Barcode fonts and pictures are applied here, each as one
// undo step, as the canvas' property write does not know them.
class CanvasPropertyTarget : public PropertyTarget {
public:
    explicit CanvasPropertyTarget(korvex::UIBaseCanvas& canvas) : canvas_(canvas) {}
    bool SetElementProperty(int id, const wchar_t* name, const korvex::PropertyValue* value) override;
    bool SetElementFont(int id, const wchar_t* name, const LOGFONTW* font) override;
    bool SetElementPicture(int id, const std::wstring& path, std::wstring& message) override;

private:
    korvex::UIBaseCanvas& canvas_;
};

// The rows of what the pane shows (id 0: the page) as the canvas now holds them; empty when
// the element is gone.
std::vector<PropertyRow> CurrentRows(const korvex::UIBaseCanvas& canvas, int32_t shownId);

inline constexpr const wchar_t* kBarcodeContentRefused = L"一维码的文字不符合该码制的要求，未作修改。";
inline constexpr const wchar_t* kPictureUnreadable = L"无法读取所选的图片文件，图片未作修改。";
inline constexpr const wchar_t* kPictureTooLarge = L"所选的图片太大，图片未作修改。";

} // namespace app
