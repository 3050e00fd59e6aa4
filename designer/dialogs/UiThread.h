#pragma once
// The bridge from worker threads to the user-interface thread. A worker that must show a
// message box or hand a result to a window calls RunOnUiThreadAndWait: the function runs on
// the user-interface thread (serviced by whatever event loop runs there, a modal dialog's
// included) while the worker waits for it. On the user-interface thread itself the function
// runs at once. The program installs the event loop's poster at start-up; tests install a
// queue of their own.

#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>

namespace dialogs {

// Queues a function to run later on the user-interface thread.
using UiPoster = std::function<void(std::function<void()>)>;

// Makes the calling thread the user-interface thread and poster the way to reach it
// (null forgets both).
void InstallUiThread(UiPoster poster);

// Whether the calling thread is the installed user-interface thread, or no thread is
// installed (a program without a user interface runs everything where it is called).
bool OnUiThread();

// Queues fn on the user-interface thread; false when no poster is installed.
bool PostToUiThread(std::function<void()> fn);

// Runs fn on the user-interface thread and returns its result there, rethrowing what it
// threw. The calling thread blocks until fn has run.
template <typename F>
auto RunOnUiThreadAndWait(F&& fn) -> std::invoke_result_t<F&> {
    using R = std::invoke_result_t<F&>;
    if (OnUiThread()) return fn();
    auto promise = std::make_shared<std::promise<R>>();
    std::future<R> result = promise->get_future();
    // fn is borrowed: the caller waits below, so it outlives the call.
    auto* call = &fn;
    bool posted = PostToUiThread([promise, call] {
        try {
            if constexpr (std::is_void_v<R>) {
                (*call)();
                promise->set_value();
            } else {
                promise->set_value((*call)());
            }
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    // The installation went away between the two checks: nothing will service the queue.
    if (!posted) return fn();
    return result.get();
}

} // namespace dialogs
