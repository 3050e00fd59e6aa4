#pragma once
// A script of steps for windows under a private X server, shared by the data windows'
// tests.

#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "testsupport/gui/Wait.h"

namespace datatest {

using namespace std::chrono_literals;

// Steps run in order from a timer, each once its condition holds, so they also run inside
// the modal loops the dialog opens. A step that does not come ends the script.
class Script {
public:
    // stepTime: how long each step may wait for its condition.
    explicit Script(std::chrono::milliseconds stepTime = testsupport::kPatience) : stepTime_(stepTime) {}

    struct Step {
        std::string what;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    void Add(std::string what, std::function<bool()> ready, std::function<void()> act) {
        steps_.push_back({std::move(what), std::move(ready), std::move(act)});
    }

    // Starts the steps and runs open(), which shows the dialog modally.
    void Run(const std::function<void()>& open, const std::function<void()>& abort) {
        deadline_ = std::chrono::steady_clock::now() + stepTime_;
        timer_.Bind(wxEVT_TIMER, [this, abort](wxTimerEvent&) {
            if (!failed_.empty()) {
                abort();
                return;
            }
            if (busy_ || next_ >= steps_.size()) return;
            busy_ = true;
            if (steps_[next_].ready()) {
                steps_[next_].act();
                ++next_;
                deadline_ = std::chrono::steady_clock::now() + stepTime_;
            } else if (std::chrono::steady_clock::now() > deadline_) {
                failed_ = "the step did not come: " + steps_[next_].what;
                next_ = steps_.size();
            }
            busy_ = false;
        });
        timer_.Start(150);
        open();
        timer_.Stop();
    }

    bool Finished() const { return next_ >= steps_.size() && failed_.empty(); }
    const std::string& Failure() const { return failed_; }

private:
    std::chrono::milliseconds stepTime_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool busy_ = false;
    std::chrono::steady_clock::time_point deadline_;
    std::string failed_;
    wxTimer timer_;
};

} // namespace datatest
