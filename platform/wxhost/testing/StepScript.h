#pragma once
// A script of steps for windows under a private X server: each step runs once its
// condition holds, from a timer, so the steps also run inside the modal loops the windows
// open.

#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/wxhost/testing/ScreenChecks.h"
#include "testsupport/gui/Wait.h"
#include "testsupport/gui/XSession.h"

namespace wxhost::testing {

using namespace std::chrono_literals;

// Steps run in order from a timer, each once its condition holds, so they also run inside
// the modal loops the dialog opens. A step that does not come ends the script.
class StepScript {
public:
    struct Step {
        std::string what;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    // stepTime: how long each step may wait for its condition.
    explicit StepScript(std::chrono::milliseconds stepTime = testsupport::kPatience) : stepTime_(stepTime) {}
    explicit StepScript(std::vector<Step> steps, std::chrono::milliseconds stepTime = testsupport::kPatience)
        : stepTime_(stepTime), steps_(std::move(steps)) {}
    ~StepScript() { Stop(); }
    StepScript(const StepScript&) = delete;
    StepScript& operator=(const StepScript&) = delete;

    // Called between a condition's first hold and its second look before the step acts: a
    // condition must still hold once what set it off has settled (windows painted).
    void SettleWith(std::function<void()> settle) { settle_ = std::move(settle); }

    void Add(std::string what, std::function<bool()> ready, std::function<void()> act) {
        steps_.push_back({std::move(what), std::move(ready), std::move(act)});
    }

    // Starts the steps and runs open(), which shows the dialog modally; once a step has not
    // come, abort() is called on every look until open() returns (it ends the dialogs).
    void Run(const std::function<void()>& open, const std::function<void()>& abort) {
        Start(abort);
        open();
        Stop();
    }

    // Starts the steps for a modal loop the caller runs next; they stop with Stop() or
    // the script's end. Each look is armed anew once the one before has finished: a look
    // that reads the screen may take longer than the interval on a busy machine, and a
    // timer always due would starve the loop's idle work (a dialog's deferred calls among
    // it).
    void Start(std::function<void()> abort) {
        abort_ = std::move(abort);
        deadline_ = std::chrono::steady_clock::now() + stepTime_;
        if (!bound_) {
            timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
                Look(abort_);
                if (running_) timer_.StartOnce(kInterval);
            });
            bound_ = true;
        }
        running_ = true;
        timer_.StartOnce(kInterval);
    }
    void Stop() {
        running_ = false;
        timer_.Stop();
    }

    bool Finished() const { return next_ >= steps_.size() && failed_.empty(); }
    const std::string& Failure() const { return failed_; }

private:
    static constexpr int kInterval = 150; // ms

    void Look(const std::function<void()>& abort) {
        if (!failed_.empty()) {
            if (abort) abort();
            return;
        }
        if (busy_ || next_ >= steps_.size()) return;
        busy_ = true;
        if (steps_[next_].ready() && (!settle_ || (settle_(), steps_[next_].ready()))) {
            steps_[next_].act();
            ++next_;
            deadline_ = std::chrono::steady_clock::now() + stepTime_;
        } else if (std::chrono::steady_clock::now() > deadline_) {
            failed_ = "the step did not come: " + steps_[next_].what;
            next_ = steps_.size();
        }
        busy_ = false;
    }

    std::chrono::milliseconds stepTime_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool busy_ = false;
    std::chrono::steady_clock::time_point deadline_;
    std::string failed_;
    std::function<void()> settle_;
    std::function<void()> abort_;
    bool bound_ = false;
    bool running_ = false;
    wxTimer timer_;
};

// A step's condition that holds once the screen has stayed the same for a while: what the
// step before set off (a list filled, typed text completed) has been drawn.
inline std::function<bool()> ScreenSettled(testsupport::XSession& session, std::chrono::milliseconds still = 500ms) {
    struct Look {
        std::optional<testsupport::ScreenImage> screen;
        std::chrono::steady_clock::time_point since;
    };
    auto last = std::make_shared<Look>();
    return [&session, still, last] {
        auto now = session.Screen();
        if (!now) return false;
        if (!last->screen || now->rgb != last->screen->rgb) {
            last->screen = std::move(now);
            last->since = std::chrono::steady_clock::now();
            return false;
        }
        return std::chrono::steady_clock::now() - last->since >= still;
    };
}

// A step's condition that holds once the window (looked up each time) is drawn where it lies
// and the screen has stayed the same for a while.
inline std::function<bool()> DrawnAndStill(testsupport::XSession& session, std::function<wxWindow*()> window) {
    auto still = ScreenSettled(session);
    return [&session, window, still] {
        const wxWindow* shown = window();
        const auto screen = session.Screen();
        return shown != nullptr && screen && DrawnOnScreen(*screen, shown) && still();
    };
}

} // namespace wxhost::testing
