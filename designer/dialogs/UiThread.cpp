#include "designer/dialogs/UiThread.h"

#include <mutex>

namespace dialogs {
namespace {

struct Installed {
    std::mutex lock;
    std::thread::id thread;
    UiPoster poster;
};

Installed& TheUiThread() {
    static Installed installed;
    return installed;
}

} // namespace

void InstallUiThread(UiPoster poster) {
    Installed& ui = TheUiThread();
    std::lock_guard guard(ui.lock);
    ui.thread = poster ? std::this_thread::get_id() : std::thread::id{};
    ui.poster = std::move(poster);
}

bool OnUiThread() {
    Installed& ui = TheUiThread();
    std::lock_guard guard(ui.lock);
    return !ui.poster || ui.thread == std::this_thread::get_id();
}

bool PostToUiThread(std::function<void()> fn) {
    Installed& ui = TheUiThread();
    UiPoster poster;
    {
        std::lock_guard guard(ui.lock);
        poster = ui.poster;
    }
    if (!poster) return false;
    poster(std::move(fn));
    return true;
}

} // namespace dialogs
