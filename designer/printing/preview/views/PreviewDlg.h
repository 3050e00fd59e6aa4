#pragma once
// CZVKPreviewLocal, "打印预览": a maximised dialog whose whole client area is the preview's
// widget tree. Engine calls run on one worker thread of the dialog's own; their results and
// the pauses come back through the event loop, so the window paints during a long call.

#include <wx/dialog.h>

#include <memory>

#include "designer/printing/preview/PreviewForm.h"
#include "designer/printing/preview/PrintJob.h"
#include "designer/printing/preview/views/WxPrintCalls.h"

namespace wxhost {
class WxHostWindow;
}

class CZVKPreviewLocal : public wxDialog, private korvex::PreviewWindowServices {
public:
    // job is borrowed for the dialog's life. A null engine takes the engine singleton.
    explicit CZVKPreviewLocal(korvex::PrintJob* job, wxWindow* parent = nullptr,
                              std::unique_ptr<korvex::PreviewEngine> engine = nullptr);
    ~CZVKPreviewLocal() override;

    korvex::PreviewForm& Form() { return *form_; }

private:
    void RunAway(std::function<void()> work) override;
    void Post(std::function<void()> fn) override;
    void After(std::chrono::milliseconds delay, std::function<void()> fn) override;
    std::optional<std::wstring> ChooseTarget(const std::wstring& current) override;
    void EndPreview(bool ok) override;
    std::optional<std::string> FilterPrintData(const std::wstring& solutionPath) override;
    std::optional<std::string> EnterPrintData(const std::vector<std::wstring>& names) override;

    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);

    wxhost::WxHostWindow* host_ = nullptr;
    std::unique_ptr<WxPrintCalls> calls_;
    std::unique_ptr<korvex::PreviewForm> form_;
};

// Runs the preview modally for the job; the dialog's result (wxID_OK after an automatic
// close, else wxID_CANCEL).
int RunPrintPreview(korvex::PrintJob& job, wxWindow* parent = nullptr);
