#pragma once
// The demonstration window: one host window over the demo's widget tree, with a timer for
// the caret and the tooltips.

#include <wx/frame.h>

#include <memory>

#include "testsupport/demos/UiDemo.h"
#include "platform/wxhost/WxHostWindow.h"

namespace uidemo {

class UiDemoFrame : public wxFrame {
public:
    explicit UiDemoFrame(const wxPoint& position = wxDefaultPosition);
    ~UiDemoFrame() override;

    UiDemo& demo() { return *demo_; }
    wxhost::WxHostWindow* host() const { return host_; }

private:
    wxhost::WxHostWindow* host_;
    std::unique_ptr<UiDemo> demo_;
};

} // namespace uidemo
