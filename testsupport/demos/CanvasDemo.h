#pragma once
// The design canvas shown on its own: one canvas as the root of a manager, showing a
// label file so zoom and scrolling can be tried by hand. The window that shows it is a
// thin view (views/); this class runs without a display.

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "core/ui/UICanvas.h"
#include "core/ui/UIManager.h"

namespace uidemo {

// A drawing tool the demo offers: the element type it creates (0 selects) and its caption.
struct CanvasTool {
    int type;
    const char* caption; // UTF-8
};

// The tools in the order the demo lists them.
std::span<const CanvasTool> CanvasTools();

class CanvasDemo : korvex::OnCheckIndexChangedListener,
                   korvex::OnSelectItemsChangedListener,
                   korvex::OnDataSourceChangedListener {
public:
    // window: the host the tree asks for repaints (borrowed; null without a window).
    explicit CanvasDemo(host::HostWindow* window);
    ~CanvasDemo();
    CanvasDemo(const CanvasDemo&) = delete;
    CanvasDemo& operator=(const CanvasDemo&) = delete;

    // Shows the label file. False, with an empty default page shown and the reason in
    // error(), when it cannot be read or is not a label this program reads.
    bool Open(const std::wstring& path);
    const std::string& error() const { return error_; }
    // The label file last opened.
    const std::wstring& path() const { return path_; }

    korvex::UIManager& manager() { return manager_; }
    korvex::UICanvas& canvas() { return *canvas_; }

    // Arms a drawing tool (an element type code; 0 selects), as the document's drawing
    // commands do. Unknown codes are refused.
    bool SetTool(int type);
    // The caption of the armed tool.
    const char* ToolCaption() const;

    // Told after the selection, the tool or the design changed (the window's title follows).
    std::function<void()> onChange;

private:
    void OnCheckIndexChanged(korvex::UIControl*, int) override { Changed(); }
    void OnSelectItemsChanged(korvex::UIControl*, int) override { Changed(); }
    void OnDataSourceChanged(korvex::UIControl*) override { Changed(); }
    void Changed() {
        if (onChange) onChange();
    }

    korvex::UIManager manager_;
    // Destroyed before the manager.
    std::unique_ptr<korvex::UICanvas> canvas_;
    std::string error_;
    std::wstring path_;
};

// The sample label of resources/labels/sample.qzf: texts in Latin and Chinese, Code 128,
// QR Code, shapes and a table on a 100 x 60 mm page. False when it cannot be written.
bool WriteSampleLabel(const std::wstring& path);

} // namespace uidemo
