#pragma once
// The bridge from worker threads to the user-interface thread. A worker that must show a
// message box or hand a result to a window calls RunOnUiThreadAndWait: the function runs on
// the user-interface thread (serviced by whatever event loop runs there, a modal dialog's
// included) while the worker waits for it. On the user-interface thread itself the function
// runs at once. The program installs the event loop's poster at start-up; tests install a
// queue of their own.
//
// The wait always ends: when the call cannot run (no poster, the poster refused it, the
// queue dropped it unrun, or the user-interface thread was withdrawn while it waited), the
// worker gets UiThreadGone instead of its result.

#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <utility>

namespace dialogs {

// Queues a function to run later on the user-interface thread; false when it was not
// queued (no application or event loop to take it). A queue that goes away destroys what
// it still holds, which tells the waiting worker.
using UiPoster = std::function<bool(std::function<void()>)>;

// Makes the calling thread the user-interface thread and poster the way to reach it. Null
// withdraws both (the event loop has ended): the calls still waiting then fail.
void InstallUiThread(UiPoster poster);

// Whether the calling thread is the installed user-interface thread, or no thread is
// installed (a program without a user interface runs everything where it is called).
bool OnUiThread();

// Queues fn on the user-interface thread; false when no poster is installed or the poster
// did not queue it.
bool PostToUiThread(std::function<void()> fn);

// On the user-interface thread: runs every call that workers wait for now, for a thread
// that waits for a worker outside its event loop. How many ran; 0 on any other thread.
int RunWaitingUiCalls();

// What a worker gets when its call cannot run on the user-interface thread.
class UiThreadGone : public std::runtime_error {
public:
    UiThreadGone() : std::runtime_error("the user-interface thread does not take calls") {}
};

namespace detail {
// Runs body on the user-interface thread and returns when it has run there. Throws
// UiThreadGone when it cannot run. body must not throw.
void RunThereAndWait(const std::function<void()>& body);
} // namespace detail

// Runs fn on the user-interface thread and returns its result there, rethrowing what it
// threw. The calling thread blocks until fn has run, or gets UiThreadGone when it cannot.
template <typename F>
auto RunOnUiThreadAndWait(F&& fn) -> std::invoke_result_t<F&> {
    using R = std::invoke_result_t<F&>;
    if (OnUiThread()) return fn();
    std::exception_ptr error;
    if constexpr (std::is_void_v<R>) {
        detail::RunThereAndWait([&] {
            try {
                fn();
            } catch (...) {
                error = std::current_exception();
            }
        });
        if (error) std::rethrow_exception(error);
    } else {
        std::optional<R> result;
        detail::RunThereAndWait([&] {
            try {
                result.emplace(fn());
            } catch (...) {
                error = std::current_exception();
            }
        });
        if (error) std::rethrow_exception(error);
        return std::move(*result);
    }
}

} // namespace dialogs
