/*
 * Runs a task on a thread of its own, which sets an atomic done flag once the task returns or
 * throws. It also steps the animation frame and reports the one tick that closes the dialog, and
 * it places the frame and message rectangles. The view reads Done on each timer tick and passes it
 * to OnTick. The destructor joins, so the thread never outlives its worker.
 */
#include "designer/dialogs/BusyDialog.h"

#include <algorithm>
#include <system_error>

namespace dialogs {

BusyWorker::~BusyWorker() { Join(); }

bool BusyWorker::Start(BusyTaskProc task, void* parameter) {
    // A joinable thread refuses a second Start until Join, so a worker runs one task at a time.
    if (!task || thread_.joinable()) return false;
    done_.store(false, std::memory_order_release);
    try {
        thread_ = std::thread([this, task = std::move(task), parameter] {
            try {
                task(parameter);
            } catch (...) {
                // The task reports its own errors; an escaped exception only ends it.
            }
            // Release pairs with the acquire in Done, so whatever the task wrote is visible once
            // Done reads true.
            done_.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void BusyWorker::Join() {
    if (thread_.joinable()) thread_.join();
}

bool BusyController::OnTick(bool taskDone) {
    // The frame steps on every tick, wrapping: with 12 frames, index 11 goes to 0.
    if (frameCount_ > 0) frameIndex_ = (frameIndex_ + 1) % frameCount_;
    if (!running_ || !taskDone) return false;
    // Clearing running_ makes only the first tick that finds the task done return true.
    running_ = false;
    return true;
}

BusyLayout LayOutBusyDialog(int clientWidth, int clientHeight, bool drawsFrame, int frameWidth, int frameHeight) {
    BusyLayout layout;
    layout.text = {15, 15, std::max(0, clientWidth - 30), std::max(0, clientHeight - 30)};
    if (!drawsFrame) return layout;
    // Centred vertically: with client height 87 and frame height 32, y is (87 - 32) / 2 = 27.
    layout.frame = {15, (clientHeight - frameHeight) / 2, frameWidth, frameHeight};
    layout.text.x = frameWidth + 30;
    layout.text.width = std::max(0, clientWidth - frameWidth - 45);
    return layout;
}

} // namespace dialogs
