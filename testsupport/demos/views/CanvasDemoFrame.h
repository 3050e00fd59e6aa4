#pragma once
// The canvas demonstration window: one host window over a canvas showing a label file,
// with the edit commands (undo, redo, copy, paste, select all) on their keys, the element
// editors on a double click, and the drawing tools on F2 to F12 and on a right click. The
// title counts the elements and the selected ones and names the armed tool.

#include <wx/frame.h>

#include <memory>
#include <string>

#include "testsupport/demos/CanvasDemo.h"
#include "platform/wxhost/WxHostWindow.h"

namespace uidemo {

class CanvasDemoFrame : public wxFrame {
public:
    CanvasDemoFrame(const std::wstring& labelPath, const wxPoint& position = wxDefaultPosition,
                    const wxSize& clientSize = wxSize(1200, 800));
    ~CanvasDemoFrame() override;

    CanvasDemo& demo() { return *demo_; }
    wxhost::WxHostWindow* host() const { return host_; }

private:
    void AddEditKeys();
    void AddTools();
    void ShowCounts();

    wxhost::WxHostWindow* host_;
    std::unique_ptr<CanvasDemo> demo_;
    std::unique_ptr<korvex::CanvasPrompts> prompts_;
    std::unique_ptr<korvex::ElementDialogFactory> dialogs_;
    wxString title_;
};

} // namespace uidemo
