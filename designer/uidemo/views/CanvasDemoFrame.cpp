/*
 * Shows a CanvasDemo in a frame: the host window is created first so the demo can ask it for
 * repaints, a failed Open puts the reason in the title, and input goes to the demo's manager until
 * the destructor unhooks it.
 */
#include "designer/uidemo/views/CanvasDemoFrame.h"

namespace uidemo {

CanvasDemoFrame::CanvasDemoFrame(const std::wstring& labelPath, const wxPoint& position, const wxSize& clientSize)
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("画布 Canvas"), position) {
    host_ = new wxhost::WxHostWindow(this);
    demo_ = std::make_unique<CanvasDemo>(host_);
    if (!demo_->Open(labelPath)) SetTitle(wxString::FromUTF8("画布 Canvas: ") + wxString::FromUTF8(demo_->error()));
    SetClientSize(clientSize);
    host_->SetInput(&demo_->manager());
}

CanvasDemoFrame::~CanvasDemoFrame() { host_->SetInput(nullptr); }

} // namespace uidemo
