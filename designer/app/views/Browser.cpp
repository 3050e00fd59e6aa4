/*
 * Starts the browser command from BrowserCommand asynchronously and reports failures through a
 * callback. A heap-allocated BrowserProcess follows the child: a nonzero exit posts the message to
 * the owner's event loop, then the object deletes itself.
 */
#include "designer/app/views/Browser.h"

#include <wx/process.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <vector>

#include "designer/app/OnlineHelp.h"

namespace app {
namespace {

// Tells of a failed exit, then goes; the toolkit calls it when the program ends.
class BrowserProcess : public wxProcess {
public:
    BrowserProcess(wxWindow& owner, std::string target, std::function<void(const std::wstring&)> report)
        : owner_(&owner), target_(std::move(target)), report_(std::move(report)) {}

    void OnTerminate(int, int status) override {
        if (status != 0 && owner_) {
            wxWindow* owner = owner_.get();
            // Posted with CallAfter and guarded by its own weak reference, so report runs only if
            // the owner still lives; report_ and the message are copied because this object is
            // deleted just after.
            owner->CallAfter([owner = wxWeakRef<wxWindow>(owner), report = report_, message =
                                                                                 BrowserFailedMessage(target_, status)] {
                if (owner) report(message);
            });
        }
        delete this;
    }

private:
    wxWeakRef<wxWindow> owner_;
    std::string target_;
    std::function<void(const std::wstring&)> report_;
};

} // namespace

void OpenInBrowser(wxWindow& owner, const std::string& target, std::function<void(const std::wstring&)> report) {
    const std::vector<std::string> command = BrowserCommand(target);
    std::vector<const char*> argv;
    // The c_str pointers stay valid while command lives, past the wxExecute call; the trailing
    // nullptr ends the vector.
    for (const std::string& arg : command) argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    auto* process = new BrowserProcess(owner, target, report);
    if (wxExecute(argv.data(), wxEXEC_ASYNC, process) == 0) {
        // Not started: the toolkit leaves the process object to its caller.
        delete process;
        // -1 stands for "not started", apart from any real exit status.
        report(BrowserFailedMessage(target, -1));
    }
}

} // namespace app
