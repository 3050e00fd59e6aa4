#pragma once
// The design canvas shown on its own: one canvas as the root of a manager, showing a
// label file so zoom and scrolling can be tried by hand. The window that shows it is a
// thin view (views/); this class runs without a display.

#include <memory>
#include <string>

#include "core/ui/UICanvas.h"
#include "core/ui/UIManager.h"

namespace uidemo {

class CanvasDemo {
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

    korvex::UIManager& manager() { return manager_; }
    korvex::UICanvas& canvas() { return *canvas_; }

private:
    korvex::UIManager manager_;
    // Destroyed before the manager.
    std::unique_ptr<korvex::UICanvas> canvas_;
    std::string error_;
};

// The sample label of resources/labels/sample.qzf: texts in Latin and Chinese, Code 128,
// QR Code, shapes and a table on a 100 x 60 mm page. False when it cannot be written.
bool WriteSampleLabel(const std::wstring& path);

} // namespace uidemo
