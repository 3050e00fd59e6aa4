#pragma once
// What the design view does with a drop from the icon panes: the picture or the outline is
// centred on the drop point (view client pixels) and handed to the canvas, which inserts
// an image or an icon element there.

#include <memory>

#include "core/ui/UICanvas.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsPath.h"

namespace app {

// The canvas's two insertions, as the view calls them: (x, y) the top-left corner in
// canvas coordinates, (w, h) the size in screen pixels; the canvas takes what it is given.
class CanvasInsertions {
public:
    virtual ~CanvasInsertions() = default;
    virtual bool InsertImageAt(std::unique_ptr<gfx::Bitmap> picture, int x, int y, int w, int h) = 0;
    virtual bool InsertIconAt(std::unique_ptr<gfx::GraphicsPath> outline, int x, int y, int w, int h) = 0;
};

// The canvas's own insertions behind that interface.
class CanvasDropTarget : public CanvasInsertions {
public:
    explicit CanvasDropTarget(korvex::UIBaseCanvas& canvas) : canvas_(canvas) {}
    bool InsertImageAt(std::unique_ptr<gfx::Bitmap> picture, int x, int y, int w, int h) override {
        return canvas_.InsertImageAt(std::move(picture), x, y, w, h);
    }
    bool InsertIconAt(std::unique_ptr<gfx::GraphicsPath> outline, int x, int y, int w, int h) override {
        return canvas_.InsertIconAt(std::move(outline), x, y, w, h);
    }

private:
    korvex::UIBaseCanvas& canvas_;
};

// False, with nothing inserted, for a missing or empty picture or outline.
bool DropUserImage(CanvasInsertions& canvas, std::unique_ptr<gfx::Bitmap> picture, int clientX, int clientY);
bool DropGlyph(CanvasInsertions& canvas, std::unique_ptr<gfx::GraphicsPath> outline, int clientX, int clientY);

} // namespace app
