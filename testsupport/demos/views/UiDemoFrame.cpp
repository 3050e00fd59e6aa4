#include "testsupport/demos/views/UiDemoFrame.h"

namespace uidemo {
namespace {

// The caret blinks and tooltips open on the ticks of this timer.
constexpr int kTickTimer = 1;
constexpr int kTickIntervalMs = 100;

} // namespace

UiDemoFrame::UiDemoFrame(const wxPoint& position)
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("控件 Widgets"), position) {
    host_ = new wxhost::WxHostWindow(this);
    demo_ = std::make_unique<UiDemo>(host_);
    SetClientSize(520, 300);
    host_->SetInput(&demo_->manager());
    host_->StartTimer(kTickTimer, kTickIntervalMs);
}

UiDemoFrame::~UiDemoFrame() {
    host_->StopTimer(kTickTimer);
    host_->SetInput(nullptr);
}

} // namespace uidemo
