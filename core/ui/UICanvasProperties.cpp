// What the property pane writes into the design (by element id and the name the element's
// property table gives), fonts chosen there, and pictures and icons dropped from the icon
// panes.

#include <utility>
#include <cstdint>
#include <string>

#include "core/model/elements/Image.h"
#include "core/model/elements/Label.h"
#include "core/model/elements/Path.h"
#include "core/drawing/TextStyle.h"
#include "core/ui/CanvasEditing.h"
#include "core/ui/UICanvas.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsPath.h"

namespace korvex {

bool UIBaseCanvas::SetPageProperty(const std::wstring& name, const PropertyValue& value) {
    const PaperProperty* property = FindPaperProperty(name);
    if (property == nullptr) return false;
    const PropertyWrite write = design_->WritePageProperty(*property, value);
    if (write == PropertyWrite::kNone) return false;
    PushUndo(kUndoFormat);
    // A new size on screen redoes the layout: extent, thumbs and centring follow, so hit
    // tests match what is drawn.
    if (write == PropertyWrite::kResized) {
        ResetPageExtent();
    } else if (write == PropertyWrite::kDrawn) {
        Invalidate();
    }
    return true;
}

bool UIBaseCanvas::SetElementProperty(int id, const wchar_t* name, const PropertyValue* value) {
    if (name == nullptr || value == nullptr) return false;
    if (id == 0) return SetPageProperty(name, *value);
    const auto it = design_->Elements().find(id);
    if (it == design_->Elements().end() || it->second == nullptr) return false;
    const ElementProperty* property = FindElementProperty(it->second->type, name);
    if (property == nullptr) return false;
    const PropertyWrite write = WriteProperty(*property, *it->second, *value);
    if (write == PropertyWrite::kNone) return false;
    PushUndo(kUndoFormat);
    if (write != PropertyWrite::kDataOnly) Invalidate();
    return true;
}

bool UIBaseCanvas::SetElementFont(int id, const wchar_t* name, const LOGFONTW* font) {
    if (id == 0 || name == nullptr || font == nullptr) return false;
    LOGFONTW copy = *font;
    copy.lfHeight = FontHeightFromLogFont(font->lfHeight);
    if (copy.lfHeight < 0) return false;
    const auto it = design_->Elements().find(id);
    if (it == design_->Elements().end()) return false;
    DLabel* text = AsText(it->second.get());
    const ElementProperty* property = text != nullptr ? FindElementProperty(text->type, name) : nullptr;
    if (property == nullptr || property->unit != PropertyUnit::kFont) return false;
    if (!text->SetLogFont(&copy)) return false;
    PushUndo(kUndoFormat);
    Invalidate();
    return true;
}

// ---- drops from the icon panes

namespace {

// A drop at (x, y) in canvas coordinates of w x h screen pixels: its document corner and size.
std::pair<POINT, POINT> DropPlace(const UIBaseCanvas& canvas, int x, int y, int w, int h) {
    POINT at{x - canvas.ViewRect().left, y - canvas.ViewRect().top};
    canvas.ScreenToDocument(&at);
    POINT size{w, h};
    canvas.SizeToDocument(&size);
    return {at, size};
}

} // namespace

bool UIBaseCanvas::InsertImageAt(std::unique_ptr<gfx::Bitmap> picture, int x, int y, int w, int h) {
    if (!picture) return false;
    SharedPicture shared(std::move(picture));
    design_->KeepPicture(shared);
    const auto [at, size] = DropPlace(*this, x, y, w, h);
    auto image = std::make_unique<DImage>(design_->ElementPage(), &at);
    image->width = size.x;
    image->height = size.y;
    image->bitmap = shared;
    DElement* raw = image.get();
    design_->Insert(std::move(image));
    SelectOnly(raw);
    PushUndo(kUndoAdded);
    NotifySelectionChanged();
    return true;
}

bool UIBaseCanvas::InsertIconAt(std::unique_ptr<gfx::GraphicsPath> outline, int x, int y, int w, int h) {
    if (!outline) return false;
    SharedOutline shared(std::move(outline));
    design_->KeepOutline(shared);
    const auto [at, size] = DropPlace(*this, x, y, w, h);
    auto icon = std::make_unique<DPath>(design_->ElementPage(), &at);
    icon->width = size.x;
    icon->height = size.y;
    icon->path = shared;
    DElement* raw = icon.get();
    design_->Insert(std::move(icon));
    SelectOnly(raw);
    PushUndo(kUndoAdded);
    NotifySelectionChanged();
    return true;
}

} // namespace korvex
