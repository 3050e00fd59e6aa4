#pragma once
// The busy dialog: a small borderless window with an animated indicator and a message that
// runs one task on a worker thread and closes itself with OK at the first timer tick after
// the task has returned. Escape, Enter and the close command do nothing while the task
// runs, so the caller's data outlives it. Tasks reach the user-interface thread (message
// boxes, results for their caller) through RunOnUiThreadAndWait, which this dialog's modal
// loop services.

#include <wx/dialog.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/dialogs/BusyDialog.h"
#include "platform/graphics/Bitmap.h"

namespace dialogs {

// Makes the calling thread (the one running wx's event loop) the user-interface thread of
// the bridge, reached through the application's CallAfter.
void InstallWxUiThread();

class CLoadingDlg : public wxDialog {
public:
    // Where the frames come from: by default the program's "png" resources.
    using FrameLoader = std::function<std::unique_ptr<gfx::Bitmap>(uint32_t id)>;

    CLoadingDlg(BusyTaskProc task, void* parameter, std::wstring message, FrameLoader frames = {});
    ~CLoadingDlg() override;

    // Shows the dialog, runs the task and returns wxID_OK once the dialog closed itself
    // after the task ended (wxID_CANCEL when it was dismissed because no task could run).
    // Never returns while the task runs.
    int ShowModal() override;
    int DoModal() { return ShowModal(); }

    int frameCount() const { return static_cast<int>(frames_.size()); }
    const BusyController& controller() const { return controller_; }

private:
    void StartTask();
    // Waits for the task to end, running the calls it waits for on this thread.
    void JoinWorker();
    void OnTimer(wxTimerEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);

    std::wstring message_;
    BusyTaskProc task_;
    void* parameter_;
    std::vector<std::unique_ptr<gfx::Bitmap>> frames_;
    BusyController controller_;
    BusyWorker worker_;
    wxTimer timer_;
    wxWindow* canvas_ = nullptr;
};

} // namespace dialogs
